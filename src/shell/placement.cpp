#include "shell/placement.h"

#include "shell/twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindowStateChangeEvent>
#include <algorithm>

namespace shell {

namespace {

QRect availableArea(const QWidget* window)
{
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// A usual frame, where the window's own is not known yet (before the window manager has
// framed it).
QSize usualFrame()
{
    return twipsToPixels(windowFrameTwips);
}

bool isFramed(const QWidget* window)
{
    return window->frameGeometry().size() != window->size();
}

// The frame as it will be: before the window is framed its own size stands for it.
QRect frameOf(const QWidget* window)
{
    return QRect(window->pos(), window->frameGeometry().size());
}

// The frame as it will be at the most: before the window is framed, with a usual frame.
QRect framedAtMost(const QWidget* window)
{
    const QSize frame = isFramed(window) ? window->frameGeometry().size() : window->size() + usualFrame();
    return QRect(window->pos(), frame);
}

bool isNormal(const QWidget* window)
{
    return !(window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

// Moves the window's frame to `frame`'s place, as far inside the area as its frame will
// be once the window manager has framed it.
void moveInside(QWidget* window, const QRect& frame, const QRect& area)
{
    window->move(keptInside(QRect(frame.topLeft(), framedAtMost(window).size()), area).topLeft());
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
    moveInside(window, frame, area);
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
    moveInside(window, frame, area);
}

QSize largestClientSize(const QWidget* window)
{
    const QSize frame = isFramed(window) ? window->frameGeometry().size() - window->size() : usualFrame();
    return availableArea(window).size() - frame;
}

NormalPlacement::NormalPlacement(QWidget* window)
    : QObject(window)
    , window_(window)
{
    window->installEventFilter(this);
}

QRect NormalPlacement::frame() const
{
    if (isNormal(window_))
        return QRect(window_->pos(), window_->size());
    const QRect normal = window_->normalGeometry();
    return QRect(normal.topLeft() - frameOffset_, normal.size());
}

// The frame is known once the window manager has framed the window, which may come
// after the window is shown and placed: the offset is taken again whenever the window
// moves, is resized, is activated or leaves its normal state.
bool NormalPlacement::eventFilter(QObject* watched, QEvent* event)
{
    bool normal = isNormal(window_);
    switch (event->type()) {
    case QEvent::WindowStateChange:
        normal = !(static_cast<QWindowStateChangeEvent*>(event)->oldState() &
                   (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::WindowActivate:
        break;
    default:
        return false;
    }
    if (watched == window_ && normal && isFramed(window_))
        frameOffset_ = window_->geometry().topLeft() - window_->frameGeometry().topLeft();
    return false;
}

void keepOnScreen(QWidget* window)
{
    const QRect frame = framedAtMost(window);
    const QRect kept = keptInside(frame, availableArea(window));
    if (kept.size() != frame.size())
        window->resize(window->size() - (frame.size() - kept.size()));
    window->move(kept.topLeft());
}

void fixToContent(QWidget* window)
{
    // A window never resized has no size of its own yet (Qt would make it 640 x 480).
    const QSize given = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    window->setFixedSize(given.expandedTo(window->minimumSizeHint()));
}

} // namespace shell
