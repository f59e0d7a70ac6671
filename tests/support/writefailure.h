#pragma once

#include "tempfolder.h"

#include <QFile>
#include <QString>
#include <functional>
#include <vector>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

// Ways to make a write of user data fail. Tests may run as root, where a read-only
// folder is still writable, so the folder case is offered only where it bites and
// the other ways always run.

#ifdef Q_OS_UNIX
// Lets no file of this process grow, as on a full disk, until destroyed.
class DiskFull
{
public:
    DiskFull()
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~DiskFull()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};
#endif

// True when making a folder read-only stops this process from writing into it.
inline bool readOnlyFoldersBite()
{
    TempFolder probe;
    QFile::setPermissions(probe.path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile file(probe.file("probe"));
    const bool blocked = !file.open(QIODevice::WriteOnly);
    QFile::setPermissions(probe.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return blocked;
}

struct FailingWrite
{
    const char* name;
    // Runs `write` so that it fails; the folder holds the target's old content, if any.
    std::function<void(const QString& folder, const std::function<void()>& write)> run;
};

inline std::vector<FailingWrite> failingWrites()
{
    std::vector<FailingWrite> ways;
#ifdef Q_OS_UNIX
    ways.push_back({"disk full", [](const QString&, const std::function<void()>& write) {
                        DiskFull full;
                        write();
                    }});
#endif
    if (readOnlyFoldersBite()) {
        ways.push_back({"read-only folder", [](const QString& folder, const std::function<void()>& write) {
                            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
                            write();
                            QFile::setPermissions(folder,
                                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                        }});
    }
    return ways;
}
