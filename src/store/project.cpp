#include "store/project.h"

#include "store/changefeed.h"
#include "store/internal/countmemo.h"
#include "store/projectfolders.h"
#include "store/recordcache.h"
#include "store/records.h"

#include <QThread>
#include <algorithm>
#include <limits>

namespace store {

namespace {

// The feed belongs to the windows' thread; the last holder of a project may be a scan
// running on another.
void deleteOnItsThread(ChangeFeed* feed)
{
    if (QThread::currentThread() == feed->thread())
        delete feed;
    else
        feed->deleteLater();
}

} // namespace

std::shared_ptr<Project> Project::open(const QString& folder, ChangeFeed::DataWatch dataWatch)
{
    return std::shared_ptr<Project>(new Project(folder, dataWatch));
}

void Project::readFolders(const QString& folder, const std::function<void(const FolderReading&)>& handOver)
{
    removeLeftoversOfCutSaves(folder);
    FolderReading reading;
    reading.dataStamp = dataFolderStamp(folder);
    const RecordFolderInfo info = scanRecords(folder);
    reading.count = {info.count, info.highestNumber};
    if (reading.dataStamp)
        rememberCount(folder, {*reading.dataStamp, reading.count});
    handOver(reading);
    reading.conflicts = findConflictCopies(folder);
    handOver(reading);
}

void Project::adopt(const FolderReading& reading)
{
    // A remembered count gives way to the reading of the same Data.
    if (!counted_ || (countRecalled_ && reading.dataStamp == countedStamp_)) {
        count_ = reading.count;
        countedStamp_ = reading.dataStamp;
        counted_ = true;
        countRecalled_ = false;
    }
    if (!conflicts_ && reading.conflicts)
        conflicts_ = reading.conflicts;
}

Project::Project(const QString& folder, ChangeFeed::DataWatch dataWatch)
    : folder_(folder)
    , feed_(new ChangeFeed(folder, dataWatch), &deleteOnItsThread)
    , cache_(std::make_unique<RecordCache>(folder, *feed_))
{
    recallCount();
}

Project::~Project()
{
    // The count as it stands, for the next opening, where it is still right.
    if (counted_ && countedStamp_ && countedStamp_ == dataFolderStamp(folder_))
        rememberCount(folder_, {*countedStamp_, count_});
}

// The count remembered from an earlier opening, where Data is as it was then.
void Project::recallCount()
{
    const std::optional<RememberedCount> remembered = store::recallCount(folder_);
    if (!remembered || dataFolderStamp(folder_) != remembered->dataStamp)
        return;
    count_ = remembered->count;
    countedStamp_ = remembered->dataStamp;
    counted_ = true;
    countRecalled_ = true;
}

LoadedText Project::loadRecord(int n) const
{
    return store::loadRecord(folder_, n);
}

Project::Saved Project::saveRecord(int n, const QString& text, LoadedText& loaded)
{
    SaveOutcome outcome = countingWrite(n, [&] { return store::saveRecord(folder_, n, text, loaded); });
    if (outcome.written)
        noteWritten(n);
    // Counting takes a second at a million records: until the folders' reading brings
    // the count, a save does not count on its own.
    return {std::move(outcome), counted_ ? std::optional(count()) : std::nullopt};
}

Project::Appended Project::appendEmptyRecord()
{
    const RecordCount now = count();
    if (now.lastNumber == std::numeric_limits<int>::max())
        return {
            WriteResult::failure(QStringLiteral("No record number is left after %1.").arg(now.lastNumber)),
            0};
    const int n = now.lastNumber + 1;
    LoadedText empty;
    const SaveOutcome outcome =
        countingWrite(n, [&] { return store::saveRecord(folder_, n, QString(), empty); });
    if (outcome.written)
        noteWritten(n);
    return {outcome.write, outcome ? n : 0};
}

WriteResult Project::blankRecord(int n)
{
    const WriteResult result = store::blankRecord(folder_, n);
    noteWritten(n);
    return result;
}

WriteResult Project::removeRecord(int n)
{
    const WriteResult result = store::removeRecord(folder_, n);
    noteWritten(n);
    return result;
}

QList<ConflictCopy> Project::conflictsOf(int n)
{
    if (feed_->takeConflictChange() || !conflicts_)
        conflicts_ = findConflictCopies(folder_);
    QList<ConflictCopy> copies = *conflicts_;
    copies.removeIf([n](const ConflictCopy& copy) { return copy.record != n; });
    return copies;
}

Resolved Project::resolveConflict(const ConflictCopy& conflict, Resolution how)
{
    Resolved resolved = store::resolveConflict(folder_, conflict, how);
    noteResolved(conflict.record, resolved.newRecord);
    return resolved;
}

WriteResult Project::resolveByMerge(const ConflictCopy& conflict, const QString& text)
{
    WriteResult written = store::resolveByMerge(folder_, conflict, text);
    noteResolved(conflict.record, 0);
    return written;
}

// A resolution may write records, make one and remove copies: all is taken afresh.
void Project::noteResolved(int n, int newRecord)
{
    conflicts_.reset();
    countedStamp_.reset();
    noteWritten(n);
    if (newRecord > 0)
        noteWritten(newRecord);
}

RecordCount Project::count()
{
    // The stamp is taken before the folder is read, so a change made while it is read
    // makes the next count read it again.
    const std::optional<qint64> stamp = dataFolderStamp(folder_);
    if (stamp && stamp == countedStamp_)
        return count_;
    const RecordFolderInfo info = scanRecords(folder_);
    count_ = {info.count, info.highestNumber};
    countedStamp_ = stamp;
    counted_ = true;
    return count_;
}

// Keeps the count right through the project's own write, so that the write alone does
// not make the next count read the whole folder (20 ms at 100,000 records, at every page
// step). Anything else that changed Data since it was last read still does.
template <typename Write>
auto Project::countingWrite(int n, Write write) -> decltype(write())
{
    const bool countWasRight = countedStamp_ && countedStamp_ == dataFolderStamp(folder_);
    const bool isNewFile = !recordExists(folder_, n);
    auto result = write();
    if (!result || !countWasRight) {
        countedStamp_.reset();
        return result;
    }
    if (isNewFile && recordExists(folder_, n)) {
        ++count_.records;
        count_.lastNumber = std::max(count_.lastNumber, n);
    }
    countedStamp_ = dataFolderStamp(folder_);
    return result;
}

// The list and the search show the project's own writes without waiting for a check.
void Project::noteWritten(int n)
{
    cache_->noteChanged(QString::number(n));
}

} // namespace store
