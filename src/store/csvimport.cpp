/*
 * Imports a CSV table as records, into an existing project or as a new one. Each import reads the
 * file twice. readCsvTable checks the whole table first (equal row widths, the encoding, the row
 * count), and mapCsvColumns places each header column on a record line, the note or the links;
 * only then does writeRecords read the file again and queue record, note and links files through
 * NewFiles, flushing them in batches. Progress is split so the check reports the first half and
 * the writing the second. A failure or cancel while writing calls removeAll on the files queued so
 * far, and a new project is built under a hidden folder name and renamed into place only once it
 * is complete.
 */
#include "store/csvimport.h"

#include "store/csv.h"
#include "store/csvexport.h"
#include "store/fieldini.h"
#include "store/internal/newfiles.h"
#include "store/links.h"
#include "store/paths.h"
#include "store/projectfolders.h"
#include "store/records.h"
#include "store/textcodec.h"
#include "store/textfile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>

namespace store {

namespace {

// The UTF-8 byte-order mark as its three bytes.
const QByteArray byteOrderMark("\xEF\xBB\xBF");

// The file opened at its first row (past a byte-order mark), and the separator its
// header line uses.
struct OpenedTable
{
    QFile file;
    char separator = ',';
    bool hasByteOrderMark = false;
    QString error;
};

// Any failure goes into table.error, which callers check before reading. peek leaves the position
// where it is, so after the mark is skipped the reader starts at the header row.
void openTable(const QString& path, OpenedTable& table)
{
    table.file.setFileName(path);
    if (!table.file.open(QIODevice::ReadOnly)) {
        table.error = QStringLiteral("%1 could not be opened: %2")
                          .arg(QDir::toNativeSeparators(path), table.file.errorString());
        return;
    }
    table.hasByteOrderMark = table.file.peek(3) == byteOrderMark;
    if (table.hasByteOrderMark)
        table.file.seek(3);
    const QByteArray start = table.file.peek(1 << 20);
    // Only the first MB is looked at: a file whose first MB holds nothing but blanks and line
    // breaks counts as empty.
    if (start.trimmed().isEmpty()) {
        table.error =
            QStringLiteral("%1 is empty: there is no header row.").arg(QDir::toNativeSeparators(path));
        return;
    }
    const qsizetype lineEnd = start.indexOf('\n');
    // The separator is taken from the first line, or from the whole first MB when that holds no
    // line break.
    table.separator = detectCsvSeparator(lineEnd < 0 ? start : start.first(lineEnd));
}

// A row with nothing in it (an empty line, often the last) holds no record.
bool isBlank(const CsvRow& row)
{
    // A row of one quoted empty value ("") is not blank: it gives a value.
    return row.values.size() == 1 && row.values.first().isEmpty() && !row.quoted.first();
}

bool isUtf8(const QByteArray& bytes)
{
    // ASCII is valid UTF-8, so the decoder is needed only for other bytes; hasError reports any
    // invalid sequence in the value.
    if (isAscii(bytes))
        return true;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = utf8.decode(bytes);
    return !utf8.hasError();
}

QString decoded(const QByteArray& bytes, CsvEncoding encoding)
{
    // ASCII bytes decode the same in both encodings, so Latin-1 decoding serves for them.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    return encoding == CsvEncoding::Windows1252 ? decodeWindows1252(bytes) : QString::fromUtf8(bytes);
}

QStringList decodedRow(const QList<QByteArray>& values, CsvEncoding encoding)
{
    QStringList row;
    row.reserve(values.size());
    for (const QByteArray& value : values)
        row.append(decoded(value, encoding));
    return row;
}

bool keepGoing(const ExchangeProgress& progress, const CsvReader& reader, qint64 size, qint64 row)
{
    // Calls progress only on rows 0, 256, 512 and so on, giving the bytes read against the file
    // size; without a callback the import always goes on.
    return !progress || row % 256 != 0 || progress(reader.position(), size);
}

// "Line 7" is record line 7 (6 from 0); 0 for any other name.
int lineNumberOf(const QString& name)
{
    static const QRegularExpression linePattern(QStringLiteral("^Line (\\d{1,6})$"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = linePattern.match(name.trimmed());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

bool isNamed(const QString& name, const char* expected)
{
    // Trimmed and compared case-insensitively, so " record " matches "Record".
    return name.trimmed().compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// "Title <https://address>" per line; a line without the brackets is its own title.
QList<Link> linksFromValue(const QString& value)
{
    // A line with no brackets, or with empty ones, keeps the whole line as both title and address;
    // with an empty title the address is the title too.
    static const QRegularExpression linkPattern(QStringLiteral("^(.*)<([^<>]*)>\\s*$"));
    QList<Link> links;
    for (const QString& line : value.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QRegularExpressionMatch match = linkPattern.match(trimmed);
        if (match.hasMatch() && !match.captured(2).trimmed().isEmpty()) {
            const QString title = match.captured(1).trimmed();
            const QString address = match.captured(2).trimmed();
            links.append({title.isEmpty() ? address : title, address});
        } else {
            links.append({trimmed, trimmed});
        }
    }
    return links;
}

// One row as a record and what goes with it.
struct ImportedRecord
{
    QString text;
    QString note;
    QList<Link> links;
    // True when some line value held a line break that was turned into a blank.
    bool hadLineBreaks = false;
};

// Columns beyond the mapping are ignored. When two columns land on the same line, or two on the
// note or the links, the later one wins. Unquoted empty values after the last value given are
// dropped: values "a", "", "" give the text "a", while a quoted second "" gives "a\n"; a row that
// gives no line has empty text.
ImportedRecord recordOf(const CsvRow& row, const CsvMapping& mapping, CsvEncoding encoding)
{
    ImportedRecord record;
    QStringList lines;
    int lastGiven = -1; // the last line the row gives, an empty one in quotes too
    for (qsizetype column = 0; column < row.values.size() && column < mapping.columns.size(); ++column) {
        const CsvColumn& target = mapping.columns[column];
        if (target.target == CsvColumn::Target::Skip || target.target == CsvColumn::Target::Unplaced)
            continue;
        QString value = decoded(row.values[column], encoding);
        if (value.contains(u'\r'))
            value.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        if (target.target == CsvColumn::Target::Note) {
            record.note = value;
        } else if (target.target == CsvColumn::Target::Links) {
            record.links = linksFromValue(value);
        } else {
            if (value.contains(u'\n')) {
                // A record line cannot hold a break, so each break becomes a blank.
                value.replace(u'\n', u' ');
                record.hadLineBreaks = true;
            }
            if (lines.size() <= target.line)
                lines.resize(target.line + 1);
            lines[target.line] = value;
            if (!value.isEmpty() || row.quoted[column])
                lastGiven = std::max(lastGiven, target.line);
        }
    }
    record.text = lines.first(lastGiven + 1).join(u'\n');
    return record;
}

QByteArray storedText(const QString& text)
{
    // Stored with a final line break and CR LF line ends, encoded by encodeText.
    return encodeText(withCrLfLineEnds(text + u'\n'));
}

// Where the records and what goes with them are written.
struct Destination
{
    QString data;
    QString notes;
    QString links;
};

Destination destinationIn(const QString& projectFolder)
{
    // Records go to the data folder; notes and links to the folders "Note" and "Links" resolve to
    // in the project.
    return {dataFolder(projectFolder), resolvePath(projectFolder, u"Note"),
            resolvePath(projectFolder, u"Links")};
}

// Writes the rows as records firstNumber, firstNumber + 1, ... The table was checked
// whole before: a failure here is one of the disk's.
ImportOutcome writeRecords(const QString& file, const CsvTable& table, const CsvMapping& mapping,
                           const Destination& destination, int firstNumber, const ExchangeProgress& progress)
{
    // The first non-blank row is the header and is skipped, as readCsvTable does; blank rows are
    // skipped without taking a number, so numbers run without gaps in row order.
    ImportOutcome outcome;
    outcome.firstRecord = firstNumber;
    OpenedTable opened;
    openTable(file, opened);
    if (!opened.error.isEmpty()) {
        outcome.write = WriteResult::failure(opened.error);
        return outcome;
    }
    for (const QString& folder : {destination.data, destination.notes, destination.links}) {
        if (!QDir().mkpath(folder)) {
            outcome.write = WriteResult::failure(
                QStringLiteral("%1 could not be made.").arg(QDir::toNativeSeparators(folder)));
            return outcome;
        }
    }
    enum Folder { Data, Notes, Links };
    // The Folder values index these folders in the order given here.
    native::NewFiles written({destination.data, destination.notes, destination.links});
    // Removes what was queued or written and sets added back to 0, so a failed import reports
    // nothing added.
    const auto fail = [&](const QString& why) {
        written.removeAll();
        outcome.added = 0;
        outcome.write = WriteResult::failure(why);
        return outcome;
    };

    CsvReader reader(opened.file, table.separator, longestCsvRow);
    CsvRow row;
    bool header = true;
    qint64 rowIndex = 0;
    for (CsvReader::Next next; (next = reader.next(row)) == CsvReader::Next::Row;) {
        if (isBlank(row))
            continue;
        // std::exchange yields true only the first time, skipping the header row.
        if (std::exchange(header, false))
            continue;
        // rowIndex counts data rows only, so progress comes every 256 records.
        if (!keepGoing(progress, reader, opened.file.size(), rowIndex++)) {
            written.removeAll();
            outcome.added = 0;
            outcome.cancelled = true;
            return outcome;
        }
        const ImportedRecord record = recordOf(row, mapping, table.encoding);
        const QString name = QString::number(firstNumber + outcome.added);
        written.add(Data, name, storedText(record.text));
        // An empty note or an empty list of links writes no file.
        if (!record.note.isEmpty())
            written.add(Notes, name, storedText(record.note));
        if (!record.links.isEmpty())
            written.add(Links, name, linksFileBytes(record.links));
        outcome.valuesWithLineBreaks += record.hadLineBreaks ? 1 : 0;
        ++outcome.added;
        // Flushing after 4096 queued files keeps the queue bounded; sync writes whatever is left.
        if (written.queued() >= 4096) {
            if (const native::Outcome flushed = written.flush(); !flushed.ok)
                return fail(QStringLiteral("The records could not be written: %1").arg(flushed.reason));
        }
    }
    if (const native::Outcome synced = written.sync(); !synced.ok)
        return fail(QStringLiteral("The records could not be written: %1").arg(synced.reason));
    // The last call reports completion; its answer is not used.
    if (progress)
        progress(opened.file.size(), opened.file.size());
    return outcome;
}

// The table checked and its columns placed, or why it cannot be imported.
struct CheckedTable
{
    CsvTable table;
    QStringList fields;
    CsvMapping mapping;
    QString error;
    bool cancelled = false;
};

// Places the columns on the project's fields, or on fields made from the header when
// there is no project yet (nullopt).
CheckedTable checkTable(const QString& file, const std::optional<QStringList>& fields,
                        const CsvImportOptions& options, const ExchangeProgress& progress)
{
    CheckedTable checked;
    // The first reading runs to half the progress, the writing to the rest.
    const ExchangeProgress firstHalf = [&progress](qint64 done, qint64 total) {
        return !progress || progress(done, total * 2);
    };
    checked.table = readCsvTable(file, options, 0, firstHalf);
    checked.cancelled = checked.table.cancelled;
    checked.error = checked.table.error;
    if (checked.error.isEmpty() && !checked.cancelled) {
        // With no project, the fields come from the header names, so the mapping finds each of
        // them.
        checked.fields = fields ? *fields : fieldsFromCsvHeader(checked.table.header);
        checked.mapping = mapCsvColumns(checked.table.header, checked.fields, options.byPosition);
        checked.error = checked.mapping.error;
    }
    return checked;
}

ExchangeProgress secondHalf(const ExchangeProgress& progress)
{
    // 500 of 1000 written is reported as 1500 of 2000. progress is captured by value because the
    // returned function outlives this call.
    return [progress](qint64 done, qint64 total) { return !progress || progress(total + done, total * 2); };
}

} // namespace

// The first non-blank row is the header and must have as many values as every row after it. Values
// are kept as bytes while reading and decoded only at the end, since in Detect mode the encoding
// is known only once every row has been seen; previewRows sets how many data rows come back
// decoded.
CsvTable readCsvTable(const QString& file, const CsvImportOptions& options, int previewRows,
                      const ExchangeProgress& progress)
{
    CsvTable table;
    OpenedTable opened;
    openTable(file, opened);
    if (!opened.error.isEmpty()) {
        table.error = opened.error;
        return table;
    }
    table.separator = opened.separator;
    CsvReader reader(opened.file, table.separator, longestCsvRow);
    CsvRow row;
    QList<QByteArray> header;
    QList<QList<QByteArray>> preview;
    bool utf8 = true;
    CsvReader::Next next;
    while ((next = reader.next(row)) == CsvReader::Next::Row) {
        if (isBlank(row))
            continue;
        if (options.encoding == CsvEncoding::Detect && utf8 && !opened.hasByteOrderMark) {
            // The header is checked too; once one value is not UTF-8 the checks stop and the table
            // counts as Windows-1252, and a byte-order mark skips them, leaving UTF-8.
            utf8 = std::all_of(row.values.begin(), row.values.end(), isUtf8);
        }
        if (header.isEmpty()) {
            header = row.values;
            continue;
        }
        // A header of 4 values and a row of 5 stop the reading with an error naming the row's
        // first line.
        if (row.values.size() != header.size()) {
            table.error = QStringLiteral("The row on line %1 has %2 values, but the header has %3.")
                              .arg(row.line)
                              .arg(row.values.size())
                              .arg(header.size());
            return table;
        }
        if (preview.size() < previewRows)
            preview.append(row.values);
        if (!keepGoing(progress, reader, opened.file.size(), table.rows++)) {
            table.cancelled = true;
            return table;
        }
    }
    if (next == CsvReader::Next::Error) {
        table.error = reader.error();
        return table;
    }
    if (header.isEmpty()) {
        table.error = QStringLiteral("%1 holds no header row.").arg(QDir::toNativeSeparators(file));
        return table;
    }
    // Detect resolves to UTF-8 or Windows-1252; any other choice is used as given.
    switch (options.encoding) {
    case CsvEncoding::Detect:
        table.encoding = utf8 ? CsvEncoding::Utf8 : CsvEncoding::Windows1252;
        break;
    default:
        table.encoding = options.encoding;
        break;
    }
    table.header = decodedRow(header, table.encoding);
    for (const QList<QByteArray>& values : std::as_const(preview))
        table.firstRows.append(decodedRow(values, table.encoding));
    return table;
}

CsvMapping mapCsvColumns(const QStringList& header, const QStringList& fields, bool byPosition)
{
    CsvMapping mapping;
    // The names the export gives the fields, "Field N" for empty ones, so an exported header maps
    // back to its project.
    const QStringList fieldNames = csvColumnNames(fields, 0);
    QStringList unplaced;
    int nextLine = 0;
    for (qsizetype column = 0; column < header.size(); ++column) {
        const QString& name = header[column];
        CsvColumn placed;
        // "Record" is skipped only as the first column; "[Ledger total]" is skipped in any column,
        // as it is computed from a ledger rather than stored.
        if ((column == 0 && isNamed(name, "Record")) || isNamed(name, "[Ledger total]")) {
            placed.target = CsvColumn::Target::Skip;
        } else if (isNamed(name, "[Note]")) {
            placed.target = CsvColumn::Target::Note;
        } else if (isNamed(name, "[Links]")) {
            placed.target = CsvColumn::Target::Links;
        } else if (byPosition) {
            // By position every other column takes the next line in order, whatever its name.
            placed = {CsvColumn::Target::Line, nextLine++};
        } else {
            // The first field whose name matches wins when two fields have the same name.
            const auto field =
                std::find_if(fieldNames.begin(), fieldNames.end(), [&](const QString& fieldName) {
                    return fieldName.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
                });
            const int line = lineNumberOf(name);
            if (field != fieldNames.end())
                placed = {CsvColumn::Target::Line, int(field - fieldNames.begin())};
            else if (line > 0) // as the export names a line no field names
                placed = {CsvColumn::Target::Line, line - 1};
            else {
                placed.target = CsvColumn::Target::Unplaced;
                unplaced.append(name);
            }
        }
        mapping.columns.append(placed);
    }
    // All unplaced names are listed at once; the mapping is still returned in full beside the
    // error.
    if (!unplaced.isEmpty())
        mapping.error =
            QStringLiteral("These columns match no field of the project: %1. Rename them after the "
                           "fields, or place the columns by position.")
                .arg(unplaced.join(QStringLiteral(", ")));
    return mapping;
}

QStringList fieldsFromCsvHeader(const QStringList& header)
{
    QStringList fields;
    for (qsizetype column = 0; column < header.size(); ++column) {
        const QString name = header[column].trimmed();
        if ((column == 0 && isNamed(name, "Record")) || lineNumberOf(name) > 0 || name.startsWith(u'['))
            continue;
        const bool standsForEmptyLine =
            name.compare(QStringLiteral("Field %1").arg(fields.size() + 1), Qt::CaseInsensitive) == 0;
        fields.append(standsForEmptyLine ? QString() : name);
    }
    return fields;
}

ImportOutcome importCsvInto(const QString& projectFolder, const QString& file,
                            const CsvImportOptions& options, const ExchangeProgress& progress)
{
    ImportOutcome outcome;
    outcome.projectFolder = projectFolder;
    const CheckedTable checked =
        checkTable(file, labelledFields(readFieldIni(projectFolder).fields), options, progress);
    outcome.cancelled = checked.cancelled;
    if (!checked.error.isEmpty())
        outcome.write = WriteResult::failure(checked.error);
    if (!checked.error.isEmpty() || checked.cancelled)
        return outcome;
    // Numbers continue after the highest record in the project. The sum is taken in 64 bits so it
    // cannot overflow int: a highest number 10 below the int maximum with 20 rows is refused.
    const int first = scanRecords(projectFolder).highestNumber + 1;
    if (qint64(first) + checked.table.rows > std::numeric_limits<int>::max()) {
        outcome.write = WriteResult::failure(
            QStringLiteral("There are not enough record numbers left for %1 rows.").arg(checked.table.rows));
        return outcome;
    }
    // The outcome of writeRecords replaces the whole outcome, so the project folder is set again
    // after it.
    outcome = writeRecords(file, checked.table, checked.mapping, destinationIn(projectFolder), first,
                           secondHalf(progress));
    outcome.projectFolder = projectFolder;
    return outcome;
}

// The name is checked before the file is read, so a name that cannot be used costs no reading.
ImportOutcome importCsvAsNewProject(const QString& programFolder, const QString& file, const QString& title,
                                    const CsvImportOptions& options, const ExchangeProgress& progress)
{
    ImportOutcome outcome;
    const QString folderName = cleanFolderName(title);
    const auto refuse = [&outcome](const QString& why) {
        outcome.write = WriteResult::failure(why);
        return outcome;
    };
    if (isUnusableFolderName(folderName))
        return refuse(QStringLiteral("\"%1\" cannot name a project folder.").arg(title));
    if (projectNameTaken(programFolder, folderName))
        return refuse(QStringLiteral("A project called %1 exists already.").arg(folderName));

    const CheckedTable checked = checkTable(file, std::nullopt, options, progress);
    outcome.cancelled = checked.cancelled;
    if (!checked.error.isEmpty())
        return refuse(checked.error);
    if (checked.cancelled)
        return outcome;

    // Built aside, under a hidden name no one lists, then put in place whole.
    const QString projects = ensureProjectsFolder(programFolder);
    if (projects.isEmpty())
        return refuse(QStringLiteral("The Projects folder could not be made."));
    // Eight hex digits from a random number, behind a leading dot, make the hidden folder the
    // project is built in.
    const QString aside =
        QDir(projects).filePath(QStringLiteral(".ledora-import-%1")
                                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    const auto giveUp = [&](const QString& why) {
        QDir(aside).removeRecursively();
        return refuse(why);
    };
    if (const WriteResult made = createProjectSkeleton(aside, title); !made)
        return giveUp(made.error);
    if (const WriteResult written =
            writeFieldIni(aside, storedTitle(title), ProjectLook(), checked.fields.join(u'\n'));
        !written)
        return giveUp(written.error);
    // The new skeleton holds a record 1, which is removed so the imported rows can start at 1; a
    // table with no rows keeps it.
    if (checked.table.rows > 0 && !QFile::remove(dataFolder(aside) + QStringLiteral("/1")))
        return giveUp(QStringLiteral("The new project could not be prepared."));

    const ImportOutcome written =
        writeRecords(file, checked.table, checked.mapping, destinationIn(aside), 1, secondHalf(progress));
    // On failure or cancel the hidden folder is removed and the outcome of writeRecords is
    // returned as it is, with no project folder set.
    if (!written.write || written.cancelled) {
        QDir(aside).removeRecursively();
        return written;
    }
    const QString folder = QDir(projects).filePath(folderName);
    // The rename does not replace, so a project made under this name in the meantime is left alone
    // and the hidden folder is removed instead.
    if (const native::Outcome renamed = native::renameFolderWithoutReplacing(aside, folder); !renamed.ok)
        return giveUp(QStringLiteral("The new project could not be put in place: %1").arg(renamed.reason));
    outcome = written;
    outcome.projectFolder = folder;
    return outcome;
}

} // namespace store
