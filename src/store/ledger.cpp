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

std::optional<qint64> ledgerFileSize(const QString& projectFolder, int n)
{
    return regularFileSize(projectFolder, economyTail(n));
}

WriteResult writeLedger(const QString& projectFolder, int n, const QString& text)
{
    return attached::writeText(projectFolder, economyTail(n), text);
}

WriteResult saveLedger(const QString& projectFolder, int n, const QString& text)
{
    return attached::saveText(projectFolder, economyTail(n), text);
}

double ledgerTotal(const QStringList& lines)
{
    double total = 0;
    for (const QString& line : lines)
        total += ledgerLineAmount(line);
    return total;
}

} // namespace store
