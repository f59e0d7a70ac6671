#include "shell/fonts.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#ifdef LEDORA_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace shell {

namespace {

// Whether the family is installed. Asking the font configuration costs about a tenth of a
// millisecond a time, and a window asks for the same family for many of its controls.
bool isInstalled(const QString& family)
{
    static QHash<QString, bool> known;
    const auto found = known.constFind(family);
    if (found != known.constEnd())
        return *found;
    const bool installed = QFontDatabase::hasFamily(family);
    known.insert(family, installed);
    return installed;
}

QFont::StyleStrategy strategyFor(bool shaped)
{
    return shaped ? QFont::PreferDefault : QFont::PreferNoShaping;
}

// Each way of drawing is a font of its own to load, so a control still in the desktop's
// font, before it is given its own, is left alone.
void shapeText(QWidget* control, bool shaped)
{
    QFont font = control->font();
    if (!control->testAttribute(Qt::WA_SetFont) || font.styleStrategy() == strategyFor(shaped))
        return;
    font.setStyleStrategy(strategyFor(shaped));
    control->setFont(font);
}

// Keeps a box's text unshaped while it needs no shaping (see shapeOnlyWhereNeeded).
class ShapingWatch : public QObject
{
    Q_OBJECT
public:
    explicit ShapingWatch(QPlainTextEdit* box)
        : QObject(box)
        , box_(box)
        , shaped_(needsShaping(box->document()->toPlainText()))
    {
        connect(box->document(), &QTextDocument::contentsChange, this, &ShapingWatch::contentsChanged);
        box->installEventFilter(this);
    }

    // Gives the box this text whole, shaped as it needs from the start.
    void setText(const QString& text)
    {
        shaped_ = needsShaping(text);
        shapeText(box_, shaped_);
        settingText_ = true;
        box_->setPlainText(text);
        settingText_ = false;
    }

protected:
    // A new font (the project's look) keeps the shaping the text needs.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            shapeText(box_, shaped_);
        return false;
    }

private:
    void contentsChanged(int from, int, int added)
    {
        QTextDocument* document = box_->document();
        if (from == 0 && added >= document->characterCount() - 1) {
            if (!settingText_) // all of it anew, not through setText
                shaped_ = needsShaping(document->toPlainText());
        } else if (!shaped_ && added > 0) {
            QTextCursor inserted(document);
            inserted.setPosition(from);
            inserted.setPosition(from + added, QTextCursor::KeepAnchor);
            shaped_ = needsShaping(inserted.selectedText());
        }
        // Not while the box is still taking in the change (a new font lays it out anew).
        if (box_->font().styleStrategy() != strategyFor(shaped_))
            QMetaObject::invokeMethod(
                this, [this] { shapeText(box_, shaped_); }, Qt::QueuedConnection);
    }

    QPlainTextEdit* box_;
    bool shaped_;
    bool settingText_ = false;
};

} // namespace

bool needsShaping(QStringView text)
{
    // A text box's selections end their lines in separators.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() > 0xFF && c != QChar::ParagraphSeparator && c != QChar::LineSeparator;
    });
}

void shapeOnlyWhereNeeded(QPlainTextEdit* box)
{
    new ShapingWatch(box);
}

void setPlainTextShapedAsNeeded(QPlainTextEdit* box, const QString& text)
{
    if (auto* watch = box->findChild<ShapingWatch*>(QString(), Qt::FindDirectChildrenOnly))
        watch->setText(text);
    else
        box->setPlainText(text);
}

void setTextShapedAsNeeded(QLabel* label, const QString& text)
{
    shapeText(label, needsShaping(text));
    label->setText(text);
}

QFont fixedPitchFont(const QString& family, double pointSize)
{
    QFont font = isInstalled(family) ? QFont(family) : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

FontConfigurationLoad::FontConfigurationLoad()
{
#ifdef LEDORA_HAS_FONTCONFIG
    // Qt reads the configuration through FcInit too; once it is loaded, that call only
    // finds it there.
    load_ = std::thread([] { FcInit(); });
#endif
}

FontConfigurationLoad::~FontConfigurationLoad()
{
    waitUntilLoaded();
}

void FontConfigurationLoad::waitUntilLoaded()
{
    if (load_.joinable())
        load_.join();
}

} // namespace shell

#include "fonts.moc"
