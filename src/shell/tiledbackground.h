#pragma once

#include <QString>

class QPainter;
class QPixmap;
class QRect;
class QWidget;

namespace shell {

// Draws tile at its own size from the top-left corner until area is covered. A null
// or empty tile draws nothing.
void PaintTiledBackground(QPainter& painter, const QRect& area, const QPixmap& tile);

// Paints program folder + "/bg.jpg" tiled under the window's contents on every paint.
// A missing or unreadable picture leaves the window's own background colour. The tile is
// light, so the window takes a light palette of its own: its text stays dark and
// readable on it whatever the desktop's palette.
void useTiledBackground(QWidget* window, const QString& programFolder);

} // namespace shell
