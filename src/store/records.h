#pragma once

#include "store/loadedtext.h"
#include "store/writeresult.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace store {

// Record texts are held with "\n" between lines; on disk every line ends with CR LF
// and one more CR LF ends the text, so save and load are exact inverses.

// Record n as the record editor shows it. A record file far larger than any typed
// record (garbage, a pasted-in file) would freeze the record box, and an entry that is
// no record file (a link, a folder, a pipe) must never be written to: both are left on
// disk untouched and not editable, as is a file that cannot be read.
LoadedText loadRecord(const QString& projectFolder, int n);

// Puts the record back (loadedtext.h): only a text the user changed is written, over the
// file as it was loaded; a change made elsewhere meanwhile is kept as a conflict copy.
// A record that had no file when it was loaded is made, the empty text too, unless a
// file has come meanwhile. Creates a missing Data folder; atomic.
SaveOutcome saveRecord(const QString& projectFolder, int n, const QString& text, LoadedText& loaded);

// Turns file bytes into a record text (for readers that fetch the bytes themselves).
QString recordTextFromBytes(QByteArrayView bytes);

// Whether anything stands in Data under record n's name.
bool recordExists(const QString& projectFolder, int n);

struct RecordFolderInfo
{
    int count = 0;         // ordinary (not hidden) files in Data, whatever their names
    int highestNumber = 0; // highest file name that is a record number; 0 when none
};
RecordFolderInfo scanRecords(const QString& projectFolder);

// The numbers of the records in Data, smallest first (files named otherwise are left out).
QList<int> recordNumbers(const QString& projectFolder);

// Changes whenever a record file is added, removed or replaced in Data (the folder's
// modification time). A caller that counts its own writes can skip a rescan while the
// stamp stays what it was after its last write. nullopt when Data cannot be examined.
std::optional<qint64> dataFolderStamp(const QString& projectFolder);

// ledora's delete: Data, Note and Eco files go, an empty Data file comes back. A step
// that fails is skipped and the others still run; the failure names every file that
// could not be deleted or made, one per line.
WriteResult blankRecord(const QString& projectFolder, int n);
// vudozur's delete: Data, Note and Eco files go, as blankRecord.
WriteResult removeRecord(const QString& projectFolder, int n);

} // namespace store
