#pragma once

#include "browse/linetable.h"

#include <QString>
#include <atomic>
#include <functional>

namespace browse {

// The record list's lines and the search's results, from the project's record cache.
// Everything runs off the window's thread; when cancelled is set it stops soon, in the
// reading, the sorting or the merging, and gives no lines.

// Called with lines and the version of the records they come from.
using ShowLines = std::function<void(LineTable lines, quint64 version)>;

// One line per record file; a file that cannot be read gets its line with an empty
// summary. Sorted. Shows at once what the cache knows (unless that is the shown
// version, or nothing ever read), then checks the folder and shows again when that
// changed anything.
void listRecords(const QString& projectFolder, quint64 shownVersion, const std::atomic_bool& cancelled,
                 const ShowLines& show);

// One line per record line that holds the text (lower-cased on both sides), showing
// the summary as far as that line; an empty text matches every non-empty line. A file
// that cannot be read gives nothing. Sorted. Shown as listRecords shows.
void searchRecords(const QString& projectFolder, const QString& text, quint64 shownVersion,
                   const std::atomic_bool& cancelled, const ShowLines& show);

// Makes the project's records ready for the list and the search, checked against the
// folder, so that they open at once afterwards. The editor calls it when it opens a
// project.
void prepareRecords(const QString& projectFolder, const std::atomic_bool& cancelled);

// The same, checked against the folder before they return.
LineTable listRecords(const QString& projectFolder, const std::atomic_bool& cancelled);
LineTable searchRecords(const QString& projectFolder, const QString& text, const std::atomic_bool& cancelled);

} // namespace browse
