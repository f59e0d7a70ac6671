#include "shell/clicklabel.h"

#include "shell/icons.h"

#include <QMouseEvent>

namespace shell {

QColor ClickLabel::commandColour()
{
    return {0, 0, 192};
}

ClickLabel::ClickLabel(const QString& objectName, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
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

} // namespace shell
