#include "shell/clicklabel.h"

#include "shell/icons.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QTextDocumentFragment>
#include <QToolTip>

namespace shell {

namespace {

// What assistive technology reads of a command label: a link or a button with a name, a
// tooltip as its description, and a press action that does what a click does.
class ClickLabelAccessible : public QAccessibleWidget
{
public:
    explicit ClickLabelAccessible(ClickLabel* label)
        : QAccessibleWidget(label)
    {
    }

    // Asked each time: the kind is settled after the label is made.
    QAccessible::Role role() const override
    {
        return static_cast<const ClickLabel*>(widget())->role() == ClickLabel::Role::Link
                   ? QAccessible::Link
                   : QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const ClickLabel*>(widget());
        if (t == QAccessible::Name)
            return label->spokenName();
        if (t == QAccessible::Description) {
            const QString description = label->accessibleDescription();
            if (!description.isEmpty())
                return description;
            return label->toolTip() == label->spokenName() ? QString() : label->toolTip();
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            static_cast<ClickLabel*>(widget())->activate();
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        const auto* label = static_cast<const ClickLabel*>(widget());
        if (actionName != pressAction() || label->shortcut().isEmpty())
            return {};
        return {label->shortcut().toString(QKeySequence::NativeText)};
    }
};

QAccessibleInterface* accessibleClickLabel(const QString& className, QObject* object)
{
    if (className != QLatin1String(ClickLabel::staticMetaObject.className()))
        return nullptr;
    return new ClickLabelAccessible(static_cast<ClickLabel*>(object));
}

} // namespace

QColor ClickLabel::commandColour()
{
    return {0, 0, 192};
}

ClickLabel::ClickLabel(const QString& objectName, QWidget* parent)
    : QLabel(parent)
{
    static const bool accessibleOnce = (QAccessible::installFactory(accessibleClickLabel), true);
    Q_UNUSED(accessibleOnce);
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QString ClickLabel::spokenName() const
{
    if (!accessibleName().isEmpty())
        return accessibleName();
    QString shown =
        textFormat() == Qt::PlainText ? text() : QTextDocumentFragment::fromHtml(text()).toPlainText();
    shown = shown.simplified();
    return shown.isEmpty() ? toolTip() : shown;
}

void ClickLabel::setShortcut(const QKeySequence& key)
{
    shortcut_ = key;
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this, &ClickLabel::activate);
}

void ClickLabel::activate()
{
    if (isEnabled())
        emit clicked();
}

bool ClickLabel::activateFocused(const QWidget* window)
{
    auto* focused = qobject_cast<ClickLabel*>(window->focusWidget());
    if (!focused)
        return false;
    focused->activate();
    return true;
}

ClickLabel* ClickLabel::link(const QString& objectName, const QString& text, const QString& toolTip,
                             const QColor& colour, QWidget* parent)
{
    auto* label = new ClickLabel(objectName, parent);
    label->setText(text);
    label->setToolTip(toolTip);
    // Only the enabled look takes the colour, so a disabled command still shows greyed.
    // The role is fixed: on a strip in the button colour a label would otherwise draw
    // its text in the button text colour, black.
    label->setForegroundRole(QPalette::WindowText);
    label->linkColour_ = colour;
    label->role_ = Role::Link;
    label->showLinkColourReadably();
    return label;
}

// The background is the parent's, as it paints it; it is known once the label is in its
// window, and may change with the desktop's palette.
void ClickLabel::showLinkColourReadably()
{
    if (!linkColour_.isValid())
        return;
    const QWidget* under = parentWidget();
    const QColor background = under ? under->palette().color(under->backgroundRole()) : QColor(Qt::white);
    QColor shown = linkColour_;
    if (background.lightnessF() < 0.45 && shown.lightnessF() < 0.6)
        shown = QColor::fromHslF(shown.hslHueF(), shown.hslSaturationF(), 0.75);
    QPalette palette = this->palette();
    if (palette.color(QPalette::Active, QPalette::WindowText) == shown &&
        palette.color(QPalette::Inactive, QPalette::WindowText) == shown)
        return;
    palette.setColor(QPalette::Active, QPalette::WindowText, shown);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, shown);
    setPalette(palette);
}

void ClickLabel::showEvent(QShowEvent* event)
{
    showLinkColourReadably();
    QLabel::showEvent(event);
}

ClickLabel* ClickLabel::picture(const QString& objectName, const QString& iconName, const QString& toolTip,
                                QWidget* parent, int sizePixels)
{
    auto* label = new ClickLabel(objectName, parent);
    label->setPixmap(iconPixmap(iconName, sizePixels));
    label->setToolTip(toolTip);
    label->setFixedSize(sizePixels, sizePixels);
    return label;
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the label and released elsewhere is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

void ClickLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::PaletteChange)
        showLinkColourReadably();
    // The hand promises a click; a disabled command keeps the ordinary arrow.
    if (event->type() == QEvent::EnabledChange)
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QLabel::changeEvent(event);
}

void ClickLabel::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        if (!event->isAutoRepeat())
            activate();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), 2);
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void ClickLabel::focusInEvent(QFocusEvent* event)
{
    update();
    QLabel::focusInEvent(event);
}

void ClickLabel::focusOutEvent(QFocusEvent* event)
{
    update();
    QLabel::focusOutEvent(event);
}

bool ClickLabel::event(QEvent* event)
{
    // The tooltip names the key that runs the command too.
    if (event->type() == QEvent::ToolTip && !shortcut_.isEmpty() && !toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(
            help->globalPos(),
            QStringLiteral("%1 (%2)").arg(toolTip(), shortcut_.toString(QKeySequence::NativeText)), this);
        return true;
    }
    return QLabel::event(event);
}

} // namespace shell
