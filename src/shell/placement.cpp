#include "shell/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace shell {

namespace {

QRect availableArea(const QWidget* window)
{
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The frame as it will be: before the window is first shown the frame is not known and
// the window's own size stands for it.
QRect frameOf(const QWidget* window)
{
    return QRect(window->pos(), window->frameGeometry().size());
}

} // namespace

QRect keptInside(const QRect& frame, const QRect& area)
{
    if (!area.isValid())
        return frame;
    QRect kept(frame.topLeft(), frame.size().boundedTo(area.size()));
    kept.moveLeft(std::clamp(kept.left(), area.left(), area.right() + 1 - kept.width()));
    kept.moveTop(std::clamp(kept.top(), area.top(), area.bottom() + 1 - kept.height()));
    return kept;
}

void centreOnScreen(QWidget* window)
{
    const QRect area = availableArea(window);
    QRect frame = frameOf(window);
    frame.moveCenter(area.center());
    window->move(keptInside(frame, area).topLeft());
}

void placeBeside(QWidget* window, const QWidget* opener)
{
    if (!opener) {
        centreOnScreen(window);
        return;
    }
    const QRect area = availableArea(opener);
    const QRect beside = opener->frameGeometry();
    QRect frame = frameOf(window);
    frame.moveTop(beside.top());
    frame.moveLeft(beside.right() + 1);
    if (frame.right() > area.right()) {
        frame.moveRight(beside.left() - 1);
        if (frame.left() < area.left())
            frame.moveCenter(beside.center());
    }
    window->move(keptInside(frame, area).topLeft());
}

void keepOnScreen(QWidget* window)
{
    const QRect frame = frameOf(window);
    const QRect kept = keptInside(frame, availableArea(window));
    if (kept.size() != frame.size())
        window->resize(window->size() - (frame.size() - kept.size()));
    window->move(kept.topLeft());
}

} // namespace shell
