#include "editor/recordpanes.h"

#include "shell/fonts.h"
#include "shell/typedtext.h"

#include "shell/windowscolour.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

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
    shell::shapeOnlyWhereNeeded(box);
    return box;
}

// Each character's cell is made a whole number of pixels wide (9.63 becomes 10 at 12
// points), as type was on Windows: every letter then stands on whole pixels and is drawn
// once for the font, the same wherever it stands, rather than at up to four sub-pixel
// offsets. A page of text is a good part of a window's first paint.
void standOnWholePixels(QFont& font)
{
    const qreal cell = QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
    font.setLetterSpacing(QFont::AbsoluteSpacing, std::round(cell) - cell);
}

} // namespace

void applyLook(QPlainTextEdit* box, const store::ProjectLook& look)
{
    QFont font = shell::fixedPitchFont(QStringLiteral("Lucida Console"), look.fontSize);
    font.setBold(look.bold);
    font.setItalic(look.italic);
    font.setUnderline(look.underline);
    font.setStyleStrategy(box->font().styleStrategy()); // as its text needs, see shapeOnlyWhereNeeded
    standOnWholePixels(font);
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
    // Tab goes on to the window's commands; a record line holds no tab of its own.
    shell::takeNoTabs(box);
    box->setAccessibleName(QObject::tr("Record"));
    return box;
}

FieldColumn::FieldColumn(QPlainTextEdit* recordBox, QWidget* parent)
    : QPlainTextEdit(parent)
    , recordBox_(recordBox)
{
    setObjectName(QStringLiteral("FIEL"));
    setAccessibleName(tr("Fields"));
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
    fields_ = fields.mid(0, shownFieldLines);
    for (QString& label : fields_)
        label.truncate(shownLabelLength);
    shown_.clear();
    showFields();
}

QString FieldColumn::fieldAt(int line) const
{
    return fields_.value(line);
}

// Each label elided to the column's width, less a space so it never touches its value.
void FieldColumn::showFields()
{
    const QFontMetrics metrics = fontMetrics();
    const int room = viewport()->width() - 2 * int(document()->documentMargin()) -
                     metrics.horizontalAdvance(QLatin1Char(' '));
    QStringList shown;
    shown.reserve(fields_.size());
    for (const QString& label : fields_)
        shown.append(metrics.horizontalAdvance(label) <= room
                         ? label
                         : metrics.elidedText(label, Qt::ElideRight, room));
    if (shown == shown_ && !document()->isEmpty())
        return;
    shown_ = shown;
    shell::setPlainTextShapedAsNeeded(this, shown.join(QLatin1Char('\n')));
    padToFollowRecordBox();
}

void FieldColumn::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    showFields();
    padToFollowRecordBox();
}

void FieldColumn::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        showFields();
}

bool FieldColumn::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int line = cursorForPosition(help->pos()).blockNumber();
        if (line < shown_.size() && shown_.at(line) != fields_.at(line))
            QToolTip::showText(help->globalPos(), fields_.at(line), viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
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
