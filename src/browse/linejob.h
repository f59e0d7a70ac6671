#pragma once

#include "browse/linetable.h"

#include <QFutureWatcher>
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

class QThreadPool;

namespace browse {

// Runs a scan of the records off the window's thread and hands its lines back on it,
// as often as the scan has new ones (what the cache knows at once, then what the
// folder shows). Starting again or destroying the job cancels the scan under way: it
// stops soon and its lines are dropped, so a closed window never hears from it.
class LineJob : public QObject
{
    Q_OBJECT
public:
    // Callable on the scan's thread; the lines reach Show on the window's thread.
    using Publish = std::function<void(LineTable lines, quint64 version)>;
    using Scan = std::function<void(const std::atomic_bool& cancelled, const Publish& publish)>;
    using Show = std::function<void(LineTable lines, quint64 version)>;

    explicit LineJob(QObject* parent = nullptr);
    ~LineJob() override;

    // finished (optional) runs on the window's thread once the scan is over, unless it
    // was cancelled.
    void start(Scan scan, Show show, std::function<void()> finished = {});
    void cancel();
    bool isRunning() const { return watcher_ != nullptr; }

    // Where scans run (see linejob.cpp for why not on Qt's global pool).
    static QThreadPool* threadPool();
    // Cancels every scan under way and waits until none runs; done when the application
    // object goes.
    static void stopAllScans();

    struct Published
    {
        LineTable lines;
        quint64 version = 0;
    };

private:
    std::shared_ptr<std::atomic_bool> cancelled_;
    QFutureWatcher<Published>* watcher_ = nullptr;
};

} // namespace browse
