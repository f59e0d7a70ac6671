#pragma once

// Walking a window by keyboard alone, and reading it as a screen reader does.
//
// A control is actionable when a user can do something with it: a button, a command label,
// a text box, a list, a choice. expectKeyboardUsable() shows the window, starts from the
// focus it takes by itself and presses Tab until the focus comes round again; every
// actionable control must be reached on the way, must have an accessible name, and every
// button or command label must run its command on Return or Space (its receivers are
// taken off first, so the walk only checks that the key reaches the command).

#include "shell/clicklabel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace keyboardwalk {

inline bool isActionableKind(const QWidget* widget)
{
    if (qobject_cast<const QScrollBar*>(widget))
        return false;
    return qobject_cast<const shell::ClickLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QTabBar*>(widget);
}

// Read-only text with no interaction (a column of labels drawn in a text box) is scenery.
inline bool isScenery(const QWidget* widget)
{
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget))
        return box->textInteractionFlags() == Qt::NoTextInteraction;
    if (const auto* box = qobject_cast<const QTextEdit*>(widget))
        return box->textInteractionFlags() == Qt::NoTextInteraction;
    return false;
}

// The actionable controls the user can see now; a control that is part of another (a
// combo box's line edit) counts as that one.
inline QList<QWidget*> actionableControls(QWidget* window)
{
    QList<QWidget*> found;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !widget->isVisibleTo(window) || !widget->isEnabled())
            continue;
        if (!isActionableKind(widget) || isScenery(widget) || widget->focusProxy())
            continue;
        bool inner = false;
        for (QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
            inner = inner || isActionableKind(up);
        if (!inner)
            found.append(widget);
    }
    return found;
}

inline QString describe(const QWidget* widget)
{
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

inline QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->text(QAccessible::Name) : QString();
}

// Shows the window, makes it the active one and gives it its first focus.
inline bool bringUp(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        return false;
    if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != window)
        QTest::keyClick(window, Qt::Key_Tab);
    return QApplication::focusWidget() && QApplication::focusWidget()->window() == window;
}

// Every control the focus visits while Tab goes once round the window.
inline QList<QWidget*> tabRound(int limit)
{
    QList<QWidget*> visited;
    QWidget* first = QApplication::focusWidget();
    QWidget* current = first;
    for (int step = 0; current && step < limit; ++step) {
        if (!visited.contains(current))
            visited.append(current);
        QTest::keyClick(current, Qt::Key_Tab);
        current = QApplication::focusWidget();
        if (current == first)
            break;
    }
    return visited;
}

// Tab stops once in a group of radio buttons, on the one chosen; the arrow keys move
// between them. Reaching one of the group reaches the others.
inline bool reached(QWidget* control, const QList<QWidget*>& visited)
{
    if (visited.contains(control))
        return true;
    const auto* radio = qobject_cast<QRadioButton*>(control);
    if (!radio || !radio->autoExclusive())
        return false;
    for (QWidget* other : visited) {
        const auto* sibling = qobject_cast<QRadioButton*>(other);
        if (sibling && sibling->autoExclusive() && sibling->parentWidget() == radio->parentWidget())
            return true;
    }
    return false;
}

// Tab in reading order goes right along a row and down from row to row, and back to the
// top once, at the end of the round. The places where it goes back, as "from -> to".
inline QStringList stepsBack(const QList<QWidget*>& visited)
{
    QStringList back;
    for (qsizetype i = 0; i < visited.size(); ++i) {
        QWidget* from = visited.at(i);
        QWidget* to = visited.at((i + 1) % visited.size());
        const QRect a(from->mapTo(from->window(), QPoint(0, 0)), from->size());
        const QRect b(to->mapTo(to->window(), QPoint(0, 0)), to->size());
        const bool sameRow = b.center().y() >= a.top() && b.center().y() <= a.bottom();
        if (b.bottom() < a.top() || (sameRow && b.right() <= a.left()))
            back.append(describe(from) + QStringLiteral(" -> ") + describe(to));
    }
    return back;
}

// Return (or Space for a push button) on the focused control must run its command.
inline void expectKeyRuns(QWidget* control)
{
    control->setFocus(Qt::TabFocusReason);
    if (auto* label = qobject_cast<shell::ClickLabel*>(control)) {
        QObject::disconnect(label, &shell::ClickLabel::clicked, nullptr, nullptr);
        QSignalSpy runs(label, &shell::ClickLabel::clicked);
        QTest::keyClick(label, Qt::Key_Return);
        QTest::keyClick(label, Qt::Key_Space);
        EXPECT_EQ(runs.count(), 2) << describe(control).toStdString() << " does not run from the keyboard";
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::disconnect(button, &QAbstractButton::toggled, nullptr, nullptr);
        QSignalSpy runs(button, &QAbstractButton::clicked);
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(runs.count(), 1) << describe(control).toStdString() << " does not run from the keyboard";
    }
}

// The whole check; `activate` false leaves the commands connected (for a window whose
// controls are checked by Tab and name only).
inline void expectKeyboardUsable(QWidget* window, bool activate = true)
{
    ASSERT_TRUE(bringUp(window)) << "the window takes no focus";
    const QList<QWidget*> controls = actionableControls(window);
    ASSERT_FALSE(controls.isEmpty());
    const QList<QWidget*> visited = tabRound(3 * int(controls.size()) + 10);
    for (QWidget* control : controls) {
        EXPECT_TRUE(reached(control, visited))
            << describe(control).toStdString() << " cannot be reached by Tab";
        EXPECT_FALSE(accessibleName(control).trimmed().isEmpty())
            << describe(control).toStdString() << " has no accessible name";
    }
    for (QScrollBar* bar : window->findChildren<QScrollBar*>()) {
        const bool unnamed = bar->isVisibleTo(window) && accessibleName(bar).isEmpty();
        EXPECT_FALSE(unnamed) << describe(bar).toStdString() << " has no accessible name";
    }
    const QStringList back = stepsBack(visited);
    EXPECT_LE(back.size(), 1) << "Tab does not follow the reading order: " << back.join(", ").toStdString();
    if (!activate)
        return;
    for (QWidget* control : controls)
        expectKeyRuns(control);
}

} // namespace keyboardwalk
