/*
 * Finds the conflict copies a synchroniser leaves in Data, Note, Eco, Links and Img, and resolves
 * each by keeping the file, keeping the copy, keeping both as a new record, or writing a merged
 * text. Each copy is tied to a record number parsed from its original name and to a part through
 * partFolders, which also fixes the order parts are handled in. Writes go through
 * writeFileAtomically, and a copy is removed only after any write it needs has succeeded.
 */
#include "store/conflicts.h"

#include "store/paths.h"
#include "store/records.h"
#include "store/syncfiles.h"
#include "store/textcodec.h"
#include "store/textfile.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <tuple>

namespace store {

namespace {

struct PartFolder
{
    RecordPart part;
    const char16_t* folder;
};

// Record comes first, so keepBoth writes the new record's own file before its other parts.
constexpr PartFolder partFolders[] = {{RecordPart::Record, u"Data"},
                                      {RecordPart::Note, u"Note"},
                                      {RecordPart::Ledger, u"Eco"},
                                      {RecordPart::Links, u"Links"},
                                      {RecordPart::Photo, u"Img"}};

QString tailOf(RecordPart part, int n)
{
    switch (part) {
    case RecordPart::Record:
        return recordTail(n);
    case RecordPart::Note:
        return noteTail(n);
    case RecordPart::Ledger:
        return economyTail(n);
    case RecordPart::Links:
        return linksTail(n);
    case RecordPart::Photo:
        // Photo leaves the switch and gets its tail from the return below.
        break;
    }
    return imageTail(n);
}

// The record a file of the part's folder belongs to ("6", or "6.jpg" for a photo).
std::optional<int> recordOf(RecordPart part, QString name)
{
    if (part == RecordPart::Photo) {
        if (!name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive))
            return std::nullopt;
        // The .jpg suffix matches in any case, so 6.JPG belongs to record 6; 6.png belongs to
        // none.
        name.chop(4);
    }
    bool ok = false;
    const int n = name.toInt(&ok);
    // The round trip through QString::number rejects names that parse but are not written plainly:
    // 06 parses as 6 but is not "6", so it belongs to no record.
    if (!ok || n < 1 || name != QString::number(n))
        return std::nullopt;
    return n;
}

WriteResult removeCopy(const QString& projectFolder, const ConflictCopy& conflict)
{
    return removeFile(projectFolder, conflict.copyTail);
}

WriteResult copyContent(const QString& projectFolder, const QString& fromTail, const QString& toTail)
{
    const std::optional<QByteArray> bytes = readFileBytes(projectFolder, fromTail);
    if (!bytes)
        return WriteResult::failure(
            QStringLiteral("Could not read %1")
                .arg(QDir::toNativeSeparators(conflictPath(projectFolder, fromTail))));
    return writeFileAtomically(projectFolder, toTail, *bytes);
}

Resolved keepBoth(const QString& projectFolder, const ConflictCopy& conflict)
{
    const QList<ConflictCopy> copies = conflictCopiesOf(projectFolder, conflict.record);
    // One above the highest existing number: with records up to 41, the new one is 42.
    const int m = scanRecords(projectFolder).highestNumber + 1;
    QList<ConflictCopy> taken;
    for (const PartFolder& each : partFolders) {
        // The other version's own copy of this part where it has one, the newest; else
        // what the record has.
        std::optional<ConflictCopy> copy;
        // The copy being resolved wins for its own part; otherwise the first copy of that part in
        // the sorted list is taken.
        if (each.part == conflict.part)
            copy = conflict;
        for (const ConflictCopy& candidate : copies) {
            if (!copy && candidate.part == each.part)
                copy = candidate;
        }
        const QString source = copy ? copy->copyTail : tailOf(each.part, conflict.record);
        // Without a copy, the record's own file counts only as a regular file; parts other than
        // the record that have neither are skipped.
        const bool hasSource = copy || entryKind(projectFolder, source) == EntryKind::RegularFile;
        if (!hasSource && each.part != RecordPart::Record)
            continue;
        // A record always has its file, an empty one at the least.
        const WriteResult written = hasSource
                                        ? copyContent(projectFolder, source, tailOf(each.part, m))
                                        : writeFileAtomically(projectFolder, tailOf(each.part, m), "\r\n");
        // A failed write returns at once with number 0; parts already written for m stay on disk,
        // and no copy is removed.
        if (!written)
            return {written, 0};
        if (copy)
            taken.append(*copy);
    }
    // Copies are removed only after every part was written, so an earlier failure leaves them all
    // in place.
    for (const ConflictCopy& copy : std::as_const(taken)) {
        if (const WriteResult removed = removeCopy(projectFolder, copy); !removed)
            return {removed, m};
    }
    return {WriteResult::success(), m};
}

} // namespace

