/*
 * Writes a batch of new files into a fixed set of folders, making each only where its name is
 * still free, and can put them all on disk at once or take them all back. On Unix each folder is
 * opened once in the constructor, and every file is made relative to that descriptor with an
 * exclusive, no-follow create. flush writes half the queue on a helper thread and half on the
 * caller, and records what it made in written_ under a mutex. The expected order is add, then
 * flush as often as wanted, then sync; removeAll undoes whatever written_ lists.
 */
#include "store/internal/newfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace store::native {

namespace {

// Every failure message starts with the path in the platform's own separators, followed by the
// reason.
Outcome failed(const QString& path, const QString& why)
{
    return {false, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why)};
}

QString existsAlready()
{
    return QStringLiteral("it exists already");
}

} // namespace

#ifdef Q_OS_UNIX

namespace {

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Loops because one write may take only part of the bytes. An interrupted call is retried, and a
// write of zero bytes ends the loop as a failure rather than spinning forever.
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

// Makes the file in the open folder; 0 or the error.
int makeFile(int folder, const QByteArray& name, const QByteArray& bytes)
{
    // O_EXCL makes an existing name, a link included, fail with EEXIST, so no record is ever
    // overwritten. The mode 0666 is still narrowed by the process umask.
    const int fd =
        ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    const bool wrote = writeAllTo(fd, bytes);
    int error = wrote ? 0 : errno;
    // A close that fails counts: a network file system may report a write error only there.
    if (::close(fd) != 0 && wrote)
        error = errno;
    // Maps a failure that left errno at zero to EIO, so a failed file never returns 0.
    return error == 0 ? 0 : (error > 0 ? error : EIO);
}

} // namespace

NewFiles::NewFiles(const QStringList& folders)
    : folders_(folders)
{
    for (const QString& folder : folders) {
        // descriptors_ and openErrors_ stay index-aligned with folders_. A folder that fails to
        // open keeps -1 and its errno instead of failing the constructor.
        descriptors_.append(
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        openErrors_.append(descriptors_.back() < 0 ? errno : 0);
    }
}

NewFiles::~NewFiles()
{
    for (const int fd : std::as_const(descriptors_)) {
        if (fd >= 0)
            ::close(fd);
    }
}

// Two threads: file creation waits on the disk and the file system's locks, and two
// requests in flight finish sooner than one after the other.
Outcome NewFiles::flush()
{
    // Each half stops at its first failure while the other half goes on, and only the first
    // failure seen is reported. Only files actually made reach written_, and the queue is dropped
    // either way. Example: with 5 queued, half is 2, so the helper writes indices 2 to 4 and the
    // caller writes 0 and 1.
    std::mutex lock;
    Outcome outcome;
    const auto writeRange = [&](qsizetype from, qsizetype to) {
        QList<Written> done;
        for (qsizetype i = from; i < to; ++i) {
            const Queued& file = queue_[i];
            const int fd = descriptors_[file.folder];
            // A folder that could not be opened fails each of its files with the error from that
            // open.
            const int error = fd < 0 ? openErrors_[file.folder] : makeFile(fd, file.name, file.bytes);
            if (error != 0) {
                const std::lock_guard guard(lock);
                if (outcome.ok)
                    outcome = failed(folders_[file.folder] + u'/' + QFile::decodeName(file.name),
                                     error == EEXIST ? existsAlready() : reason(error));
                break;
            }
            done.append({file.folder, file.name});
        }
        const std::lock_guard guard(lock);
        written_ += done;
    };
    const qsizetype half = queue_.size() / 2;
    std::thread helper(writeRange, half, queue_.size());
    writeRange(0, half);
    // The helper reads queue_, so it must finish before the queue is cleared.
    helper.join();
    queue_.clear();
    return outcome;
}

Outcome NewFiles::sync()
{
    if (const Outcome flushed = flush(); !flushed.ok)
        return flushed;
#ifdef Q_OS_LINUX
    // One call puts every file of the file system on disk: far quicker than one sync
    // per file.
    for (qsizetype i = 0; i < descriptors_.size(); ++i) {
        // syncfs flushes the whole file system of the first folder that opened, and the loop stops
        // there. When no folder opened, nothing is synced and success is returned.
        if (descriptors_[i] >= 0) {
            if (::syncfs(descriptors_[i]) != 0)
                return failed(folders_[i], reason(errno));
            break;
        }
    }
#else
    ::sync();
#endif
    return {};
}

void NewFiles::removeAll()
{
    // Queued files that were never flushed are simply dropped. Errors from unlinking are ignored.
    queue_.clear();
    for (const Written& file : std::as_const(written_)) {
        if (descriptors_[file.folder] >= 0)
            ::unlinkat(descriptors_[file.folder], file.name.constData(), 0);
    }
    written_.clear();
}

Outcome renameFolderWithoutReplacing(const QString& from, const QString& to)
{
#ifdef Q_OS_LINUX
    // RENAME_NOREPLACE lets the kernel refuse an existing target by itself. EINVAL, meaning the
    // file system lacks the flag, and ENOSYS, meaning no such call, fall through to a check
    // followed by a plain rename.
    if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD,
                    QFile::encodeName(to).constData(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS)
        return failed(to, errno == EEXIST ? existsAlready() : reason(errno));
#endif
    // Where the system cannot refuse by itself, the check comes just before.
    if (QFileInfo::exists(to))
        return failed(to, existsAlready());
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return failed(to, reason(errno));
    return {};
}

#else

NewFiles::NewFiles(const QStringList& folders)
    : folders_(folders)
{
}

NewFiles::~NewFiles() = default;

Outcome NewFiles::flush()
{
    for (const Queued& file : std::as_const(queue_)) {
        const QString path = folders_[file.folder] + u'/' + QFile::decodeName(file.name);
        QFile out(path);
        // NewOnly refuses an existing name. exists() then tells that case apart from any other
        // open failure.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return failed(path, out.exists() ? existsAlready() : out.errorString());
        // The file is recorded as soon as it is created, before writing, so removeAll also takes
        // back a partly written one. A failure here returns with the queue left as it is.
        written_.append({file.folder, file.name});
        if (out.write(file.bytes) != file.bytes.size() || !out.flush())
            return failed(path, out.errorString());
    }
    queue_.clear();
    return {};
}

Outcome NewFiles::sync()
{
    // On these platforms nothing more than a flush is done.
    return flush();
}

void NewFiles::removeAll()
{
    queue_.clear();
    for (const Written& file : std::as_const(written_))
        QFile::remove(folders_[file.folder] + u'/' + QFile::decodeName(file.name));
    written_.clear();
}

Outcome renameFolderWithoutReplacing(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to))
        return failed(to, existsAlready());
    if (!QDir().rename(from, to))
        return failed(to, QStringLiteral("it could not be renamed"));
    return {};
}

#endif

// The name is converted to the file system's encoding once, here, so both flush variants use the
// same bytes.
void NewFiles::add(int folder, const QString& name, QByteArray bytes)
{
    queue_.append({folder, QFile::encodeName(name), std::move(bytes)});
}

} // namespace store::native
