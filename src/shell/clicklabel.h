#pragma once

#include <QLabel>

namespace shell {

// A label that acts as a command: hand pointer, tooltip, clicked() on a left click.
// Used for link-style text commands and for picture buttons.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(const QString& objectName, QWidget* parent = nullptr);

    // The dark blue of the link-style commands (RGB 0, 0, 192).
    static QColor commandColour();

    // A link-style text command in the given colour, or in a lighter shade of it where it
    // stands on a dark background (a strip in a dark desktop's button colour), so that it
    // stays readable.
    static ClickLabel* link(const QString& objectName, const QString& text, const QString& toolTip,
                            const QColor& colour, QWidget* parent);
    // A picture button showing one of the program's icons (see icons.h).
    static ClickLabel* picture(const QString& objectName, const QString& iconName, const QString& toolTip,
                               QWidget* parent, int sizePixels = 32);

signals:
    void clicked();
    void doubleClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showLinkColourReadably();

    QColor linkColour_; // as asked for; invalid for a picture button
};

} // namespace shell
