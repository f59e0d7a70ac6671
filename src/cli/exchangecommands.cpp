/*
 * Carries out the export and import command lines. Each command parses its arguments with
 * parseArguments and answers --help with its usage text on standard output. A wrong command line
 * ends in BadUsage and unusable data in BadInput, both through Console::fail, and the work itself
 * goes to the store's CSV functions. Export writes either straight to standard output or through a
 * QSaveFile that replaces its target only on commit. Import gathers the first usage error, works
 * out the encoding, and then adds to an existing project or makes a new one, reporting counts on
 * standard error.
 */
#include "cli/exchangecommands.h"

#include "cli/arguments.h"
#include "store/csvexport.h"
#include "store/csvimport.h"
#include "store/projectfolders.h"

#include <QDir>
#include <QSaveFile>

namespace cli {

namespace {

// The usage texts are decoded as Latin-1 when printed, so a character outside Latin-1 would come
// out wrong.
const char* const exportUsage =
    "Usage: ledora export PROJECT [-o FILE] [--bom] [--attachments]\n"
    "\n"
    "Writes the project's records as comma-separated values (RFC 4180, UTF-8, CR LF): one row\n"
    "per record in record-number order, a header row naming the fields.\n"
    "\n"
    "  -o FILE        write to FILE (replaced whole, or left as it was on an error)\n"
    "                 rather than to standard output\n"
    "  --bom          begin with a UTF-8 byte-order mark, for spreadsheets that need one\n"
    "  --attachments  add each record's note, ledger total and links\n";

const char* const importUsage =
    "Usage: ledora import FILE (--into PROJECT | --new TITLE) [--encoding ENC] [--by-position]\n"
    "\n"
    "Reads records from comma- or semicolon-separated values (RFC 4180). Columns find\n"
    "their fields by the names in the header row. The whole file is checked before\n"
    "anything is written: a broken one writes nothing.\n"
    "\n"
    "  --into PROJECT  add the rows after the project's last record\n"
    "  --new TITLE     make a new project of them under Projects, fields named by the header\n"
    "  --encoding ENC  utf-8 or windows-1252 (found by itself otherwise)\n"
    "  --by-position   place the columns on the fields in order, whatever their names\n";

// Turns the --encoding value into a CsvEncoding, or nullopt for a name it does not know, which
// runImport reports as a usage error.
std::optional<store::CsvEncoding> encodingNamed(const QString& name)
{
    // No --encoding given, or an empty value, leaves the choice to detection.
    if (name.isEmpty())
        return store::CsvEncoding::Detect;
    // Lowering first makes the match case-blind: "UTF8" gives Utf8, and "CP1252" gives
    // Windows1252.
    const QString lower = name.toLower();
    if (lower == u"utf-8" || lower == u"utf8")
        return store::CsvEncoding::Utf8;
    if (lower == u"windows-1252" || lower == u"cp1252")
        return store::CsvEncoding::Windows1252;
    return std::nullopt;
}

} // namespace

// The project is found before any output is opened, so an unknown project writes nothing, not even
// an empty file.
int runExport(const QStringList& arguments, const QString& programFolder, Console& console)
{
    // Only -o takes a value; the rest are flags.
    const Arguments parsed =
        parseArguments(arguments, {QStringLiteral("-o")},
                       {QStringLiteral("--bom"), QStringLiteral("--attachments"), QStringLiteral("--help")});
    // --help is checked before the parser's error, so it prints the usage even on an otherwise
    // wrong line.
    if (parsed.has(QStringLiteral("--help"))) {
        console.print(QString::fromLatin1(exportUsage));
        return Success;
    }
    // The parser's own error wins over the count message, and both point to --help. For example,
    // "ledora export a b" gives "export takes one project (see ledora export --help)".
    if (!parsed.error.isEmpty() || parsed.plain.size() != 1)
        return console.fail(
            BadUsage, (parsed.error.isEmpty() ? QStringLiteral("export takes one project") : parsed.error) +
                          QStringLiteral(" (see ledora export --help)"));
    const store::FoundProject project = store::findProject(programFolder, parsed.plain.first());
    // An empty folder means the project was not found, and project.error says why.
    if (project.folder.isEmpty())
        return console.fail(BadInput, project.error);
    // The initialiser follows CsvExportOptions' field order: the BOM flag, then the attachments
    // flag.
    const store::CsvExportOptions options{parsed.has(QStringLiteral("--bom")),
                                          parsed.has(QStringLiteral("--attachments"))};

    const QString file = parsed.value(QStringLiteral("-o"));
    // Without -o, or with an empty value, records go straight onto standard output, where nothing
    // is held back until a commit.
    if (file.isEmpty()) {
        const store::ExportOutcome outcome = store::exportCsv(project.folder, console.out(), options);
        return outcome.write ? Success : console.fail(BadInput, outcome.write.error);
    }
    // QSaveFile writes to a temporary file and replaces FILE only on commit, so leaving it
    // uncommitted keeps the old file.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return console.fail(BadInput, QStringLiteral("%1 could not be written: %2")
                                          .arg(QDir::toNativeSeparators(file), out.errorString()));
    const store::ExportOutcome outcome = store::exportCsv(project.folder, out, options);
    // Returning here destroys the save file uncommitted, which discards what was written.
    if (!outcome.write)
        return console.fail(BadInput, outcome.write.error);
    // The commit itself can still fail, and then FILE is left as it was.
    if (!out.commit())
        return console.fail(BadInput, QStringLiteral("%1 could not be written: %2")
                                          .arg(QDir::toNativeSeparators(file), out.errorString()));
    // The summary goes to standard error because standard output carries only data.
    console.tell(
        QStringLiteral("%1 records written to %2.").arg(outcome.records).arg(QDir::toNativeSeparators(file)));
    return Success;
}

