#pragma once

#include "browse/linetable.h"

#include <QFutureWatcher>
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

namespace browse {

// Runs a scan of the record files off the window's thread and hands the lines back on
// it. Starting again or destroying the job cancels the scan under way: it stops soon
// and its lines are dropped, so a closed window never hears from it.
class LineJob : public QObject
{
    Q_OBJECT
public:
    using Scan = std::function<LineTable(const std::atomic_bool& cancelled)>;
    using Done = std::function<void(LineTable lines)>;

    explicit LineJob(QObject* parent = nullptr);
    ~LineJob() override;

    void start(Scan scan, Done done);
    void cancel();
    bool isRunning() const { return watcher_ != nullptr; }

private:
    std::shared_ptr<std::atomic_bool> cancelled_;
    QFutureWatcher<LineTable>* watcher_ = nullptr;
};

} // namespace browse
