#pragma once

#include "store/loadedtext.h"

#include <QString>
#include <QStringView>

// A record's note and its ledger are stored as a record's text is: the text as typed,
// lines joined by "\n" in memory, every line followed by CR LF on disk and one more CR
// LF closing the text, so a text that ends with an empty line keeps it. Internal to the
// store; notes.h and ledger.h name the files.
namespace store::attached {

// No file (or nothing readable) is the empty text.
QString readText(const QString& projectFolder, QStringView tail);

// The text as a window works on it; a file far beyond anything typed is not read.
LoadedText loadText(const QString& projectFolder, QStringView tail);

// What an empty text leaves on disk: the ledger keeps its file while it is open.
enum class WhenEmpty { KeepFile, RemoveFile };

// Puts the text back (versionedfile.h) when it differs from what was loaded, and makes
// `loaded` what the file now holds. Also when it does not: a missing file is made
// (KeepFile) or an empty text's file removed (RemoveFile).
SaveOutcome saveText(const QString& projectFolder, QStringView tail, const QString& text, LoadedText& loaded,
                     WhenEmpty whenEmpty);

} // namespace store::attached