// Usage errors are checked in order, and only the first is kept: the parser's error, the file
// count, the choice of --into or --new, then the encoding.
int runImport(const QStringList& arguments, const QString& programFolder, Console& console)
{
    const Arguments parsed = parseArguments(
        arguments, {QStringLiteral("--into"), QStringLiteral("--new"), QStringLiteral("--encoding")},
        {QStringLiteral("--by-position"), QStringLiteral("--help")});
    if (parsed.has(QStringLiteral("--help"))) {
        console.print(QString::fromLatin1(importUsage));
        return Success;
    }
    const bool into = parsed.values.contains(QStringLiteral("--into"));
    const bool asNew = parsed.values.contains(QStringLiteral("--new"));
    QString usageError = parsed.error;
    if (usageError.isEmpty() && parsed.plain.size() != 1)
        usageError = QStringLiteral("import takes one file");
    // Equal flags mean both were given or neither was; either way it is a usage error.
    if (usageError.isEmpty() && into == asNew)
        usageError = QStringLiteral("import needs either --into PROJECT or --new TITLE");
    // The encoding is looked up even when an earlier error exists, but its error is recorded only
    // when none was found before it.
    const std::optional<store::CsvEncoding> encoding =
        encodingNamed(parsed.value(QStringLiteral("--encoding")));
    if (usageError.isEmpty() && !encoding)
        usageError = QStringLiteral("the encoding is utf-8 or windows-1252");
    if (!usageError.isEmpty())
        return console.fail(BadUsage, usageError + QStringLiteral(" (see ledora import --help)"));

    // The dereference is reached only with a value, because a nullopt encoding has already set
    // usageError and returned.
    const store::CsvImportOptions options{*encoding, parsed.has(QStringLiteral("--by-position"))};
    const QString file = parsed.plain.first();
    store::ImportOutcome outcome;
    // --into needs an existing project, found by name, while --new passes the program folder and
    // title so a new project is made.
    if (into) {
        const store::FoundProject project =
            store::findProject(programFolder, parsed.value(QStringLiteral("--into")));
        if (project.folder.isEmpty())
            return console.fail(BadInput, project.error);
        outcome = store::importCsvInto(project.folder, file, options);
    } else {
        outcome =
            store::importCsvAsNewProject(programFolder, file, parsed.value(QStringLiteral("--new")), options);
    }
    // The store's reason is followed by the sentence that nothing was imported.
    if (!outcome.write)
        return console.fail(BadInput, outcome.write.error + QStringLiteral(" Nothing was imported."));
    // The last record number is derived from the first and the count: 3 records added from record
    // 10 read "records 10 to 12".
    console.tell(outcome.added == 0 ? QStringLiteral("The table holds no rows; nothing was added to %1.")
                                          .arg(QDir::toNativeSeparators(outcome.projectFolder))
                                    : QStringLiteral("%1 records added to %2 (records %3 to %4).")
                                          .arg(outcome.added)
                                          .arg(QDir::toNativeSeparators(outcome.projectFolder))
                                          .arg(outcome.firstRecord)
                                          .arg(outcome.firstRecord + outcome.added - 1));
    // This second line is added only when some values held line breaks.
    if (outcome.valuesWithLineBreaks > 0)
        console.tell(QStringLiteral("%1 records had line breaks inside a field's value; a record line holds "
                                    "none, so they became blanks.")
                         .arg(outcome.valuesWithLineBreaks));
    return Success;
}

} // namespace cli
