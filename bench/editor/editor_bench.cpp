// Times one Forward step of the record editor (save, reload, recount) on generated
// projects, driving the real window offscreen.
//
//   editor_bench [--records N[,N...]] [--steps N]
//
// Each project goes into a temporary folder that is removed afterwards.

#include "editor/recordeditor.h"
#include "shell/appcontext.h"
#include "shell/shell.h"
#include "shell/windowregistry.h"
#include "store/paths.h"
#include "store/recordcache.h"
#include "store/records.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The desktop is never asked for anything while paging.
class NoDesktop : public shell::Shell
{
public:
    bool OpenWithShell(const QString&) override { return false; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
};

struct Options
{
    QList<int> recordCounts{100, 100'000};
    int steps = 200;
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
        }
    }
    return options;
}

// Six short lines per record; written directly, as the fixture is not what is measured.
void generateProject(const QString& project, int records)
{
    QDir().mkpath(store::dataFolder(project));
    QFile fieldIni(store::fieldIniPath(project));
    if (fieldIni.open(QIODevice::WriteOnly))
        fieldIni.write("title=Bench\r\nSurname\r\nName\r\nStreet\r\nTown\r\nPhone\r\nNote\r\n");
    for (int n = 1; n <= records; ++n) {
        QFile file(store::recordFile(project, n));
        if (file.open(QIODevice::WriteOnly))
            file.write(
                QStringLiteral("Surname %1\r\nAnna\r\nVia Roma %2\r\nMilano\r\n+39 02 %3\r\nnote %1\r\n")
                    .arg(n)
                    .arg(n % 200)
                    .arg(1'000'000 + n)
                    .toLatin1());
    }
}

// The value below which the given share of the values lie.
double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(double(values.size()) * share))];
}

double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// With liveCache, the record list's cache of the project is in use (as after the
// list or the search was opened once), so every save is also read back into it.
void benchProject(int records, int steps, bool liveCache)
{
    QTemporaryDir programFolder;
    const QString project = programFolder.path();
    generateProject(project, records);
    std::shared_ptr<store::RecordCache> cache;
    if (liveCache) {
        const std::atomic_bool notCancelled = false;
        cache = store::RecordCache::of(project);
        cache->check(notCancelled);
    }

    NoDesktop desktop;
    shell::WindowRegistry windows;
    const shell::AppContext context{programFolder.path(), shell::Program::Viewer, &desktop, &windows, {}};
    editor::RecordEditor recordEditor(context);
    recordEditor.show();
    recordEditor.openProject(project, QStringLiteral("Bench"));
    QWidget* forward = recordEditor.findChild<QWidget*>(QStringLiteral("Image9"));

    const int stepCount = std::min(steps, records - 1);
    std::vector<double> stepTimes;
    std::vector<double> recountTimes;
    for (int step = 0; step < stepCount; ++step) {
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

    std::printf("%7d records%s, %d steps: Forward median %.2f ms, 95%% %.2f ms, worst %.2f ms; "
                "recount alone median %.2f ms\n",
                records, liveCache ? " (list's cache in use)" : "", stepCount, percentile(stepTimes, 0.5),
                percentile(stepTimes, 0.95), *std::max_element(stepTimes.begin(), stepTimes.end()),
                percentile(recountTimes, 0.5));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Options options = parseOptions(QCoreApplication::arguments());
    for (int records : options.recordCounts) {
        benchProject(records, options.steps, false);
        benchProject(records, options.steps, true);
    }
    return 0;
}
