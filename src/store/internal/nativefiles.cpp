/*
 * Gives the store its file access: reading whole files or pieces of them, listing record files
 * with their stamps, and replacing, copying or removing files below a base folder. On Unix it
 * works on raw descriptors and opens each folder below base with O_NOFOLLOW, so a link on the way
 * is refused; it reads through a link only when the real path lies inside base. On other systems
 * it uses Qt's file classes and checks each part of the path for a link. Replacement writes a
 * hidden temporary beside the target and renames it over the name, and removeStaleTemporaries
 * clears temporaries left behind.
 */
#include "store/internal/nativefiles.h"

#include "store/internal/packedstrings.h"
#include "store/syncfiles.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <algorithm>
#include <thread>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <sys/vfs.h>
#endif
#include <unistd.h>
#endif

namespace store::native {

namespace {

// Every temporary name has this mark after a leading dot, and isTemporaryName tests for both.
constexpr QStringView temporaryMark = u".ledora-tmp-";

// ".5.ledora-tmp-k3x9qa": hidden, so no scan of Data takes it for a record.
QString temporaryNameFor(const QString& name)
{
    // The suffix is six characters drawn from these 36. replaceWith still draws a new name when
    // one already exists.
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return u'.' + name + temporaryMark.toString() + suffix;
}

} // namespace

bool isTemporaryName(QStringView name)
{
    // removeStaleTemporaries deletes only the names that this accepts.
    return name.startsWith(u'.') && name.contains(temporaryMark);
}

#ifdef Q_OS_UNIX

namespace {

// Closes the descriptor on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : fd_(fd)
    {
    }
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept
        : fd_(std::exchange(other.fd_, -1))
    {
    }
    // Closes the descriptor it held before taking the other one.
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        reset(std::exchange(other.fd_, -1));
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Hands the descriptor on without closing it, for when something else will own it.
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd = -1)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray encoded(const QString& name)
{
    return QFile::encodeName(name);
}

bool isOrdinaryFile(DIR* directory, const dirent& entry)
{
    // DT_REG answers without a stat. A link or an unknown type (not every file system fills
    // d_type) is checked with a stat that follows links, so a link to a regular file counts.
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat target;
    return ::fstatat(::dirfd(directory), entry.d_name, &target, 0) == 0 && S_ISREG(target.st_mode);
}

FileStamp stampOf(const struct stat& info)
{
    // Both times are in nanoseconds since the epoch: 12 s and 5 ns becomes 12000000005.
    return {qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec, quint64(info.st_ino)};
}

// The content of an open regular file.
std::optional<QByteArray> readAll(int fd, FileStamp* stamp = nullptr)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    if (stamp)
        *stamp = stampOf(info);
    // One byte more than the size, so that a file that grew meanwhile is noticed.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (true) {
        // When the buffer is full it doubles: a 10-byte file read into 11 bytes that still has
        // more to give grows to 22.
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        // EINTR is retried, any other error gives nullopt, and a read of zero bytes marks the end.
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        filled += got;
    }
    // Cut back to what was read, so a file that shrank since the fstat gives its shorter content.
    bytes.truncate(filled);
    return bytes;
}

// O_NONBLOCK: a pipe among the files must not hang the reader.
constexpr int readFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;

