#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <mutex>
#include <optional>

class QFileSystemWatcher;
class QSocketNotifier;

namespace store {

// What changes in one project's Data folder, by this program or any other (a second
// viewer, a synchroniser, a text editor): a record file added, removed, renamed or
// written, also in place, and Data itself coming or going. Hidden files (the temporaries
// of saves) and synchronisers' files do not count. It also notices conflict copies a
// synchroniser leaves in Data or beside a note, ledger, links file or photo.
//
// It serves two kinds of readers from one watch: windows connect to changed(), which
// comes once a burst of changes has settled; the record cache asks which names changed
// since it last asked, which is what makes a check of 100,000 records take no time
// when nothing changed.
class ChangeFeed : public QObject
{
    Q_OBJECT
public:
    // When Data begins to be watched. The system marks every file of the folder it holds
    // in memory as the watch is added (90 ms at a million files), so a window that wants
    // its first paint first asks for it after that paint; until then, and for the first
    // time after, takeChanges() cannot tell.
    enum class DataWatch { AtOnce, WhenAsked };

    explicit ChangeFeed(const QString& projectFolder, DataWatch dataWatch = DataWatch::AtOnce,
                        QObject* parent = nullptr);
    ~ChangeFeed() override;

    // Begins watching Data, where that was left for later.
    void watchData();

    // The names changed in Data since the last call (any thread); nullopt when the feed
    // cannot tell: no watch, too many changes at once, Data itself moved or gone, or a
    // file system whose changes may come from elsewhere (a network share). After a
    // nullopt the feed tells again from then on.
    std::optional<QSet<QByteArray>> takeChanges();

    // Whether a conflict copy may have come or gone since the last call; always true
    // where the feed cannot tell.
    bool takeConflictChange();

signals:
    // Something in Data changed; a burst of changes gives one signal once it has settled.
    void changed();

private:
    void addDataWatch();
    void watchAttachmentFolders();
    // Reads what the system told; true when something in Data changed.
    bool readEvents();

    QString projectFolder_;
    QTimer settle_;
    std::mutex lock_; // guards what follows, which the cache reads from its own thread
    QSet<QByteArray> changedNames_;
    bool lostTrack_ = false;
    bool conflictsChanged_ = true;
    bool trusted_ = false;
    bool dataWatched_ = false;
#ifdef Q_OS_LINUX
    int inotify_ = -1;
    int dataWatch_ = -1;
    int projectWatch_ = -1;
    QList<int> attachmentWatches_; // Note, Eco, Links and Img, those there are
    QSocketNotifier* notifier_ = nullptr;
#else
    QFileSystemWatcher* watcher_ = nullptr;
#endif
};

} // namespace store
