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

} // namespace shell
