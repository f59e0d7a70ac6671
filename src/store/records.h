#pragma once

#include "store/textfile.h"
#include "store/writeresult.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace store {

// Record texts are held with "\n" between lines; on disk every line ends with CR LF
// and one more CR LF ends the text, so save and load are exact inverses.

// Creates a missing Data folder. Atomic: on failure the old file is intact. A file that
// holds the text already is not written again.
WriteResult saveRecord(const QString& projectFolder, int n, const QString& text);

// A missing or unreadable file loads as the empty text.
QString loadRecord(const QString& projectFolder, int n);
// The bytes of record n's file; nullopt when there is none to read.
std::optional<QByteArray> loadRecordBytes(const QString& projectFolder, int n);

// Turns file bytes into a record text (for readers that fetch the bytes themselves).
QString recordTextFromBytes(QByteArrayView bytes);

// What stands in Data under record n's name: nothing yet, a record file, or an entry
// that is no record file (a link, a folder, a pipe), which is never written to.
EntryKind recordEntryKind(const QString& projectFolder, int n);
// The size of record n's file; nullopt when it is no regular file.
std::optional<qint64> recordFileSize(const QString& projectFolder, int n);

struct RecordFolderInfo
{
    int count = 0;         // ordinary (not hidden) files in Data, whatever their names
    int highestNumber = 0; // highest file name that is a record number; 0 when none
};
RecordFolderInfo scanRecords(const QString& projectFolder);

// Changes whenever a record file is added, removed or replaced in Data (the folder's
// modification time). A caller that counts its own writes can skip a rescan while the
// stamp stays what it was after its last write. nullopt when Data cannot be examined.
std::optional<qint64> dataFolderStamp(const QString& projectFolder);

// The names of the ordinary files in Data, in no particular order.
QStringList recordFileNames(const QString& projectFolder);

// ledora's delete: Data, Note and Eco files go, an empty Data file comes back. A step
// that fails is skipped and the others still run; the failure names every file that
// could not be deleted or made, one per line.
WriteResult blankRecord(const QString& projectFolder, int n);
// vudozur's delete: Data, Note and Eco files go, as blankRecord.
WriteResult removeRecord(const QString& projectFolder, int n);

} // namespace store
