#include "store/report.h"

#include "store/delimited.h"
#include "store/numbers.h"
#include "store/paths.h"
#include "store/textcodec.h"
#include "store/textfile.h"

#include <algorithm>

namespace store {

namespace {

QStringList fileLines(const QString& path)
{
    return readLines(path).value_or(QStringList());
}

// Field lines beside record lines until either runs out. The field column carries one
// extra empty line, so the record line after the last field still prints, unlabelled.
void appendFieldSection(QStringList& report, QStringList fieldLines, const QString& recordText)
{
    fieldLines.append(QString());
    const QStringList recordLines = splitLines(QString(recordText + u'\n'));
    const qsizetype pairs = std::min(fieldLines.size(), recordLines.size());
    for (qsizetype i = 0; i < pairs; ++i)
        report.append(fieldLines[i] + recordLines[i]);
}

void appendSectionEnd(QStringList& report)
{
    report.append(QString());
    report.append(QString(46, u'='));
}

void appendLedgerSection(QStringList& report, const QString& ledgerPath)
{
    double total = 0;
    for (QString line : fileLines(ledgerPath)) {
        total += ledgerLineAmount(line);
        report.append(line.replace(u'.', u','));
    }
    report.append(formatLocaleNumber(total));
}

void appendLinksSection(QStringList& report, const QString& linksPath)
{
    for (const QString& line : fileLines(linksPath)) {
        const QStringList values = parseDelimitedLine(line);
        report.append(values.value(0));
        report.append(values.value(1));
        report.append(QString());
    }
}

} // namespace

QString composeReport(const QString& projectFolder, int n, const QStringList& fieldLines,
                      const QString& recordText)
{
    QStringList report;
    appendFieldSection(report, fieldLines, recordText);
    report.append(fileLines(noteFile(projectFolder, n)));
    appendSectionEnd(report);
    appendLedgerSection(report, economyFile(projectFolder, n));
    appendSectionEnd(report);
    appendLinksSection(report, linksFile(projectFolder, n));
    appendSectionEnd(report);
    return report.join(u"\r\n") + QStringLiteral("\r\n");
}

WriteResult buildReport(const QString& programFolder, const QString& projectFolder, int n,
                        const QStringList& fieldLines, const QString& recordText, QString* reportPath)
{
    const QString path = programFile(programFolder, QStringLiteral("Temp.dat"));
    const WriteResult written =
        writeFileAtomically(path, encodeText(composeReport(projectFolder, n, fieldLines, recordText)));
    if (written && reportPath)
        *reportPath = path;
    return written;
}

} // namespace store
