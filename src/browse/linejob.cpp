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

void LineJob::start(Scan scan, Done done)
{
    cancel();
    // The scan keeps its own share of the flag, as it may outlive this job.
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    cancelled_ = cancelled;
    watcher_ = new QFutureWatcher<LineTable>(this);
    connect(watcher_, &QFutureWatcher<LineTable>::finished, this, [this, done = std::move(done)] {
        QFutureWatcher<LineTable>* finished = std::exchange(watcher_, nullptr);
        finished->deleteLater();
        cancelled_.reset();
        done(finished->future().takeResult());
    });
    watcher_->setFuture(QtConcurrent::run([scan = std::move(scan), cancelled] {
        // Running out of memory on a monstrous folder shows an empty list, not a crash.
        try {
            return scan(*cancelled);
        } catch (...) {
            return LineTable();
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
