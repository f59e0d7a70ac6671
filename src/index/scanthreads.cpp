#include "index/scanthreads.h"

#include <QThread>

namespace indexing {

namespace {

ScanThreads* current = nullptr;

// Scans tracked without a ScanThreads object.
std::mutex untrackedLock;
std::vector<std::weak_ptr<std::atomic_bool>> untracked;

void cancelAll(std::vector<std::weak_ptr<std::atomic_bool>>& flags)
{
    for (const std::weak_ptr<std::atomic_bool>& flag : flags) {
        if (const std::shared_ptr<std::atomic_bool> cancelled = flag.lock())
            cancelled->store(true);
    }
    flags.clear();
}

} // namespace

namespace {

// Work the user waits for (a list, a search) must not queue behind the background work of
// an opening project (a million files counted and checked take seconds), so the pool has
// room for both beside one thread per core.
constexpr int backgroundTasks = 2;

} // namespace

ScanThreads::ScanThreads()
    : starter_([this](std::stop_token stop) { serve(stop); })
{
    pool_.setMaxThreadCount(QThread::idealThreadCount() + backgroundTasks);
    current = this;
}

ScanThreads::~ScanThreads()
{
    stopAll();
    current = nullptr;
    starter_.request_stop();
    starter_.join();
}

QThreadPool* ScanThreads::pool()
{
    return current ? &current->pool_ : QThreadPool::globalInstance();
}

void ScanThreads::track(const std::shared_ptr<std::atomic_bool>& cancelled)
{
    const auto keep = [&](std::vector<std::weak_ptr<std::atomic_bool>>& flags) {
        std::erase_if(flags, [](const std::weak_ptr<std::atomic_bool>& flag) { return flag.expired(); });
        flags.push_back(cancelled);
    };
    if (current) {
        const std::lock_guard lock(current->lock_);
        keep(current->running_);
    } else {
        const std::lock_guard lock(untrackedLock);
        keep(untracked);
    }
}

void ScanThreads::stopAll()
{
    if (current) {
        const std::lock_guard lock(current->lock_);
        cancelAll(current->running_);
    }
    {
        const std::lock_guard lock(untrackedLock);
        cancelAll(untracked);
    }
    pool()->waitForDone();
}

void ScanThreads::runOnStarter(std::function<void()> request)
{
    if (!current) {
        request();
        return;
    }
    {
        const std::lock_guard lock(current->lock_);
        current->requests_.push_back(std::move(request));
    }
    current->wake_.notify_one();
}

void ScanThreads::serve(const std::stop_token& stop)
{
    std::unique_lock lock(lock_);
    while (wake_.wait(lock, stop, [this] { return !requests_.empty(); })) {
        const std::function<void()> request = std::move(requests_.front());
        requests_.pop_front();
        lock.unlock();
        request();
        lock.lock();
    }
}

} // namespace indexing
