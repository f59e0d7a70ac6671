#pragma once

#include "shell/appcontext.h"
#include "shell/twips.h"
#include "store/fieldini.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace shell {
class ClickLabel;
}

namespace designer {

// The field designer: the project's field list, one label per line, in a text box
// that previews the record editor's look, with the style, colour, title and run
// commands.
class FieldDesigner : public QWidget
{
    Q_OBJECT
public:
    enum class ColourPart { Background, Text };
    Q_ENUM(ColourPart)

    explicit FieldDesigner(const shell::AppContext& context, QWidget* parent = nullptr);
    ~FieldDesigner() override;

    // Fills the window from the project's Field.ini; a project whose Run box is ticked
    // goes straight on into the record editor. name is the title to use when Field.ini
    // has none; without a folder the window closes at once and saves nothing.
    void openProject(const QString& projectFolder, const QString& name);

    QString projectFolder() const;
    QString title() const;
    bool runTicked() const;

    // Writes Field.ini as the window shows it, as Run does, so what runs or is packaged is
    // what the user sees; false, after saying why, when it could not be written.
    bool saveForRun();
    // The record editor's "Edit": untick Run and remember it in RunPrj.ini.
    void untickRun();
    // The record editor closed: with Run ticked the designer closes too, otherwise it
    // comes to the front.
    void returnFromRecordEditor();
    // A colour picked in the palette; the preview changes at once.
    void applyColour(ColourPart part, const QColor& colour);
    // Gives the keyboard back to the field list.
    void focusFieldList();

signals:
    // Field.ini is saved; the record editor is to show the project.
    void runRequested(const QString& projectFolder, const QString& title);
    void colourPaletteRequested(designer::FieldDesigner::ColourPart part);
    void executableBuilderRequested();
    // The window has closed under the new title; the folder is to follow it.
    void renameRequested(const QString& projectFolder, const QString& oldTitle, const QString& newTitle);
    void closed();
    // Ctrl+Q: the program is to end, closing this window the usual way first.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildToolBar();
    void buildFieldPanel();
    // The command of the tool bar of that object name.
    shell::ClickLabel* command(const char* objectName) const;
    void connectCommands();
    void connectKeys();

    void loadProjectFiles();
    // Run keeps the text as typed; closing trims blanks at both ends of the whole text.
    enum class SaveForm { Run, Close };
    store::WriteResult writeFieldIni(SaveForm form) const;
    bool saveForClose();
    void run();
    void runTickChanged(bool ticked);
    void retitle();
    void exportRecords();
    void importRecords();
    void printRecords();
    void changeLook(void (*change)(store::ProjectLook&));
    void showLook();
    QSize outerSizeTwips() const;
    void layOut();

    shell::AppContext context_;
    QString folder_;
    QString title_;
    shell::OuterTwipsSize windowSize_; // as Ledorix.ini gave it
    store::ProjectLook look_;
    bool hasProject_ = false;

    QWidget* toolBar_ = nullptr;          // Picture1
    QWidget* fieldPanel_ = nullptr;       // Picture2
    QLabel* header_ = nullptr;            // Label2
    QPlainTextEdit* fieldList_ = nullptr; // Text1
    QCheckBox* runBox_ = nullptr;         // Check1
};

} // namespace designer
