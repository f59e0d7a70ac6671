#include "appcontext.h"
#include "mainwindow.h"
#include "shell.h"
#include "windowregistry.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ledora"));

    shell::DesktopShell desktop;
    shell::WindowRegistry windows;
    const shell::AppContext context{QCoreApplication::applicationDirPath(), shell::Program::Designer,
                                    &desktop, &windows};

    designer::MainWindow mainWindow(context);
    // Until the farewell screen exists, closing the main window ends the program at once.
    QObject::connect(&mainWindow, &designer::MainWindow::farewellRequested, &app, &QCoreApplication::quit);
    mainWindow.show();
    return app.exec();
}
