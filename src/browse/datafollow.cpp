#include "browse/datafollow.h"

#include "store/datawatcher.h"

namespace browse {

namespace {

// A save of another program comes as several events; one refresh follows them all.
constexpr int settleMs = 150;

} // namespace

DataFollow::DataFollow(QObject* parent)
    : QObject(parent)
{
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    connect(&settle_, &QTimer::timeout, this, [this] {
        if (refresh_)
            refresh_();
    });
}

DataFollow::~DataFollow() = default;

void DataFollow::start(const QString& projectFolder, std::function<void()> refresh)
{
    refresh_ = std::move(refresh);
    watcher_ = std::make_unique<store::DataWatcher>(projectFolder);
    connect(watcher_.get(), &store::DataWatcher::changed, &settle_, qOverload<>(&QTimer::start));
}

void DataFollow::stop()
{
    settle_.stop();
    watcher_.reset();
    refresh_ = nullptr;
}

} // namespace browse
