#include "editor/recordsession.h"

#include "store/paths.h"
#include "store/projectfolders.h"
#include "store/records.h"

#include <algorithm>
#include <limits>

namespace editor {

void RecordSession::open(const QString& projectFolder)
{
    projectFolder_ = projectFolder;
    store::removeLeftoversOfCutSaves(projectFolder_);
    current_ = 1;
    countedStamp_.reset();
    recount();
}

void RecordSession::moveTo(int n)
{
    current_ = std::max(n, 1);
}

void RecordSession::moveBy(int step)
{
    current_ = int(std::clamp<qint64>(qint64(current_) + step, 1, std::numeric_limits<int>::max()));
}

void RecordSession::recount()
{
    // The stamp is taken before the folder is read, so a change made while it is read
    // makes the next recount read it again.
    const std::optional<qint64> stamp = store::dataFolderStamp(projectFolder_);
    if (stamp && stamp == countedStamp_)
        return;
    const store::RecordFolderInfo info = store::scanRecords(projectFolder_);
    count_ = info.count;
    lastNumber_ = info.highestNumber;
    countedStamp_ = stamp;
}

bool RecordSession::isEmptyEnd(const QString& recordText) const
{
    return recordText.isEmpty() && current_ >= lastNumber_;
}

store::SaveOutcome RecordSession::save(const QString& recordText, store::LoadedText& loaded)
{
    return countingWrite(current_,
                         [&] { return store::saveRecord(projectFolder_, current_, recordText, loaded); });
}

// Anything else that changed Data since it was last read still forces a recount.
template <typename Write>
auto RecordSession::countingWrite(int n, Write write) -> decltype(write())
{
    const bool countWasRight = countedStamp_ && countedStamp_ == store::dataFolderStamp(projectFolder_);
    const bool isNewFile = !store::recordExists(projectFolder_, n);
    auto result = write();
    if (!result || !countWasRight) {
        countedStamp_.reset();
        return result;
    }
    if (isNewFile && store::recordExists(projectFolder_, n)) {
        ++count_;
        lastNumber_ = std::max(lastNumber_, n);
    }
    countedStamp_ = store::dataFolderStamp(projectFolder_);
    return result;
}

store::WriteResult RecordSession::appendEmptyRecord()
{
    if (lastNumber_ == std::numeric_limits<int>::max())
        return store::WriteResult::failure(
            QStringLiteral("No record number is left after %1.").arg(lastNumber_));
    const int n = lastNumber_ + 1;
    store::LoadedText empty;
    const store::SaveOutcome outcome =
        countingWrite(n, [&] { return store::saveRecord(projectFolder_, n, QString(), empty); });
    if (outcome)
        current_ = n;
    return outcome.write;
}

store::LoadedText RecordSession::load() const
{
    return store::loadRecord(projectFolder_, current_);
}

} // namespace editor
