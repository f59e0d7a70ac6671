/*
 * Reads and puts back a record's attached file by comparing bytes. read hands out the file's bytes
 * as its version, and put compares what the disk holds now with that version before it writes.
 * current classifies the entry as bytes, missing, or a failure text that forbids writing. When the
 * disk holds something other than both the version and the new bytes, put first keeps that text as
 * a conflict copy beside the file, then writes atomically or removes.
 */
#include "store/internal/versionedfile.h"

#include "store/paths.h"
#include "store/syncfiles.h"
#include "store/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace store::versioned {

namespace {

QString shownPath(const QString& folder, QStringView tail)
{
    return QDir::toNativeSeparators(resolvePath(folder, tail));
}

// Why a regular file could not be read, in the system's words.
QString readFailure(const QString& folder, QStringView tail)
{
    // Opens the file again only to get the system's reason. If it opens, the failure came while
    // reading, and a general wording is used.
    QFile file(resolvePath(folder, tail));
    const QString reason =
        file.open(QIODevice::ReadOnly) ? QStringLiteral("a read error") : file.errorString();
    return QStringLiteral("%1 could not be read (%2), so it is shown read-only and never written over.")
        .arg(shownPath(folder, tail), reason);
}

QString notAFile(const QString& folder, QStringView tail)
{
    return QStringLiteral("%1 is not an ordinary file (a link, a folder or something else), so it is shown "
                          "read-only and left as it is.")
        .arg(shownPath(folder, tail));
}

// What stands at the file now: its bytes, nothing, or a failure that forbids writing.
struct Current
{
    FileVersion bytes;
    QString failure;
};

Current current(const QString& folder, QStringView tail)
{
    // Only when the bytes cannot be had does entryKind decide between missing (no bytes and no
    // failure), an unreadable regular file, and anything else.
    if (std::optional<QByteArray> bytes = readFileBytes(folder, tail))
        return {std::move(bytes), {}};
    switch (entryKind(folder, tail)) {
    case EntryKind::Missing:
        return {};
    case EntryKind::RegularFile:
        return {std::nullopt, readFailure(folder, tail)};
    case EntryKind::Other:
        break;
    }
    return {std::nullopt, notAFile(folder, tail)};
}

// The tail of a conflict copy of the file at tail, beside it.
QString conflictCopyTail(QStringView tail)
{
    // The cut comes after the last backslash, or at 0 when there is none. Example: "\Eco\12" gives
    // a cut of 5, so the copy keeps "\Eco\" and gets a new name made from "12", the current time
    // and this device.
    const qsizetype cut = tail.lastIndexOf(u'\\') + 1;
    return tail.first(cut).toString() +
           conflictCopyName(tail.sliced(cut).toString(), QDateTime::currentDateTime(), thisDevice());
}

} // namespace

LoadedText read(const QString& folder, QStringView tail, qint64 largestBytes)
{
    LoadedText loaded;
    // An unknown size, for a missing file or one that is not regular, counts as 0 and passes, so
    // current() classifies it next.
    if (regularFileSize(folder, tail).value_or(0) > largestBytes) {
        loaded.access = Access::TooLarge;
        loaded.reason = QStringLiteral("%1 is too large to work on here; it stays on disk unchanged.")
                            .arg(shownPath(folder, tail));
        return loaded;
    }
    Current found = current(folder, tail);
    if (!found.failure.isEmpty()) {
        loaded.access =
            entryKind(folder, tail) == EntryKind::RegularFile ? Access::Unreadable : Access::NotAFile;
        loaded.reason = found.failure;
        return loaded;
    }
    loaded.version = std::move(found.bytes);
    return loaded;
}

SaveOutcome put(const QString& folder, QStringView tail, const std::optional<QByteArray>& bytes,
                FileVersion& version)
{
    SaveOutcome outcome;
    const Current now = current(folder, tail);
    if (!now.failure.isEmpty()) {
        outcome.write = WriteResult::failure(now.failure);
        return outcome;
    }
    // This also covers a missing file asked to be removed. Nothing is written, but version is
    // brought up to date.
    if (now.bytes == bytes) {
        version = bytes;
        return outcome;
    }
    // Only present bytes that differ from the version count as a conflict. A file removed by
    // another program meanwhile is simply written anew. Example: version "A", disk "B", new bytes
    // "C" keeps "B" as a copy, then writes "C".
    if (now.bytes && now.bytes != version) {
        const QString copyTail = conflictCopyTail(tail);
        if (const WriteResult kept = writeFileAtomically(folder, copyTail, *now.bytes); !kept) {
            outcome.write = WriteResult::failure(
                QStringLiteral("%1 was changed by another program since it was opened, and its text could "
                               "not be kept beside it, so nothing was written.\n\n%2")
                    .arg(shownPath(folder, tail), kept.error));
            return outcome;
        }
        outcome.conflictCopy = resolvePath(folder, copyTail);
    }
    outcome.write = bytes ? writeFileAtomically(folder, tail, *bytes) : removeFile(folder, tail);
    // version changes only on success, so after a failed write the next put still compares against
    // what was read.
    if (outcome.write) {
        outcome.written = true;
        version = bytes;
    }
    return outcome;
}

} // namespace store::versioned
