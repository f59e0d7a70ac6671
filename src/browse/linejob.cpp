#include "browse/linejob.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace browse {

namespace {

// A thread starts with the vector registers of the thread that made it. Qt 6.4's AVX2
// drawing routines (the fill behind QImage::fill, run as soon as a GUI starts) return
// with the upper halves of the YMM registers in use, so a thread made by the GUI thread
// starts that way too, and every SSE instruction it runs (Qt's string code is SSE)
// then waits on those upper halves: on processors with AVX-512 a scan of the records
// took about twice the processor time it takes in a program without a GUI. So scans
// run on threads made by a thread that starts with the program, before any GUI code,
// and never runs any: they, and the threads they make, start with clean registers.
class ScanThreads
{
public:
    ScanThreads()
        : starter_([this](std::stop_token stop) { serve(stop); })
    {
    }

    ~ScanThreads()
    {
        starter_.request_stop();
        starter_.join();
        pool_.waitForDone();
    }

    QThreadPool* pool() { return &pool_; }

    // A scan under way is cancelled when the program ends.
    void track(const std::shared_ptr<std::atomic_bool>& cancelled)
    {
        const std::lock_guard lock(lock_);
        std::erase_if(running_, [](const std::weak_ptr<std::atomic_bool>& flag) { return flag.expired(); });
        running_.push_back(cancelled);
    }

    // Stops every scan and waits for the scan threads to be idle: a scan still running
    // when the program's statics go would use what is gone.
    void stopAll()
    {
        {
            const std::lock_guard lock(lock_);
            for (const std::weak_ptr<std::atomic_bool>& flag : running_) {
                if (const std::shared_ptr<std::atomic_bool> cancelled = flag.lock())
                    cancelled->store(true);
            }
            running_.clear();
        }
        pool_.waitForDone();
    }

    // Runs make on the starting thread and gives back what it made.
    template <typename Make>
    auto onStarter(Make make) -> decltype(make())
    {
        std::promise<decltype(make())> made;
        auto result = made.get_future();
        {
            const std::lock_guard lock(lock_);
            requests_.push_back([&] { made.set_value(make()); });
        }
        wake_.notify_one();
        return result.get();
    }

private:
    void serve(const std::stop_token& stop)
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

    QThreadPool pool_;
    std::mutex lock_;
    std::condition_variable_any wake_;
    std::deque<std::function<void()>> requests_;
    std::vector<std::weak_ptr<std::atomic_bool>> running_;
    std::jthread starter_; // last: it starts once everything it uses is there
};

// Made with the program, before main() makes the GUI.
ScanThreads scanThreads;

} // namespace

QThreadPool* LineJob::threadPool()
{
    return scanThreads.pool();
}

void LineJob::stopAllScans()
{
    scanThreads.stopAll();
}

LineJob::LineJob(QObject* parent)
    : QObject(parent)
{
}

LineJob::~LineJob()
{
    cancel();
}

void LineJob::start(Scan scan, Show show, std::function<void()> finished)
{
    cancel();
    // The scan keeps its own share of the flag, as it may outlive this job.
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    cancelled_ = cancelled;
    scanThreads.track(cancelled);
    // Before the statics the scans use go, when the application object goes.
    static const bool stopsAtExit = (qAddPostRoutine(&LineJob::stopAllScans), true);
    Q_UNUSED(stopsAtExit);
    watcher_ = new QFutureWatcher<Published>(this);
    connect(watcher_, &QFutureWatcher<Published>::resultReadyAt, this,
            [this, show = std::move(show)](int at) {
                Published published = watcher_->future().resultAt(at);
                show(std::move(published.lines), published.version);
            });
    connect(watcher_, &QFutureWatcher<Published>::finished, this, [this, finished = std::move(finished)] {
        // Comes after every result of the scan.
        std::exchange(watcher_, nullptr)->deleteLater();
        cancelled_.reset();
        if (finished)
            finished();
    });
    auto work = [scan = std::move(scan), cancelled](QPromise<Published>& promise) {
        // Running out of memory on a monstrous folder leaves what was shown, not a crash.
        try {
            scan(*cancelled, [&promise](LineTable lines, quint64 version) {
                promise.addResult(Published{std::move(lines), version});
            });
        } catch (...) {
        }
    };
    watcher_->setFuture(
        scanThreads.onStarter([&] { return QtConcurrent::run(scanThreads.pool(), std::move(work)); }));
}

void LineJob::cancel()
{
    if (!watcher_)
        return;
    cancelled_->store(true);
    cancelled_.reset();
    // Deleting the watcher drops its finished signal; the scan ends on its own.
    delete std::exchange(watcher_, nullptr);
}

} // namespace browse
