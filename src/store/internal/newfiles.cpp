#include "store/internal/newfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace store::native {

namespace {

Outcome failed(const QString& path, const QString& why)
{
    return {false, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why)};
}

} // namespace

#ifdef Q_OS_UNIX

namespace {

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool writeAllTo(int fd, const QByteArray& bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.constData() + at, size_t(bytes.size() - at));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        at += wrote;
    }
    return true;
}

} // namespace

Outcome NewFiles::add(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder + u'/' + name;
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return failed(path, errno == EEXIST ? QStringLiteral("it exists already") : reason(errno));
    written_.append(path);
    const bool wrote = writeAllTo(fd, bytes);
    int error = errno;
    const bool closed = ::close(fd) == 0;
    if (wrote && closed)
        return {};
    if (wrote)
        error = errno; // the close failed: a network file system may say so only there
    return failed(path, reason(error));
}

Outcome NewFiles::sync()
{
#ifdef Q_OS_LINUX
    // One call puts every file of the file system on disk: far quicker than one sync
    // per file.
    if (written_.isEmpty())
        return {};
    const int fd = ::open(QFile::encodeName(QFileInfo(written_.first()).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::syncfs(fd) == 0;
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    return synced ? Outcome{} : failed(written_.first(), reason(error));
#else
    ::sync();
    return {};
#endif
}

Outcome renameFolderWithoutReplacing(const QString& from, const QString& to)
{
#ifdef Q_OS_LINUX
    if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD,
                    QFile::encodeName(to).constData(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS)
        return failed(to, errno == EEXIST ? QStringLiteral("it exists already") : reason(errno));
#endif
    // Where the system cannot refuse by itself, the check comes just before.
    if (QFileInfo::exists(to))
        return failed(to, QStringLiteral("it exists already"));
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return failed(to, reason(errno));
    return {};
}

#else

Outcome NewFiles::add(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return failed(path, file.exists() ? QStringLiteral("it exists already") : file.errorString());
    written_.append(path);
    if (file.write(bytes) != bytes.size() || !file.flush())
        return failed(path, file.errorString());
    return {};
}

Outcome NewFiles::sync()
{
    return {};
}

Outcome renameFolderWithoutReplacing(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to))
        return failed(to, QStringLiteral("it exists already"));
    if (!QDir().rename(from, to))
        return failed(to, QStringLiteral("it could not be renamed"));
    return {};
}

#endif

void NewFiles::removeAll()
{
    for (const QString& path : std::as_const(written_))
        QFile::remove(path);
    written_.clear();
}

} // namespace store::native
