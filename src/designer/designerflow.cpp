/*
 * Moves the user between ledora's designer windows, all kept in the shared window registry under
 * the Designer group; MainWindow alone is owned here. Each window is fetched or made through
 * obtain, and the factory lambda passed to obtain wires that window's signals back to these slots.
 * Start-up runs from the splash's timeUp to openMainWindow. Opening a project disables and hides
 * MainWindow and shows the field designer with its welcome companion, and designerClosed undoes
 * that. Running a project swaps the welcome window and backdrop for the record editor, and the
 * farewell splash leads to endProgram, which quits the application.
 */
#include "designer/designerflow.h"

#include "appearance/colourpalette.h"
#include "appearance/preferenceswindow.h"
#include "designer/desktopbackdrop.h"
#include "designer/mainwindow.h"
#include "designer/newproject.h"
#include "designer/projectbrowser.h"
#include "designer/splashwindow.h"
#include "designer/welcomewindow.h"
#include "editor/recordeditor.h"
#include "packaging/exebuilderwindow.h"
#include "shell/placement.h"
#include "shell/windowregistry.h"

#include <QCoreApplication>
#include <functional>

namespace designer {

namespace {

using Group = shell::WindowRegistry::Group;

// Closes the open window of type W, if any; false when it refused to close.
template <typename W>
bool closeIfOpen(const shell::WindowRegistry& windows)
{
    // With no window of that type this returns true; otherwise it returns QWidget::close's answer,
    // which is false when the window ignored its close event.
    W* window = windows.find<W>();
    return !window || window->close();
}

// Only Background maps to Background; every other part becomes Text. designerPart below maps the
// other way.
appearance::ColourPalette::Target paletteTarget(FieldDesigner::ColourPart part)
{
    return part == FieldDesigner::ColourPart::Background ? appearance::ColourPalette::Target::Background
                                                         : appearance::ColourPalette::Target::Text;
}

FieldDesigner::ColourPart designerPart(appearance::ColourPalette::Target target)
{
    return target == appearance::ColourPalette::Target::Background ? FieldDesigner::ColourPart::Background
                                                                   : FieldDesigner::ColourPart::Text;
}

} // namespace

// The context is kept by value, and its windows pointer reaches the registry every window here
// shares.
DesignerFlow::DesignerFlow(const shell::AppContext& context, QObject* parent)
    : QObject(parent)
    , context_(context)
{
}

// Defined here, where MainWindow is a complete type, so the unique_ptr can delete it; the header
// only forward-declares MainWindow.
DesignerFlow::~DesignerFlow() = default;

void DesignerFlow::start()
{
    // The timeUp connection is made inside the factory, so it belongs to the splash obtain
    // returns.
    auto* splash = context_.windows->obtain<SplashWindow>(Group::Designer, [this] {
        auto* made = new SplashWindow(SplashWindow::Moment::Start);
        connect(made, &SplashWindow::timeUp, this, &DesignerFlow::openMainWindow);
        return made;
    });
    splash->show();
}

void DesignerFlow::openMainWindow()
{
    // MainWindow is made and wired once; later calls only show it and bring it forward.
    if (!mainWindow_) {
        mainWindow_ = std::make_unique<MainWindow>(context_);
        connectMainWindow();
    }
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->activateWindow();
    // The start-up splash goes only after MainWindow is on screen.
    closeIfOpen<SplashWindow>(*context_.windows);
}

MainWindow* DesignerFlow::mainWindow() const
{
    return mainWindow_.get();
}

void DesignerFlow::connectMainWindow()
{
    connect(mainWindow_.get(), &MainWindow::newProjectRequested, this, &DesignerFlow::newProject);
    connect(mainWindow_.get(), &MainWindow::loadProjectRequested, this, &DesignerFlow::loadProject);
    connect(mainWindow_.get(), &MainWindow::preferencesRequested, this, &DesignerFlow::openPreferences);
    connect(mainWindow_.get(), &MainWindow::openProjectRequested, this, &DesignerFlow::openDesigner);
    connect(mainWindow_.get(), &MainWindow::farewellRequested, this, &DesignerFlow::sayGoodbye);
}

void DesignerFlow::newProject()
{
    // Any project window that refuses to close cancels the new project.
    if (!closeProjectWindows())
        return;
    // An empty result, such as a cancelled dialog, opens nothing.
    if (const std::optional<NewProject> created = createNewProject(context_, mainWindow_.get()))
        openDesigner(created->folder, created->folderName);
}

// The editor first: closing it may close the designer as well.
bool DesignerFlow::closeProjectWindows()
{
    // The && stops at the first refusal, so later windows are not asked to close.
    return closeIfOpen<editor::RecordEditor>(*context_.windows) &&
           closeIfOpen<FieldDesigner>(*context_.windows) && closeIfOpen<ProjectBrowser>(*context_.windows);
}

void DesignerFlow::loadProject()
{
    // A browser already open is closed first; if it refuses, nothing changes.
    if (!closeIfOpen<ProjectBrowser>(*context_.windows))
        return;
    auto* browser = context_.windows->obtain<ProjectBrowser>(Group::Designer, [this] {
        auto* made = new ProjectBrowser(context_);
        connect(made, &ProjectBrowser::projectChosen, this, &DesignerFlow::openDesigner);
        // Only closing without a project gives MainWindow back here; choosing one goes on to
        // openDesigner, which keeps MainWindow disabled.
        connect(made, &ProjectBrowser::closedWithoutProject, this, [this] {
            mainWindow_->setEnabled(true);
            mainWindow_->setBackdropKeeperEnabled(true);
        });
        return made;
    });
    // MainWindow is unusable while the browser is open.
    mainWindow_->setBackdropKeeperEnabled(false);
    mainWindow_->setEnabled(false);
    browser->show();
    browser->raise();
    browser->activateWindow();
}

// MainWindow waits while the preferences are open; its backdrop keeper stays on.
void DesignerFlow::openPreferences()
{
    // An open designer must close before the preferences open; its refusal stops them opening.
    if (!closeIfOpen<FieldDesigner>(*context_.windows))
        return;
    auto* preferences = context_.windows->obtain<appearance::PreferencesWindow>(Group::Designer, [this] {
        auto* made = new appearance::PreferencesWindow(context_);
        connect(made, &appearance::PreferencesWindow::closed, this, &DesignerFlow::preferencesClosed);
        return made;
    });
    mainWindow_->setEnabled(false);
    // The preferences window is placed beside MainWindow.
    shell::placeBeside(preferences, mainWindow_.get());
    preferences->show();
    preferences->raise();
    preferences->activateWindow();
}

// The backdrop is made anew so that it shows the picture Theme.ini now names.
void DesignerFlow::preferencesClosed()
{
    DesktopBackdrop::showAnew(context_);
    // MainWindow is re-enabled only after the new backdrop is shown, then raised above it.
    mainWindow_->setEnabled(true);
    mainWindow_->raise();
    mainWindow_->activateWindow();
}

void DesignerFlow::openDesigner(const QString& projectFolder, const QString& name)
{
    // A designer already open must close first, so at most one project is open in the designer.
    if (!closeIfOpen<FieldDesigner>(*context_.windows))
        return;
    // openWelcome reads MainWindow's geometry, so MainWindow is hidden only after the welcome
    // window is placed.
    FieldDesigner* designer = makeDesigner();
    mainWindow_->setEnabled(false);
    mainWindow_->setBackdropKeeperEnabled(false);
    designer->show();
    openWelcome();
    mainWindow_->hide();
    // Last: a project whose Run box is ticked goes on into the record editor.
    designer->openProject(projectFolder, name);
}

FieldDesigner* DesignerFlow::makeDesigner()
{
    // Every connection of the designer is made here, with the designer it belongs to.
    return context_.windows->obtain<FieldDesigner>(Group::Designer, [this] {
        auto* made = new FieldDesigner(context_);
        connect(made, &FieldDesigner::runRequested, this, &DesignerFlow::runProject);
        connect(made, &FieldDesigner::colourPaletteRequested, this, &DesignerFlow::openColourPalette);
        connect(made, &FieldDesigner::executableBuilderRequested, this, &DesignerFlow::openExecutableBuilder);
        // MainWindow reopens the project once this designer has gone.
        connect(made, &FieldDesigner::renameRequested, mainWindow_.get(), &MainWindow::completeRename);
        connect(made, &FieldDesigner::closed, this, &DesignerFlow::designerClosed);
        connect(made, &FieldDesigner::quitRequested, this, &DesignerFlow::quit);
        return made;
    });
}

// The companion stands exactly where MainWindow stood, with MainWindow's size. Places
// go by the area inside the frame: a frame position is only known once the window
// manager has framed the window.
void DesignerFlow::openWelcome()
{
    auto* welcome = context_.windows->obtain<WelcomeWindow>(Group::Designer, [this] {
        auto* made = new WelcomeWindow(context_);
        // Going home puts the focus on the designer's field list, if a designer is still open.
        connect(made, &WelcomeWindow::returnedHome, this, [this] {
            if (auto* designer = context_.windows->find<FieldDesigner>())
                designer->focusFieldList();
        });
        // The welcome window's request closes the designer as its close box would; a refusal is
        // simply ignored here.
        connect(made, &WelcomeWindow::closeProjectRequested, this,
                [this] { closeIfOpen<FieldDesigner>(*context_.windows); });
        // MainWindow takes over the spot where the welcome window closed, keeping its own size.
        // The connection's context is MainWindow, so it ends with MainWindow.
        connect(made, &WelcomeWindow::closedAt, mainWindow_.get(), [this](const QPoint& position) {
            mainWindow_->setGeometry(QRect(position, mainWindow_->size()));
        });
        return made;
    });
    welcome->setHomePosition(mainWindow_->geometry().topLeft());
    welcome->setGeometry(mainWindow_->geometry());
    welcome->show();
    // returnHome is called once the window is shown.
    welcome->returnHome();
}

// Quitting from a project's window closes its windows as their close boxes do, so each
// puts its work away (or keeps the program open if one cannot), then says goodbye.
void DesignerFlow::quit()
{
    // MainWindow closes only when every project window agreed to close.
    if (closeProjectWindows())
        mainWindow_->close();
}

void DesignerFlow::designerClosed()
{
    // The designer's companion windows close with it; their answers are not checked.
    closeIfOpen<appearance::ColourPalette>(*context_.windows);
    closeIfOpen<packaging::ExeBuilderWindow>(*context_.windows);
    closeIfOpen<WelcomeWindow>(*context_.windows);
    // MainWindow comes back enabled, with reloading on and its backdrop keeper on again.
    mainWindow_->setEnabled(true);
    mainWindow_->setReloadEnabled(true);
    mainWindow_->show();
    mainWindow_->setBackdropKeeperEnabled(true);
    mainWindow_->activateWindow();
}

void DesignerFlow::runProject(const QString& projectFolder, const QString& title)
{
    auto* recordEditor = context_.windows->obtain<editor::RecordEditor>(Group::Designer, [this] {
        auto* made = new editor::RecordEditor(context_);
        // Asking to edit unticks Run in the designer, if one is open.
        connect(made, &editor::RecordEditor::editRequested, this, [this] {
            if (auto* designer = context_.windows->find<FieldDesigner>())
                designer->untickRun();
        });
        connect(made, &editor::RecordEditor::closed, this, &DesignerFlow::recordEditorClosed);
        return made;
    });
    // The project is opened in the editor before the editor is shown.
    recordEditor->openProject(projectFolder, title);
    recordEditor->show();
    recordEditor->raise();
    recordEditor->activateWindow();
    // The welcome window and backdrop hide while the editor runs; recordEditorClosed shows them
    // again.
    if (auto* welcome = context_.windows->find<WelcomeWindow>())
        welcome->hide();
    if (auto* backdrop = context_.windows->find<DesktopBackdrop>())
        backdrop->hide();
}

void DesignerFlow::recordEditorClosed()
{
    // obtain makes a backdrop when none is left, so one is always shown here.
    DesktopBackdrop::obtain(context_)->show();
    if (auto* welcome = context_.windows->find<WelcomeWindow>())
        welcome->show();
    if (auto* designer = context_.windows->find<FieldDesigner>())
        designer->returnFromRecordEditor();
}

void DesignerFlow::openColourPalette(FieldDesigner::ColourPart part)
{
    FieldDesigner* designer = context_.windows->find<FieldDesigner>();
    // Without an open designer there is nothing to colour, so no palette opens.
    if (!designer)
        return;
    // The factory captures this designer, and its connections use the designer as context, so they
    // end when that designer is destroyed.
    auto* palette = context_.windows->obtain<appearance::ColourPalette>(Group::Designer, [this, designer] {
        auto* made = new appearance::ColourPalette(context_);
        connect(made, &appearance::ColourPalette::colourChosen, designer,
                [designer](appearance::ColourPalette::Target target, const QColor& colour) {
                    designer->applyColour(designerPart(target), colour);
                });
        connect(made, &appearance::ColourPalette::closed, designer,
                [designer] { designer->setEnabled(true); });
        // The palette is placed beside the designer only when it is made.
        shell::placeBeside(made, designer);
        return made;
    });
    // The target is set on every call. The designer stays disabled until the palette's closed
    // signal enables it again.
    palette->setTarget(paletteTarget(part));
    designer->setEnabled(false);
    palette->show();
    palette->raise();
    palette->activateWindow();
}

// The builder packages the project as the designer shows it, and hides the designer until
// it closes.
void DesignerFlow::openExecutableBuilder()
{
    FieldDesigner* designer = context_.windows->find<FieldDesigner>();
    // A designer that cannot save for a run gets no builder.
    if (!designer || !designer->saveForRun())
        return;
    auto* builder = context_.windows->obtain<packaging::ExeBuilderWindow>(Group::Designer, [this] {
        auto* made = new packaging::ExeBuilderWindow(context_);
        // When the builder closes, the designer, if still open, comes back with the focus on its
        // field list.
        connect(made, &packaging::ExeBuilderWindow::closed, this, [this] {
            if (auto* designer = context_.windows->find<FieldDesigner>()) {
                designer->show();
                designer->raise();
                designer->focusFieldList();
            }
        });
        return made;
    });
    // Folder and title are read after saveForRun, so they match what was saved.
    builder->open(designer->projectFolder(), designer->title());
    designer->hide();
}

void DesignerFlow::sayGoodbye()
{
    auto* splash = context_.windows->obtain<SplashWindow>(Group::Designer, [this] {
        // The End moment's timeUp leads to endProgram rather than to MainWindow.
        auto* made = new SplashWindow(SplashWindow::Moment::End);
        connect(made, &SplashWindow::timeUp, this, &DesignerFlow::endProgram);
        return made;
    });
    splash->show();
}

void DesignerFlow::endProgram()
{
    closeIfOpen<SplashWindow>(*context_.windows);
    // programEnded is emitted before the application is asked to quit.
    emit programEnded();
    QCoreApplication::quit();
}

} // namespace designer
