// Times the notes, economy and links windows opening on large files: from open() until
// the window has been laid out and painted, median of 5, at 1, 2 and 4 MB. The windows
// open files up to 4 MiB (a larger one gets a warning box instead), a limit set from
// these figures.
//
//   recordwindow_bench [--mb N[,N...]]

#include "attachments/economywindow.h"
#include "attachments/linkswindow.h"
#include "attachments/noteswindow.h"
#include "shell/appcontext.h"
#include "shell/windowregistry.h"
#include "store/project.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Lines as the Windows program writes them, repeated to about mb megabytes.
QByteArray filled(const QByteArray& line, int mb)
{
    return line.repeated(mb * 1024 * 1024 / line.size());
}

template <typename W>
void timeOpening(const char* what, const char* folder, const QByteArray& line, int mb)
{
    QTemporaryDir project;
    QDir().mkpath(project.filePath(QString::fromLatin1(folder)));
    QFile file(project.filePath(QString::fromLatin1(folder) + QStringLiteral("/1")));
    if (!file.open(QIODevice::WriteOnly) || file.write(filled(line, mb)) < 0)
        return;
    file.close();
    shell::WindowRegistry windows;
    const shell::AppContext context{project.path(), shell::Program::Viewer, nullptr, &windows, {}};
    std::vector<double> times;
    for (int round = 0; round < 5; ++round) {
        W window(context);
        QElapsedTimer timer;
        timer.start();
        window.open(store::Project::open(project.path()), 1, shell::RecordLook{});
        QCoreApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        window.hide(); // not closed: closing would save the file again
    }
    std::sort(times.begin(), times.end());
    std::printf("%-8s %3d MB: median %7.1f ms, worst %7.1f ms\n", what, mb, times[times.size() / 2],
                times.back());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> sizes{1, 2, 4};
    const QStringList arguments = QCoreApplication::arguments();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--mb")); at > 0 && at + 1 < arguments.size()) {
        sizes.clear();
        for (const QString& mb : arguments[at + 1].split(QLatin1Char(',')))
            sizes.append(mb.toInt());
    }
    for (const int mb : sizes) {
        timeOpening<attachments::NotesWindow>("note", "Note", QByteArray(78, 'n') + "\r\n", mb);
        timeOpening<attachments::EconomyWindow>("ledger", "Eco",
                                                "01/02/2024  Invoice 1234                   12.50\r\n", mb);
        timeOpening<attachments::LinksWindow>("links", "Links",
                                              "\"Title\",\"https://example.org/some/page\"\r\n", mb);
    }
    return 0;
}
