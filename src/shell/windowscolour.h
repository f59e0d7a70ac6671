#pragma once

#include <QColor>

namespace shell {

// Colours as Field.ini and the palette keep them: Windows RGB values, red + 256 * green
// + 65536 * blue. Bits above blue are ignored.
QColor colourFromWindowsRgb(qint64 value);
qint64 windowsRgbFromColour(const QColor& colour);

} // namespace shell
