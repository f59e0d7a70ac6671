// Times one Forward step of the record editor (save, reload, recount) on generated
// projects, driving the real window offscreen.
//
//   editor_bench [--records N[,N...]] [--steps N]
//   editor_bench --first-list [--records N | --debian] [--cold] [--pause MS[,MS...]]
//   editor_bench --long-records
//   editor_bench --first-window [--records N | --debian | --project FOLDER]
//   editor_bench --warm-keys [--records N | --debian | --project FOLDER] [--word WORD]
//
// The second form times, in a new program each time, F2 pressed a pause after the editor
// opened a project: the time until the record list shows every record.
//
// The third times Forward onto one long record after another: records of many lines up
// to the most the editor shows editable, and beyond, which it shows read-only.
//
// The fifth times, in one program whose editor has prepared the project, F2 and F3 with a
// word and Enter, again and again: from the key press to the list's first paint showing
// the lines, with sqlite3 over the same records in the same run.
//
// Each generated project goes into a temporary folder that is removed afterwards.

#include "benchproject.h"
#include "benchsupport.h"
#include "browse/recordlist.h"
#include "browse/searchwindow.h"
#include "editor/recordeditor.h"
#include "index/scanthreads.h"
#include "shell/appcontext.h"
#include "shell/fonts.h"
#include "shell/shell.h"
#include "shell/windowregistry.h"
#include "sqlitecompare.h"
#include "store/paths.h"
#include "store/project.h"
#include "store/recordcache.h"
#include "store/records.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The desktop is never asked for anything while paging.
class NoDesktop : public shell::Shell
{
public:
    bool OpenWithShell(const QString&) override { return false; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
};

// The viewer's editor on a project, shown and opened as vudozur opens it.
struct ViewerEditor
{
    explicit ViewerEditor(const QString& project)
        : context{project, shell::Program::Viewer, &desktop, &windows, {}}
        , editor(context)
    {
        editor.show();
        editor.openProject(project, QStringLiteral("Bench"));
    }
    NoDesktop desktop;
    shell::WindowRegistry windows;
    shell::AppContext context;
    editor::RecordEditor editor;
};

struct Options
{
    QList<int> recordCounts{100, 100'000};
    int steps = 200;
    bool firstList = false;
    bool debian = false; // the project of real text (see benchproject.h) instead
    bool cold = false;   // each new program drops the page cache as it starts
    bool longRecords = false;
    bool firstWindow = false;
    bool warmKeys = false;
    QString project; // an existing project instead of a generated one
    QString word = QStringLiteral("CRYPTOGRAPH");
    QList<int> pausesMs{600, 1000, 3000}; // the editor takes command keys 500 ms after it opens
};

Options parseOptions(const QStringList& arguments)
{
    Options options;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == u"--records") {
            options.recordCounts.clear();
            for (const QString& count : arguments[++i].split(QLatin1Char(',')))
                options.recordCounts.append(count.toInt());
        } else if (arguments[i] == u"--steps") {
            options.steps = arguments[++i].toInt();
        } else if (arguments[i] == u"--project") {
            options.project = arguments[++i];
        } else if (arguments[i] == u"--word") {
            options.word = arguments[++i];
        } else if (arguments[i] == u"--pause") {
            options.pausesMs.clear();
            for (const QString& pause : arguments[++i].split(QLatin1Char(',')))
                options.pausesMs.append(pause.toInt());
        }
    }
    options.firstList = arguments.contains(QStringLiteral("--first-list"));
    options.debian = arguments.contains(QStringLiteral("--debian"));
    options.cold = arguments.contains(QStringLiteral("--cold"));
    options.longRecords = arguments.contains(QStringLiteral("--long-records"));
    options.firstWindow = arguments.contains(QStringLiteral("--first-window"));
    options.warmKeys = arguments.contains(QStringLiteral("--warm-keys"));
    return options;
}

