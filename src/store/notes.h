#pragma once

#include "store/writeresult.h"

#include <QString>
#include <optional>

namespace store {

// Record n's note, "\Note\" + n: free text as typed, lines joined by "\n". On disk
// each line ends with CR LF and one more CR LF closes the text, so load and save are
// exact inverses. No file means no note.
QString readNote(const QString& projectFolder, int n);

// The size of the note's file, or nullopt when there is no regular file.
std::optional<qint64> noteFileSize(const QString& projectFolder, int n);

// An empty note removes the file; a missing Note folder is made. A file that already
// holds the text is left untouched.
WriteResult saveNote(const QString& projectFolder, int n, const QString& text);

} // namespace store
