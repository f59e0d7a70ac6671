#pragma once

#include "store/writeresult.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace store {

// Record n's economy ledger, "\Eco\" + n: free text lines stored as a note is (see
// notes.h). By the user's own convention a line starts with a date and the type of
// document, and its amount stands from character 40 on.
QString readLedger(const QString& projectFolder, int n);

// The size of the ledger's file, or nullopt when there is no regular file.
std::optional<qint64> ledgerFileSize(const QString& projectFolder, int n);

// Writes the ledger as it stands, an empty one too: the file exists while the ledger is
// open. A file that already holds the text is left untouched.
WriteResult writeLedger(const QString& projectFolder, int n, const QString& text);

// The ledger as it is put away: an empty ledger removes the file.
WriteResult saveLedger(const QString& projectFolder, int n, const QString& text);

// The sum of the lines' amounts (numbers.h, ledgerLineAmount).
double ledgerTotal(const QStringList& lines);

} // namespace store
