#pragma once

#include "store/loadedtext.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace store {

// Record n's economy ledger, "\Eco\" + n: free text lines stored as a note is (see
// notes.h). By the user's own convention a line starts with a date and the type of
// document, and its amount stands from character 40 on.
QString readLedger(const QString& projectFolder, int n);

// The ledger as the economy window works on it.
LoadedText loadLedger(const QString& projectFolder, int n);

// Writes the ledger as it stands while it is open, an empty one too: the file exists
// while the ledger is open. Only a changed ledger is written again (loadedtext.h).
SaveOutcome writeLedger(const QString& projectFolder, int n, const QString& text, LoadedText& loaded);

// The ledger as it is put away: an empty ledger removes the file.
SaveOutcome saveLedger(const QString& projectFolder, int n, const QString& text, LoadedText& loaded);

// The sum of the lines' amounts (numbers.h, ledgerLineAmount).
double ledgerTotal(const QStringList& lines);

} // namespace store
