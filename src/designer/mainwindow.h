#pragma once

#include "shell/appcontext.h"

#include <QWidget>
#include <functional>

class QBoxLayout;
class QGridLayout;

namespace shell {
class ClickLabel;
}

namespace designer {

class BackdropKeeper;

// The designer's main window: the project commands (new, load, reload last) and the
// general ones (preferences, web site, help, about, exit), in front of the backdrop.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(const shell::AppContext& context, QWidget* parent = nullptr);

    // While on, the backdrop stays behind this window and hides while it is minimised.
    void setBackdropKeeperEnabled(bool on);
    bool isBackdropKeeperEnabled() const;

    // "Reload Last Database" greys itself when it fails; the field designer turns it on
    // again when it closes.
    void setReloadEnabled(bool on);
    bool isReloadEnabled() const;

public slots:
    // Opens the project Last.ini names; greys the command when that fails.
    void reloadLastProject();
    // Gives the project folder its new title's name, records it as the last project
    // and opens it again. Called once the field designer has closed.
    void completeRename(const QString& projectFolder, const QString& oldTitle, const QString& newTitle);

signals:
    void newProjectRequested();
    void loadProjectRequested();
    void preferencesRequested();
    void openProjectRequested(const QString& projectFolder, const QString& name);
    // The close box was used: the program says goodbye and ends.
    void farewellRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct ProjectCommand
    {
        shell::ClickLabel* picture;
        shell::ClickLabel* link;
    };
    using Action = void (MainWindow::*)();

    void buildCommands();
    ProjectCommand addProjectCommand(QGridLayout* grid, const QString& pictureName, const QString& linkName,
                                     const QString& iconName, const QString& caption, const QString& toolTip,
                                     Action action);
    shell::ClickLabel* addGeneralCommand(QBoxLayout* column, const QString& name, const QString& caption,
                                         const QString& toolTip, const std::function<void()>& action);

    static void exitAtOnce();

    shell::AppContext context_;
    BackdropKeeper* keeper_;
    ProjectCommand reload_{};
};

} // namespace designer
