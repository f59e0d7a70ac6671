#pragma once

#include "shell/appcontext.h"
#include "shell/window.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace shell {
struct ProgramEnd;
}

namespace packaging {

// "Compile a Windows Exe File": turns the project open in the field designer into an
// executable database in the program folder's Output folder, as a folder or through the
// setup compiler, with the viewer's interface language chosen here. When it closes
// (Escape or its close box) the designer comes back.
class ExeBuilderWindow : public shell::Window
{
    Q_OBJECT
public:
    explicit ExeBuilderWindow(const shell::AppContext& context, QWidget* parent = nullptr);
    ~ExeBuilderWindow() override;

    // The project to package, as the field designer holds it; the window shows.
    void open(const QString& projectFolder, const QString& title);

private:
    QWidget* buildLanguageRow();
    QWidget* buildProgressPanel();
    void fillLanguages();

    void go();
    void buildSetupProgram(const QString& packageName, const QString& programName, const QString& language);
    void buildSelfExtractingSetup(const QString& packageName, const QString& programName);
    void selfExtractingSetupEnded(const QString& packageName, const QString& setupProgram,
                                  const shell::ProgramEnd& end);
    void setupCompilerEnded(const QString& packageName, const shell::ProgramEnd& end);
    void leaveFolderPackage(const QString& packageName, const QString& why);
    void reportFailure(const QString& what);
    void showOutputFolder();
    QString resultMessage(const QString& tail) const;

    shell::AppContext context_;
    QString projectFolder_;
    QString title_;
    QStringList languages_;

    QComboBox* languageBox_ = nullptr;   // Combo1
    QRadioButton* folderMode_ = nullptr; // Option1
    QRadioButton* setupMode_ = nullptr;  // Option2
    QCheckBox* withRuntime_ = nullptr;
    QLabel* goLabel_ = nullptr;        // Label5
    QWidget* progressPanel_ = nullptr; // Picture2
};

} // namespace packaging
