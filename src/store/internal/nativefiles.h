#pragma once

#include "store/filestamp.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The file operations of the store that Qt does not offer as they are needed: the hot
// path of a large project (loading a record, counting the Data folder on every page
// step), and changing a project's files without ever following a symbolic link. On Unix
// they go straight to the system calls; elsewhere they use Qt. Internal to the store.
namespace store::native {

// The whole content of a regular file; nullopt for anything else (missing, a folder, a
// pipe) or when it cannot be read.
std::optional<QByteArray> readWholeFile(const QString& path);

// A regular file read a piece at a time, for a file too large to hold whole besides
// what is made of it. Opens nothing but a regular file (a pipe could block the reader).
class PieceReader
{
public:
    explicit PieceReader(const QString& path);
    ~PieceReader();
    PieceReader(const PieceReader&) = delete;
    PieceReader& operator=(const PieceReader&) = delete;

    bool isOpen() const;
    // The file's size when it was opened.
    qint64 size() const { return size_; }
    // Reads exactly size bytes; false when the file ends first or cannot be read.
    bool read(char* to, qint64 size);

private:
    std::unique_ptr<QFile> file_;
    qint64 size_ = 0;
};

// Calls visit with the name of every ordinary file in the folder: a record file's name
// (syncfiles.h: not hidden, no synchroniser's copy or temporary), not a folder, not a
// device or pipe; a link counts when it leads to a file. Names come in
// the file system's encoding (QFile::encodeName).
void forEachOrdinaryFile(const QString& folder, const std::function<void(QByteArrayView name)>& visit);

// A value that changes whenever an entry is added to, removed from or renamed in the
// folder: its modification time, to the nanosecond where the system keeps it.
// nullopt when the folder cannot be examined.
std::optional<qint64> folderStamp(const QString& folder);

// The system clock, in the nanoseconds of the file times.
qint64 nowNs();

// An ordinary file of a folder, as forEachOrdinaryFile finds them, with its stamp (the
// stamp of where a link leads).
struct ListedFile
{
    QByteArray name;
    FileStamp stamp;
    bool viaLink = false;
};
// nullopt when the folder cannot be listed, or when cancelled was set meanwhile. With
// about as many files as expected, the list is made without growing it on the way.
std::optional<std::vector<ListedFile>>
listOrdinaryFiles(const QString& folder, const std::atomic_bool& cancelled, std::size_t expected = 0);

// The stamp of one ordinary file of a folder, as listOrdinaryFiles gives it; nullopt
// when the name is no ordinary file there (missing, hidden, a folder, a pipe).
std::optional<ListedFile> ordinaryFile(const QString& folder, QByteArrayView name);

// Whether every change to the folder's files passes through this machine's kernel (a
// local file system), so that a watch sees it; not so for a network share.
bool changesAreAllLocal(const QString& folder);

// Below a base folder: base is the user's choice and taken as it stands; names are the
// folders and the file below it, in order. Nothing is followed through a symbolic link.

enum class EntryKind { Missing, RegularFile, Other }; // Other: a link, folder, pipe, device...

struct Outcome
{
    bool ok = true;
    QString reason; // the system's own words: "No space left on device"
};

// What the last name is, looked at without following links; a folder on the way that
// is a link or not a folder makes it Other, a missing one Missing.
EntryKind entryKindBelow(const QString& base, const QStringList& names);

// The size of the regular file, or nullopt.
std::optional<qint64> regularFileSizeBelow(const QString& base, const QStringList& names);

// The file's content; a link (of the file or of a folder on the way) is followed only
// when where it leads lies inside base. nullopt for anything that is no regular file.
std::optional<QByteArray> readFileBelow(const QString& base, const QStringList& names);

// Reads the files of one folder below base by name, the folder opened once, as a scan
// of every record does. A link among them is followed only where it leads inside base.
class FolderReader
{
public:
    FolderReader(const QString& base, const QStringList& folders);
    ~FolderReader();
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    // nullopt for anything that is no regular file, or cannot be read. The stamp, when
    // asked for, is taken from the open file before it is read, so the bytes are at
    // least as new as the stamp.
    std::optional<QByteArray> read(QByteArrayView name, FileStamp* stamp = nullptr) const;

private:
    QString base_;
    QStringList folders_;
    int folder_ = -1;
};

// Puts bytes in place of the file: a hidden temporary beside it, synced, then renamed
// over it, so a crash or a full disk leaves the old file whole. The folder the file goes
// into is made when it is missing (that one level only). Refused when the file or a
// folder on the way is a link or not what it should be.
Outcome replaceFileBelow(const QString& base, const QStringList& names, const QByteArray& bytes);

// The same for derived data that is checked whole when it is read (the record cache):
// not synced to disk before the rename, so writing it never holds up the user's saves.
Outcome replaceDerivedFileBelow(const QString& base, const QStringList& names, const QByteArray& bytes);

// Deletes the regular file; a missing one is no failure, anything else is refused.
Outcome removeFileBelow(const QString& base, const QStringList& names);

// Makes the folder (the last name; the others must exist) unless it is there already.
// Refused when it, or a folder on the way, is a link or not a folder.
Outcome makeFolderBelow(const QString& base, const QStringList& names);

// Replaces the file below base, as replaceFileBelow, with a copy of the regular file at
// source (followed when it is a link) that keeps its permissions, run bit included.
Outcome copyFileBelow(const QString& source, const QString& base, const QStringList& names);

// Temporaries left in the folder by a save that was cut short (a crash, a kill) and
// older than the given age; a save under way elsewhere is younger. Returns how many went.
int removeStaleTemporaries(const QString& folder, qint64 olderThanSeconds);

// True for the name of such a temporary.
bool isTemporaryName(QStringView name);

} // namespace store::native
