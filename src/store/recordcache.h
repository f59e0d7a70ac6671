#pragma once

#include "store/filestamp.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace store {

class ChangeFeed;

// The record files of a project as last read, kept so that the record list and the
// search need not read 100,000 files at every opening: in memory while the program
// runs, and in a cache file in the user's cache folder between runs.
//
// The record files stay the only truth. Every file's entry holds the file's stamp
// (size, modification and change times in nanoseconds, inode), and a check compares
// each stamp with the folder and reads again what differs, what is new and what was
// stamped too close to its last change to tell a later change in the same clock tick
// apart. The cache file is derived data: written atomically, checked whole, and ignored
// when it is damaged, cut short, of another project or of another version.
class RecordCache
{
public:
    using Stamp = FileStamp;

    struct Record
    {
        QString fileName;
        std::optional<QByteArray> bytes; // nullopt: the file could not be read
        Stamp stamp;
        qint64 readAtNs = 0; // when the stamp was taken
        bool viaLink = false;
    };

    using Records = std::vector<Record>;

    struct Snapshot
    {
        std::shared_ptr<const Records> records;
        quint64 version = 0;        // changes whenever the records change; never the same for two projects
        bool checked = false;       // compared with the folder at least once in this program
        bool fromCacheFile = false; // read from the cache file of an earlier run

        // Whether the snapshot tells of the whole folder (checked, or as an earlier run
        // left it), not only of the files this program wrote since it started.
        bool coversTheFolder() const { return checked || fromCacheFile; }
    };

    // What is known, at once: from memory, else from the cache file (nothing when there
    // is none or it cannot be trusted). Does not look at Data.
    Snapshot known();

    // Compares the files of Data with what is known and reads what changed. The first
    // check compares every file's stamp; later checks read only what the project's change
    // feed told changed, which takes no time when nothing did. A cancelled check changes
    // nothing.
    Snapshot check(const std::atomic_bool& cancelled);

    // True once a check costs next to nothing (see check()).
    bool isWatched() const;

    // Writes the cache file when what is known changed since it was read or written.
    void saveIfChanged();

    // A file of Data that the program itself has just written or removed: read again
    // at once, so that the next opening shows it without waiting for a check.
    void noteChanged(const QString& fileName);

    // Where the cache file of a project lies; empty when there is no cache folder (or it
    // would lie inside the project).
    static QString cacheFilePath(const QString& projectFolder);

    // The cache of the project in projectFolder, following the changes its feed tells.
    RecordCache(const QString& projectFolder, ChangeFeed& feed);
    ~RecordCache();

private:
    Snapshot loadFile();
    Snapshot sweep(const Snapshot& before, const std::atomic_bool& cancelled);
    Snapshot update(const Snapshot& before, const QSet<QByteArray>& changed,
                    const std::atomic_bool& cancelled);
    Snapshot replace(std::shared_ptr<Records> records, bool contentChanged, bool anythingChanged);
    std::optional<Snapshot> confirm(const Snapshot& before);
    void saveFile(const Records& records) const;
    void applyNoted();

    const QString projectFolder_;
    const QString cacheFile_;
    std::mutex checking_; // one check at a time
    std::mutex lock_;     // guards what follows
    Snapshot current_;
    QHash<QString, std::optional<Record>> noted_; // written by the program since last asked
    bool loaded_ = false;
    bool dirty_ = true; // the cache file is not what is known
    ChangeFeed& feed_;
    std::atomic_bool watched_ = false; // compared whole once: the feed's changes tell the rest
};

} // namespace store
