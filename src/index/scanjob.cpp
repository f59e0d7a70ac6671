#include "index/scanjob.h"

#include "index/scanthreads.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>
#include <new>

namespace indexing {

ScanJob::ScanJob(QObject* parent)
    : QObject(parent)
{
}

ScanJob::~ScanJob()
{
    cancel();
}

void ScanJob::start(Scan scan, Show show, Finished finished)
{
    cancel();
    // The scan keeps its own share of the flag, as it may outlive this job.
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    cancelled_ = cancelled;
    ScanThreads::track(cancelled);
    // Before the statics the scans use go, when the application object goes.
    static const bool stopsAtExit = (qAddPostRoutine(&ScanThreads::stopAll), true);
    Q_UNUSED(stopsAtExit);
    watcher_ = new QFutureWatcher<Published>(this);
    auto failure = std::make_shared<QString>();
    connect(watcher_, &QFutureWatcher<Published>::resultReadyAt, this,
            [this, show = std::move(show), failure](int at) {
                Published published = watcher_->future().resultAt(at);
                if (!published.failure.isEmpty())
                    *failure = published.failure;
                else
                    show(std::move(published.lines), published.version);
            });
    connect(watcher_, &QFutureWatcher<Published>::finished, this,
            [this, finished = std::move(finished), failure] {
                // Comes after every result of the scan.
                std::exchange(watcher_, nullptr)->deleteLater();
                cancelled_.reset();
                finished(*failure);
            });
    auto work = [scan = std::move(scan), cancelled](QPromise<Published>& promise) {
        try {
            scan(*cancelled, [&promise](LineTable lines, quint64 version) {
                promise.addResult(Published{std::move(lines), version, {}});
            });
        } catch (const std::bad_alloc&) {
            // A monstrous folder leaves what was shown, and says why there is no more.
            promise.addResult(Published{{}, 0, tr("There is not enough memory to list these records.")});
        }
    };
    watcher_->setFuture(
        ScanThreads::onStarter([&] { return QtConcurrent::run(ScanThreads::pool(), std::move(work)); }));
}

void ScanJob::cancel()
{
    if (!watcher_)
        return;
    cancelled_->store(true);
    cancelled_.reset();
    // Deleting the watcher drops its finished signal; the scan ends on its own.
    delete std::exchange(watcher_, nullptr);
}

} // namespace indexing
