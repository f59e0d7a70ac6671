/*
 * Starts the viewer program in the same order as the designer's main. It differs in three ways: Qt
 * plugins beside the program are chosen before the application object exists, the desktop file
 * name is not set, and the context's program folder is the executable's own folder.
 */
#include "cli/commandline.h"
#include "index/scanthreads.h"
#include "shell/accessibility.h"
#include "shell/appcontext.h"
#include "shell/fonts.h"
#include "shell/icons.h"
#include "shell/shell.h"
#include "shell/windowregistry.h"
#include "viewer/viewerstart.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // A command runs without a window.
    if (const std::optional<int> exitCode = cli::runFromMain(true, argc, argv))
        return *exitCode;

    // Before everything else: see fonts.h.
    shell::FontConfigurationLoad fontConfiguration;
    // Before the application object: see scanthreads.h.
    indexing::ScanThreads scans;
    viewer::useQtPluginsBesideTheProgram();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vudozur"));
    QApplication::setWindowIcon(shell::programIcon());
    shell::nameScrollBars(app);

    shell::DesktopShell desktop;
    shell::WindowRegistry windows;
    // The executable's folder is used directly, not passed through store::userProgramFolder.
    const shell::AppContext context{
        QCoreApplication::applicationDirPath(), shell::Program::Viewer, &desktop, &windows, {}};
    fontConfiguration.waitUntilLoaded();
    viewer::startViewer(context);
    return app.exec();
}
