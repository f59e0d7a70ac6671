#include "store/changefeed.h"

#include "store/internal/nativefiles.h"
#include "store/paths.h"
#include "store/syncfiles.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QSocketNotifier>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace store {

namespace {

// A save of another program comes as several events; one signal follows them all.
constexpr int settleMs = 150;

} // namespace

#ifdef Q_OS_LINUX

// Qt's own watcher does not report a file of a folder written in place, so the folder is
// watched with inotify itself; the project folder too, for Data coming, going or
// changing its name.
ChangeFeed::ChangeFeed(const QString& projectFolder, QObject* parent)
    : QObject(parent)
    , projectFolder_(projectFolder)
    , inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    connect(&settle_, &QTimer::timeout, this, &ChangeFeed::changed);
    if (inotify_ < 0)
        return;
    const int projectWatch =
        ::inotify_add_watch(inotify_, QFile::encodeName(projectFolder_).constData(),
                            IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR);
    watchData();
    trusted_ = projectWatch >= 0 && dataWatch_ >= 0 && native::changesAreAllLocal(dataFolder(projectFolder_));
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
    if (dataWatch_ >= 0)
        ::inotify_rm_watch(inotify_, dataWatch_);
    dataWatch_ =
        ::inotify_add_watch(inotify_, QFile::encodeName(dataFolder(projectFolder_)).constData(),
                            IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
}

bool ChangeFeed::readEvents()
{
    const std::lock_guard lock(lock_);
    bool anything = false;
    bool dataMoved = false;
    alignas(inotify_event) char buffer[16384];
    for (ssize_t got; (got = ::read(inotify_, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            const QByteArrayView name =
                event->len > 0 ? QByteArrayView(static_cast<const char*>(event->name)) : QByteArrayView();
            if (event->mask & IN_Q_OVERFLOW) {
                lostTrack_ = anything = true;
            } else if (event->wd == dataWatch_) {
                if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
                    dataMoved = lostTrack_ = anything = true;
                } else if (isRecordFileName(name)) {
                    changedNames_.insert(name.toByteArray());
                    anything = true;
                } else if (isConflictCopyName(name)) {
                    anything = true; // no record, but the windows show that it is there
                }
            } else if (QFile::decodeName(name.toByteArray()).compare(u"data", Qt::CaseInsensitive) == 0) {
                dataMoved = lostTrack_ = anything = true;
            }
        }
    }
    if (dataMoved)
        watchData();
    return anything;
}

std::optional<QSet<QByteArray>> ChangeFeed::takeChanges()
{
    // Events this reader takes first are told to the windows as well.
    if (inotify_ >= 0 && readEvents())
        QMetaObject::invokeMethod(&settle_, qOverload<>(&QTimer::start), Qt::QueuedConnection);
    const std::lock_guard lock(lock_);
    const bool tellable = trusted_ && !lostTrack_;
    lostTrack_ = false;
    QSet<QByteArray> names = std::exchange(changedNames_, {});
    if (!tellable)
        return std::nullopt;
    return names;
}

#else

ChangeFeed::ChangeFeed(const QString& projectFolder, QObject* parent)
    : QObject(parent)
    , projectFolder_(projectFolder)
    , watcher_(new QFileSystemWatcher(this))
{
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    connect(&settle_, &QTimer::timeout, this, &ChangeFeed::changed);
    watchData();
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        watchData();
        settle_.start();
    });
}

ChangeFeed::~ChangeFeed() = default;

void ChangeFeed::watchData()
{
    watcher_->addPaths({projectFolder_, dataFolder(projectFolder_)});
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

#endif

} // namespace store
