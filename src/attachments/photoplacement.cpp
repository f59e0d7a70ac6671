/*
 * Turns the photo window's stored geometry, kept as fractional twips, into a place on screen, and
 * turns the shown window back into values to store.
 */
#include "attachments/photoplacement.h"

#include "shell/twips.h"

#include <algorithm>
#include <cmath>

namespace attachments {

namespace {

int wholeTwips(double twips)
{
    return int(std::lround(twips));
}

// The stored value when the window shows it unchanged, else the window's own.
double kept(const std::optional<double>& stored, int shownPixels, int frameTwips)
{
    // The stored value is rounded, the frame taken off, and the result compared in pixels, the
    // unit the window actually shows.
    if (stored && shell::twipsToPixels(wholeTwips(*stored) - frameTwips) == shownPixels)
        return *stored;
    return shell::pixelsToTwips(shownPixels) + frameTwips;
}

} // namespace

QRect photoWindowTwips(const store::PhotoGeometry& stored, const QRect& screenTwips, QSize smallestTwips)
{
    int width = std::max(wholeTwips(stored.width.value_or(0)), smallestTwips.width());
    int height = std::max(wholeTwips(stored.height.value_or(0)), smallestTwips.height());
    const int top =
        stored.top ? wholeTwips(*stored.top) : screenTwips.top() + (screenTwips.height() - height) / 3;
    const int left =
        stored.left ? wholeTwips(*stored.left) : screenTwips.left() + (screenTwips.width() - width) / 3;
    if (!stored.width)
        width = defaultPhotoWindowTwips.width();
    if (!stored.height)
        height = defaultPhotoWindowTwips.height();
    return {left, top, width, height};
}

store::WindowTwips geometryToKeep(const store::PhotoGeometry& stored, const QRect& shownPixels)
{
    // Positions take no frame, as shownPixels holds the frame's own position; sizes get the frame
    // added back, as shownPixels holds the client size.
    const QSize frame = shell::windowFrameTwips;
    return {kept(stored.top, shownPixels.top(), 0), kept(stored.left, shownPixels.left(), 0),
            kept(stored.width, shownPixels.width(), frame.width()),
            kept(stored.height, shownPixels.height(), frame.height())};
}

} // namespace attachments
