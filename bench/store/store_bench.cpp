// Times what the record editor does with a large project: loading every record against
// a plain read of the same files, scanning the Data folder, and one page step.
//
//   store_bench [folder] [--records N] [--rounds N]
//
// Without a folder the project goes into a temporary folder that is removed afterwards.

#include "store/paths.h"
#include "store/records.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// An empty folder means the projects go into a temporary folder; the defaults are 100,000 records
// and 5 rounds.
struct Options
{
    QString folder;
    int records = 100'000;
    int rounds = 5;
};

// Starts at index 1 to skip the program name. Any argument that is not a complete flag becomes the
// folder, and the last one wins, so a trailing "--records" with no value is taken as the folder
// name.
Options parseOptions(const QStringList& arguments)
{
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--records" && i + 1 < arguments.size())
            options.records = arguments[++i].toInt();
        else if (argument == u"--rounds" && i + 1 < arguments.size())
            options.rounds = arguments[++i].toInt();
        else
            options.folder = argument;
    }
    return options;
}

QByteArray sampleRecord(int n)
{
    // Six CR LF lines in which %1 appears twice: n = 205 gives "Surname 205", "Via Roma 5", "+39
    // 02 1000205" and "note 205". The text is all ASCII, so toLatin1 keeps every character.
    return QStringLiteral("Surname %1\r\nName Anna\r\nVia Roma %2\r\nMilano\r\n+39 02 %3\r\nnote %1\r\n")
        .arg(n)
        .arg(n % 200)
        .arg(1'000'000 + n)
        .toLatin1();
}

// The fixture is written directly: it is not what is measured.
void generateProject(const QString& project, int records)
{
    QDir().mkpath(store::dataFolder(project));
    // Records are files named by their number, 1 through records, the same names every reader
    // below opens.
    for (int n = 1; n <= records; ++n) {
        QFile file(project + QStringLiteral("/Data/") + QString::number(n));
        // A file that cannot be opened is skipped without a message, so the project may hold fewer
        // records than asked for.
        if (file.open(QIODevice::WriteOnly))
            file.write(sampleRecord(n));
    }
}

// Milliseconds of the fastest of several runs, and of their median.
struct Timing
{
    double fastest = 0;
    double median = 0;
};

// Sorts the run times and takes the first as the fastest and index size/2 as the median: 5 runs
// give the third, 4 runs the upper of the two middle ones. It needs at least one round.
Timing timeRounds(int rounds, const std::function<void()>& work)
{
    std::vector<double> runs;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        work();
        // Dividing nanoseconds by 1e6 keeps fractions of a millisecond.
        runs.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(runs.begin(), runs.end());
    return {runs.front(), runs[runs.size() / 2]};
}

qint64 plainReadAll(const QString& project, int records)
{
    qint64 total = 0;
#ifdef Q_OS_UNIX
    // The least a reader can do: open, read the whole file, close.
    const QByteArray data = QFile::encodeName(store::dataFolder(project)) + '/';
    char buffer[4096];
    for (int n = 1; n <= records; ++n) {
        const int fd = ::open((data + QByteArray::number(n)).constData(), O_RDONLY);
        if (fd < 0)
            continue;
        // Reads until read returns 0 at the end of the file or a negative value on error; a sample
        // record is far below 4096 bytes, so it takes one read plus the one that returns 0.
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
            total += got;
        ::close(fd);
    }
#else
    // Off Unix the baseline falls back to the same QFile reads as qfileReadAll.
    for (int n = 1; n <= records; ++n) {
        QFile file(project + QStringLiteral("/Data/") + QString::number(n));
        if (file.open(QIODevice::ReadOnly))
            total += file.readAll().size();
    }
#endif
    return total;
}

// This sits between the raw calls and loadRecord and shows what Qt's file layer alone costs.
qint64 qfileReadAll(const QString& project, int records)
{
    qint64 total = 0;
    for (int n = 1; n <= records; ++n) {
        QFile file(project + QStringLiteral("/Data/") + QString::number(n));
        if (file.open(QIODevice::ReadOnly))
            total += file.readAll().size();
    }
    return total;
}

// Sums the length of each loaded text, so the loads produce a result the caller receives.
qint64 loadEveryRecord(const QString& project, int records)
{
    qint64 total = 0;
    for (int n = 1; n <= records; ++n)
        total += store::loadRecord(project, n).text.size();
    return total;
}

int countWithEntryList(const QString& data)
{
    // NoSort skips sorting the names, so only the listing is timed; QDir::Files leaves out
    // directories.
    return int(QDir(data).entryList(QDir::Files, QDir::NoSort).size());
}

int countWithIterator(const QString& data)
{
    int count = 0;
    for (QDirIterator entries(data, QDir::Files); entries.hasNext(); entries.next())
        ++count;
    return count;
}