// Six short lines per record; written directly, as the fixture is not what is measured.
void generateProject(const QString& project, int records)
{
    QDir().mkpath(store::dataFolder(project));
    QFile fieldIni(project + QStringLiteral("/Field.ini"));
    if (fieldIni.open(QIODevice::WriteOnly))
        fieldIni.write("title=Bench\r\nSurname\r\nName\r\nStreet\r\nTown\r\nPhone\r\nNote\r\n");
    for (int n = 1; n <= records; ++n) {
        QFile file(project + QStringLiteral("/Data/") + QString::number(n));
        if (file.open(QIODevice::WriteOnly))
            file.write(
                QStringLiteral("Surname %1\r\nAnna\r\nVia Roma %2\r\nMilano\r\n+39 02 %3\r\nnote %1\r\n")
                    .arg(n)
                    .arg(n % 200)
                    .arg(1'000'000 + n)
                    .toLatin1());
    }
}

double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// With liveCache, the record list's cache of the project is in use (as after the
// list or the search was opened once), so every save is also read back into it. With
// edited, a line is added to every record before its step, so each step writes it.
void benchProject(int records, int steps, bool liveCache, bool edited)
{
    QTemporaryDir programFolder;
    const QString project = programFolder.path();
    generateProject(project, records);

    NoDesktop desktop;
    shell::WindowRegistry windows;
    const shell::AppContext context{programFolder.path(), shell::Program::Viewer, &desktop, &windows, {}};
    editor::RecordEditor recordEditor(context);
    recordEditor.show();
    recordEditor.openProject(project, QStringLiteral("Bench"));
    if (liveCache) {
        const std::atomic_bool notCancelled = false;
        recordEditor.project()->records().check(notCancelled);
    }
    QWidget* forward = recordEditor.findChild<QWidget*>(QStringLiteral("Image9"));
    auto* recordBox = recordEditor.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));

    const int stepCount = std::min(steps, records - 1);
    std::vector<double> stepTimes;
    std::vector<double> recountTimes;
    for (int step = 0; step < stepCount; ++step) {
        if (edited)
            recordBox->appendPlainText(QStringLiteral("edited"));
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(forward, Qt::LeftButton);
        stepTimes.push_back(milliseconds(timer));

        timer.restart();
        store::scanRecords(project);
        recountTimes.push_back(milliseconds(timer));
    }
    if (recordEditor.currentRecord() != stepCount + 1)
        std::printf("warning: ended on record %d, not %d\n", recordEditor.currentRecord(), stepCount + 1);

    std::printf("%7d records%s%s, %d steps: Forward median %.2f ms, 95%% %.2f ms, worst %.2f ms; "
                "recount alone median %.2f ms\n",
                records, liveCache ? " (list's cache in use)" : "", edited ? ", each edited" : "", stepCount,
                percentile(stepTimes, 0.5), percentile(stepTimes, 0.95),
                *std::max_element(stepTimes.begin(), stepTimes.end()), percentile(recountTimes, 0.5));
}

// In a new program: opens the project in the editor, waits pauseMs, presses F2 and
// prints the milliseconds until the record list holds every record. Cold, the page
// cache is dropped first.
int firstListChild(const QString& project, int pauseMs, bool cold, int expected)
{
    if (cold && !dropPageCache()) {
        std::printf("-1\n");
        return 1;
    }
    ViewerEditor viewer(project);
    editor::RecordEditor& recordEditor = viewer.editor;
    shell::WindowRegistry& windows = viewer.windows;
    QTest::qWait(pauseMs);

    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(&recordEditor, Qt::Key_F2);
    auto* list = windows.find<browse::RecordList>();
    QListView* view = list ? list->findChild<QListView*>(QStringLiteral("List1")) : nullptr;
    if (!view) {
        std::printf("-1\n");
        return 1;
    }
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (view->model()->rowCount() >= expected)
            loop.quit();
    });
    poll.start(1);
    if (view->model()->rowCount() < expected)
        loop.exec();
    std::printf("%.1f\n", milliseconds(timer));
    return 0;
}

// The project to measure: the one of real text (kept between runs), or records
// generated records in the temporary folder. records becomes the count there is.
QString benchProject(const QTemporaryDir& temporary, bool debian, int& records)
{
    if (debian) {
        const QString project = QDir::tempPath() + QStringLiteral("/ledora-bench-debian");
        records = makeDebianProject(project);
        return project;
    }
    generateProject(temporary.path(), records);
    return temporary.path();
}

