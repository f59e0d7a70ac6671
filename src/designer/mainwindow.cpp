/*
 * Builds the designer's main command panel. A grid of project commands, each a picture and a dark
 * red link that call the same member function, sits above a column of general command links. Most
 * commands end in signals for the owner to handle; Reload Last Database and the completed rename
 * are handled here, reading Last.ini or moving the folder and then asking for the project to be
 * opened. The backdrop keeper is turned off before any project opens. Closing the window closes
 * the registered desktop backdrop and asks for the farewell.
 */
#include "designer/mainwindow.h"

#include "designer/desktopbackdrop.h"
#include "designer/generalcommands.h"
#include "shell/clicklabel.h"
#include "shell/dialogs.h"
#include "shell/placement.h"
#include "shell/shell.h"
#include "shell/twips.h"
#include "shell/windowregistry.h"
#include "store/fieldini.h"
#include "store/paths.h"
#include "store/projectfolders.h"
#include "store/settings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QVBoxLayout>

namespace designer {

namespace {

const QColor projectColour(192, 0, 0);
// Screen position of the window's top-left corner, in twips.
constexpr QPoint placeTwips(390, 495);

} // namespace

MainWindow::MainWindow(const shell::AppContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , keeper_(new BackdropKeeper(this, context))
{
    setObjectName(QStringLiteral("MainWindow"));
    setUpCommandPanel(this, context_);

    buildCommands();
    // The window takes the size its commands need before it is placed.
    shell::fixToContent(this);
    move(shell::twipsToPixels(placeTwips.x()), shell::twipsToPixels(placeTwips.y()));
}

void MainWindow::buildCommands()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 12, 10, 12);
    column->setSpacing(6);

    auto* projectCommands = new QGridLayout;
    projectCommands->setHorizontalSpacing(8);
    projectCommands->setVerticalSpacing(6);
    // Column 1 holds the links and takes the spare width, so long captions wrap beside the
    // fixed-size pictures.
    projectCommands->setColumnStretch(1, 1);
    column->addLayout(projectCommands);
    // The shortcut goes on the link the call returns; the picture beside it gets none.
    addProjectCommand(projectCommands, "Picture3", "a0", "newproject", "New Dabase",
                      "Create a new software for management your data", &MainWindow::newProjectRequested)
        .link->setShortcut(QKeySequence::New);
    addProjectCommand(projectCommands, "Picture6", "a1", "open", "Load Database",
                      "Load a software already created", &MainWindow::loadProjectRequested)
        .link->setShortcut(QKeySequence::Open);
    // reload_ keeps both widgets so that setReloadEnabled can grey them together.
    reload_ = addProjectCommand(projectCommands, "Picture5", "a2", "reload", "Reload Last Database",
                                "Reload last software that you worked", &MainWindow::reloadLastProject);

    column->addSpacing(14);
    addGeneralCommand(column, "x4", "Preferences...", "Program settings",
                      [this] { emit preferencesRequested(); });
    addGeneralCommand(column, "x2", "Website...", "Website Official and Update program",
                      [this] { openProductWebsite(context_, this); });
    addGeneralCommand(column, "x3", "Help...", "Help offline", [this] {
        openOfflineHelp(context_, this);
    })->setShortcut(QKeySequence::HelpContents);
    addGeneralCommand(column, "x1", "About...", "Info about us", [this] { showAboutCredit(this); });
    // Exit goes through exitAtOnce, so closeEvent does not run and no farewellRequested is
    // emitted.
    addGeneralCommand(column, "x6", "Exit", "Close Ledora", [] {
        exitAtOnce();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    column->addStretch();
}

// A dark red link with a picture button beside it that does the same.
MainWindow::ProjectCommand MainWindow::addProjectCommand(QGridLayout* grid, const QString& pictureName,
                                                         const QString& linkName, const QString& iconName,
                                                         const QString& caption, const QString& toolTip,
                                                         Action action)
{
    const ProjectCommand command{shell::ClickLabel::picture(pictureName, iconName, toolTip, this),
                                 shell::ClickLabel::link(linkName, caption, toolTip, projectColour, this)};
    QFont bold = command.link->font();
    bold.setBold(true);
    command.link->setFont(bold);
    command.link->setWordWrap(true);
    // Each row adds two widgets, so half the count is the next free row: counts of 0, 2 and 4 give
    // rows 0, 1 and 2. This holds only while nothing else is added to the grid.
    const int row = grid->count() / 2;
    grid->addWidget(command.picture, row, 0);
    grid->addWidget(command.link, row, 1);
    // Both widgets are wired to the same action, so a click on either one does the same thing.
    connect(command.picture, &shell::ClickLabel::clicked, this, action);
    connect(command.link, &shell::ClickLabel::clicked, this, action);
    return command;
}

shell::ClickLabel* MainWindow::addGeneralCommand(QBoxLayout* column, const QString& name,
                                                 const QString& caption, const QString& toolTip,
                                                 const std::function<void()>& action)
{
    auto* link = shell::ClickLabel::link(name, caption, toolTip, shell::ClickLabel::commandColour(), this);
    column->addWidget(link);
    // Returned so that the caller can attach a shortcut.
    connect(link, &shell::ClickLabel::clicked, this, action);
    return link;
}

void MainWindow::setBackdropKeeperEnabled(bool on)
{
    keeper_->setEnabled(on);
}

bool MainWindow::isBackdropKeeperEnabled() const
{
    return keeper_->isEnabled();
}

void MainWindow::setReloadEnabled(bool on)
{
    reload_.link->setEnabled(on);
    reload_.picture->setEnabled(on);
}

bool MainWindow::isReloadEnabled() const
{
    // Only the link is read; setReloadEnabled keeps the link and the picture in step.
    return reload_.link->isEnabled();
}

void MainWindow::reloadLastProject()
{
    const std::optional<store::LastProject> last = store::readLastIni(context_.programFolder);
    // A missing Last.ini, or a folder without Field.ini, greys the command and opens nothing.
    if (!last || !store::fieldIniExists(last->folder)) {
        setReloadEnabled(false);
        return;
    }
    // The keeper goes off before the project is asked for, the same as after a rename.
    setBackdropKeeperEnabled(false);
    emit openProjectRequested(last->folder, last->name);
}

void MainWindow::completeRename(const QString& projectFolder, const QString& oldTitle,
                                const QString& newTitle)
{
    const store::RenameResult renamed =
        store::completeRename(context_.programFolder, projectFolder, oldTitle, newTitle);
    // Only the Last.ini part of the result is reported. The project is reopened either way, from
    // renamed.folder.
    if (!renamed.lastIni) {
        shell::showWarning(this, QStringLiteral("Ledora could not remember this project for \"Reload Last "
                                                "Database\".\n%1")
                                     .arg(renamed.lastIni.error));
    }
    // The field designer that asked is still on its way out; open the project again once
    // it has gone, from where the rename left it.
    QMetaObject::invokeMethod(
        this,
        [this, folder = renamed.folder, newTitle] {
            // Queued, this runs only once control is back in the event loop. The folder and title
            // are copied into the lambda because renamed and the arguments are gone by then.
            setBackdropKeeperEnabled(false);
            emit openProjectRequested(folder, newTitle);
        },
        Qt::QueuedConnection);
}

// Ends the program on the spot: no window's close handler runs and nothing is saved.
void MainWindow::exitAtOnce()
{
    QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The backdrop is closed only when the registry holds one.
    if (auto* backdrop = context_.windows->find<DesktopBackdrop>())
        backdrop->close();
    event->accept();
    // The close is always accepted, and farewellRequested follows it.
    emit farewellRequested();
}

} // namespace designer
