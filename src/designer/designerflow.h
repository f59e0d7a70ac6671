#pragma once

#include "designer/fielddesigner.h"
#include "shell/appcontext.h"

#include <QObject>
#include <memory>

namespace designer {

class MainWindow;

// Ties ledora's windows together: the splash, MainWindow and its backdrop, new project,
// the project browser, the preferences, the field designer with its welcome companion
// and colour palette, and the record editor that runs the project.
class DesignerFlow : public QObject
{
    Q_OBJECT
public:
    explicit DesignerFlow(const shell::AppContext& context, QObject* parent = nullptr);
    ~DesignerFlow() override;

    // The splash with "Loading...", then MainWindow.
    void start();
    // MainWindow in front of the backdrop: where the start-up splash ends.
    void openMainWindow();
    MainWindow* mainWindow() const;

signals:
    // "See you soon" has been shown; the program ends.
    void programEnded();

private:
    void connectMainWindow();
    void newProject();
    bool closeProjectWindows();
    void loadProject();
    void openPreferences();
    void preferencesClosed();
    void openDesigner(const QString& projectFolder, const QString& name);
    FieldDesigner* makeDesigner();
    void openWelcome();
    void designerClosed();
    void quit();
    void runProject(const QString& projectFolder, const QString& title);
    void recordEditorClosed();
    void openColourPalette(FieldDesigner::ColourPart part);
    void openExecutableBuilder();
    void sayGoodbye();
    void endProgram();

    shell::AppContext context_;
    std::unique_ptr<MainWindow> mainWindow_;
};

} // namespace designer
