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
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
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
    // The hand promises a click; a disabled command keeps the ordinary arrow.
    if (event->type() == QEvent::EnabledChange)
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QLabel::changeEvent(event);
}

} // namespace shell
