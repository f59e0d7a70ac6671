#pragma once

#include "shell/appcontext.h"

#include <QString>

class QWidget;

namespace designer {

// What MainWindow and WelcomeWindow share: their look and the general commands.

// Caption "Ledora", light grey under the tiled background, MainWindow's client size.
void setUpCommandPanel(QWidget* window, const shell::AppContext& context);

// The product's web site, which "Website..." and the welcome banner open.
QString productWebsite();

void openProductWebsite(const shell::AppContext& context, QWidget* parent);
// The program folder's Help/index.htm.
void openOfflineHelp(const shell::AppContext& context, QWidget* parent);
// "About...": the one-line credit, caption "Ledora".
void showAboutCredit(QWidget* parent);

} // namespace designer
