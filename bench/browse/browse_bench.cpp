// Times the record list and the search on a generated project against a plain read of
// the same files and against grep, all in one run with the files in the page cache.
// Each candidate run is paired with a baseline run right before it, and the ratio is
// the median of the pairs' ratios, so that other work on the machine weighs on both
// sides alike.
//
//   browse_bench [project folder] [--records N] [--runs R]

#include "benchproject.h"
#include "benchsupport.h"
#include "browse/recordlist.h"
#include "browse/searchwindow.h"
#include "index/recordlines.h"
#include "index/scanthreads.h"
#include "store/project.h"
#include "store/records.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

// Processor time of this process and its finished children, all threads.
double cpuMs()
{
#ifdef Q_OS_UNIX
    double total = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        total += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    }
    return total;
#else
    return 0;
#endif
}

struct Sample
{
    double wallMs;
    double cpuMs;
};

Sample measure(const std::function<void()>& work)
{
    const double cpuBefore = cpuMs();
    QElapsedTimer timer;
    timer.start();
    work();
    return {timer.nsecsElapsed() / 1e6, cpuMs() - cpuBefore};
}

struct Paired
{
    Sample baseline;
    Sample candidate;
    double ratio; // median of candidate / baseline wall time, pair by pair
};

Paired measurePaired(int runs, const std::function<void()>& baseline, const std::function<void()>& candidate)
{
    std::vector<double> baseWall, baseCpu, wall, cpu, ratios;
    for (int run = 0; run < runs; ++run) {
        const Sample base = measure(baseline);
        const Sample timed = measure(candidate);
        baseWall.push_back(base.wallMs);
        baseCpu.push_back(base.cpuMs);
        wall.push_back(timed.wallMs);
        cpu.push_back(timed.cpuMs);
        ratios.push_back(timed.wallMs / base.wallMs);
    }
    return {{median(baseWall), median(baseCpu)}, {median(wall), median(cpu)}, median(ratios)};
}

// grep as a child process, its output read through a pipe (grep stops at the first
// match when it writes to /dev/null).
void runGrep(const QString& word, const QString& dataFolder)
{
    QProcess grep;
    grep.start(QStringLiteral("grep"), {"-r", "-i", "-l", word, dataFolder});
    grep.waitForFinished(-1);
    grep.readAllStandardOutput();
}

// Runs the event loop until the list view's model is filled, and keeps the longest
// time the loop was kept from a 5 ms timer meanwhile.
double longestPauseMs = 0;

void untilModelFilled(QListView* view, const std::function<void()>& start)
{
    QEventLoop loop;
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, &loop, [&] {
        if (view->model()->rowCount() > 0)
            loop.quit();
    });
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestPauseMs = std::max(longestPauseMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    sinceTick.start();
    ticker.start();
    start();
    loop.exec();
    // The last stretch, from the final tick to the filled model, counts too.
    longestPauseMs = std::max(longestPauseMs, sinceTick.nsecsElapsed() / 1e6);
}

// The lines a request gives, once its scan is over: what the windows are given.
qsizetype requestedLines(const QString& projectFolder,
                         const std::function<void(indexing::RecordLines&)>& request)
{
    indexing::RecordLines lines(store::Project::open(projectFolder));
    qsizetype count = 0;
    QEventLoop loop;
    QObject::connect(&lines, &indexing::RecordLines::linesReady,
                     [&count](const indexing::LineTable& shown) { count = shown.size(); });
    QObject::connect(&lines, &indexing::RecordLines::idle, &loop, &QEventLoop::quit);
    request(lines);
    loop.exec();
    return count;
}

void fillWindow(const QString& projectFolder)
{
    browse::RecordList window(shell::AppContext{});
    untilModelFilled(window.findChild<QListView*>("List1"), [&] {
        window.open(store::Project::open(projectFolder), shell::RecordLook{}, 0, QRect(50, 50, 640, 400));
    });
}

void searchInWindow(const QString& projectFolder, const QString& word)
{
    browse::SearchWindow window{shell::AppContext{}};
    window.open(store::Project::open(projectFolder), shell::RecordLook{});
    auto* text = window.findChild<QLineEdit*>("Text1");
    untilModelFilled(window.findChild<QListView*>("List1"), [&] {
        text->setText(word);
        window.findChild<QPushButton*>("Command1")->click(); // what Enter does
    });
}

