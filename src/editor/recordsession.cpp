#include "editor/recordsession.h"

#include "store/paths.h"
#include "store/project.h"
#include "store/records.h"

#include <algorithm>
#include <limits>

namespace editor {

namespace {

// Far beyond any typed record. Lines count too, and so does the longest line: a
// megabyte of empty lines takes the record box seconds to lay out, ten thousand lines
// about 25 ms, and one line of 128 KiB about 40 ms (bench/editor, --long-records).
constexpr qint64 largestShownRecordBytes = 1024 * 1024;
constexpr qsizetype largestShownRecordLines = 10'000;
constexpr qsizetype longestShownRecordLine = 128 * 1024;

// Whether the record box lays the record out quickly: CR LF, a lone LF and a lone CR
// each end one line.
bool fitsTheRecordBox(QByteArrayView bytes)
{
    qsizetype lines = 0;
    qsizetype lineStart = 0;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c != '\n' && c != '\r')
            continue;
        if (at - lineStart > longestShownRecordLine || ++lines > largestShownRecordLines)
            return false;
        if (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')
            ++at;
        lineStart = at + 1;
    }
    return bytes.size() - lineStart <= longestShownRecordLine;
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
    if (bytes && !fitsTheRecordBox(*bytes))
        return {Access::TooLarge, {}};
    return {Access::Editable, bytes ? store::recordTextFromBytes(*bytes) : QString()};
}

} // namespace editor
