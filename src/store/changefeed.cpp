/*
 * Watches a project's Data folder, the project folder and the attachment folders, and turns what
 * it sees into a settled changed() signal and into names and a conflict flag that takeChanges()
 * and takeConflictChange() hand out once each. On Linux, readEvents() drains an inotify descriptor
 * under lock_, either from the socket notifier or from a taker on any thread; each read that finds
 * something restarts the 150 ms single-shot timer, so a burst gives one signal after its last
 * event. Elsewhere a QFileSystemWatcher only raises the signal and the conflict flag, and names
 * are never told.
 */
#include "store/changefeed.h"

#include "store/internal/nativefiles.h"
#include "store/paths.h"
#include "store/syncfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <algorithm>
#include <iterator>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace store {

namespace {

// A save of another program comes as several events; one signal follows them all.
constexpr int settleMs = 150;

// The folders beside Data where conflict copies of a record's other files turn up.
constexpr const char16_t* attachmentFolders[] = {u"Note", u"Eco", u"Links", u"Img"};

// Case-insensitive, so a folder named NOTE still counts.
bool isAttachmentFolderName(const QString& name)
{
    return std::any_of(std::begin(attachmentFolders), std::end(attachmentFolders),
                       [&](const char16_t* folder) {
                           return name.compare(QString::fromUtf16(folder), Qt::CaseInsensitive) == 0;
                       });
}

} // namespace

#ifdef Q_OS_LINUX

// Qt's own watcher does not report a file of a folder written in place, so the folder is
// watched with inotify itself; the project folder too, for Data coming, going or
// changing its name.
ChangeFeed::ChangeFeed(const QString& projectFolder, DataWatch dataWatch, QObject* parent)
    : QObject(parent)
    , projectFolder_(projectFolder)
    , inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    connect(&settle_, &QTimer::timeout, this, &ChangeFeed::changed);
    // Without a descriptor nothing is watched: trusted_ stays false, so takeChanges() always
    // returns nullopt, and changed() never comes.
    if (inotify_ < 0)
        return;
    // The project folder is watched only for entries coming, going or being renamed, which is how
    // Data or an attachment folder appearing, vanishing or changing its name is seen.
    projectWatch_ = ::inotify_add_watch(inotify_, QFile::encodeName(projectFolder_).constData(),
                                        IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR);
    if (dataWatch == DataWatch::AtOnce)
        watchData();
    // Attachment folders are watched even while Data waits, since conflict copies beside them
    // count regardless.
    watchAttachmentFolders();
    notifier_ = new QSocketNotifier(inotify_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        if (readEvents())
            settle_.start();
    });
}

ChangeFeed::~ChangeFeed()
{
    if (inotify_ >= 0)
        ::close(inotify_);
}

void ChangeFeed::watchData()
{
    if (inotify_ < 0)
        return;
    const std::lock_guard lock(lock_);
    if (dataWatched_)
        return;
    dataWatched_ = true;
    addDataWatch();
    // What changed before is for a check of the whole folder to find.
    trusted_ =
        projectWatch_ >= 0 && dataWatch_ >= 0 && native::changesAreAllLocal(dataFolder(projectFolder_));
    // The next takeChanges() returns nullopt, so its reader checks the whole folder once. trusted_
    // stays false when either watch failed or native::changesAreAllLocal says no.
    lostTrack_ = true;
}

