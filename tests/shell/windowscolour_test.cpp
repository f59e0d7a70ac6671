/*
 * Checks that colourFromWindowsRgb and windowsRgbFromColour convert both ways between a QColor and
 * a Windows RGB integer, which holds red in the low byte, green in the next byte and blue in the
 * third.
 */
#include "shell/windowscolour.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowsColour, ReadsRedFromTheLowByteAndBlueFromTheThird)
{
    struct Case
    {
        qint64 value;
        QColor colour;
    };
    // For example 13027327 is 0xC6C7FF: red 0xFF from the low byte, green 0xC7 and blue 0xC6.
    const Case cases[] = {
        {0, QColor(0, 0, 0)},
        {2, QColor(2, 0, 0)},
        {65280, QColor(0, 255, 0)},
        {16711680, QColor(0, 0, 255)},
        {16777215, QColor(255, 255, 255)},
        {13027327, QColor(0xFF, 0xC7, 0xC6)},
        {8323201, QColor(0x81, 0x00, 0x7F)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::colourFromWindowsRgb(c.value), c.colour) << c.value;
        EXPECT_EQ(shell::windowsRgbFromColour(c.colour), c.value) << c.value;
    }
}

TEST(WindowsColour, IgnoresBitsAboveBlueAndConvertsOtherColourSpecs)
{
    // Windows keeps system colours and flags in the fourth byte; they carry no RGB.
    EXPECT_EQ(shell::colourFromWindowsRgb(0x80000000LL + 0x0000FF), QColor(255, 0, 0));
    // Hue 240 at full saturation and value is pure blue, so only the third byte is set.
    EXPECT_EQ(shell::windowsRgbFromColour(QColor::fromHsv(240, 255, 255)), 16711680);
}

} // namespace
