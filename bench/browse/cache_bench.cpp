// The record list and the search on 100,000 records with the record cache, side by side
// in one run with sqlite3 over the same records in one table and with a plain read of
// every file: warm (the project opened once in this program), from the cache file in a
// new program, and cold (the page cache dropped; needs root), with the peak memory of a
// program that has the list and a search open.
//
//   cache_bench [project folder] [--records N] [--runs R] [--no-cold]
//   cache_bench --debian [--runs R] [--no-cold]   (a project of real text, see benchproject.h)

#include "benchproject.h"
#include "benchsupport.h"
#include "browse/recordlist.h"
#include "browse/searchwindow.h"
#include "index/recordindex.h"
#include "index/recordlines.h"
#include "index/scanjob.h"
#include "index/scanthreads.h"
#include "shell/clicklabel.h"
#include "shell/dialogs.h"
#include "sqlitecompare.h"
#include "store/project.h"
#include "store/recordcache.h"
#include "store/records.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

double msSince(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Processor time of this process, all threads.
double cpuMs()
{
    timespec used{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
}

double medianOf(int runs, const std::function<double()>& run)
{
    std::vector<double> values;
    for (int at = 0; at < runs; ++at)
        values.push_back(run());
    return median(values);
}

double timed(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return msSince(timer);
}

// Runs the event loop until the view's model is filled, or, for a search, until the
// window says it found nothing (it empties its box); returns the time from start.
double untilFilled(QListView* view, const std::function<void()>& start, QLineEdit* searchBox = nullptr)
{
    QEventLoop loop;
    const QMetaObject::Connection reset =
        QObject::connect(view->model(), &QAbstractItemModel::modelReset, &loop, [&] {
            if (view->model()->rowCount() > 0)
                loop.quit();
        });
    QElapsedTimer timer;
    timer.start();
    start();
    // Watched once the text is typed, which may itself empty the box.
    QMetaObject::Connection nothingFound;
    if (searchBox)
        nothingFound = QObject::connect(searchBox, &QLineEdit::textChanged, &loop, [&](const QString& text) {
            if (text.isEmpty())
                loop.quit();
        });
    loop.exec();
    QObject::disconnect(reset);
    QObject::disconnect(nothingFound);
    return msSince(timer);
}

// The windows of one open project, as the editor shares it with them.
struct Windows
{
    explicit Windows(const QString& folder)
        : project(store::Project::open(folder))
    {
    }
    std::shared_ptr<store::Project> project;
    browse::RecordList list{shell::AppContext{}};
    browse::SearchWindow search{shell::AppContext{}};
};

double openList(Windows& windows)
{
    windows.list.close();
    return untilFilled(windows.list.findChild<QListView*>("List1"), [&] {
        windows.list.open(windows.project, shell::RecordLook{}, 0, QRect(50, 50, 640, 400));
    });
}

double searchFor(Windows& windows, const QString& word)
{
    windows.search.open(windows.project, shell::RecordLook{});
    auto* box = windows.search.findChild<QLineEdit*>("Text1");
    return untilFilled(
        windows.search.findChild<QListView*>("List1"),
        [&] {
            box->setText(word);
            windows.search.findChild<QPushButton*>("Command1")->click(); // what Enter does
        },
        box);
}

// Find in list (its text answered) until every matching line is selected, in the list
// openList left open; the number of lines selected through matches.
double findInList(Windows& windows, const QString& word, qsizetype* matches)
{
    shell::DialogScript dialogs;
    dialogs.answerText(word);
    auto* view = windows.list.findChild<QListView*>("List1");
    QElapsedTimer timer;
    timer.start();
    emit windows.list.findChild<shell::ClickLabel*>("Image3")->clicked();
    const double ms = msSince(timer);
    *matches = view->selectionModel()->selectedRows().size();
    return ms;
}

// The size of every record file together.
double textSizeMb(const QString& folder)
{
    qint64 bytes = 0;
    const QDir data(folder + QStringLiteral("/Data"));
    for (const QFileInfo& file : data.entryInfoList(QDir::Files))
        bytes += file.size();
    return bytes / (1024.0 * 1024.0);
}

// A new program that opens the list from the cache file: the time to the first lines
// (usable), and the time until the folder was checked, in the library as the window
// runs it; then the list and a search in windows, and the peak memory.
int child(const QString& folder, bool cold, const QString& word)
{
    if (cold && !dropPageCache()) {
        std::printf("cannot drop the page cache (not root?)\n");
        return 1;
    }
    // What the window runs off its thread, on the same threads.
    double firstMs = -1, firstCpuMs = -1;
    const double cpuBefore = cpuMs();
    QElapsedTimer timer;
    timer.start();
    Windows windows(folder);
    {
        indexing::RecordLines lines(windows.project);
        QEventLoop loop;
        QObject::connect(&lines, &indexing::RecordLines::linesReady, [&](const indexing::LineTable& shown) {
            if (firstMs < 0 && shown.size() > 0) {
                firstMs = msSince(timer);
                firstCpuMs = cpuMs() - cpuBefore;
            }
        });
        QObject::connect(&lines, &indexing::RecordLines::idle, &loop, &QEventLoop::quit);
        lines.list();
        loop.exec();
    }
    const double checkedMs = msSince(timer);
    const double checkedCpuMs = cpuMs() - cpuBefore;
    const double listMs = openList(windows);
    const double searchMs = searchFor(windows, word);
    std::printf("%.1f %.1f %.1f %.1f %lld %.1f %.1f\n", firstMs, checkedMs, listMs, searchMs,
                statusKb("VmHWM:"), firstCpuMs, checkedCpuMs);
    return 0;
}

// Bytes of the heap in use; -1 where the C library cannot tell.
double heapMb()
{
#ifdef __GLIBC__
    const struct mallinfo2 info = ::mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
    return -1;
#endif
}

// Where the memory of a new program goes, step by step as the list and a search open:
// the heap in use after each step (what a step keeps, not what it used on the way).
int memoryChild(const QString& folder, const QString& word)
{
    const double start = heapMb();
    std::printf("each step's time (ms), then the heap in use and the peak resident (VmHWM) after it (MB);\n"
                "the heap beyond the %.1f MB of a program with no project\n",
                start);
    QElapsedTimer timer;
    timer.start();
    const auto step = [start, &timer](const char* what) {
        std::printf("  %-34s %8.1f %7.1f %7.1f\n", what, msSince(timer), heapMb() - start,
                    statusKb("VmHWM:") / 1024.0);
        timer.restart();
    };
    step("no project:");
    Windows windows(folder);
    const store::RecordCache::Snapshot known = windows.project->records().known();
    step("records from the cache file:");
    const std::atomic_bool notCancelled = false;
    const std::shared_ptr<const indexing::RecordIndex> index = indexing::RecordIndex::of(known, notCancelled);
    step("+ the list's lines:");
    index->prepareSearch(notCancelled);
    step("+ the search's block:");
    windows.project->records().check(notCancelled);
    step("+ the folder checked:");
    openList(windows);
    searchFor(windows, word);
    indexing::ScanThreads::pool()->waitForDone();
    step("+ list and search windows:");
    return 0;
}

// The processor time of making the list's lines and the search's block for every
// record (from the cache file), on a thread of Qt's global pool or on the scan threads
// of the programs; median of 7. Run in a program with or without a GUI.
double indexCpu(const QString& folder, bool onScanThreads, int round)
{
    double used = 0;
    const auto work = [&](const std::atomic_bool& cancelled) {
        const store::RecordCache::Snapshot known = store::Project::open(folder)->records().known();
        const double before = cpuMs();
        // A version of its own each round, so the index is made anew.
        indexing::RecordIndex::of({known.records, quint64(1) << 40 | quint64(round), false}, cancelled)
            ->prepareSearch(cancelled);
        used = cpuMs() - before;
    };
    if (onScanThreads) {
        indexing::ScanJob job;
        QEventLoop loop;
        job.start(
            [&](const std::atomic_bool& cancelled, const indexing::ScanJob::Publish&) { work(cancelled); },
            [](indexing::LineTable, quint64) {}, [&](const QString&) { loop.quit(); });
        loop.exec();
    } else {
        QtConcurrent::run([&] {
            const std::atomic_bool notCancelled = false;
            work(notCancelled);
        }).waitForFinished();
    }
    return used;
}

int indexCpuChild(int argc, char** argv)
{
    const bool gui = std::strcmp(argv[2], "gui") == 0;
    const bool onScanThreads = std::strcmp(argv[3], "jobs") == 0;
    // As the programs make theirs, before the application object.
    std::optional<indexing::ScanThreads> scans;
    if (onScanThreads)
        scans.emplace();
    std::unique_ptr<QCoreApplication> app(gui ? new QApplication(argc, argv)
                                              : new QCoreApplication(argc, argv));
    std::vector<double> values;
    for (int round = 0; round < 7; ++round)
        values.push_back(indexCpu(QString::fromLocal8Bit(argv[4]), onScanThreads, round));
    std::printf("%.1f\n", median(values));
    return 0;
}

double runIndexCpu(const QString& folder, const char* program, const char* threads)
{
    QProcess process;
    process.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--index-cpu"), QString::fromLatin1(program), QString::fromLatin1(threads), folder});
    process.waitForFinished(-1);
    return process.readAllStandardOutput().trimmed().toDouble();
}

struct ChildRun
{
    double firstMs = 0, checkedMs = 0, listMs = 0, searchMs = 0;
    double peakMb = 0;
    double firstCpuMs = 0, checkedCpuMs = 0;
};

ChildRun runChild(const QString& folder, bool cold, const QString& word)
{
    QProcess process;
    QStringList arguments = {QStringLiteral("--child"), folder, word};
    if (cold)
        arguments << QStringLiteral("--cold");
    process.start(QCoreApplication::applicationFilePath(), arguments);
    process.waitForFinished(-1);
    const QList<QByteArray> values = process.readAllStandardOutput().trimmed().split(' ');
    if (values.size() != 7)
        return {};
    return {values[0].toDouble(),        values[1].toDouble(), values[2].toDouble(), values[3].toDouble(),
            values[4].toDouble() / 1024, values[5].toDouble(), values[6].toDouble()};
}

void printRow(const char* what, double ms, const QString& against = {})
{
    std::printf("| %-58s | %9.1f | %-34s |\n", what, ms, qPrintable(against));
}

QString times(double ms, double baseline)
{
    return QStringLiteral("%1 x").arg(ms / baseline, 0, 'f', 2);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 5 && std::strcmp(argv[1], "--index-cpu") == 0)
        return indexCpuChild(argc, argv);
    indexing::ScanThreads scans;
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() >= 4 && arguments[1] == u"--child")
        return child(arguments[2], arguments.contains(QStringLiteral("--cold")), arguments[3]);
    if (arguments.size() == 4 && arguments[1] == u"--memory-child")
        return memoryChild(arguments[2], arguments[3]);

    QString folder = QDir::tempPath() + QStringLiteral("/ledora-bench-100k");
    int records = 100000;
    int runs = 7;
    bool cold = true;
    bool debian = false;
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        if (arguments[at] == u"--debian")
            debian = true;
        else if (arguments[at] == u"--records" && at + 1 < arguments.size())
            records = arguments[++at].toInt();
        else if (arguments[at] == u"--runs" && at + 1 < arguments.size())
            runs = std::max(1, arguments[++at].toInt());
        else if (arguments[at] == u"--no-cold")
            cold = false;
        else if (!arguments[at].startsWith(u'-'))
            folder = arguments[at];
        else {
            // Not a project folder: taken as one, "--help" was filled with 100,000 records.
            std::fprintf(stderr, "usage: cache_bench [project folder] [--records N] [--runs R] [--no-cold]\n"
                                 "       cache_bench --debian [--runs R] [--no-cold]\n");
            return 2;
        }
    }
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
        std::fprintf(stderr, "cache_bench compares with the sqlite3 program: apt-get install sqlite3\n");
        return 2;
    }
    QString word = QStringLiteral("ZEBRA");
    if (debian) {
        if (folder.endsWith(QStringLiteral("/ledora-bench-100k")))
            folder = QDir::tempPath() + QStringLiteral("/ledora-bench-debian");
        if (makeDebianProject(folder) == 0) {
            std::fprintf(stderr, "apt-cache dumpavail gave no packages\n");
            return 2;
        }
        word = QStringLiteral("CRYPTOGRAPH"); // in about 1% of the packages
    } else {
        makeBenchProject(folder, records);
    }
    const QString database = makeSqliteTable(folder);
    const double textMb = textSizeMb(folder);
    std::printf("%d record files, %.1f MB of text, cache file %s\n\n", int(dataFileNames(folder).size()),
                textMb, qPrintable(store::RecordCache::cacheFilePath(folder)));

    // Warm: the page cache holds the files, and this program opened the project once.
    plainRead(folder);
    Windows windows(folder);
    openList(windows);
    searchFor(windows, word);
    indexing::ScanThreads::pool()->waitForDone();

    const double read = medianOf(runs, [&] { return timed([&] { plainRead(folder); }); });
    const SqliteRun sqliteList =
        medianSqlite(runs, database, QStringLiteral("SELECT name, text FROM records;"));
    const SqliteRun sqliteSearch = medianSqlite(
        runs, database,
        QStringLiteral("SELECT name, text FROM records WHERE text LIKE '%%1%';").arg(word.toLower()));
    const double list = medianOf(runs, [&] { return openList(windows); });
    const double search = medianOf(runs, [&] {
        windows.search.close();
        return searchFor(windows, word);
    });
    qsizetype found = 0;
    const double find = medianOf(runs, [&] {
        openList(windows);
        return findInList(windows, word, &found);
    });
    indexing::ScanThreads::pool()->waitForDone();

    std::printf("| %-58s | %9s | %-34s |\n", "warm, median of runs", "ms", "against");
    std::printf("|%s|%s|%s|\n", QByteArray(60, '-').constData(), QByteArray(11, '-').constData(),
                QByteArray(36, '-').constData());
    printRow("plain read of every record file (1 thread)", read);
    printRow(
        "sqlite3 SELECT name, text FROM records (program)", sqliteList.wallMs,
        QStringLiteral("%1 rows; query alone %2 ms").arg(sqliteList.rows).arg(sqliteList.queryMs, 0, 'f', 1));
    printRow(qPrintable(QStringLiteral("sqlite3 ... WHERE text LIKE '%%1%' (program)").arg(word.toLower())),
             sqliteSearch.wallMs,
             QStringLiteral("%1 rows; query alone %2 ms")
                 .arg(sqliteSearch.rows)
                 .arg(sqliteSearch.queryMs, 0, 'f', 1));
    printRow("RecordList open until its model is filled", list,
             times(list, read) + QStringLiteral(" read, ") + times(list, sqliteList.wallMs) +
                 QStringLiteral(" sqlite3"));
    printRow(qPrintable(QStringLiteral("SearchWindow Enter \"%1\" until its model is filled").arg(word)),
             search,
             times(search, sqliteSearch.wallMs) + QStringLiteral(" sqlite3 (") +
                 times(search, sqliteSearch.queryMs) + QStringLiteral(" its query)"));
    printRow(qPrintable(QStringLiteral("RecordList Find in list \"%1\" until selected").arg(word)), find,
             QStringLiteral("%1 lines; ").arg(found) + times(find, sqliteSearch.wallMs) +
                 QStringLiteral(" sqlite3"));

    const ChildRun fresh = runChild(folder, false, word);
    std::printf("\n| %-58s | %9s | %-34s |\n", "a new program, from the cache file", "ms",
                "cpu ms (all threads)");
    std::printf("|%s|%s|%s|\n", QByteArray(60, '-').constData(), QByteArray(11, '-').constData(),
                QByteArray(36, '-').constData());
    const auto cpu = [](double ms) { return QString::number(ms, 'f', 1); };
    printRow("warm page cache: first lines (usable)", fresh.firstMs, cpu(fresh.firstCpuMs));
    printRow("warm page cache: folder checked", fresh.checkedMs, cpu(fresh.checkedCpuMs));
    printRow("warm page cache: then RecordList open until filled", fresh.listMs);
    printRow("warm page cache: then SearchWindow Enter until filled", fresh.searchMs);
    if (cold) {
        const ChildRun dropped = runChild(folder, true, word);
        printRow("cold (page cache dropped): first lines (usable)", dropped.firstMs, cpu(dropped.firstCpuMs));
        printRow("cold (page cache dropped): folder checked", dropped.checkedMs, cpu(dropped.checkedCpuMs));
    }
    std::printf("\npeak memory (VmHWM) of the new program with the list and a search open: %.1f MB "
                "(%.1f x the text)\n",
                fresh.peakMb, fresh.peakMb / textMb);
    const ChildRun everything = runChild(folder, false, QString());
    std::printf("the same with the search for \"\" (every non-empty line): %.1f MB (%.1f x the text)\n",
                everything.peakMb, everything.peakMb / textMb);

    QProcess memory;
    memory.setProcessChannelMode(QProcess::ForwardedChannels);
    std::printf("\n");
    std::fflush(stdout);
    memory.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory-child"), folder, word});
    memory.waitForFinished(-1);

    std::printf("\nprocessor time to make the lines and the search block of every record, median of 7:\n");
    std::printf("  program without a GUI, Qt's global pool:  %.1f ms\n", runIndexCpu(folder, "core", "pool"));
    std::printf("  program with a GUI, Qt's global pool:     %.1f ms\n", runIndexCpu(folder, "gui", "pool"));
    std::printf("  program with a GUI, its scan threads:     %.1f ms\n", runIndexCpu(folder, "gui", "jobs"));
    return 0;
}