void ChangeFeed::addDataWatch()
{
    // The old watch is dropped first; the new one watches whatever now stands at the Data path,
    // after Data was moved or replaced.
    if (dataWatch_ >= 0)
        ::inotify_rm_watch(inotify_, dataWatch_);
    dataWatch_ =
        ::inotify_add_watch(inotify_, QFile::encodeName(dataFolder(projectFolder_)).constData(),
                            IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
}

void ChangeFeed::watchAttachmentFolders()
{
    for (const int watch : std::as_const(attachmentWatches_))
        ::inotify_rm_watch(inotify_, watch);
    attachmentWatches_.clear();
    for (const char16_t* folder : attachmentFolders) {
        const int watch = ::inotify_add_watch(
            inotify_, QFile::encodeName(resolvePath(projectFolder_, QString::fromUtf16(folder))).constData(),
            IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR);
        // Missing folders are skipped; if one is created later, the project watch sees it and this
        // runs again.
        if (watch >= 0)
            attachmentWatches_.append(watch);
    }
}

bool ChangeFeed::readEvents()
{
    const std::lock_guard lock(lock_);
    bool anything = false;
    bool dataMoved = false;
    bool attachmentFolderMoved = false;
    // Aligned so the events can be read in place from the buffer.
    alignas(inotify_event) char buffer[16384];
    // The descriptor is non-blocking, so this drains every queued event and stops once read finds
    // nothing left.
    for (ssize_t got; (got = ::read(inotify_, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Each event is the fixed header followed by len bytes of padded name.
            at += ssize_t(sizeof(inotify_event) + event->len);
            const QByteArrayView name =
                event->len > 0 ? QByteArrayView(static_cast<const char*>(event->name)) : QByteArrayView();
            // Events were lost, so both the names and the conflicts must be checked in full.
            if (event->mask & IN_Q_OVERFLOW) {
                lostTrack_ = conflictsChanged_ = anything = true;
            } else if (event->wd == dataWatch_) {
                // Data itself was removed or moved, or its watch ended: names can no longer be
                // told, and the watch is added again below.
                if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
                    dataMoved = lostTrack_ = anything = true;
                } else if (isRecordFileName(name)) {
                    // Repeated events for one name collapse in the set until takeChanges() hands
                    // them out.
                    changedNames_.insert(name.toByteArray());
                    anything = true;
                } else if (isConflictCopyName(name)) {
                    conflictsChanged_ = anything = true; // no record, but the windows show it is there
                }
            } else if (event->wd != projectWatch_) {
                if (isConflictCopyName(name))
                    conflictsChanged_ = anything = true;
            } else if (const QString folder = QFile::decodeName(name.toByteArray());
                       folder.compare(u"data", Qt::CaseInsensitive) == 0) {
                dataMoved = lostTrack_ = anything = true;
            } else if (isAttachmentFolderName(folder)) {
                attachmentFolderMoved = conflictsChanged_ = anything = true;
            }
        }
    }
    // Added again only once Data was asked for, so a WhenAsked feed does not start watching early.
    if (dataMoved && dataWatched_)
        addDataWatch();
    if (attachmentFolderMoved)
        watchAttachmentFolders();
    return anything;
}

std::optional<QSet<QByteArray>> ChangeFeed::takeChanges()
{
    // Events this reader takes first are told to the windows as well.
    if (inotify_ >= 0 && readEvents())
        QMetaObject::invokeMethod(&settle_, qOverload<>(&QTimer::start), Qt::QueuedConnection);
    const std::lock_guard lock(lock_);
    // The names gathered so far are dropped whether or not they are told, and lostTrack_ resets,
    // so after one nullopt the next call tells again.
    const bool tellable = trusted_ && !lostTrack_;
    lostTrack_ = false;
    QSet<QByteArray> names = std::exchange(changedNames_, {});
    if (!tellable)
        return std::nullopt;
    return names;
}

bool ChangeFeed::takeConflictChange()
{
    if (inotify_ >= 0 && readEvents())
        QMetaObject::invokeMethod(&settle_, qOverload<>(&QTimer::start), Qt::QueuedConnection);
    const std::lock_guard lock(lock_);
    // Returns the flag and resets it; when the feed is not trusted it is set back to true, so
    // every call says yes.
    return std::exchange(conflictsChanged_, !trusted_);
}

#else

// Data is watched from the start, so the DataWatch choice plays no part here.
ChangeFeed::ChangeFeed(const QString& projectFolder, DataWatch, QObject* parent)
    : QObject(parent)
    , projectFolder_(projectFolder)
    , watcher_(new QFileSystemWatcher(this))
{
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    connect(&settle_, &QTimer::timeout, this, &ChangeFeed::changed);
    addDataWatch();
    // The watcher does not say which file changed, so any folder change raises the conflict flag.
    // Adding the paths again picks up Data or attachment folders that have since appeared.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        addDataWatch();
        conflictsChanged_ = true;
        settle_.start();
    });
}

ChangeFeed::~ChangeFeed() = default;

// Qt's watcher costs nothing to add: Data is watched from the start.
void ChangeFeed::watchData() {}

void ChangeFeed::addDataWatch()
{
    watcher_->addPaths({projectFolder_, dataFolder(projectFolder_)});
    watchAttachmentFolders();
}

void ChangeFeed::watchAttachmentFolders()
{
    for (const char16_t* folder : attachmentFolders) {
        const QString path = resolvePath(projectFolder_, QString::fromUtf16(folder));
        if (QFileInfo(path).isDir())
            watcher_->addPath(path);
    }
}

bool ChangeFeed::readEvents()
{
    return false;
}

// Without inotify no change is told by name: every check compares the whole folder.
std::optional<QSet<QByteArray>> ChangeFeed::takeChanges()
{
    return std::nullopt;
}

bool ChangeFeed::takeConflictChange()
{
    const std::lock_guard lock(lock_);
    // Cleared on each take; only the watcher's directory signal raises it again, and it starts out
    // true.
    return std::exchange(conflictsChanged_, false);
}

#endif

} // namespace store
