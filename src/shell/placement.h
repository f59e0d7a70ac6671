#pragma once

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

// Moves the window where it lies (partly) off its screen back onto it.
void keepOnScreen(QWidget* window);

} // namespace shell