void benchFirstList(int records, bool debian, bool cold, const QList<int>& pausesMs)
{
    QTemporaryDir projectFolder;
    QTemporaryDir cacheFolder; // the programs' record cache, for this run alone
    const QString project = benchProject(projectFolder, debian, records);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cacheFolder.path());
    const auto run = [&](int pauseMs) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--first-list-child"), project, QString::number(pauseMs),
                     cold ? QStringLiteral("cold") : QStringLiteral("warm"), QString::number(records)});
        child.waitForFinished(-1);
        return child.readAllStandardOutput().trimmed().toDouble();
    };
    std::printf("%7d records, F2 in a new program, no cache file yet: %.1f ms\n", records,
                run(pausesMs.first()));
    for (int pauseMs : pausesMs) {
        std::vector<double> times;
        for (int round = 0; round < 7; ++round)
            times.push_back(run(pauseMs));
        std::printf("%7d records, F2 %4d ms after the project opened (cache file there%s), 7 programs: "
                    "median %.1f ms, best %.1f ms, worst %.1f ms\n",
                    records, pauseMs, cold ? ", page cache dropped" : "", percentile(times, 0.5),
                    *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()));
    }
}

// The first paint of anything in the program.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        painted = painted || (event->type() == QEvent::Paint && watched->isWidgetType());
        return false;
    }
};

// The kinds of first window timed: a trivial window (a label) as any Qt program shows it,
// the same with the font configuration loaded aside as the programs load it, and the
// viewer's editor on a project as vudozur opens it.
const QString trivialWindow = QStringLiteral("trivial");
const QString trivialWindowFontsAside = QStringLiteral("trivial-fonts-aside");
const QString viewerWindow = QStringLiteral("viewer");

// In a new program, from its start to the window's first paint.
int firstWindowChild(const QElapsedTimer& sinceStart,
                     std::optional<shell::FontConfigurationLoad>& fontConfiguration, const QString& kind,
                     const QString& project)
{
    NoDesktop desktop;
    shell::WindowRegistry windows;
    const shell::AppContext context{project, shell::Program::Viewer, &desktop, &windows, {}};
    std::unique_ptr<QWidget> window;
    PaintWatch watch;
    QCoreApplication::instance()->installEventFilter(&watch);
    if (fontConfiguration)
        fontConfiguration->waitUntilLoaded();
    if (kind == viewerWindow) {
        auto* recordEditor = new editor::RecordEditor(context);
        window.reset(recordEditor);
        recordEditor->show();
        recordEditor->openProject(project, QStringLiteral("Bench"));
    } else {
        window = std::make_unique<QLabel>(QStringLiteral("A trivial window"));
        window->show();
    }
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("%.2f\n", milliseconds(sinceStart));
    return 0;
}

void benchFirstWindow(int records, bool debian, const QString& existingProject)
{
    QTemporaryDir projectFolder;
    const QString project =
        existingProject.isEmpty() ? benchProject(projectFolder, debian, records) : existingProject;
    const auto firstPaint = [&project](const QString& kind) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--first-window-child"), kind, project});
        child.waitForFinished(-1);
        return child.readAllStandardOutput().trimmed().toDouble();
    };
    // In turns, so that a change in the machine's load weighs on all alike.
    constexpr int rounds = 41;
    std::vector<double> trivial;
    std::vector<double> trivialFontsAside;
    std::vector<double> viewer;
    for (int round = 0; round < rounds; ++round) {
        trivial.push_back(firstPaint(trivialWindow));
        viewer.push_back(firstPaint(viewerWindow));
        trivialFontsAside.push_back(firstPaint(trivialWindowFontsAside));
    }
    const QString what =
        existingProject.isEmpty() ? QStringLiteral("%1 records").arg(records) : existingProject;
    const double viewerPaint = percentile(viewer, 0.5);
    std::printf("first paint, median of %d new programs each, in turns: viewer on %s %.1f ms; trivial window "
                "%.1f ms (viewer %.2f x), the same with its fonts loaded aside %.1f ms (viewer %.2f x)\n",
                rounds, qPrintable(what), viewerPaint, percentile(trivial, 0.5),
                viewerPaint / percentile(trivial, 0.5), percentile(trivialFontsAside, 0.5),
                viewerPaint / percentile(trivialFontsAside, 0.5));
}

