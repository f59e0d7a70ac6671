/*
 * Holds the opening and closing sequence shared by the notes, ledger and links windows, and the
 * colour helpers they use. open() calls loadFile(), applyLook(), show(), load() and, for a file
 * that cannot be edited, setReadOnly(). mayClose() calls save() and, when that fails,
 * unsavedText() for the user's choice. opened_ ties the two together: only an opened window saves
 * as it closes.
 */
#include "attachments/recordfilewindow.h"

#include "shell/dialogs.h"
#include "shell/placement.h"
#include "shell/twips.h"
#include "shell/unsavedwork.h"
#include "store/project.h"

#include <QApplication>
#include <QDir>

namespace attachments {

RecordFileWindow::RecordFileWindow(const shell::AppContext& context, const QString& objectName,
                                   QSize defaultOuterTwips, QWidget* parent)
    : shell::Window(objectName, parent)
    , context_(context)
{
    resize(shell::twipsToPixels(shell::clientTwips(defaultOuterTwips)));
    shell::keepOnScreen(this);
    shell::centreOnScreen(this);
}

void RecordFileWindow::open(std::shared_ptr<store::Project> project, int n, const shell::RecordLook& look)
{
    if (opened_) {
        bringToFront();
        return;
    }
    project_ = std::move(project);
    record_ = n;
    // The file is read before anything is shown, so a file too large is refused without the window
    // ever appearing.
    loaded_ = loadFile();
    if (loaded_.access == store::Access::TooLarge) {
        sayTooLarge();
        close();
        return;
    }
    // Set only past the size check, so the close() above finds opened_ false and mayClose() lets
    // the window go without saving.
    opened_ = true;
    // Colours go on before show() so the window never appears in default colours; load() comes
    // after show() so its focus request lands on a visible window.
    applyLook(look);
    show();
    load();
    bringToFront();
    // The text is filled in first and then locked, and the user is told why the file cannot be
    // edited.
    if (!loaded_.isEditable()) {
        setReadOnly();
        shell::showWarning(this, loaded_.reason);
    }
}

QString RecordFileWindow::projectFolder() const
{
    return project_->folder();
}

void RecordFileWindow::reportSave(const store::SaveOutcome& outcome)
{
    if (!outcome) {
        shell::showWarning(this, tr("%1\n\nThis window stays open with everything you typed; it is saved "
                                    "again at your next change.")
                                     .arg(outcome.write.error));
    } else if (!outcome.conflictCopy.isEmpty()) {
        shell::showInformation(this, tr("%1: the file of record %2 was changed by another program while it "
                                        "was open here. Your text is saved; the other text is kept in %3.")
                                         .arg(windowTitle())
                                         .arg(record_)
                                         .arg(QDir::toNativeSeparators(outcome.conflictCopy)));
    }
}

void RecordFileWindow::sayTooLarge()
{
    shell::showWarning(this, tr("%1: the file of record %2 is too large to open here. It stays on disk "
                                "unchanged.")
                                 .arg(windowTitle())
                                 .arg(record_));
}

void RecordFileWindow::bringToFront()
{
    raise();
    activateWindow();
}

bool RecordFileWindow::mayClose()
{
    if (!opened_)
        return true;
    const store::SaveOutcome outcome = save();
    // A failed save asks the user, offering the unsaved text; declining keeps the window open with
    // its work.
    if (!outcome &&
        !shell::mayCloseWithoutSaving(this, outcome.write.error,
                                      tr("%1 of record %2").arg(windowTitle()).arg(record_), unsavedText()))
        return false;
    if (outcome)
        reportSave(outcome);
    // Cleared so a later close request does not save again.
    opened_ = false;
    return true;
}

void paintWindow(QWidget* window, const shell::RecordLook& look)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, look.background);
    palette.setColor(QPalette::WindowText, look.text);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void paintBox(QWidget* box, const shell::RecordLook& look)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, look.background);
    palette.setColor(QPalette::Text, look.text);
    box->setPalette(palette);
}

QWidget* makePanel(const QString& objectName, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(objectName);
    const QPalette standard = QApplication::palette();
    QPalette palette = panel->palette();
    // Colours come from the application palette, not the window's, so a panel on any record look
    // keeps standard command colours.
    palette.setColor(QPalette::Window, standard.color(QPalette::Button));
    palette.setColor(QPalette::WindowText, standard.color(QPalette::ButtonText));
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    return panel;
}

QSize outerSizeTwips(const QWidget* window)
{
    // The widget's size is a client size in pixels; it becomes twips and then gains the frame.
    return shell::outerTwips(shell::pixelsToTwips(window->size()));
}

} // namespace attachments
