/*
 * Each ledger function maps record n to economyTail(n) and hands the work to the attached-text
 * helpers. writeLedger and saveLedger differ only in whether an empty text keeps the file or
 * removes it.
 */
#include "store/ledger.h"

#include "store/internal/attachedtext.h"
#include "store/numbers.h"
#include "store/paths.h"
#include "store/textfile.h"

namespace store {

QString readLedger(const QString& projectFolder, int n)
{
    return attached::readText(projectFolder, economyTail(n));
}

LoadedText loadLedger(const QString& projectFolder, int n)
{
    return attached::loadText(projectFolder, economyTail(n));
}

SaveOutcome writeLedger(const QString& projectFolder, int n, const QString& text, LoadedText& loaded)
{
    return attached::saveText(projectFolder, economyTail(n), text, loaded, attached::WhenEmpty::KeepFile);
}

SaveOutcome saveLedger(const QString& projectFolder, int n, const QString& text, LoadedText& loaded)
{
    return attached::saveText(projectFolder, economyTail(n), text, loaded, attached::WhenEmpty::RemoveFile);
}

double ledgerTotal(const QStringList& lines)
{
    // An empty list sums to 0. Each line adds whatever ledgerLineAmount reads from it.
    double total = 0;
    for (const QString& line : lines)
        total += ledgerLineAmount(line);
    return total;
}

} // namespace store
