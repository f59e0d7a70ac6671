// Times the search on one record of many matching lines (16,000 and 260,000 by
// default), in the library and in the window, and how soon its workers stop once the
// search is cancelled (library) or its window closed.
//
//   longrecord_bench [--lines N[,N...]] [--runs R]

#include "benchsupport.h"
#include "browse/searchwindow.h"
#include "index/recordlines.h"
#include "index/scanthreads.h"
#include "store/project.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// One record of count lines; every line holds "a". 16,000 lines of 47 characters are
// 789 KB, 260,000 lines of one character 780 KB, both under the editor's 1 MiB.
QString makeProject(int count)
{
    const QString folder = QDir::tempPath() + QStringLiteral("/ledora-bench-longrecord-%1").arg(count);
    QDir().mkpath(folder + QStringLiteral("/Data"));
    QByteArray bytes;
    for (int at = 0; at < count; ++at) {
        if (count <= 100000)
            bytes += QByteArray("Line ") + QByteArray::number(at).rightJustified(6, '0') +
                     " of a record that has many lines, ok\r\n";
        else
            bytes += "a\r\n";
    }
    QFile file(folder + QStringLiteral("/Data/1"));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return folder;
}

double msSince(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// The search as the windows ask it of the index, until its results are ready; their
// number.
qsizetype searchInLibrary(const QString& folder)
{
    indexing::RecordLines lines(store::Project::open(folder));
    qsizetype count = 0;
    QEventLoop loop;
    QObject::connect(&lines, &indexing::RecordLines::linesReady,
                     [&count](const indexing::LineTable& shown) { count = shown.size(); });
    QObject::connect(&lines, &indexing::RecordLines::idle, &loop, &QEventLoop::quit);
    lines.search(QStringLiteral("A"));
    loop.exec();
    return count;
}

// Enter in a real window, until its results are in the model.
double searchInWindow(const QString& folder)
{
    browse::SearchWindow window{shell::AppContext{}};
    window.open(store::Project::open(folder), shell::RecordLook{});
    auto* list = window.findChild<QListView*>("List1");
    QEventLoop loop;
    QObject::connect(list->model(), &QAbstractItemModel::modelReset, &loop, [&] {
        if (list->model()->rowCount() > 0)
            loop.quit();
    });
    QElapsedTimer timer;
    timer.start();
    window.findChild<QLineEdit*>("Text1")->setText(QStringLiteral("A"));
    window.findChild<QPushButton*>("Command1")->click();
    loop.exec();
    return msSince(timer);
}

// Starts a search, cancels it after delayMs, and times the cancel until the search
// has returned (every worker joined).
double cancelInLibrary(const QString& folder, double delayMs)
{
    indexing::RecordLines lines(store::Project::open(folder));
    lines.search(QStringLiteral("A"));
    std::this_thread::sleep_for(std::chrono::microseconds(qint64(delayMs * 1000)));
    QElapsedTimer sinceCancel;
    sinceCancel.start();
    lines.cancel();
    indexing::ScanThreads::pool()->waitForDone();
    return msSince(sinceCancel);
}

// Enter in a window, the window closed after delayMs, and the time from the close
// until the thread pool holds no running search.
double closeWindowDuringSearch(const QString& folder, double delayMs)
{
    auto window = std::make_unique<browse::SearchWindow>(shell::AppContext{});
    window->open(store::Project::open(folder), shell::RecordLook{});
    window->findChild<QLineEdit*>("Text1")->setText(QStringLiteral("A"));
    window->findChild<QPushButton*>("Command1")->click();
    QEventLoop loop;
    QTimer::singleShot(int(delayMs), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    QElapsedTimer sinceClose;
    sinceClose.start();
    window->close();
    window.reset();
    indexing::ScanThreads::pool()->waitForDone();
    return msSince(sinceClose);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    indexing::ScanThreads scans;
    QApplication app(argc, argv);

    QList<int> counts = {16000, 260000};
    int runs = 5;
    const QStringList arguments = app.arguments();
    for (qsizetype at = 1; at + 1 < arguments.size(); ++at) {
        if (arguments[at] == u"--lines") {
            counts.clear();
            for (const QString& count : arguments[++at].split(u','))
                counts.append(count.toInt());
        } else if (arguments[at] == u"--runs") {
            runs = std::max(1, arguments[++at].toInt());
        }
    }

    std::printf("| %-8s | %-9s | %-11s | %-12s | %-24s | %-24s |\n", "lines", "results", "search ms",
                "window ms", "cancel to stop ms med/max", "close to stop ms med/max");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", QByteArray(10, '-').constData(), QByteArray(11, '-').constData(),
                QByteArray(13, '-').constData(), QByteArray(14, '-').constData(),
                QByteArray(26, '-').constData(), QByteArray(26, '-').constData());
    for (const int count : counts) {
        const QString folder = makeProject(count);
        qsizetype results = 0;
        std::vector<double> library, window;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            results = searchInLibrary(folder);
            library.push_back(msSince(timer));
            window.push_back(searchInWindow(folder));
        }
        // Cancels spread over the whole search: reading, building, sorting, merging.
        const double whole = median(library);
        std::vector<double> cancels, closes;
        for (int step = 0; step < 40; ++step) {
            const double delay = whole * step / 40;
            cancels.push_back(cancelInLibrary(folder, delay));
            closes.push_back(closeWindowDuringSearch(folder, delay));
        }
        std::printf("| %8d | %9lld | %11.1f | %12.1f | %10.1f / %-11.1f | %10.1f / %-11.1f |\n", count,
                    qint64(results), whole, median(window), median(cancels),
                    *std::max_element(cancels.begin(), cancels.end()), median(closes),
                    *std::max_element(closes.begin(), closes.end()));
    }
    return 0;
}
