#include "generalcommands.h"

#include "dialogs.h"
#include "paths.h"
#include "shell.h"

namespace designer {

QString productWebsite()
{
    return QStringLiteral("https://ledora.org");
}

void openProductWebsite(const shell::AppContext& context)
{
    context.shell->OpenWithShell(productWebsite());
}

void openOfflineHelp(const shell::AppContext& context)
{
    context.shell->OpenWithShell(store::joinPath(context.programFolder, u"\\Help\\index.htm"));
}

void showAboutCredit(QWidget* parent)
{
    shell::showInformation(
        parent, QStringLiteral("Ledora - personal databases without programming, by the Ledora developers."),
        QStringLiteral("Ledora"));
}

} // namespace designer
