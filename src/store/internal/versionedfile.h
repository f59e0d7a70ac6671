#pragma once

#include "store/loadedtext.h"

#include <QString>
#include <QStringView>

// The rule by which a window's files of a record are read and put back: a file is read
// with what it held, so that putting it back can tell whether another program changed
// it since. Internal to the store; records.h, notes.h, ledger.h and links.h name the
// files and their formats.
namespace store::versioned {

// Far beyond any typed note, ledger or list of links, and still read and shown in well
// under half a second (bench/attachments); a larger file, from a damaged or hostile
// folder, would hold its window for seconds and take its size many times in memory.
inline constexpr qint64 largestAttachedFile = 4 * 1024 * 1024;

// What the file holds and how a window may work on it. A file larger than largestBytes
// is not read at all.
LoadedText read(const QString& folder, QStringView tail, qint64 largestBytes);

// Puts bytes in place of the file that was read as `version` (nullopt removes it), and
// makes `version` what the file now holds. Where the file holds something else by now,
// that is kept first as a conflict copy beside it; where it holds these very bytes,
// nothing is written. A file that cannot be read now, or whose other text cannot be
// kept, is not written over.
SaveOutcome put(const QString& folder, QStringView tail, const std::optional<QByteArray>& bytes,
                FileVersion& version);

} // namespace store::versioned
