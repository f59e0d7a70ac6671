#include "browse/linejob.h"

#include <QtConcurrent/QtConcurrentRun>

namespace browse {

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
    watcher_->setFuture(QtConcurrent::run([scan = std::move(scan), cancelled](QPromise<Published>& promise) {
        // Running out of memory on a monstrous folder leaves what was shown, not a crash.
        try {
            scan(*cancelled, [&promise](LineTable lines, quint64 version) {
                promise.addResult(Published{std::move(lines), version});
            });
        } catch (...) {
        }
    }));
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
