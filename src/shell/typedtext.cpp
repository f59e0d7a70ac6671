#include "shell/typedtext.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace shell {

namespace {

// The box moves the focus itself where it has somewhere to go; where nothing else in
// the window takes the focus, the key would reach the box as a character. It is eaten.
class TabEater : public QObject
{
public:
    explicit TabEater(QPlainTextEdit* box)
        : QObject(box)
        , box_(box)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != box_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        return tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !hasOtherStop();
    }

private:
    bool hasOtherStop() const
    {
        for (QWidget* next = box_->nextInFocusChain(); next && next != box_;
             next = next->nextInFocusChain()) {
            if (next->window() == box_->window() && (next->focusPolicy() & Qt::TabFocus) &&
                next->isVisible() && next->isEnabled())
                return true;
        }
        return false;
    }

    QPlainTextEdit* box_;
};

} // namespace

void takeNoTabs(QPlainTextEdit* box)
{
    box->setTabChangesFocus(true);
    box->installEventFilter(new TabEater(box));
}

QString typedText(const QPlainTextEdit* box)
{
    // The raw text marks blocks and soft breaks with Unicode separators; both are lines.
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace shell
