#pragma once

#include <QRect>
#include <QSize>

namespace shell {

// Sizes in settings files are twips (1440 per inch); on screen they are converted
// with the screen's logical DPI (15 twips per pixel at 96 DPI).
int twipsToPixels(int twips);
int pixelsToTwips(int pixels);
QSize twipsToPixels(QSize twips);
QSize pixelsToTwips(QSize pixels);
QRect twipsToPixels(const QRect& twips);

// Window sizes in settings files are outer sizes, frame included, as the Windows program
// stored them; on screen we size the client area. The frame is taken as fixed so the
// same settings file gives the same window everywhere.
inline constexpr QSize windowFrameTwips{120, 510};
QSize outerTwips(QSize clientTwips);
QSize clientTwips(QSize outerTwips);

// A window size kept in twips in a settings file. Pixels are coarser than twips, so a
// size taken there and back drifts (7000 comes back as 7005); a window the user has not
// resized gives back exactly the twips it was given.
class OuterTwipsSize
{
public:
    // The client size in pixels for an outer size in twips; remembers both.
    QSize clientPixelsFor(QSize outerTwips);
    // The outer size in twips of a window of this client size.
    QSize outerTwipsOf(QSize clientPixels) const;

private:
    QSize twips_;
    QSize pixels_;
};

} // namespace shell
