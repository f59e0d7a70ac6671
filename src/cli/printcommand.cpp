/*
 * Carries out the print command line. It parses the arguments and checks for one project, a --pdf
 * file and a valid --records range, keeping the first usage error found. It then keeps the
 * project's record numbers that lie inside the range and lays them out through printRecords onto a
 * QPdfWriter: A4 pages with 18 mm margins at 300 dpi, writing into a QSaveFile. The file is
 * committed only when at least one page came out, and the counts are reported on standard error.
 */
#include "cli/printcommand.h"

#include "cli/arguments.h"
#include "printing/recordprinter.h"
#include "store/fieldini.h"
#include "store/projectfolders.h"
#include "store/records.h"

#include <QDir>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <optional>

namespace cli {

namespace {

const char* const usage = "Usage: ledora print PROJECT --pdf FILE [--records FIRST-LAST]\n"
                          "\n"
                          "Prints the project's records into a PDF, as the print preview prints them:\n"
                          "each record's labels beside their values, its note below, page numbers.\n"
                          "\n"
                          "  --pdf FILE               the PDF to write (replaced whole, or left as it was)\n"
                          "  --records FIRST-LAST     only the records numbered FIRST to LAST (or one: N)\n";

// The default range takes every record number from 1 upward.
struct Range
{
    int first = 1;
    int last = std::numeric_limits<int>::max();
};

// Reads a --records value. Empty gives every record, "5" gives 5 to 5, and "3-7" gives 3 to 7,
// with surrounding spaces allowed. "7-3", "0" and "1-" give nullopt.
std::optional<Range> rangeOf(const QString& text)
{
    if (text.isEmpty())
        return Range{};
    // At most nine digits per number keeps toInt within int, since 999999999 is below its maximum.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,9})(?:-(\\d{1,9}))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int first = match.captured(1).toInt();
    const int last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
    // first below 1 rejects "0", and last below first rejects a reversed pair.
    if (first < 1 || last < first)
        return std::nullopt;
    return Range{first, last};
}

} // namespace

int runPrint(const QStringList& arguments, const QString& programFolder, Console& console)
{
    const Arguments parsed = parseArguments(arguments, {QStringLiteral("--pdf"), QStringLiteral("--records")},
                                            {QStringLiteral("--help")});
    if (parsed.has(QStringLiteral("--help"))) {
        console.print(QString::fromLatin1(usage));
        return Success;
    }
    // As in import, only the first usage error is kept, so the message names one problem.
    QString usageError = parsed.error;
    if (usageError.isEmpty() && parsed.plain.size() != 1)
        usageError = QStringLiteral("print takes one project");
    if (usageError.isEmpty() && parsed.value(QStringLiteral("--pdf")).isEmpty())
        usageError = QStringLiteral("print needs --pdf FILE");
    // The range is read unconditionally, but its error counts only when nothing earlier failed.
    const std::optional<Range> range = rangeOf(parsed.value(QStringLiteral("--records")));
    if (usageError.isEmpty() && !range)
        usageError = QStringLiteral("--records takes FIRST-LAST, two record numbers, or one");
    if (!usageError.isEmpty())
        return console.fail(BadUsage, usageError + QStringLiteral(" (see ledora print --help)"));

    const store::FoundProject project = store::findProject(programFolder, parsed.plain.first());
    if (project.folder.isEmpty())
        return console.fail(BadInput, project.error);
    QList<int> records = store::recordNumbers(project.folder);
    // range holds a value here, since a nullopt range returned above; records outside FIRST to
    // LAST are dropped.
    records.removeIf([&](int n) { return n < range->first || n > range->last; });
    // An empty project, or a range that misses every record, fails before FILE is opened, so FILE
    // stays untouched.
    if (records.isEmpty())
        return console.fail(BadInput, QStringLiteral("There are no records to print in %1.")
                                          .arg(QDir::toNativeSeparators(project.folder)));

    const QString file = parsed.value(QStringLiteral("--pdf"));
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return console.fail(BadInput, QStringLiteral("%1 could not be written: %2")
                                          .arg(QDir::toNativeSeparators(file), out.errorString()));
    // The writer lives in its own block so that it is destroyed, and has finished writing into
    // out, before the commit below.
    int pages = 0;
    {
        QPdfWriter pdf(&out);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        // 300 dots per inch sets the device units that printRecords paints in.
        pdf.setResolution(300);
        // The PDF's title comes from the field file, or from the folder name when that file names
        // none.
        pdf.setTitle(store::readFieldIni(project.folder).title.value_or(store::folderNameOf(project.folder)));
        pdf.setCreator(QStringLiteral("Ledora"));
        pages = printing::printRecords(project.folder, records, pdf).pages;
    }
    // A run that produced no pages counts as a failure, and returning uncommitted leaves FILE as
    // it was.
    if (pages == 0 || !out.commit())
        return console.fail(BadInput, QStringLiteral("%1 could not be written: %2")
                                          .arg(QDir::toNativeSeparators(file), out.errorString()));
    // The summary goes to standard error, next to the other messages a person reads.
    console.tell(QStringLiteral("%1 records on %2 pages written to %3.")
                     .arg(records.size())
                     .arg(pages)
                     .arg(QDir::toNativeSeparators(file)));
    return Success;
}

} // namespace cli
