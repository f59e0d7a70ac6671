#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

namespace store {
class DataWatcher;
}

namespace browse {

// While a window is open, a change that any program makes to the project's Data runs
// the window's refresh, a moment after the last change of a burst.
class DataFollow : public QObject
{
    Q_OBJECT
public:
    explicit DataFollow(QObject* parent = nullptr);
    ~DataFollow() override;

    void start(const QString& projectFolder, std::function<void()> refresh);
    void stop();

private:
    std::unique_ptr<store::DataWatcher> watcher_;
    QTimer settle_;
    std::function<void()> refresh_;
};

} // namespace browse
