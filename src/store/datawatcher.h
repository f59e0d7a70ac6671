#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;
class QFileSystemWatcher;

namespace store {

// Tells when something in a project's Data folder may have changed: a record file
// added, removed, renamed or written, also in place, by any program; and when Data
// itself comes or goes. Hidden files (the temporaries of atomic saves) do not count.
class DataWatcher : public QObject
{
    Q_OBJECT
public:
    explicit DataWatcher(const QString& projectFolder, QObject* parent = nullptr);
    ~DataWatcher() override;

signals:
    void changed();

private:
    void watch();

    QString projectFolder_;
#ifdef Q_OS_LINUX
    void readEvents();

    int inotify_ = -1;
    int dataWatch_ = -1;
    QSocketNotifier* notifier_ = nullptr;
#else
    QFileSystemWatcher* watcher_ = nullptr;
#endif
};

} // namespace store
