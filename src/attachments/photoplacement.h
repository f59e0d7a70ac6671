#pragma once

#include "store/photos.h"

#include <QRect>
#include <QSize>

namespace attachments {

// Where the photo window stands, in twips: the position of its frame and its outer
// size, as the geometry file keeps them.

inline constexpr QSize defaultPhotoWindowTwips{5250, 3915};

// The window as the stored values place it. A missing size is 5250 x 3915; a missing
// top or left puts the window a third of the way across the screen, reckoned with the
// size the stored values gave (the smallest the window allows where a size is missing)
// before the default size is applied.
QRect photoWindowTwips(const store::PhotoGeometry& stored, const QRect& screenTwips, QSize smallestTwips);

// What the geometry file keeps at closing. shownPixels is the window's frame position
// and its client size. A value the window still shows as the file gave it stays the
// file's own number, so a window that was neither moved nor resized writes back what it
// read; every other value is the window's, in twips.
store::WindowTwips geometryToKeep(const store::PhotoGeometry& stored, const QRect& shownPixels);

} // namespace attachments
