/*
 * Builds the printable report of one record as a list of lines in a fixed order: field labels
 * paired with record lines followed by the note file's lines, then the ledger file with its total,
 * then the link entries. Each of these three groups is closed by an empty line and a rule of "=".
 * composeReport joins the lines with CR LF. buildReport encodes that text and writes it atomically
 * to a fixed file in the program folder, handing back the path only when the write succeeded.
 */
#include "store/report.h"

#include "store/ledger.h"
#include "store/links.h"
#include "store/numbers.h"
#include "store/paths.h"
#include "store/textcodec.h"
#include "store/textfile.h"

#include <algorithm>

namespace store {

namespace {

QStringList fileLines(const QString& projectFolder, const QString& tail)
{
    // A missing or unreadable file reads as no lines, so its section stays empty instead of
    // failing the whole report.
    return readLines(projectFolder, tail).value_or(QStringList());
}

// Field lines beside record lines until either runs out. The field column carries one
// extra empty line, so the record line after the last field still prints, unlabelled.
void appendFieldSection(QStringList& report, QStringList fieldLines, const QString& recordText)
{
    fieldLines.append(QString());
    const QStringList recordLines = splitLines(QString(recordText + u'\n'));
    // The shorter column sets the count: with three field lines (four with the extra one) and more
    // than four record lines, only four lines are printed.
    const qsizetype pairs = std::min(fieldLines.size(), recordLines.size());
    for (qsizetype i = 0; i < pairs; ++i)
        report.append(fieldLines[i] + recordLines[i]);
}

void appendSectionEnd(QStringList& report)
{
    report.append(QString());
    report.append(QString(46, u'='));
}

void appendLedgerSection(QStringList& report, const QString& projectFolder, int n)
{
    const QStringList lines = fileLines(projectFolder, economyTail(n));
    // Each line is a copy, so only the printed ledger lines get commas for decimal points. The
    // total below is still computed from the unchanged lines.
    for (QString line : lines)
        report.append(line.replace(u'.', u','));
    report.append(formatLocaleNumber(ledgerTotal(lines)));
}

void appendLinksSection(QStringList& report, const QString& projectFolder, int n)
{
    // Every link prints as its title, its address and an empty separator line.
    for (const Link& link : readLinkLines(projectFolder, n)) {
        report.append(link.title);
        report.append(link.address);
        report.append(QString());
    }
}

} // namespace

QString composeReport(const QString& projectFolder, int n, const QStringList& fieldLines,
                      const QString& recordText)
{
    QStringList report;
    appendFieldSection(report, fieldLines, recordText);
    report.append(fileLines(projectFolder, noteTail(n)));
    appendSectionEnd(report);
    appendLedgerSection(report, projectFolder, n);
    appendSectionEnd(report);
    appendLinksSection(report, projectFolder, n);
    appendSectionEnd(report);
    // The extra CR LF makes the last line end like all the others.
    return report.join(u"\r\n") + QStringLiteral("\r\n");
}

WriteResult buildReport(const QString& programFolder, const QString& projectFolder, int n,
                        const QStringList& fieldLines, const QString& recordText, QString* reportPath)
{
    const WriteResult written = writeFileAtomically(
        programFolder, u"Temp.dat", encodeText(composeReport(projectFolder, n, fieldLines, recordText)));
    // reportPath may be null. It is filled only when the file was actually written.
    if (written && reportPath)
        *reportPath = programFile(programFolder, u"Temp.dat");
    return written;
}

} // namespace store
