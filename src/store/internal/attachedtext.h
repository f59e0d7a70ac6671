#pragma once

#include "store/writeresult.h"

#include <QString>
#include <QStringView>

// A record's note and its ledger are stored as a record's text is: the text as typed,
// lines joined by "\n" in memory, every line followed by CR LF on disk and one more CR
// LF closing the text, so a text that ends with an empty line keeps it. Internal to the
// store; notes.h and ledger.h name the files.
namespace store::attached {

// No file (or nothing readable) is the empty text.
QString readText(const QString& projectFolder, QStringView tail);

// Writes the text, even an empty one. A file that already holds it is left untouched.
WriteResult writeText(const QString& projectFolder, QStringView tail, const QString& text);

// Removes the file. A folder or a dangling link where the file should be holds nothing
// of ours, and is left alone.
WriteResult removeText(const QString& projectFolder, QStringView tail);

// As writeText, but an empty text removes the file.
WriteResult saveText(const QString& projectFolder, QStringView tail, const QString& text);

} // namespace store::attached
