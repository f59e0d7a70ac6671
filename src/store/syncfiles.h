#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <optional>

namespace store {

// What file synchronisers (Syncthing, cloud folders) leave beside a project's files.
// None of it is ever a record, and Ledora never deletes what it did not write.

// A conflict copy, named as Syncthing names them: the file's name with
// ".sync-conflict-<YYYYMMDD>-<HHMMSS>-<7 letters>" before its extension, if it has one
// ("6.sync-conflict-20261213-101500-ABCDEFG", "6.sync-conflict-20261213-101500-ABCDEFG.jpg").
bool isConflictCopyName(QByteArrayView name);
bool isConflictCopyName(const QString& name);

// The name of the file a conflict copy is a copy of ("6", "6.jpg"); empty for a name
// that is no conflict copy.
QString conflictCopyOriginal(const QString& name);

// When and where a conflict copy was made, as its name tells: the local time, and the
// device's seven letters (empty where the synchroniser left them out).
struct ConflictCopyOrigin
{
    QDateTime when;
    QString device;
};
std::optional<ConflictCopyOrigin> conflictCopyOrigin(const QString& name);

// A name for a conflict copy of the file `name`, made at `when` (local time) by the
// device the seven letters stand for.
QString conflictCopyName(const QString& name, const QDateTime& when, const QString& device);

// Seven capital letters that name this computer in the conflict copies it makes, the
// same for every copy it makes in one run.
QString thisDevice();

// A synchroniser's temporary, made while a file arrives and renamed into place:
// "~syncthing~6.tmp" (Windows), ".syncthing.6.tmp".
bool isSynchroniserTemporary(QByteArrayView name);

// Whether a file of a record folder stands for a record, a note, a ledger, links or a
// photo: not hidden (a save's temporary, a synchroniser's marker), no conflict copy and
// no synchroniser's temporary.
bool isRecordFileName(QByteArrayView name);

} // namespace store
