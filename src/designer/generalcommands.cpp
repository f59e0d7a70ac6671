/*
 * Gives MainWindow and WelcomeWindow their shared caption, colour and size, and carries out the
 * general commands, each of which opens something through the context's shell or shows a message
 * box.
 */
#include "designer/generalcommands.h"

#include "shell/dialogs.h"
#include "shell/shell.h"
#include "shell/tiledbackground.h"
#include "shell/twips.h"
#include "store/packagefolder.h"
#include "store/programfolder.h"
#include "store/version.h"

#include <QWidget>

namespace designer {

void setUpCommandPanel(QWidget* window, const shell::AppContext& context)
{
    window->setWindowTitle(QStringLiteral("Ledora"));
    QPalette grey = window->palette();
    // The grey fills in behind the tiled background; the client size is set to 2670 by 4230 twips.
    grey.setColor(QPalette::Window, QColor(224, 224, 224));
    window->setPalette(grey);
    window->setAutoFillBackground(true);
    shell::useTiledBackground(window, context.programFolder);
    window->resize(shell::twipsToPixels(QSize(2670, 4230)));
}

QString productWebsite()
{
    return store::productSite();
}

void openProductWebsite(const shell::AppContext& context, QWidget* parent)
{
    shell::openOrTell(*context.shell, productWebsite(), parent);
}

void openOfflineHelp(const shell::AppContext& context, QWidget* parent)
{
    // The help path is relative to the program folder and uses a backslash separator, as it is
    // passed to shippedFile.
    shell::openOrTell(*context.shell, store::shippedFile(context.programFolder, u"Help\\index.htm"), parent);
}

void showAboutCredit(QWidget* parent)
{
    shell::showInformation(
        parent,
        QStringLiteral("Ledora %1 - personal databases without programming, by the Ledora developers.")
            .arg(store::programVersion()),
        QStringLiteral("Ledora"));
}

} // namespace designer
