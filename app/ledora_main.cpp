/*
 * Starts the designer program. A command-line call is handled first and exits without making a
 * window. Otherwise the font load and the scan threads begin before the application object exists.
 * The desktop shell, the window registry and the user's program folder are then bundled into a
 * context, and once the fonts have loaded the designer flow starts and the event loop runs.
 */
#include "cli/commandline.h"
#include "designer/designerflow.h"
#include "index/scanthreads.h"
#include "shell/accessibility.h"
#include "shell/appcontext.h"
#include "shell/fonts.h"
#include "shell/icons.h"
#include "shell/shell.h"
#include "shell/windowregistry.h"
#include "store/programfolder.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // A command runs without a window.
    if (const std::optional<int> exitCode = cli::runFromMain(false, argc, argv))
        return *exitCode;

    // Before everything else: see fonts.h.
    shell::FontConfigurationLoad fontConfiguration;
    // Before the application object: see scanthreads.h.
    indexing::ScanThreads scans;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ledora"));
    QApplication::setWindowIcon(shell::programIcon());
    shell::nameScrollBars(app);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ledora.Ledora"));

    shell::DesktopShell desktop;
    shell::WindowRegistry windows;
    // The context holds the shell and the registry by address, so both are declared before the
    // flow that uses them.
    const shell::AppContext context{store::userProgramFolder(QCoreApplication::applicationDirPath()),
                                    shell::Program::Designer,
                                    &desktop,
                                    &windows,
                                    {}};

    // Waits only after the setup above, so the font load can overlap it.
    fontConfiguration.waitUntilLoaded();
    designer::DesignerFlow flow(context);
    flow.start();
    return app.exec();
}
