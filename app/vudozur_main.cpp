#include "index/scanthreads.h"
#include "packaging/viewerstart.h"
#include "shell/appcontext.h"
#include "shell/shell.h"
#include "shell/windowregistry.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Before the application object: see scanthreads.h.
    indexing::ScanThreads scans;
    packaging::useQtPluginsBesideTheProgram();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vudozur"));

    shell::DesktopShell desktop;
    shell::WindowRegistry windows;
    const shell::AppContext context{
        QCoreApplication::applicationDirPath(), shell::Program::Viewer, &desktop, &windows, {}};
    packaging::startViewer(context);
    return app.exec();
}
