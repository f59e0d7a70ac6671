#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

namespace shell {

// Where windows open. Positions are those of the window's frame, as move() takes them.

// The rectangle moved, and shrunk where it is larger, as little as needed to lie inside
// the area, so no window opens out of reach.
QRect keptInside(const QRect& frame, const QRect& area);

// Centred on the screen the window is on.
void centreOnScreen(QWidget* window);

// Beside the window that opened it: to its right when there is room on the screen, else
// to its left, else over it; top edges level, always on the screen.
void placeBeside(QWidget* window, const QWidget* opener);

// Moves the window where it lies (partly) off its screen back onto it, and shrinks it
// where it is larger. Before the window is framed, room is left for a usual frame.
void keepOnScreen(QWidget* window);

// The largest client size that, framed, fits the screen the window is on.
QSize largestClientSize(const QWidget* window);

// For a window whose content does not grow: its size is fixed at the size it was given
// (its layout's own where it was given none), or at what its layout needs where that is
// more (a large desktop font), so it can neither be enlarged into empty space nor shrunk
// over its controls.
void fixToContent(QWidget* window);

// Where a window stands in its normal state, whatever its state now: the position of
// its frame and the size of its client area, as settings files keep them. Qt's
// normalGeometry() gives the client area's position, so a window closed while maximised
// would come back lower and further right by its frame at every opening.
class NormalPlacement : public QObject
{
public:
    explicit NormalPlacement(QWidget* window);

    QRect frame() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QPoint frameOffset_; // from the frame's corner to the client area's, last seen in the normal state
};

} // namespace shell
