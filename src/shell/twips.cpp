/*
 * Converts twips to pixels and back at the primary screen's logical DPI, and outer window sizes to
 * client sizes and back by a fixed frame. OuterTwipsSize keeps the last pair it converted, so a
 * window that was not resized gives back its exact twips.
 */
#include "shell/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace shell {

namespace {

constexpr double twipsPerInch = 1440.0;

double logicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 96 DPI is assumed.
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

} // namespace

int twipsToPixels(int twips)
{
    // Rounds to the nearest pixel: at 96 DPI, 7000 twips is 466.67, so 467 pixels, and 467 pixels
    // back is 7005 twips.
    return static_cast<int>(std::lround(twips * logicalDpi() / twipsPerInch));
}

int pixelsToTwips(int pixels)
{
    return static_cast<int>(std::lround(pixels * twipsPerInch / logicalDpi()));
}

QSize twipsToPixels(QSize twips)
{
    return {twipsToPixels(twips.width()), twipsToPixels(twips.height())};
}

QSize pixelsToTwips(QSize pixels)
{
    return {pixelsToTwips(pixels.width()), pixelsToTwips(pixels.height())};
}

QRect twipsToPixels(const QRect& twips)
{
    return {twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
            twipsToPixels(twips.height())};
}

QSize outerTwips(QSize clientTwips)
{
    return clientTwips + windowFrameTwips;
}

QSize clientTwips(QSize outerTwips)
{
    return outerTwips - windowFrameTwips;
}

QSize OuterTwipsSize::clientPixelsFor(QSize outerTwips)
{
    twips_ = outerTwips;
    pixels_ = twipsToPixels(clientTwips(outerTwips));
    return pixels_;
}

QSize OuterTwipsSize::outerTwipsOf(QSize clientPixels) const
{
    // A default twips_ is invalid, so before any clientPixelsFor call the size is always
    // converted.
    return clientPixels == pixels_ && twips_.isValid() ? twips_ : outerTwips(pixelsToTwips(clientPixels));
}

} // namespace shell
