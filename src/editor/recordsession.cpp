#include "editor/recordsession.h"

#include "store/paths.h"
#include "store/project.h"
#include "store/records.h"

#include <algorithm>
#include <limits>

namespace editor {

namespace {

// Far beyond any typed record. Lines count too: a megabyte of empty lines takes the
// record box seconds to lay out, ten thousand lines well under a tenth of one.
constexpr qint64 largestShownRecordBytes = 1024 * 1024;
constexpr qsizetype largestShownRecordLines = 10'000;

// CR LF, a lone LF and a lone CR each end one line.
qsizetype lineEndsIn(const QByteArray& bytes)
{
    return bytes.count('\n') + bytes.count('\r') - bytes.count("\r\n");
}

} // namespace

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

store::WriteResult RecordSession::save(const QString& recordText)
{
    return saveAndCount(current_, recordText);
}

// Keeps the count right through this session's own write, so that the write alone does
// not force the next recount to read the whole folder. Anything else that changed Data
// since it was last read still does.
store::WriteResult RecordSession::saveAndCount(int n, const QString& recordText)
{
    const bool countWasRight = countedStamp_ && countedStamp_ == store::dataFolderStamp(projectFolder_);
    const bool isNewFile = store::recordEntryKind(projectFolder_, n) == store::EntryKind::Missing;
    store::WriteResult result = store::saveRecord(projectFolder_, n, recordText);
    if (!result || !countWasRight) {
        countedStamp_.reset();
        return result;
    }
    if (isNewFile) {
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
    store::WriteResult result = saveAndCount(n, QString());
    if (result)
        current_ = n;
    return result;
}

RecordSession::Shown RecordSession::load() const
{
    using Access = Shown::Access;
    switch (store::recordEntryKind(projectFolder_, current_)) {
    case store::EntryKind::Missing:
        return {};
    case store::EntryKind::Other:
        return {Access::NotAFile, {}};
    case store::EntryKind::RegularFile:
        break;
    }
    if (store::recordFileSize(projectFolder_, current_).value_or(0) > largestShownRecordBytes)
        return {Access::TooLarge, {}};
    const std::optional<QByteArray> bytes = store::loadRecordBytes(projectFolder_, current_);
    if (bytes && lineEndsIn(*bytes) > largestShownRecordLines)
        return {Access::TooLarge, {}};
    return {Access::Editable, bytes ? store::recordTextFromBytes(*bytes) : QString()};
}

} // namespace editor
