#pragma once

#include "store/changefeed.h"
#include "store/conflicts.h"
#include "store/loadedtext.h"
#include "store/writeresult.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace store {

class RecordCache;

// How many records a project has, and its highest record number: the last record, even
// where deleted records left gaps in the numbering.
struct RecordCount
{
    int records = 0;
    int lastNumber = 0;
    bool operator==(const RecordCount&) const = default;
};

// An open project: the one handle that every window showing the project shares. It
// holds the project's folder, the count of its records, the cache of their texts that
// the record list and the search read, and the one feed of what changes in its Data
// folder, which windows follow.
//
// Made and used on the thread of the windows; the cache may be checked from others.
class Project
{
public:
    // Opens the project in folder. Its folders are not read yet: see readFolders(); the
    // count is known at once where an earlier opening left it and Data is as it was. Data
    // is watched at once, or once changes().watchData() is asked (see ChangeFeed).
    static std::shared_ptr<Project> open(const QString& folder,
                                         ChangeFeed::DataWatch dataWatch = ChangeFeed::DataWatch::AtOnce);

    // What opening a project reads of its folders: at a million records each listing of
    // Data takes a second, so windows read it off their thread and hand it over.
    struct FolderReading
    {
        std::optional<qint64> dataStamp; // of Data, taken before it was read
        RecordCount count;
        std::optional<QList<ConflictCopy>> conflicts; // nullopt: not looked for yet
    };
    // Clears away what saves cut short by a crash left (temporaries too old to belong to
    // a save under way), counts the records and hands the count over, then finds the
    // conflict copies and hands over the whole reading. Safe on any thread; touches no
    // project object.
    static void readFolders(const QString& folder, const std::function<void(const FolderReading&)>& handOver);
    // Takes in a reading where nothing newer is known.
    void adopt(const FolderReading& reading);
    // Whether the count is known (read, adopted, or kept through the project's writes).
    bool isCounted() const { return counted_; }
    // Whether the conflict copies were looked for.
    bool knowsConflicts() const { return conflicts_.has_value(); }
    ~Project();

    const QString& folder() const { return folder_; }

    // Record n as the record editor shows it (records.h, loadRecord).
    LoadedText loadRecord(int n) const;

    struct Saved
    {
        SaveOutcome outcome;
        std::optional<RecordCount> count; // after the save; nullopt while the records are not counted yet
    };
    // Puts record n back over what loadRecord gave (records.h, saveRecord).
    Saved saveRecord(int n, const QString& text, LoadedText& loaded);

    // Makes an empty record after the last one: its number, or the failure.
    struct Appended
    {
        WriteResult write;
        int number = 0;
    };
    Appended appendEmptyRecord();

    // ledora's delete and vudozur's (records.h).
    WriteResult blankRecord(int n);
    WriteResult removeRecord(int n);

    // The count as Data holds it: Data is read again only when something but this
    // project's own saves changed it since it was last read.
    RecordCount count();

    // The conflict copies of record n's files (conflicts.h). The project's folders are
    // looked through again only when the feed saw a copy come or go.
    QList<ConflictCopy> conflictsOf(int n);
    // Resolves one of them (conflicts.h, resolveConflict and resolveByMerge).
    Resolved resolveConflict(const ConflictCopy& conflict, Resolution how);
    WriteResult resolveByMerge(const ConflictCopy& conflict, const QString& text);

    RecordCache& records() { return *cache_; }
    ChangeFeed& changes() { return *feed_; }

    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

private:
    Project(const QString& folder, ChangeFeed::DataWatch dataWatch);
    template <typename Write>
    auto countingWrite(int n, Write write) -> decltype(write());
    void noteWritten(int n);
    void recallCount();
    void noteResolved(int n, int newRecord);

    QString folder_;
    std::unique_ptr<ChangeFeed, void (*)(ChangeFeed*)> feed_;
    std::unique_ptr<RecordCache> cache_;
    RecordCount count_;
    bool counted_ = false;
    bool countRecalled_ = false;         // from an earlier opening; the folders' reading confirms it
    std::optional<qint64> countedStamp_; // Data's stamp when count_ was last right
    std::optional<QList<ConflictCopy>> conflicts_;
};

} // namespace store
