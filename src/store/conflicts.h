#pragma once

#include "store/writeresult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace store {

// Conflict copies of a record's files, as a synchroniser (Syncthing, a cloud folder)
// leaves them when the same file was changed on two computers: the record, its note,
// ledger, links or photo, each beside its file (syncfiles.h names them). None of them is
// a record; each is resolved by the user, and only then removed.

enum class RecordPart { Record, Note, Ledger, Links, Photo };

struct ConflictCopy
{
    RecordPart part = RecordPart::Record;
    int record = 0;
    QString fileTail; // the file, below the project folder ("Data\\6")
    QString copyTail; // its conflict copy ("Data\\6.sync-conflict-20261213-101500-ABCDEFG")

    friend bool operator==(const ConflictCopy&, const ConflictCopy&) = default;
};

// Every conflict copy in the project, by record, part and name.
QList<ConflictCopy> findConflictCopies(const QString& projectFolder);
QList<ConflictCopy> conflictCopiesOf(const QString& projectFolder, int n);

// Where a file or copy lies (for what a person reads).
QString conflictPath(const QString& projectFolder, const QString& tail);

// What one side of a record, note, ledger or links file holds, as text to read and
// merge (line breaks as "\n", without the last one); nullopt when there is no file.
std::optional<QString> readConflictText(const QString& projectFolder, const QString& tail);

enum class Resolution {
    KeepFile, // the file stays as it is
    KeepCopy, // the copy's content takes the file's place
    // Both stay: the other version becomes a new record after the last, with its note,
    // ledger, links and photo (each its own conflict copy where it has one, else the
    // record's), so nothing of either is lost.
    KeepBoth,
};

struct [[nodiscard]] Resolved
{
    WriteResult write;
    int newRecord = 0; // KeepBoth: the record the other version became
};

// Carries out the choice, then removes the conflict copy (for KeepBoth, every copy the
// new record took). Nothing is removed where a write failed.
Resolved resolveConflict(const QString& projectFolder, const ConflictCopy& conflict, Resolution how);

// The text the user merged by hand (as readConflictText gives it) takes the file's
// place (records, notes, ledgers and links), then the copy is removed.
WriteResult resolveByMerge(const QString& projectFolder, const ConflictCopy& conflict, const QString& text);

} // namespace store
