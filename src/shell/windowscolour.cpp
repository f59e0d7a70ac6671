/*
 * Converts between QColor and Windows RGB integers, with red in the lowest byte, so 255 reads as
 * pure red.
 */
#include "shell/windowscolour.h"

namespace shell {

QColor colourFromWindowsRgb(qint64 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

qint64 windowsRgbFromColour(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return qint64(rgb.red()) + 256 * qint64(rgb.green()) + 65536 * qint64(rgb.blue());
}

} // namespace shell