// The page step of the record editor: save the record shown, load the next, count.
// A benchmark whose saves fail measures nothing.
void saveOrStop(const QString& project, int n, const QString& text, store::LoadedText& loaded)
{
    // The outcome is tested as a bool. On failure the whole benchmark ends with exit status 1
    // rather than printing timings of saves that did not happen.
    if (const store::SaveOutcome saved = store::saveRecord(project, n, text, loaded); !saved) {
        std::fprintf(stderr, "%s\n", qPrintable(saved.write.error));
        std::exit(1);
    }
}

Timing timePageStep(const QString& project, int records, int rounds)
{
    int n = 1;
    // A step is short, so it runs four times as many rounds as the other rows.
    return timeRounds(rounds * 4, [&] {
        store::LoadedText loaded = store::loadRecord(project, n);
        // Appending "x" makes each save change the text, so every record saved grows by one
        // character per visit.
        saveOrStop(project, n, loaded.text + QStringLiteral("x"), loaded);
        // Wraps through 1..records: with 100 records, n = 100 moves to 1.
        n = n % records + 1;
        store::loadRecord(project, n);
        // The scan is part of the timed step although its result is not used.
        store::scanRecords(project);
    });
}

void printRow(const char* what, Timing timing)
{
    // Two right-aligned columns of 10 with two decimals, under the header printed in main.
    std::printf("  %-44s %10.2f %10.2f\n", what, timing.fastest, timing.median);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Options options = parseOptions(app.arguments());
    // The temporary folder is made even when a folder is given, and it is removed when main
    // returns.
    QTemporaryDir temporary;
    const QString root = options.folder.isEmpty() ? temporary.path() : options.folder;
    const QString large = store::joinPath(root, u"\\large");
    const QString small = store::joinPath(root, u"\\small");

    std::printf("Generating %d records in %s ...\n", options.records,
                qPrintable(QDir::toNativeSeparators(root)));
    generateProject(large, options.records);
    generateProject(small, 100);
    // One raw read warms the page cache so the first timed reader does not pay for disk reads.
    plainReadAll(large, options.records); // warm the page cache
    // loadRecord also gets one unmeasured pass, so its first timed round starts from the same
    // state as its later ones.
    loadEveryRecord(large, options.records);

    // Rounds alternate between the readers so that both see the same machine state.
    std::vector<double> plain, qfile, load;
    // Each round times every reader once; timeRounds with one round returns that single run as
    // fastest.
    for (int round = 0; round < options.rounds; ++round) {
        plain.push_back(timeRounds(1, [&] { plainReadAll(large, options.records); }).fastest);
        qfile.push_back(timeRounds(1, [&] { qfileReadAll(large, options.records); }).fastest);
        load.push_back(timeRounds(1, [&] { loadEveryRecord(large, options.records); }).fastest);
    }
    // Takes the vector by value so it can sort a copy, and picks the fastest and median as
    // timeRounds does.
    const auto summary = [](std::vector<double> runs) {
        std::sort(runs.begin(), runs.end());
        return Timing{runs.front(), runs[runs.size() / 2]};
    };
    const Timing plainTiming = summary(plain);
    const Timing loadTiming = summary(load);
    const QString data = store::dataFolder(large);

    std::printf("\n  %-44s %10s %10s\n", "milliseconds", "fastest", "median");
    printRow("plain read of every record (open/read/close)", plainTiming);
    printRow("QFile::readAll of every record", summary(qfile));
    printRow("store::loadRecord of every record", loadTiming);
    printRow("Data scan: QDir::entryList", timeRounds(options.rounds, [&] { countWithEntryList(data); }));
    printRow("Data scan: QDirIterator", timeRounds(options.rounds, [&] { countWithIterator(data); }));
    printRow("Data scan: store::scanRecords", timeRounds(options.rounds, [&] { store::scanRecords(large); }));
    int saved = 0;
    // saved goes up by one each run, so each run loads and saves a different record, 1 through
    // rounds*4 (20 with the default 5 rounds), and none rewrites the file the run before just
    // wrote.
    printRow("saveRecord of one record", timeRounds(options.rounds * 4, [&] {
                 ++saved;
                 store::LoadedText loaded = store::loadRecord(large, saved);
                 saveOrStop(large, saved, loaded.text + QStringLiteral("x"), loaded);
             }));
    // The same step on 100 records and on the large project shows how much of its cost grows with
    // the project size, scanRecords included.
    printRow("page step, 100 records", timePageStep(small, 100, options.rounds));
    printRow("page step, large project", timePageStep(large, options.records, options.rounds));
    // Compares medians: 300 ms of loadRecord over 240 ms of plain read prints 1.25, inside the 1.5
    // target.
    std::printf("\n  loadRecord / plain read: %.2f (median), target at most 1.5\n",
                loadTiming.median / plainTiming.median);
    return 0;
}