// The folders below base, opened one by one without following a link. On failure the
// descriptor is invalid and errno tells why: ELOOP or ENOTDIR for a link or a file on
// the way, ENOENT for a missing folder. With makeLast, a missing last folder is made.
Descriptor openFolders(const QString& base, const QStringList& folders, bool makeLast,
                       QString* failedAt = nullptr)
{
    // The base itself is opened following links; only the folders below it are not.
    Descriptor folder(::open(encoded(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (qsizetype at = 0; folder.valid() && at < folders.size(); ++at) {
        const QByteArray name = encoded(folders[at]);
        const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int next = ::openat(folder.get(), name.constData(), flags);
        // Only the last folder may be made. A folder missing earlier on fails with ENOENT.
        if (next < 0 && errno == ENOENT && makeLast && at == folders.size() - 1) {
            if (::mkdirat(folder.get(), name.constData(), 0777) == 0 || errno == EEXIST)
                next = ::openat(folder.get(), name.constData(), flags);
        }
        if (next < 0) {
            // errno is saved across reset, since close may change it, so the caller still reads
            // why the open failed.
            const int error = errno;
            if (failedAt)
                *failedAt = folders[at];
            folder.reset();
            errno = error;
            break;
        }
        folder.reset(next);
    }
    return folder;
}

QStringList foldersOf(const QStringList& names)
{
    // All names but the last, which are the folders that hold the file: {"a","b","f"} gives
    // {"a","b"}.
    return names.mid(0, names.size() - 1);
}

// Where a path leads once every link is followed; empty when it leads nowhere.
QByteArray realPath(const QByteArray& path)
{
    char resolved[PATH_MAX];
    // realpath gives null for a target that is missing or cannot be resolved, and the empty result
    // is then rejected by liesInside.
    return ::realpath(path.constData(), resolved) ? QByteArray(resolved) : QByteArray();
}

bool liesInside(const QByteArray& path, const QByteArray& folder)
{
    // The trailing slash keeps /data/projectX from counting as inside /data/project. A root folder
    // is matched on its own slash.
    return !path.isEmpty() && !folder.isEmpty() &&
           (path.startsWith(folder + '/') || (folder == "/" && path.startsWith('/')));
}

Outcome failure(const QString& reason)
{
    return {false, reason};
}

Outcome notAnOrdinaryFile(const struct stat& info)
{
    return failure(S_ISLNK(info.st_mode)   ? QStringLiteral("it is a symbolic link")
                   : S_ISDIR(info.st_mode) ? QStringLiteral("it is a folder")
                                           : QStringLiteral("it is not an ordinary file"));
}

Outcome folderFailure(int error, const QString& folder)
{
    // ELOOP comes from O_NOFOLLOW meeting a link, and ENOTDIR from a file where a folder was
    // expected. Both are reported with the folder that failed.
    if (error == ELOOP || error == ENOTDIR)
        return failure(QStringLiteral("%1 is a symbolic link or not a folder").arg(folder));
    return failure(systemReason(error));
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    // write may take fewer bytes than asked, so the loop carries on from where it stopped and
    // retries on EINTR.
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return false;
        written += put;
    }
    return true;
}

} // namespace

// QFile costs about half again as much as the system calls it makes (a read buffer,
// the file engine, an extra stat), which shows on 100,000 records.
std::optional<QByteArray> readWholeFile(const QString& path)
{
    const Descriptor file(::open(encoded(path).constData(), readFlags));
    if (!file.valid())
        return std::nullopt;
    return readAll(file.get());
}

PieceReader::PieceReader(const QString& path)
{
    Descriptor opened(::open(encoded(path).constData(), readFlags));
    struct stat info;
    // Any failure here leaves file_ null, which isOpen reports.
    if (!opened.valid() || ::fstat(opened.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    auto file = std::make_unique<QFile>();
    if (!file->open(opened.get(), QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return;
    // From here QFile owns the descriptor and closes it (AutoCloseHandle); without release it
    // would be closed twice.
    opened.release();
    size_ = qint64(info.st_size);
    file_ = std::move(file);
}

// readdir gives each entry's type, so no file needs a stat of its own; QDirIterator
// takes about three times as long on a Data folder of 100,000 records.
void forEachOrdinaryFile(const QString& folder, const std::function<void(QByteArrayView name)>& visit)
{
    DIR* directory = ::opendir(encoded(folder).constData());
    if (!directory)
        return;
    while (const dirent* entry = ::readdir(directory)) {
        // The name filter runs first, so only candidate names can cost a stat, and then only for
        // links and unknown types.
        if (isRecordFileName(entry->d_name) && isOrdinaryFile(directory, *entry))
            visit(QByteArrayView(entry->d_name));
    }
    ::closedir(directory);
}

std::optional<qint64> folderStamp(const QString& folder)
{
    struct stat info;
    if (::stat(encoded(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    // Nanoseconds of the folder's last modification, which changes when entries are added or
    // removed.
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

EntryKind entryKindBelow(const QString& base, const QStringList& names)
{
    // An empty list names nothing, so it is Other rather than Missing.
    if (names.isEmpty())
        return EntryKind::Other;
    const Descriptor folder = openFolders(base, foldersOf(names), false);
    // A folder missing on the way makes the entry Missing, and a link or file on the way makes it
    // Other.
    if (!folder.valid())
        return errno == ENOENT ? EntryKind::Missing : EntryKind::Other;
    struct stat info;
    // Without following: a link at the last name is Other even when it leads to a regular file.
    if (::fstatat(folder.get(), encoded(names.back()).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? EntryKind::Missing : EntryKind::Other;
    return S_ISREG(info.st_mode) ? EntryKind::RegularFile : EntryKind::Other;
}

std::optional<qint64> regularFileSizeBelow(const QString& base, const QStringList& names)
{
    if (names.isEmpty())
        return std::nullopt;
    const Descriptor folder = openFolders(base, foldersOf(names), false);
    struct stat info;
    if (!folder.valid() ||
        ::fstatat(folder.get(), encoded(names.back()).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode))
        return std::nullopt;
    return qint64(info.st_size);
}

std::optional<QByteArray> readFileBelow(const QString& base, const QStringList& names)
{
    if (names.isEmpty())
        return std::nullopt;
    const Descriptor folder = openFolders(base, foldersOf(names), false);
    if (folder.valid()) {
        const Descriptor file(
            ::openat(folder.get(), encoded(names.back()).constData(), readFlags | O_NOFOLLOW));
        if (file.valid())
            return readAll(file.get());
    }
    // Reached after the folder or the file failed to open. Only ELOOP or ENOTDIR, meaning a link
    // on the way, goes on to the resolved path.
    if (errno != ELOOP && errno != ENOTDIR)
        return std::nullopt;
    // A link on the way: read only where it leads inside base.
    const QByteArray target = realPath(encoded(base + u'/' + names.join(u'/')));
    // Both sides are resolved, so a base reached through a link of its own still matches.
    if (!liesInside(target, realPath(encoded(base))))
        return std::nullopt;
    const Descriptor file(::open(target.constData(), readFlags));
    return file.valid() ? readAll(file.get()) : std::nullopt;
}

// The folder descriptor stays open for every read and is -1 when any folder could not be opened
// without following a link. read then resolves by path.
FolderReader::FolderReader(const QString& base, const QStringList& folders)
    : base_(base)
    , folders_(folders)
    , folder_(openFolders(base, folders, false).release())
{
}

FolderReader::~FolderReader()
{
    if (folder_ >= 0)
        ::close(folder_);
}

std::optional<QByteArray> FolderReader::read(QByteArrayView name, FileStamp* stamp) const
{
    const QByteArray terminated = name.toByteArray();
    if (folder_ >= 0) {
        const Descriptor file(::openat(folder_, terminated.constData(), readFlags | O_NOFOLLOW));
        if (file.valid())
            return readAll(file.get(), stamp);
        // With the folder open, only ELOOP from O_NOFOLLOW at the name goes on to the path check.
        // A missing file or any other error gives nullopt.
        if (errno != ELOOP)
            return std::nullopt;
    }
    // A link, of the file or of a folder on the way (the folder could not be opened
    // without following one): read only where it leads inside base, as readFileBelow does.
    const QStringList names = folders_ + QStringList{QFile::decodeName(terminated)};
    const QByteArray target = realPath(encoded(base_ + u'/' + names.join(u'/')));
    if (!liesInside(target, realPath(encoded(base_))))
        return std::nullopt;
    const Descriptor linked(::open(target.constData(), readFlags));
    return linked.valid() ? readAll(linked.get(), stamp) : std::nullopt;
}

qint64 nowNs()
{
    // Wall-clock time in nanoseconds, the unit that stampOf uses.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

std::optional<std::vector<ListedFile>>
listOrdinaryFiles(const QString& folder, const std::atomic_bool& cancelled, std::size_t expected)
{
    DIR* directory = ::opendir(encoded(folder).constData());
    if (!directory)
        return std::nullopt;
    // Until its stat, a file's stamp holds only the inode readdir gave, and viaLink
    // whether it may be a link (readdir did not say it is a regular file).
    std::vector<ListedFile> files;
    // One sixty-fourth spare: 64,000 expected reserves room for 65,000.
    files.reserve(expected + expected / 64);
    PackedBytes names;
    while (const dirent* entry = ::readdir(directory)) {
        if (!isRecordFileName(entry->d_name))
            continue;
        // Folders, pipes and devices are dropped here. Links and unknown types are kept for the
        // stat to decide.
        if (entry->d_type == DT_REG || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            // viaLink starts true for every type but DT_REG, which marks the entry for the extra
            // lstat below.
            ListedFile file{
                names.add(entry->d_name, qsizetype(std::strlen(entry->d_name))), {}, entry->d_type != DT_REG};
            file.stamp.inode = quint64(entry->d_ino);
            files.push_back(std::move(file));
        }
    }
    // In inode order the stats read the inode table front to back, which counts when
    // nothing of it is in memory yet.
    std::sort(files.begin(), files.end(),
              [](const ListedFile& a, const ListedFile& b) { return a.stamp.inode < b.stamp.inode; });

    // Stamped in place, then closed up over what is no ordinary file: a million names
    // are listed in one vector.
    std::vector<char> isFile(files.size(), 0);
    const int fd = ::dirfd(directory);
    auto statRange = [&](std::size_t from, std::size_t to) {
        for (std::size_t at = from; at < to && !cancelled.load(std::memory_order_relaxed); ++at) {
            ListedFile& file = files[at];
            struct stat info;
            // An lstat decides whether the entry is really a link. A failed lstat also counts as
            // one, so the stat that follows goes through to the target.
            const bool link =
                file.viaLink && (::fstatat(fd, file.name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
                                 S_ISLNK(info.st_mode));
            // A link is stat'ed through to its target and anything else without following. Only a
            // regular file as the result keeps the entry.
            if (::fstatat(fd, file.name.constData(), &info, link ? 0 : AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(info.st_mode)) {
                file.stamp = stampOf(info);
                file.viaLink = link;
                // Each thread writes only its own indexes of files and isFile, so the two halves
                // need no lock.
                isFile[at] = 1;
            }
        }
    };
    {
        // Two at a time: on a cold disk more requests in flight finish sooner.
        const std::size_t half = files.size() / 2;
        // The helper takes the upper half and this thread the lower. join comes before closedir,
        // so fd stays open while either thread is still running stats.
        std::thread helper(statRange, half, files.size());
        statRange(0, half);
        helper.join();
    }
    ::closedir(directory);
    // A cancelled listing is dropped whole, even if the stats had finished.
    if (cancelled)
        return std::nullopt;
    std::size_t kept = 0;
    // Compacts in place and keeps the inode order: with isFile 1,0,1 the third entry moves to
    // index 1 and kept ends at 2.
    for (std::size_t at = 0; at < files.size(); ++at) {
        if (isFile[at] && kept != at)
            files[kept] = std::move(files[at]);
        kept += std::size_t(isFile[at]);
    }
    files.resize(kept);
    return files;
}

std::optional<ListedFile> ordinaryFile(const QString& folder, QByteArrayView name)
{
    if (!isRecordFileName(name))
        return std::nullopt;
    const QByteArray path = encoded(folder) + '/' + name.toByteArray();
    struct stat info;
    // lstat first, so the result tells whether the name itself is a link. stat then reads the
    // target for the stamp.
    if (::lstat(path.constData(), &info) != 0)
        return std::nullopt;
    const bool link = S_ISLNK(info.st_mode);
    if ((link && ::stat(path.constData(), &info) != 0) || !S_ISREG(info.st_mode))
        return std::nullopt;
    return ListedFile{name.toByteArray(), stampOf(info), link};
}

#ifdef Q_OS_LINUX

bool changesAreAllLocal(const QString& folder)
{
    struct statfs info;
    // A failed statfs counts as not local. Only the listed file system types answer true, and any
    // other gives false.
    if (::statfs(encoded(folder).constData(), &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53UL:     // ext2, ext3, ext4
    case 0x58465342UL: // xfs
    case 0x9123683EUL: // btrfs
    case 0x01021994UL: // tmpfs
    case 0x794C7630UL: // overlayfs
    case 0xF2F52010UL: // f2fs
    case 0x2FC12FC1UL: // zfs
        return true;
    default:
        return false;
    }
}

#endif

namespace {

// Synced, the new bytes are on the disk before the rename; derived data that is checked
// when read skips that wait.
enum class Durability { Synced, Unsynced };

// With permissions, the new file gets them; without, a file it replaces keeps its own.
Outcome replaceWith(const QString& base, const QStringList& names, const QByteArray& bytes,
                    std::optional<mode_t> permissions, Durability durability = Durability::Synced)
{
    if (names.isEmpty())
        return failure(QStringLiteral("no file name"));
    QString failedFolder;
    // A missing last folder is made, and failedFolder names the one that failed, for the reason
    // text.
    const Descriptor folder = openFolders(base, foldersOf(names), true, &failedFolder);
    if (!folder.valid())
        return folderFailure(errno, failedFolder);

    const QByteArray name = encoded(names.back());
    struct stat old;
    // Looked at without following, so a link, folder or other non-regular entry at the name is
    // refused rather than replaced.
    const bool replacing = ::fstatat(folder.get(), name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (replacing && !S_ISREG(old.st_mode))
        return notAnOrdinaryFile(old);

    QByteArray temporary;
    Descriptor file;
    // O_EXCL with O_NOFOLLOW never opens an existing name. EEXIST draws a new suffix, and any
    // other error stops the attempts at once.
    for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
        temporary = encoded(temporaryNameFor(names.back()));
        file.reset(::openat(folder.get(), temporary.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file.valid() && errno != EEXIST)
            break;
    }
    if (!file.valid())
        return failure(systemReason(errno));

    // Synced before the rename, so that after a crash the name holds the old bytes or the
    // new ones, never an empty file. A failure at close counts (network file systems).
    const int fd = file.release();
    // Explicit permissions win. Otherwise a replaced file's mode bits pass to the new one, and a
    // new file keeps 0666 less the umask.
    std::optional<mode_t> mode = permissions;
    if (!mode && replacing)
        mode = old.st_mode & 07777;
    const bool written = (!mode || ::fchmod(fd, *mode) == 0) && writeAll(fd, bytes) &&
                         (durability == Durability::Unsynced || ::fdatasync(fd) == 0);
    // errno is taken before close, so a failed fchmod, write or sync is reported rather than what
    // close left behind.
    int error = errno;
    const bool closed = ::close(fd) == 0;
    // When everything before it worked but close failed, close's error becomes the reason.
    if (!closed && written)
        error = errno;
    if (!written || !closed) {
        ::unlinkat(folder.get(), temporary.constData(), 0);
        return failure(systemReason(error));
    }
    // renameat swaps the name in one step within the same folder. On failure the temporary is
    // unlinked so that none is left.
    if (::renameat(folder.get(), temporary.constData(), folder.get(), name.constData()) != 0) {
        error = errno;
        ::unlinkat(folder.get(), temporary.constData(), 0);
        return failure(systemReason(error));
    }
    return {};
}

} // namespace

Outcome replaceFileBelow(const QString& base, const QStringList& names, const QByteArray& bytes)
{
    return replaceWith(base, names, bytes, std::nullopt);
}

// Unsynced, with no fdatasync before the rename. rememberCount writes its memo this way and checks
// it by checksum when it reads it.
Outcome replaceDerivedFileBelow(const QString& base, const QStringList& names, const QByteArray& bytes)
{
    return replaceWith(base, names, bytes, std::nullopt, Durability::Unsynced);
}

Outcome copyFileBelow(const QString& source, const QString& base, const QStringList& names)
{
    // The source is opened following links, and the copy gets the source's mode bits.
    const Descriptor file(::open(encoded(source).constData(), readFlags));
    struct stat info;
    if (!file.valid() || ::fstat(file.get(), &info) != 0)
        return failure(systemReason(errno));
    const std::optional<QByteArray> bytes = readAll(file.get());
    // readAll fails on a non-regular source, and that case is named instead of the errno.
    if (!bytes)
        return failure(S_ISREG(info.st_mode) ? systemReason(errno)
                                             : QStringLiteral("it is not an ordinary file"));
    return replaceWith(base, names, *bytes, info.st_mode & 07777);
}

Outcome makeFolderBelow(const QString& base, const QStringList& names)
{
    QString failedFolder;
    const Descriptor folder = openFolders(base, names, true, &failedFolder);
    return folder.valid() ? Outcome{} : folderFailure(errno, failedFolder);
}

Outcome removeFileBelow(const QString& base, const QStringList& names)
{
    if (names.isEmpty())
        return failure(QStringLiteral("no file name"));
    QString failedFolder;
    const Descriptor folder = openFolders(base, foldersOf(names), false, &failedFolder);
    // A folder missing on the way means the file is already gone, which counts as success.
    if (!folder.valid())
        return errno == ENOENT ? Outcome{} : folderFailure(errno, failedFolder);
    const QByteArray name = encoded(names.back());
    struct stat info;
    if (::fstatat(folder.get(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Outcome{} : failure(systemReason(errno));
    if (!S_ISREG(info.st_mode))
        return notAnOrdinaryFile(info);
    // ENOENT here means the file vanished after the check, which is still success.
    if (::unlinkat(folder.get(), name.constData(), 0) != 0 && errno != ENOENT)
        return failure(systemReason(errno));
    return {};
}

int removeStaleTemporaries(const QString& folder, qint64 olderThanSeconds)
{
    DIR* directory = ::opendir(encoded(folder).constData());
    if (!directory)
        return 0;
    // Age is counted in whole seconds from the modification time. Only regular temporaries older
    // than the limit are unlinked, and the number unlinked is returned.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    int removed = 0;
    while (const dirent* entry = ::readdir(directory)) {
        if (!isTemporaryName(QFile::decodeName(entry->d_name)))
            continue;
        struct stat info;
        if (::fstatat(::dirfd(directory), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && now - qint64(info.st_mtim.tv_sec) > olderThanSeconds &&
            ::unlinkat(::dirfd(directory), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(directory);
    return removed;
}

#else

namespace {

QString pathBelow(const QString& base, const QStringList& names)
{
    return base + u'/' + names.join(u'/');
}

// Whether any name below base is a link (a shortcut never is, only a real link).
bool hasLinkBelow(const QString& base, const QStringList& names)
{
    // Checks every prefix of the path in turn, so a link at any depth is found.
    QString path = base;
    for (const QString& name : names) {
        path += u'/' + name;
        if (QFileInfo(path).isSymLink())
            return true;
    }
    return false;
}

} // namespace

PieceReader::PieceReader(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    size_ = file->size();
    file_ = std::move(file);
}

std::optional<QByteArray> readWholeFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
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
        const QByteArray name = QFile::encodeName(entries.fileName());
        if (isRecordFileName(name))
            visit(name);
    }
}

std::optional<qint64> folderStamp(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return std::nullopt;
    return info.lastModified().toMSecsSinceEpoch();
}

EntryKind entryKindBelow(const QString& base, const QStringList& names)
{
    const QFileInfo info(pathBelow(base, names));
    // A broken link does not exist, yet it is not Missing either; it falls through to Other.
    if (!info.exists() && !info.isSymLink())
        return EntryKind::Missing;
    return info.isFile() && !hasLinkBelow(base, names) ? EntryKind::RegularFile : EntryKind::Other;
}

std::optional<qint64> regularFileSizeBelow(const QString& base, const QStringList& names)
{
    if (entryKindBelow(base, names) != EntryKind::RegularFile)
        return std::nullopt;
    return QFileInfo(pathBelow(base, names)).size();
}

std::optional<QByteArray> readFileBelow(const QString& base, const QStringList& names)
{
    // canonicalFilePath is empty for a missing path, and the target must lie below the resolved
    // base followed by a slash.
    const QString target = QFileInfo(pathBelow(base, names)).canonicalFilePath();
    const QString inside = QFileInfo(base).canonicalFilePath() + u'/';
    if (target.isEmpty() || !target.startsWith(inside))
        return std::nullopt;
    return readWholeFile(target);
}

FolderReader::FolderReader(const QString& base, const QStringList& folders)
    : base_(base)
    , folders_(folders)
{
}

FolderReader::~FolderReader() = default;

std::optional<QByteArray> FolderReader::read(QByteArrayView name, FileStamp* stamp) const
{
    const QStringList names = folders_ + QStringList{QFile::decodeName(name.toByteArray())};
    if (stamp) {
        // Milliseconds scaled to nanoseconds to match the Unix stamps, and 0 for the inode.
        const QFileInfo info(pathBelow(base_, names));
        *stamp = {info.size(), info.lastModified().toMSecsSinceEpoch() * 1000000,
                  info.metadataChangeTime().toMSecsSinceEpoch() * 1000000, 0};
    }
    return readFileBelow(base_, names);
}

qint64 nowNs()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000000;
}

std::optional<std::vector<ListedFile>>
listOrdinaryFiles(const QString& folder, const std::atomic_bool& cancelled, std::size_t expected)
{
    if (!QFileInfo(folder).isDir())
        return std::nullopt;
    std::vector<ListedFile> files;
    files.reserve(expected + expected / 64);
    for (QDirIterator entries(folder, QDir::Files); entries.hasNext() && !cancelled;) {
        entries.next();
        const QFileInfo info = entries.fileInfo();
        if (!isRecordFileName(QFile::encodeName(entries.fileName())))
            continue;
        files.push_back({QFile::encodeName(entries.fileName()),
                         {info.size(), info.lastModified().toMSecsSinceEpoch() * 1000000,
                          info.metadataChangeTime().toMSecsSinceEpoch() * 1000000, 0},
                         info.isSymLink()});
    }
    if (cancelled)
        return std::nullopt;
    return files;
}

Outcome replaceFileBelow(const QString& base, const QStringList& names, const QByteArray& bytes)
{
    if (names.isEmpty() || hasLinkBelow(base, names))
        return {false, QStringLiteral("it is a symbolic link")};
    const QString path = pathBelow(base, names);
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return {false, QStringLiteral("it is not an ordinary file")};
    const QString folder = info.absolutePath();
    // Only the last folder is made here (mkdir, not mkpath).
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder);
    // QSaveFile writes to a temporary that commit renames over path, and cancelWriting discards
    // it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}

Outcome replaceDerivedFileBelow(const QString& base, const QStringList& names, const QByteArray& bytes)
{
    // This path has no unsynced variant; it writes the way replaceFileBelow does.
    return replaceFileBelow(base, names, bytes);
}

Outcome removeFileBelow(const QString& base, const QStringList& names)
{
    const EntryKind kind = entryKindBelow(base, names);
    if (kind == EntryKind::Missing)
        return {};
    if (kind != EntryKind::RegularFile)
        return {false, QStringLiteral("it is not an ordinary file")};
    QFile file(pathBelow(base, names));
    // A failed remove counts only when the file is still there.
    if (!file.remove() && file.exists())
        return {false, file.errorString()};
    return {};
}

Outcome makeFolderBelow(const QString& base, const QStringList& names)
{
    if (hasLinkBelow(base, names))
        return {false, QStringLiteral("it is a symbolic link")};
    const QString path = pathBelow(base, names);
    if (QFileInfo(path).isDir() || QDir().mkdir(path))
        return {};
    return {false, QStringLiteral("the folder cannot be made")};
}

Outcome copyFileBelow(const QString& source, const QString& base, const QStringList& names)
{
    const std::optional<QByteArray> bytes = readWholeFile(source);
    if (!bytes)
        return {false, QStringLiteral("it cannot be read")};
    const Outcome written = replaceFileBelow(base, names, *bytes);
    // The permissions are copied only after the commit, onto the new file.
    if (written.ok)
        QFile::setPermissions(pathBelow(base, names), QFile::permissions(source));
    return written;
}

int removeStaleTemporaries(const QString& folder, qint64 olderThanSeconds)
{
    int removed = 0;
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-olderThanSeconds);
    // QDir::Hidden is needed because every temporary name starts with a dot.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        if (isTemporaryName(entry.fileName()) && entry.lastModified() < limit &&
            QFile::remove(entry.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

std::optional<ListedFile> ordinaryFile(const QString& folder, QByteArrayView name)
{
    if (!isRecordFileName(name))
        return std::nullopt;
    const QFileInfo info(folder + u'/' + QFile::decodeName(name.toByteArray()));
    if (!info.isFile())
        return std::nullopt;
    return ListedFile{name.toByteArray(),
                      {info.size(), info.lastModified().toMSecsSinceEpoch() * 1000000,
                       info.metadataChangeTime().toMSecsSinceEpoch() * 1000000, 0},
                      info.isSymLink()};
}

#endif

PieceReader::~PieceReader() = default;

bool PieceReader::isOpen() const
{
    return file_ != nullptr;
}

// Reads until exactly size bytes have arrived; a read of zero or less fails. With no file it is
// false, and with size 0 and an open file it is true.
bool PieceReader::read(char* to, qint64 size)
{
    while (file_ && size > 0) {
        const qint64 got = file_->read(to, size);
        if (got <= 0)
            return false;
        to += got;
        size -= got;
    }
    return file_ != nullptr;
}

#ifndef Q_OS_LINUX

// Without inotify no change is told by name.
bool changesAreAllLocal(const QString&)
{
    return false;
}

#endif

} // namespace store::native
