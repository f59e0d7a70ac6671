#include "shell/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace shell {

namespace {

const QScreen* screenOf(const QWidget* window)
{
    const QScreen* screen = window->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The frame's size: the window's own before it was ever shown.
QSize frameSize(const QWidget* window)
{
    return window->isVisible() ? window->frameGeometry().size() : window->size();
}

void moveFrameTo(QWidget* window, QPoint topLeft, const QRect& area)
{
    const QSize frame = frameSize(window);
    const int x =
        std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int y =
        std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    window->move(x, y);
}

} // namespace

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = screenOf(window);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = frameSize(window);
    moveFrameTo(
        window,
        {area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2},
        area);
}

void placeBeside(QWidget* window, const QWidget* opener)
{
    const QScreen* screen = screenOf(opener ? opener : window);
    if (!opener || !screen)
        return centreOnScreen(window);
    const QRect area = screen->availableGeometry();
    const QRect beside = opener->frameGeometry();
    const QSize frame = frameSize(window);
    constexpr int gap = 8;
    const int top = beside.top();
    if (beside.right() + gap + frame.width() <= area.right() + 1)
        return moveFrameTo(window, {beside.right() + gap, top}, area);
    if (beside.left() - gap - frame.width() >= area.left())
        return moveFrameTo(window, {beside.left() - gap - frame.width(), top}, area);
    centreOnScreen(window);
}

} // namespace shell
