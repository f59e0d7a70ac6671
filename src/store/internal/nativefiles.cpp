#include "store/internal/nativefiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace store::native {

#ifdef Q_OS_UNIX

namespace {

// Closes the descriptor on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool isOrdinaryFile(DIR* directory, const dirent& entry)
{
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat target;
    return ::fstatat(::dirfd(directory), entry.d_name, &target, 0) == 0 && S_ISREG(target.st_mode);
}

} // namespace

// QFile costs about half again as much as the system calls it makes (a read buffer,
// the file engine, an extra stat), which shows on 100,000 records.
std::optional<QByteArray> readWholeFile(const QString& path)
{
    // O_NONBLOCK: a pipe among the records must not hang the reader.
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info;
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    // One byte more than the size, so that a file that grew meanwhile is noticed.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (true) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(file.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

// readdir gives each entry's type, so no file needs a stat of its own; QDirIterator
// takes about three times as long on a Data folder of 100,000 records.
void forEachOrdinaryFile(const QString& folder, const std::function<void(QByteArrayView name)>& visit)
{
    DIR* directory = ::opendir(QFile::encodeName(folder).constData());
    if (!directory)
        return;
    while (const dirent* entry = ::readdir(directory)) {
        if (entry->d_name[0] != '.' && isOrdinaryFile(directory, *entry))
            visit(QByteArrayView(entry->d_name));
    }
    ::closedir(directory);
}

std::optional<qint64> folderStamp(const QString& folder)
{
    struct stat info;
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

#else

std::optional<QByteArray> readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

void forEachOrdinaryFile(const QString& folder, const std::function<void(QByteArrayView name)>& visit)
{
    for (QDirIterator entries(folder, QDir::Files); entries.hasNext();) {
        entries.next();
        visit(QFile::encodeName(entries.fileName()));
    }
}

std::optional<qint64> folderStamp(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return std::nullopt;
    return info.lastModified().toMSecsSinceEpoch();
}

#endif

} // namespace store::native
