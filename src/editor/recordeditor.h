#pragma once

#include "editor/editorlayout.h"
#include "editor/recordsession.h"
#include "editor/recordwindowhost.h"
#include "shell/appcontext.h"
#include "shell/recordlook.h"
#include "shell/twips.h"
#include "shell/visibletimer.h"
#include "store/fieldini.h"
#include "store/loadedtext.h"
#include "store/project.h"

#include <QColor>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <span>

class QLabel;
class QPlainTextEdit;
class QScrollBar;

namespace editor {

class FieldColumn;
class KeyRepeatGuard;
class RecordWindowOpener;

// The "Run Database" window: one record at a time as field labels beside a text box,
// with the record commands.
class RecordEditor : public QWidget, public RecordWindowHost
{
    Q_OBJECT
public:
    explicit RecordEditor(const shell::AppContext& context, QWidget* parent = nullptr);
    ~RecordEditor() override;

    // Opens the project in projectFolder and shows it: the field column, the style of
    // Field.ini and record 1.
    void openProject(const QString& projectFolder, const QString& title);

    // Shows record n (the record list and search use this after opening a record). The
    // caller has saved the record shown before, or does not need it.
    void showRecord(int n) override;

    int currentRecord() const override;
    // The project shown; the windows the editor opens share it.
    std::shared_ptr<store::Project> project() const override { return project_; }

    // Accept command keys again; windows opened from the editor call this when they close.
    void startKeyGuard() override;
    // No command keys while another window has the keyboard.
    void stopKeyGuard() override;

    // The record box's colours and text size, handed to the windows the editor opens.
    shell::RecordLook recordLook() const override;
    QWidget& hostWindow() override { return *this; }

signals:
    // "Edit this Database" (ledora): the designer unticks its Run box before the
    // editor closes.
    void editRequested();
    // The editor has saved, written Start.ini and closed its record windows.
    void closed();
    // The project's folders, read off the window's thread after opening, are in: the
    // counter shows the count.
    void foldersRead();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    using Command = void (RecordEditor::*)();

    // A command's picture in the toolbar or the status strip: where it stands in its strip
    // (twips) and what it runs.
    struct CommandPicture
    {
        const char* objectName;
        const char* icon;
        QRect twips;
        Command command;
    };
    static std::span<const CommandPicture> toolbarPictures();
    static std::span<const CommandPicture> statusPictures();

    void buildControls();
    void buildToolbar();
    void buildStatusStrip();
    void addPictures(std::span<const CommandPicture> pictures, QWidget* strip);
    void applyInterfaceTexts();
    void connectTimersAndActivity();

    void applyLayout();
    void resizeToOuterTwips(QSize outer);
    QSize outerSizeTwips() const;

    // Shows the current record, as the count last taken (count_) has it.
    void showCurrentRecord();
    // Takes the count afresh and shows the current record.
    void recountAndShow();
    void readFoldersAside();
    const store::RecordCount& recordCount();
    void showCounter();
    // Tells whether a synchroniser kept another version of the record shown.
    void showConflictNotice();
    void followChangesOnDisk();
    void applyFieldIni();
    void showRecordText();
    void applyEmptyRecordPreset();
    QString caption() const;

    QString recordText() const;
    bool saveCurrent();
    // Tells the user why a save failed, or where the text of a record changed elsewhere
    // meanwhile was kept.
    void reportSave(const store::SaveOutcome& outcome);
    void noteActivity();
    void updateClock();

    void runCommand(Command command);
    // The window-level keys; true when the key is used up.
    bool handleCommandKey(int key);
    void returnFocusToRecordBox();

    void goFirst();
    void goBack();
    void goForward();
    void goLast();
    void newRecord();
    void deleteRecord();
    void printRecord();
    // Ctrl+P: the record in the print preview (F9 keeps the report).
    void printPreview();
    void resetWindowSize();
    void editDatabase();
    void openRecordList();
    void openSearch();
    void openNotes();
    void openLinks();
    void openEconomy();
    void openPhoto();
    void openConflicts();

    shell::AppContext context_;
    std::shared_ptr<store::Project> project_;
    RecordSession session_;
    store::RecordCount count_; // as last taken, by a save or a count
    bool hasProject_ = false;
    store::LoadedText shown_;         // the record in the record box, as it was loaded
    bool keyboardHandedOver_ = false; // the command running gave the keyboard away
    QString title_;
    store::FieldIni fieldIni_;
    QColor background_;
    EditorLayout layout_ = designLayout();
    shell::OuterTwipsSize windowSize_;

    QWidget* toolbar_ = nullptr;
    QWidget* statusStrip_ = nullptr;
    FieldColumn* fieldColumn_ = nullptr;
    QPlainTextEdit* recordBox_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    QLabel* recordNumber_ = nullptr;
    QLabel* recordCount_ = nullptr;
    QLabel* clock_ = nullptr;
    QLabel* conflictNotice_ = nullptr;
    shell::VisibleTimer* clockTimer_ = nullptr;
    KeyRepeatGuard* keyGuard_ = nullptr;
    RecordWindowOpener* recordWindows_ = nullptr;
};

} // namespace editor
