#include "shell/blockcaret.h"

#include <QApplication>
#include <QBasicTimer>
#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleHints>
#include <QTimerEvent>
#include <cmath>

namespace shell {

namespace {

constexpr int caretWidth = 8;

// The block drawn over the text box's viewport. It inverts what lies beneath, as a
// Windows caret does, so the character under it stays readable on any colours. It
// only runs its blink timer while the box has the focus.
class BlockCaret : public QWidget
{
    Q_OBJECT
public:
    explicit BlockCaret(QPlainTextEdit* box)
        : QWidget(box->viewport())
        , box_(box)
    {
        setObjectName(QStringLiteral("blockCaret"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        box_->setCursorWidth(0);
        box_->installEventFilter(this);
        connect(box_, &QPlainTextEdit::cursorPositionChanged, this, &BlockCaret::restartBlink);
        connect(box_, &QPlainTextEdit::updateRequest, this, &BlockCaret::place);
        connect(box_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &BlockCaret::place);
        place();
        if (box_->hasFocus())
            restartBlink();
        else
            hide();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            restartBlink();
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
            blink_.stop();
            hide();
            break;
        case QEvent::FontChange:
        case QEvent::Resize:
            place();
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() == blink_.timerId())
            setVisible(!isVisible());
        else
            QWidget::timerEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(rect(), Qt::black);
    }

private:
    int caretHeight() const
    {
        const QFont font = box_->font();
        const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
        return static_cast<int>(std::lround(points + 7));
    }

    void place()
    {
        const QRect cursor = box_->cursorRect();
        setGeometry(cursor.left(), cursor.top(), caretWidth, caretHeight());
    }

    // After typing or moving the caret is shown at once and the blink starts over.
    void restartBlink()
    {
        place();
        if (!box_->hasFocus())
            return;
        show();
        raise();
        const int halfPeriod = QApplication::styleHints()->cursorFlashTime() / 2;
        if (halfPeriod > 0)
            blink_.start(halfPeriod, this);
    }

    QPlainTextEdit* box_;
    QBasicTimer blink_;
};

} // namespace

void ShowBlockCaret(QPlainTextEdit* box)
{
    if (!box || box->viewport()->findChild<BlockCaret*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new BlockCaret(box);
}

} // namespace shell

#include "blockcaret.moc"
