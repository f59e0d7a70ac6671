// Export to and import from comma-separated values at 100,000 records, side by side in
// one run with a plain read of the record files and with the sqlite3 program doing the
// same on the same rows (`.mode csv` out, `.import --csv` in). Peak memory of each step
// is read from /proc. Needs the sqlite3 program for the comparison.
//
//   build/bench/store/exchange_bench [records] [folder]

#include "benchproject.h"
#include "benchsupport.h"
#include "store/csvexport.h"
#include "store/csvimport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

namespace {

// Converts nanoseconds to fractional milliseconds: 2,500,000 ns gives 2.5 ms.
double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs work once and gives its wall time in milliseconds; only the call itself is inside the
// timer, not any setup the caller does first.
template <typename Work>
double timed(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return msSince(timer);
}

// The records as one sqlite3 table of six text columns, as the export's rows hold them.
QString makeSqliteTable(const QString& folder, const QString& csv)
{
    // The database sits beside the project folder. Removing an earlier one makes the import below
    // create the table fresh instead of adding rows to an old one.
    const QString database = folder + QStringLiteral(".exchange.sqlite");
    QFile::remove(database);
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {database});
    // With no table of that name, sqlite3's .import takes the CSV's first row as the column names,
    // which is how the table gets the export's columns.
    sqlite.write(".import --csv " + csv.toUtf8() + " records\n");
    // Closing stdin gives sqlite3 end of input, so it exits after the import; without it,
    // waitForFinished(-1), which has no timeout, would wait for ever.
    sqlite.closeWriteChannel();
    sqlite.waitForFinished(-1);
    return database;
}

// The measured time spans the whole sqlite3 process, from start to exit, not the commands alone.
double runSqlite(const QString& database, const QByteArray& commands)
{
    return timed([&] {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {database});
        sqlite.write(commands);
        sqlite.closeWriteChannel();
        sqlite.waitForFinished(-1);
    });
}

void printRow(const char* what, double ms, const QString& note = QString())
{
    // The label is padded to 58 columns and the time to 9 with one decimal, so the rows line up.
    std::printf("%-58s %9.1f ms  %s\n", what, ms, qPrintable(note));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi reads a non-numeric count as 0, which adds no records.
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                    : QDir::temp().filePath(QStringLiteral("ledora-bench-exchange"));
    makeBenchProject(folder, count);
    // findExecutable searches PATH and gives an empty string when sqlite3 is missing; the ledora
    // rows still run without it.
    const bool haveSqlite = !QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty();
    if (!haveSqlite)
        std::fprintf(stderr, "exchange_bench compares with the sqlite3 program: apt-get install sqlite3\n");

    // Warm the page cache, so every reader starts alike.
    plainRead(folder);
    // VmHWM is the process's peak resident memory and only grows, so each later reading includes
    // every step before it; this one is taken after the warming read.
    const qint64 startKb = statusKb("VmHWM:");
    // This second read runs on a warm cache and is the baseline that the export's ratio divides
    // by.
    const double plain = timed([&] { plainRead(folder); });

    const QString csv = folder + QStringLiteral(".csv");
    double exportMs = 0;
    {
        // out lives only in this block, so it is flushed and closed before the import reads the
        // CSV and before its size is printed.
        QFile out(csv);
        out.open(QIODevice::WriteOnly);
        exportMs = timed([&] {
            const store::ExportOutcome outcome = store::exportCsv(folder, out, {});
            // A failed export is only reported; the run goes on and still prints its time.
            if (!outcome.write)
                std::fprintf(stderr, "export failed: %s\n", qPrintable(outcome.write.error));
        });
    }
    const qint64 exportKb = statusKb("VmHWM:");

    const QString programFolder = folder + QStringLiteral(".program");
    // Leftovers of an earlier run are removed, so the import writes into an empty folder.
    QDir(programFolder).removeRecursively();
    QDir().mkpath(programFolder);
    store::ImportOutcome imported;
    // imported is filled inside the lambda so that only the import call is timed; its added count
    // is printed further down.
    const double importMs = timed(
        [&] { imported = store::importCsvAsNewProject(programFolder, csv, QStringLiteral("Imported"), {}); });
    const qint64 importKb = statusKb("VmHWM:");
    if (!imported.write)
        std::fprintf(stderr, "import failed: %s\n", qPrintable(imported.write.error));

    std::printf("%d records, %lld bytes of CSV\n\n", count, static_cast<long long>(QFile(csv).size()));
    printRow("plain read of every record file", plain);
    // The ratio divides by the warm plain read: 450 ms of export over 150 ms prints 3.00.
    printRow("ledora export", exportMs, QStringLiteral("%1 x plain read").arg(exportMs / plain, 0, 'f', 2));
    printRow("ledora import into a new project (one sync)", importMs,
             QStringLiteral("%1 records").arg(imported.added));
    if (haveSqlite) {
        const QString database = makeSqliteTable(folder, csv);
        const double sqliteExport =
            runSqlite(database, ".mode csv\n.headers on\n.output /dev/null\nSELECT * FROM records;\n");
        // Removing the database makes the timed import start from no file, so it also creates the
        // table, as the ledora import creates a new project.
        QFile::remove(database);
        const double sqliteImport = runSqlite(database, ".import --csv " + csv.toUtf8() + " records\n");
        printRow("sqlite3 -csv SELECT * (program)", sqliteExport,
                 QStringLiteral("export is %1 x sqlite3").arg(exportMs / sqliteExport, 0, 'f', 2));
        printRow("sqlite3 .import --csv (program)", sqliteImport,
                 QStringLiteral("import is %1 x sqlite3").arg(importMs / sqliteImport, 0, 'f', 2));
        QFile::remove(database);
    }
    std::printf("\npeak memory: %lld kB before, %lld kB after the export, %lld kB after the import\n",
                static_cast<long long>(startKb), static_cast<long long>(exportKb),
                static_cast<long long>(importKb));
    // Only the imported project is removed; the bench project and its CSV stay, so a later run
    // reuses the records.
    QDir(programFolder).removeRecursively();
    return 0;
}
