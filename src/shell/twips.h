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

} // namespace shell
