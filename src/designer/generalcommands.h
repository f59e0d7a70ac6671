#pragma once

#include "appcontext.h"

#include <QString>

class QWidget;

namespace designer {

// The general commands that MainWindow and WelcomeWindow share.

// The product's web site, which "Website..." and the welcome banner open.
QString productWebsite();

void openProductWebsite(const shell::AppContext& context);
// The program folder's Help/index.htm.
void openOfflineHelp(const shell::AppContext& context);
// "About...": the one-line credit, caption "Ledora".
void showAboutCredit(QWidget* parent);

} // namespace designer
