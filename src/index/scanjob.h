#pragma once

#include "index/linetable.h"

#include <QFutureWatcher>
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

namespace indexing {

// Runs one scan of a project's records off the window's thread and hands its lines back
// on it, as often as the scan has new ones (what the cache knows at once, then what the
// folder shows). Starting again or destroying the job cancels the scan under way: it
// stops soon and its lines are dropped, so a closed window never hears from it.
class ScanJob : public QObject
{
    Q_OBJECT
public:
    // Callable on the scan's thread; the lines reach Show on the window's thread.
    using Publish = std::function<void(LineTable lines, quint64 version)>;
    using Scan = std::function<void(const std::atomic_bool& cancelled, const Publish& publish)>;
    using Show = std::function<void(LineTable lines, quint64 version)>;
    // After the scan: empty when it ended well, else why it could not (out of memory on a
    // monstrous folder).
    using Finished = std::function<void(const QString& failure)>;

    explicit ScanJob(QObject* parent = nullptr);
    ~ScanJob() override;

    // finished runs on the window's thread once the scan is over, unless it was cancelled.
    void start(Scan scan, Show show, Finished finished);
    void cancel();
    bool isRunning() const { return watcher_ != nullptr; }

    struct Published
    {
        LineTable lines;
        quint64 version = 0;
        QString failure;
    };

private:
    std::shared_ptr<std::atomic_bool> cancelled_;
    QFutureWatcher<Published>* watcher_ = nullptr;
};

} // namespace indexing