// Watches a list view for a paint that shows at least rows lines.
class ViewPaints : public QObject
{
public:
    ViewPaints(QListView* view, int rows)
        : view_(view)
        , rows_(rows)
    {
        view->viewport()->installEventFilter(this);
    }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted = painted || (event->type() == QEvent::Paint && view_->model()->rowCount() >= rows_);
        return false;
    }

private:
    QListView* view_;
    int rows_;
};

// From now until the window's list view has painted its lines (at least rows).
double untilPainted(const std::function<QListView*()>& view, int rows, const QElapsedTimer& timer)
{
    QTimer poll; // wakes the loop, so the window is found as soon as it is there
    poll.start(1);
    std::unique_ptr<ViewPaints> paints;
    while (!paints || !paints->painted) {
        if (!paints) {
            if (QListView* list = view())
                paints = std::make_unique<ViewPaints>(list, rows);
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return milliseconds(timer);
}

void benchWarmKeys(const Options& options)
{
    QTemporaryDir temporary;
    int records = options.recordCounts.size() == 1 ? options.recordCounts.first() : 100'000;
    QString project = options.project;
    QString word = options.word;
    if (project.isEmpty()) {
        project = benchProject(temporary, options.debian, records);
        if (!options.debian)
            word = QStringLiteral("SURNAME 7");
    }
    records = int(dataFileNames(project).size());
    const QString database = makeSqliteTable(project);

    ViewerEditor viewer(project);
    editor::RecordEditor& recordEditor = viewer.editor;
    shell::WindowRegistry& windows = viewer.windows;
    QTest::qWait(3000);
    indexing::ScanThreads::pool()->waitForDone();

    const int runs = 15;
    const auto listView = [&windows]() -> QListView* {
        auto* list = windows.find<browse::RecordList>();
        return list ? list->findChild<QListView*>(QStringLiteral("List1")) : nullptr;
    };
    const auto searchView = [&windows]() -> QListView* {
        auto* search = windows.find<browse::SearchWindow>();
        return search ? search->findChild<QListView*>(QStringLiteral("List1")) : nullptr;
    };
    std::vector<double> listTimes, searchTimes;
    int found = 0;
    for (int run = 0; run < runs; ++run) {
        QTest::qWait(600); // the editor's key guard
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(&recordEditor, Qt::Key_F2);
        listTimes.push_back(untilPainted(listView, records, timer));
        windows.find<browse::RecordList>()->close();

        QTest::qWait(600);
        timer.restart();
        QTest::keyClick(&recordEditor, Qt::Key_F3);
        auto* search = windows.find<browse::SearchWindow>();
        search->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(word);
        search->findChild<QPushButton*>(QStringLiteral("Command1"))->click(); // what Enter does
        searchTimes.push_back(untilPainted(searchView, 1, timer));
        found = searchView()->model()->rowCount();
        search->close();
    }
    const SqliteRun sqliteList =
        medianSqlite(runs, database, QStringLiteral("SELECT name, text FROM records;"));
    const SqliteRun sqliteSearch = medianSqlite(
        runs, database,
        QStringLiteral("SELECT name, text FROM records WHERE text LIKE '%%1%';").arg(word.toLower()));
    const double list = percentile(listTimes, 0.5);
    const double searched = percentile(searchTimes, 0.5);
    std::printf("%d records, warm, key press to painted, median of %d:\n", records, runs);
    std::printf("  F2, the record list:        %7.1f ms (worst %.1f); sqlite3 SELECT %.1f ms: %.2f x\n", list,
                *std::max_element(listTimes.begin(), listTimes.end()), sqliteList.wallMs,
                list / sqliteList.wallMs);
    std::printf(
        "  F3, \"%s\" and Enter: %7.1f ms (worst %.1f), %d lines; sqlite3 LIKE %.1f ms (%d rows): %.2f x\n",
        qPrintable(word), searched, *std::max_element(searchTimes.begin(), searchTimes.end()), found,
        sqliteSearch.wallMs, sqliteSearch.rows, searched / sqliteSearch.wallMs);
}

// Steps Forward from a short record onto each long one, back and forth, and prints the
// median and worst time of each step.
void benchLongRecords()
{
    struct LongRecord
    {
        const char* what;
        QByteArray bytes;
    };
    const std::vector<LongRecord> longRecords = {
        {"10,000 lines of 20 characters (shown)", QByteArray("a line of twenty ch\r\n").repeated(10'000)},
        {"10,000 empty lines (shown)", QByteArray("\r\n").repeated(10'000)},
        {"10,001 empty lines (read-only)", QByteArray("\r\n").repeated(10'001)},
        {"524,288 empty lines, 1 MB (read-only)", QByteArray("\r\n").repeated(524'288)},
        {"10,000 lines of 100 characters, 1 MB (shown)", QByteArray(98, 'y').append("\r\n").repeated(10'000)},
        {"one line of 128 KiB (shown)", QByteArray(128 * 1024, 'x') + "\r\n"},
        {"one line of 1 MB (read-only)", QByteArray(1024 * 1024 - 2, 'x') + "\r\n"},
    };
    QTemporaryDir programFolder;
    const QString project = programFolder.path();
    QDir().mkpath(store::dataFolder(project));
    QFile fieldIni(project + QStringLiteral("/Field.ini"));
    if (fieldIni.open(QIODevice::WriteOnly))
        fieldIni.write("title=Bench\r\nName\r\nNote\r\n");
    NoDesktop desktop;
    shell::WindowRegistry windows;
    const shell::AppContext context{project, shell::Program::Viewer, &desktop, &windows, {}};
    for (const LongRecord& longRecord : longRecords) {
        for (const auto& [n, bytes] :
             {std::pair{1, QByteArray("short\r\n")}, std::pair{2, longRecord.bytes}}) {
            QFile file(project + QStringLiteral("/Data/") + QString::number(n));
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
        editor::RecordEditor recordEditor(context);
        recordEditor.show();
        recordEditor.openProject(project, QStringLiteral("Bench"));
        QWidget* forward = recordEditor.findChild<QWidget*>(QStringLiteral("Image9"));
        QWidget* back = recordEditor.findChild<QWidget*>(QStringLiteral("Image8"));
        std::vector<double> onto;
        for (int round = 0; round < 15; ++round) {
            QElapsedTimer timer;
            timer.start();
            QTest::mouseClick(forward, Qt::LeftButton);
            QCoreApplication::processEvents();
            onto.push_back(milliseconds(timer));
            QTest::mouseClick(back, Qt::LeftButton);
        }
        std::printf("Forward onto %-45s median %7.2f ms, worst %7.2f ms\n", longRecord.what,
                    percentile(onto, 0.5), *std::max_element(onto.begin(), onto.end()));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer sinceStart;
    sinceStart.start();
    // As the programs start: the font configuration aside first (but in a trivial window
    // timed as any Qt program shows it), the scan threads before the application object.
    const bool firstWindow = argc == 4 && std::string_view(argv[1]) == "--first-window-child";
    std::optional<shell::FontConfigurationLoad> fontConfiguration;
    if (!firstWindow || QString::fromLocal8Bit(argv[2]) != trivialWindow)
        fontConfiguration.emplace();
    indexing::ScanThreads scans;
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (firstWindow)
        return firstWindowChild(sinceStart, fontConfiguration, arguments[2], arguments[3]);
    fontConfiguration->waitUntilLoaded();
    if (arguments.size() == 6 && arguments[1] == u"--first-list-child")
        return firstListChild(arguments[2], arguments[3].toInt(), arguments[4] == u"cold",
                              arguments[5].toInt());
    const Options options = parseOptions(arguments);
    if (options.firstWindow) {
        benchFirstWindow(options.recordCounts.size() == 1 ? options.recordCounts.first() : 100'000,
                         options.debian, options.project);
        return 0;
    }
    if (options.warmKeys) {
        benchWarmKeys(options);
        return 0;
    }
    if (options.longRecords) {
        benchLongRecords();
        return 0;
    }
    if (options.firstList) {
        benchFirstList(options.recordCounts.size() == 1 ? options.recordCounts.first() : 100'000,
                       options.debian, options.cold, options.pausesMs);
        return 0;
    }
    for (int records : options.recordCounts) {
        for (const bool edited : {false, true}) {
            benchProject(records, options.steps, false, edited);
            benchProject(records, options.steps, true, edited);
        }
    }
    return 0;
}
