#include "editor/recordpanes.h"

#include "shell/fonts.h"

#include "shell/windowscolour.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace editor {

namespace {

// A garbage Field.ini must not freeze the window; real field lists are far shorter.
constexpr int shownFieldLines = 5000;
constexpr int shownLabelLength = 500;

QPlainTextEdit* makeBareBox(QPlainTextEdit* box)
{
    box->setFrameShape(QFrame::NoFrame);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    return box;
}

} // namespace

void applyLook(QPlainTextEdit* box, const store::ProjectLook& look)
{
    QFont font = shell::fixedPitchFont(QStringLiteral("Lucida Console"), look.fontSize);
    font.setBold(look.bold);
    font.setItalic(look.italic);
    font.setUnderline(look.underline);
    box->setFont(font);

    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, shell::colourFromWindowsRgb(look.background));
    palette.setColor(QPalette::Text, shell::colourFromWindowsRgb(look.textColour));
    box->setPalette(palette);
}

QPlainTextEdit* makeRecordBox(QWidget* parent)
{
    auto* box = makeBareBox(new QPlainTextEdit(parent));
    box->setObjectName(QStringLiteral("Text1"));
    return box;
}

FieldColumn::FieldColumn(QPlainTextEdit* recordBox, QWidget* parent)
    : QPlainTextEdit(parent)
    , recordBox_(recordBox)
{
    setObjectName(QStringLiteral("FIEL"));
    makeBareBox(this);
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setContextMenuPolicy(Qt::NoContextMenu);

    // The box moves its lines without telling its scroll bar's listeners; every move asks
    // for a repaint, though. The column's own range is worked out later, so catch up then.
    connect(recordBox_, &QPlainTextEdit::updateRequest, this, &FieldColumn::followRecordBox);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &FieldColumn::followRecordBox);
    connect(recordBox_, &QPlainTextEdit::blockCountChanged, this, &FieldColumn::padToFollowRecordBox);
}

void FieldColumn::setFields(const QStringList& fields)
{
    QStringList shown = fields.mid(0, shownFieldLines);
    for (QString& label : shown)
        label.truncate(shownLabelLength);
    setPlainText(shown.join(QLatin1Char('\n')));
    padToFollowRecordBox();
}

void FieldColumn::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    padToFollowRecordBox();
}

// Scrolling the labels alone would part them from their values.
void FieldColumn::wheelEvent(QWheelEvent* event)
{
    QApplication::sendEvent(recordBox_->viewport(), event);
}

// The column can only scroll as far as it has lines: it keeps a page of empty lines
// beyond the record box's last line.
void FieldColumn::padToFollowRecordBox()
{
    const int lineHeight = std::max(fontMetrics().lineSpacing(), 1);
    const int wanted = recordBox_->blockCount() + viewport()->height() / lineHeight + 1;
    const int missing = wanted - blockCount();
    if (missing > 0) {
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        end.insertText(QString(missing, QLatin1Char('\n')));
    }
    followRecordBox();
}

void FieldColumn::followRecordBox()
{
    verticalScrollBar()->setValue(recordBox_->verticalScrollBar()->value());
}

} // namespace editor
