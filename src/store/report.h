#pragma once

#include "store/writeresult.h"

#include <QString>
#include <QStringList>

namespace store {

// The printable record report: field lines paired with record lines, the notes, the
// ledger with its total, and the links, each section closed by a line of "=". Every
// line ends with CR LF, as in the file.
QString composeReport(const QString& projectFolder, int n, const QStringList& fieldLines,
                      const QString& recordText);

// Writes the report to Temp.dat in the program folder (kept until the next report, so
// the text viewer always finds it) and returns its path through reportPath.
WriteResult buildReport(const QString& programFolder, const QString& projectFolder, int n,
                        const QStringList& fieldLines, const QString& recordText, QString* reportPath);

} // namespace store
