/*
 * Exports a project as a CSV table in two passes. The first pass reads every record, encodes its
 * line values and attachment values, and streams each row through QDataStream into a temporary
 * file while tracking the longest record. The second writes the header, whose line columns depend
 * on that length, then reads the rows back in the order written and pads each with empty values up
 * to the longest. Progress is reported every 256 records in the first pass and can cancel it. A
 * failure to read a record or to write either file stops the export with a message.
 */
#include "store/csvexport.h"

#include "store/csv.h"
#include "store/fieldini.h"
#include "store/internal/nativefiles.h"
#include "store/ledger.h"
#include "store/links.h"
#include "store/notes.h"
#include "store/numbers.h"
#include "store/paths.h"
#include "store/records.h"

#include <QDataStream>
#include <QDir>
#include <QIODevice>
#include <QTemporaryFile>

namespace store {

namespace {

// Named in the same order in which attachmentValues writes the values.
const char* const attachmentColumns[] = {"[Note]", "[Ledger total]", "[Links]"};

// For example " Age :" becomes "Age"; a field empty after trimming becomes "Field N" with N
// counted from 1 by position, so index 2 gives "Field 3".
QString fieldColumnName(QString field, qsizetype index)
{
    // "Name:  " is "Name"; blanks before the colon go too.
    while (field.endsWith(u' '))
        field.chop(1);
    if (field.endsWith(u':'))
        field.chop(1);
    field = field.trimmed();
    return field.isEmpty() ? QStringLiteral("Field %1").arg(index + 1) : field;
}

// The record's lines as values: "" for an empty line the record has.
QByteArray lineValues(const QStringList& lines)
{
    QByteArray values;
    // Empty lines are written quoted; the first value has no leading separator because exportCsv
    // adds the comma after the record number.
    for (qsizetype i = 0; i < lines.size(); ++i)
        appendCsvValue(values, lines[i], i == 0, ',', true);
    return values;
}

// Every value here begins with a comma, as these follow the line columns. The total is formatted
// with the C locale, so its decimal point does not follow the user's settings; an empty ledger
// text gives an empty total.
QByteArray attachmentValues(const QString& projectFolder, int n)
{
    QStringList links;
    for (const Link& link : readLinks(projectFolder, n))
        links.append(QStringLiteral("%1 <%2>").arg(link.title, link.address));
    const QString ledger = readLedger(projectFolder, n);
    const QString total =
        ledger.isEmpty() ? QString() : formatLocaleNumber(ledgerTotal(ledger.split(u'\n')), QLocale::c());
    QByteArray values;
    appendCsvValue(values, readNote(projectFolder, n), false);
    appendCsvValue(values, total, false);
    appendCsvValue(values, links.join(u'\n'), false);
    return values;
}

// The rows as they wait for the header: each record's number, its line count, its line
// values and its attachment values.
struct WaitingRow
{
    qint32 number = 0;
    qint32 lines = 0;
    QByteArray values;
    QByteArray attachments;
};

// The read operator below takes the fields in this same order; the two must change together.
QDataStream& operator<<(QDataStream& out, const WaitingRow& row)
{
    return out << row.number << row.lines << row.values << row.attachments;
}

QDataStream& operator>>(QDataStream& in, WaitingRow& row)
{
    return in >> row.number >> row.lines >> row.values >> row.attachments;
}

WriteResult outputFailure(const QIODevice& out)
{
    return WriteResult::failure(QStringLiteral("The table could not be written: %1").arg(out.errorString()));
}

} // namespace

QStringList csvColumnNames(const QStringList& fields, qsizetype lines)
{
    QStringList names;
    for (qsizetype i = 0; i < std::max(fields.size(), lines); ++i)
        names.append(i < fields.size() ? fieldColumnName(fields[i], i)
                                       : QStringLiteral("Line %1").arg(i + 1));
    return names;
}

ExportOutcome exportCsv(const QString& projectFolder, QIODevice& out, const CsvExportOptions& options,
                        const ExchangeProgress& progress)
{
    ExportOutcome outcome;
    const QList<int> numbers = recordNumbers(projectFolder);
    const QStringList fields = labelledFields(readFieldIni(projectFolder).fields);

    QTemporaryFile waiting(QDir::temp().filePath(QStringLiteral("ledora-export-XXXXXX")));
    if (!waiting.open()) {
        outcome.write = WriteResult::failure(
            QStringLiteral("No temporary file could be made for the export: %1").arg(waiting.errorString()));
        return outcome;
    }
    QDataStream rows(&waiting);
    // Starts at the field count so every field gets a column even when no record has that many
    // lines.
    qsizetype longest = fields.size();
    const QString data = dataFolder(projectFolder);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        // Called at records 0, 256, 512 and so on; a false answer cancels, and the temporary file
        // goes when waiting goes out of scope.
        if (progress && i % 256 == 0 && !progress(i, numbers.size())) {
            outcome.cancelled = true;
            return outcome;
        }
        const std::optional<QByteArray> bytes = native::readWholeFile(data + u'/' + QString::number(n));
        if (!bytes) {
            outcome.write = WriteResult::failure(QStringLiteral("Record %1 could not be read.").arg(n));
            return outcome;
        }
        // Text "a\n\nb" gives three lines, the middle one written as "".
        const QStringList lines = recordTextFromBytes(*bytes).split(u'\n');
        longest = std::max(longest, lines.size());
        rows << WaitingRow{n, qint32(lines.size()), lineValues(lines),
                           options.attachments ? attachmentValues(projectFolder, n) : QByteArray()};
        if (rows.status() != QDataStream::Ok) {
            outcome.write =
                WriteResult::failure(QStringLiteral("The export's temporary file could not be written: %1")
                                         .arg(waiting.errorString()));
            return outcome;
        }
    }

    // The UTF-8 byte-order mark goes before the header, so it opens the file.
    QByteArray header = options.byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    appendCsvValue(header, QStringLiteral("Record"), true);
    for (const QString& name : csvColumnNames(fields, longest))
        appendCsvValue(header, name, false);
    if (options.attachments) {
        for (const char* name : attachmentColumns)
            appendCsvValue(header, QString::fromLatin1(name), false);
    }
    header += "\r\n";
    if (out.write(header) != header.size()) {
        outcome.write = outputFailure(out);
        return outcome;
    }

    // The rows come back in the order they were written, one per record number, so the loop reads
    // exactly as many as were stored.
    waiting.seek(0);
    WaitingRow row;
    QByteArray line;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        rows >> row;
        line.clear();
        line += QByteArray::number(row.number);
        line += ',';
        line += row.values;
        // With a longest record of 5 lines, a record of 3 gets 2 more commas: 2 empty unquoted
        // values, which the import reads as lines the record does not have.
        line += QByteArray(longest - row.lines, ',');
        line += row.attachments;
        line += "\r\n";
        if (out.write(line) != line.size()) {
            outcome.write = outputFailure(out);
            return outcome;
        }
    }
    // The last call reports completion; its answer is not used, as nothing is left to cancel.
    if (progress)
        progress(numbers.size(), numbers.size());
    outcome.records = int(numbers.size());
    return outcome;
}

} // namespace store
