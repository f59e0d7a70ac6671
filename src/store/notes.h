#pragma once

#include "store/loadedtext.h"

#include <QString>

namespace store {

// Record n's note, "\Note\" + n: free text as typed, lines joined by "\n". On disk
// each line ends with CR LF and one more CR LF closes the text, so load and save are
// exact inverses. No file means no note.
QString readNote(const QString& projectFolder, int n);

// The note as the notes window works on it.
LoadedText loadNote(const QString& projectFolder, int n);

// Puts the note back when it was changed (loadedtext.h); an empty note removes the file,
// and a missing Note folder is made.
SaveOutcome saveNote(const QString& projectFolder, int n, const QString& text, LoadedText& loaded);

} // namespace store
