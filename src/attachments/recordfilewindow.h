#pragma once

#include "attachments/opensonrecord.h"
#include "shell/appcontext.h"
#include "shell/recordlook.h"
#include "shell/window.h"
#include "store/loadedtext.h"

#include <optional>

namespace attachments {

// What the windows of one record (notes, ledger, links) share: they open over the
// record editor on a file of the record shown, take the record box's look, close on
// Escape, and save as they close. A file that cannot be read opens read-only and is
// never written over. Only what the user changed is saved; a save that fails says why
// and keeps the window open with everything the user typed, unless the user chooses to
// close without saving (the text then goes to the clipboard and the folder of unsaved
// texts). A file changed elsewhere since it was read keeps that text as a conflict copy.
class RecordFileWindow : public shell::Window, public OpensOnRecord
{
    Q_OBJECT
public:
    // Reads record n's file of the project into the window and shows it in front. A
    // window that is open already keeps what it holds and only comes to the front. A
    // file too large to work on here is left as it is: the window says so, and closes
    // without showing. closed() comes once the window has saved.
    void open(std::shared_ptr<store::Project> project, int n, const shell::RecordLook& look) override;

protected:
    RecordFileWindow(const shell::AppContext& context, const QString& objectName, QSize defaultOuterTwips,
                     QWidget* parent);

    const shell::AppContext& context() const { return context_; }
    QString projectFolder() const;
    int record() const { return record_; }
    // The file as it was read, then as it was last written.
    store::LoadedText& loaded() { return loaded_; }
    // Tells the user about a save: why it failed, or where the text of a file changed
    // elsewhere meanwhile was kept.
    void reportSave(const store::SaveOutcome& outcome);

    // Each window calls applyInterfaceTexts() at the end of its constructor too, so that
    // its title is there before it is first shown.
    virtual void applyLook(const shell::RecordLook& look) = 0;
    // Reads the record's file the window works on.
    virtual store::LoadedText loadFile() const = 0;
    // Fills the window from what loadFile() gave (loaded()) and puts the focus where work
    // goes on.
    virtual void load() = 0;
    // Makes the window show the file without letting it be changed.
    virtual void setReadOnly() = 0;
    // Puts the window's work back over loaded().
    virtual store::SaveOutcome save() = 0;
    // The window's work as plain text, for the clipboard when it cannot be saved.
    virtual QString unsavedText() const = 0;

    bool mayClose() override;

private:
    void sayTooLarge();
    void bringToFront();

    shell::AppContext context_;
    std::shared_ptr<store::Project> project_;
    int record_ = 0;
    store::LoadedText loaded_;
    bool opened_ = false;
};

// The window's background in the record box's background colour, and its plain labels
// in the record box's text colour, so they stay readable on any background.
void paintWindow(QWidget* window, const shell::RecordLook& look);

// A text box or a list in the record box's colours.
void paintBox(QWidget* box, const shell::RecordLook& look);

// A panel of commands in the system's button colours, whatever the window's colours.
QWidget* makePanel(const QString& objectName, QWidget* parent);

// The window's size as its layout rules count it: outer twips, frame included.
QSize outerSizeTwips(const QWidget* window);

} // namespace attachments
