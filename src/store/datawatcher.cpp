/*
 * Reports changes to a project's Data folder. On Linux one inotify descriptor watches the project
 * folder for entries coming, going or being renamed, and watches Data for any change to its files.
 * Events are drained in readEvents, which emits changed(). When Data itself was replaced or moved,
 * readEvents re-runs watch() first. Elsewhere, a QFileSystemWatcher holds both folders and emits
 * on every directory change.
 */
#include "store/datawatcher.h"

#include "store/paths.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QSocketNotifier>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace store {

#ifdef Q_OS_LINUX

// Qt's own watcher does not report a file of a folder written in place, so the
// folder is watched with inotify itself; the project folder too, for Data coming,
// going or changing its name.
DataWatcher::DataWatcher(const QString& projectFolder, QObject* parent)
    : QObject(parent)
    , projectFolder_(projectFolder)
    , inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    // When inotify cannot be opened, nothing is watched and changed() is never emitted.
    if (inotify_ < 0)
        return;
    ::inotify_add_watch(inotify_, QFile::encodeName(projectFolder_).constData(),
                        IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR);
    watch();
    notifier_ = new QSocketNotifier(inotify_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &DataWatcher::readEvents);
}

DataWatcher::~DataWatcher()
{
    if (inotify_ >= 0)
        ::close(inotify_);
}

void DataWatcher::watch()
{
    // inotify follows the folder, not the path, so the old watch is dropped; otherwise a renamed
    // Data would keep reporting.
    if (dataWatch_ >= 0)
        ::inotify_rm_watch(inotify_, dataWatch_);
    // A missing Data gives -1 here; it is watched again once the project folder reports a "data"
    // entry.
    dataWatch_ =
        ::inotify_add_watch(inotify_, QFile::encodeName(dataFolder(projectFolder_)).constData(),
                            IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
}

void DataWatcher::readEvents()
{
    bool recordFiles = false;
    bool dataFolder = false;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        // The descriptor is non-blocking, so the loop ends once the queue is drained.
        const ssize_t got = ::read(inotify_, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Each record is the fixed header plus len name bytes; a 16-byte name moves at past 16
            // + 16 bytes.
            at += ssize_t(sizeof(inotify_event) + event->len);
            const bool hidden = event->len > 0 && event->name[0] == '.';
            // An overflow means events were lost, so both kinds of change are assumed.
            if (event->mask & IN_Q_OVERFLOW) {
                recordFiles = dataFolder = true;
            } else if (event->wd == dataWatch_) {
                // IN_IGNORED comes when the kernel drops the watch, as when Data is deleted.
                if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
                    dataFolder = true;
                else if (!hidden)
                    recordFiles = true;
            } else if (!hidden && QByteArray(event->name).compare("data", Qt::CaseInsensitive) == 0) {
                dataFolder = true;
            }
        }
    }
    if (dataFolder)
        watch();
    if (recordFiles || dataFolder)
        emit changed();
}

#else

DataWatcher::DataWatcher(const QString& projectFolder, QObject* parent)
    : QObject(parent)
    , projectFolder_(projectFolder)
    , watcher_(new QFileSystemWatcher(this))
{
    watch();
    // Re-adding both paths on every change picks up a Data folder created after the start; hidden
    // files are not filtered here.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        watch();
        emit changed();
    });
}

DataWatcher::~DataWatcher() = default;

void DataWatcher::watch()
{
    watcher_->addPaths({projectFolder_, dataFolder(projectFolder_)});
}

void DataWatcher::readEvents() {}

#endif

} // namespace store
