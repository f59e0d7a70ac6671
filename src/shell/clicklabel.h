#pragma once

#include <QKeySequence>
#include <QLabel>

namespace shell {

// A label that acts as a command: hand pointer, tooltip, clicked() on a left click.
// Used for link-style text commands and for picture buttons. It works from the keyboard
// as a button does: Tab reaches it (a click does not take the focus from where the user
// types), a focus frame shows it, Return, Enter or Space activate it; screen readers
// see a link or a button named by its text, or by its tooltip where it has none.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(const QString& objectName, QWidget* parent = nullptr);

    enum class Role { Button, Link };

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

    Role role() const { return role_; }
    // What a screen reader calls it: the accessible name if one was set, else the text
    // without markup, else the tooltip.
    QString spokenName() const;

    // A key that runs the command from anywhere in its window; the tooltip names it.
    void setShortcut(const QKeySequence& key);
    QKeySequence shortcut() const { return shortcut_; }

    // What a click does, if the command is enabled.
    void activate();

    // For a window whose Return key does something of its own: where the user went to a
    // command with Tab, Return runs that command instead. True if it did.
    static bool activateFocused(const QWidget* window);

signals:
    void clicked();
    void doubleClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void showLinkColourReadably();

    QColor linkColour_; // as asked for; invalid for a picture button
    Role role_ = Role::Button;
    QKeySequence shortcut_;
};

} // namespace shell