QList<ConflictCopy> findConflictCopies(const QString& projectFolder)
{
    QList<ConflictCopy> found;
    for (const PartFolder& each : partFolders) {
        const QString folderName = QString::fromUtf16(each.folder);
        const QString folder = resolvePath(projectFolder, folderName);
        const QStringList names =
            QDir(folder).entryList({QStringLiteral("*.sync-conflict-*")}, QDir::Files | QDir::Hidden);
        // Tails join the folder's name as found on disk and the file name with a backslash.
        const QString onDisk = QDir(folder).dirName();
        for (const QString& name : names) {
            if (!isConflictCopyName(name))
                continue;
            const QString original = conflictCopyOriginal(name);
            const std::optional<int> n = recordOf(each.part, original);
            if (!n)
                continue;
            found.append({each.part, *n, onDisk + u'\\' + original, onDisk + u'\\' + name});
        }
    }
    std::sort(found.begin(), found.end(), [](const ConflictCopy& a, const ConflictCopy& b) {
        // Sorted by record, then by part in enum order, then by copy name, so a record's copies
        // come together.
        return std::tie(a.record, a.part, a.copyTail) < std::tie(b.record, b.part, b.copyTail);
    });
    return found;
}

QList<ConflictCopy> conflictCopiesOf(const QString& projectFolder, int n)
{
    QList<ConflictCopy> copies = findConflictCopies(projectFolder);
    // Each call scans every folder, then keeps only record n's copies.
    copies.removeIf([n](const ConflictCopy& copy) { return copy.record != n; });
    return copies;
}

QString conflictPath(const QString& projectFolder, const QString& tail)
{
    return resolvePath(projectFolder, tail);
}

std::optional<QString> readConflictText(const QString& projectFolder, const QString& tail)
{
    const std::optional<QByteArray> bytes = readFileBytes(projectFolder, tail);
    if (!bytes)
        return std::nullopt;
    return recordTextFromBytes(*bytes);
}

Resolved resolveConflict(const QString& projectFolder, const ConflictCopy& conflict, Resolution how)
{
    switch (how) {
    case Resolution::KeepFile:
        // Keeping the file only needs the copy removed.
        break;
    case Resolution::KeepCopy:
        // The copy's bytes replace the file before the copy is removed; if that write fails, the
        // copy stays.
        if (const WriteResult written = copyContent(projectFolder, conflict.copyTail, conflict.fileTail);
            !written)
            return {written, 0};
        break;
    case Resolution::KeepBoth:
        return keepBoth(projectFolder, conflict);
    }
    // The number is 0 here: only KeepBoth makes a record.
    return {removeCopy(projectFolder, conflict), 0};
}

WriteResult resolveByMerge(const QString& projectFolder, const ConflictCopy& conflict, const QString& text)
{
    // A merged text cannot take the place of a photo's bytes.
    if (conflict.part == RecordPart::Photo)
        return WriteResult::failure(QStringLiteral("A photo cannot be merged by hand."));
    // The text gets a closing newline and CRLF line ends before it is encoded and replaces the
    // file; the copy is removed only once that write succeeded.
    if (const WriteResult written =
            writeFileAtomically(projectFolder, conflict.fileTail, encodeText(withCrLfLineEnds(text + u'\n')));
        !written)
        return written;
    return removeCopy(projectFolder, conflict);
}

} // namespace store