void printHeader()
{
    std::printf("| %-46s | %8s | %8s | %-34s |\n", "what", "wall ms", "cpu ms", "wall time against");
    std::printf("|%s|%s|%s|%s|\n", QByteArray(48, '-').constData(), QByteArray(10, '-').constData(),
                QByteArray(10, '-').constData(), QByteArray(36, '-').constData());
}

void printRow(const QString& what, const Sample& sample, const QString& against = {})
{
    std::printf("| %-46s | %8.1f | %8.1f | %-34s |\n", qPrintable(what), sample.wallMs, sample.cpuMs,
                qPrintable(against));
}

void printPaired(const QString& baseline, const QString& candidate, const Paired& paired,
                 const QString& target)
{
    printRow(baseline, paired.baseline, QStringLiteral("baseline"));
    printRow(candidate, paired.candidate, QStringLiteral("%1 x %2").arg(paired.ratio, 0, 'f', 2).arg(target));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    indexing::ScanThreads scans;
    QApplication app(argc, argv);

    QString folder = QDir::tempPath() + QStringLiteral("/ledora-bench-100k");
    int records = 100000;
    int runs = 5;
    const QStringList arguments = app.arguments();
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        if (arguments[at] == u"--records" && at + 1 < arguments.size())
            records = arguments[++at].toInt();
        else if (arguments[at] == u"--runs" && at + 1 < arguments.size())
            runs = std::max(1, arguments[++at].toInt());
        else
            folder = arguments[at];
    }

    const qint64 atStartKb = statusKb("VmHWM:");
    makeBenchProject(folder, records);
    const QString data = folder + QStringLiteral("/Data");
    const qint64 bytes = plainRead(folder); // warms the page cache
    plainRead(folder);
    auto read = [&] { plainRead(folder); };

    std::printf("%d record files, %lld bytes, %d core(s), median of %d paired runs\n\n",
                int(dataFileNames(folder).size()), bytes, QThread::idealThreadCount(), runs);
    printHeader();

    printPaired("plain read of every record file (1 thread)", "list lines (checked against the folder)",
                measurePaired(runs, read, [&] { requestedLines(folder, [](auto& lines) { lines.list(); }); }),
                "plain read");
    longestPauseMs = 0;
    printPaired("plain read of every record file (1 thread)", "RecordList open until its model is filled",
                measurePaired(runs, read, [&] { fillWindow(folder); }), "plain read");
    printRow("  longest pause of the window's event loop", {longestPauseMs, 0});
    const qint64 afterListKb = statusKb("VmHWM:");

    // A word in 1% of the records, one in none, and Enter on an empty box, which lists
    // every non-empty line of every record.
    for (const char* word : {"ZEBRA", "qwxyzzy", ""}) {
        const QString text = QString::fromLatin1(word);
        auto grep = [&] { runGrep(text, data); };
        const qsizetype found = requestedLines(folder, [&](auto& lines) { lines.search(text); });
        const QString grepLabel = QStringLiteral("grep -r -i -l \"%1\" Data").arg(text);
        printPaired(grepLabel, QStringLiteral("search \"%1\" (%2 results)").arg(text).arg(found),
                    measurePaired(runs, grep,
                                  [&] { requestedLines(folder, [&](auto& lines) { lines.search(text); }); }),
                    "grep");
        if (found > 0) {
            longestPauseMs = 0;
            const Paired shown = measurePaired(runs, grep, [&] { searchInWindow(folder, text); });
            printRow("  SearchWindow Enter until its model is filled", shown.candidate,
                     QStringLiteral("%1 x grep").arg(shown.ratio, 0, 'f', 2));
            printRow("  longest pause of the window's event loop", {longestPauseMs, 0});
        }
    }
    std::printf("\npeak memory (VmHWM): %.1f MB at the start, %.1f MB after the list, %.1f MB at the end "
                "(target < 200 MB)\n",
                atStartKb / 1024.0, afterListKb / 1024.0, statusKb("VmHWM:") / 1024.0);
    return 0;
}
