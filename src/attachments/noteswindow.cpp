/*
 * Shows and edits one record's note as plain text in a single box. The base window drives it:
 * loadFile() reads the note when the window opens, load() fills the box, and save() or
 * unsavedText() take the typed text back when it closes. applyLook() recolours the box and sizes
 * its font, and each resize stretches the box over the window.
 */
#include "attachments/noteswindow.h"

#include "shell/blockcaret.h"
#include "shell/fonts.h"
#include "shell/twips.h"
#include "shell/typedtext.h"
#include "store/notes.h"

#include <QPlainTextEdit>

namespace attachments {

namespace {

// Twips.
constexpr QSize defaultOuterSize{8000, 5500};
constexpr int widthMargin = 120;
constexpr int heightMargin = 500;

} // namespace

NotesWindow::NotesWindow(const shell::AppContext& context, QWidget* parent)
    : RecordFileWindow(context, QStringLiteral("Form8"), defaultOuterSize, parent)
    , text_(new QPlainTextEdit(this))
{
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    shell::takeNoTabs(text_);
    // Size 0 here; applyLook() sets the record box's font size, and the base window calls it
    // before the window is first shown.
    text_->setFont(shell::fixedPitchFont(QStringLiteral("Lucida Console"), 0));
    shell::ShowBlockCaret(text_);
    applyInterfaceTexts();
}

void NotesWindow::applyInterfaceTexts()
{
    setWindowTitle(context().text(17, QStringLiteral("Notes")));
    text_->setAccessibleName(windowTitle());
}

void NotesWindow::applyLook(const shell::RecordLook& look)
{
    paintWindow(this, look);
    paintBox(text_, look);
    text_->setFont(shell::fixedPitchFont(QStringLiteral("Lucida Console"), look.fontSize));
}

store::LoadedText NotesWindow::loadFile() const
{
    return store::loadNote(projectFolder(), record());
}

void NotesWindow::load()
{
    text_->setPlainText(loaded().text);
    // The caret starts after the last line, where new text is typed.
    text_->moveCursor(QTextCursor::End);
    text_->setFocus();
}

void NotesWindow::setReadOnly()
{
    text_->setReadOnly(true);
}

store::SaveOutcome NotesWindow::save()
{
    return store::saveNote(projectFolder(), record(), shell::typedText(text_), loaded());
}

QString NotesWindow::unsavedText() const
{
    return shell::typedText(text_);
}

// The box fills the window, as far as the window is larger than the margins.
void NotesWindow::resizeEvent(QResizeEvent* event)
{
    RecordFileWindow::resizeEvent(event);
    const QSize window = outerSizeTwips(this);
    // Example: an outer size of 8000 x 5500 twips gives a box of 7880 x 5000 twips, then turned
    // into pixels; a window smaller than the margins gets an empty box rather than a negative
    // size.
    text_->setGeometry(0, 0, shell::twipsToPixels(std::max(window.width() - widthMargin, 0)),
                       shell::twipsToPixels(std::max(window.height() - heightMargin, 0)));
}

} // namespace attachments
