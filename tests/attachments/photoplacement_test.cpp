/*
 * Checks two photo window placement rules in twips: where a window opens from stored geometry that
 * may lack values, and which geometry to keep on closing. Stored values run top, left, width,
 * height, while expected rectangles run left, top, width, height.
 */
#include "attachments/photoplacement.h"

#include <gtest/gtest.h>

using attachments::geometryToKeep;
using attachments::photoWindowTwips;
using store::PhotoGeometry;

// Twips at 96 DPI: 15 to the pixel; the window frame is 120 twips wide and 510 high.

namespace {

TEST(PhotoPlacement, StoredValuesPlaceTheWindowAndEachMissingOneHasItsDefault)
{
    const std::optional<double> none;
    const QRect screen(0, 0, 19200, 14400);
    const QSize smallest(2400, 2160);
    const struct
    {
        const char* name;
        PhotoGeometry stored;
        QRect screen;
        QRect expected; // left, top, width, height
    } cases[] = {
        {"nothing stored", {}, screen, {5600, 4080, 5250, 3915}},
        {"everything stored", {1440, 2160, 5250, 3915}, screen, {2160, 1440, 5250, 3915}},
        {"decimals", {1440.4, 2160.6, 5250.5, 3915}, screen, {2161, 1440, 5251, 3915}},
        {"place only", {1440, 2160, none, none}, screen, {2160, 1440, 5250, 3915}},
        {"size only", {none, none, 6000, 4500}, screen, {4400, 3300, 6000, 4500}},
        {"width only", {none, none, 6000, none}, screen, {4400, 4080, 6000, 3915}},
        {"top only", {300, none, none, none}, screen, {5600, 300, 5250, 3915}},
        {"too small", {1440, 2160, 100, 100}, screen, {2160, 1440, 2400, 2160}},
        {"second screen", {}, {19200, 0, 19200, 14400}, {24800, 4080, 5250, 3915}},
    };
    // Worked defaults: a missing place is a third of the space beside the window, (19200 - 2400) /
    // 3 = 5600 and (14400 - 2160) / 3 = 4080, using a stored width or height where present, offset
    // by the screen's origin. Values round to the nearest twip, a half upward, and sizes under
    // 2400 x 2160 are raised to it.
    for (const auto& c : cases)
        EXPECT_EQ(photoWindowTwips(c.stored, c.screen, smallest), c.expected) << c.name;
}

TEST(PhotoPlacement, WhatTheWindowStillShowsAsStoredIsKeptAsStored)
{
    const std::optional<double> none;
    const struct
    {
        const char* name;
        PhotoGeometry stored;
        QRect shown; // frame position and client size, in pixels
        store::WindowTwips expected;
    } cases[] = {
        {"untouched", {1440, 2160, 5250, 3915}, {144, 96, 342, 227}, {1440, 2160, 5250, 3915}},
        // Values made on Windows that no whole number of pixels gives.
        {"untouched, odd twips", {1445, 2163, 5257, 3911}, {144, 96, 342, 227}, {1445, 2163, 5257, 3911}},
        {"untouched, decimals", {1440.5, 2160, 5250, 3915}, {144, 96, 342, 227}, {1440.5, 2160, 5250, 3915}},
        {"moved right", {1445, 2163, 5257, 3911}, {150, 96, 342, 227}, {1445, 2250, 5257, 3911}},
        {"made wider", {1445, 2163, 5257, 3911}, {144, 96, 400, 227}, {1445, 2163, 6120, 3911}},
        {"nothing stored", {}, {144, 96, 342, 227}, {1440, 2160, 5250, 3915}},
        {"height not stored", {1440, 2160, 5250, none}, {144, 96, 342, 227}, {1440, 2160, 5250, 3915}},
    };
    // A stored value is kept while it still gives the shown pixels: 144 px is 2160 twips and 342
    // px plus the frame is 5250, so 2163 and 5257 survive, but moving to 150 px stores 2250.
    for (const auto& c : cases)
        EXPECT_EQ(geometryToKeep(c.stored, c.shown), c.expected) << c.name;
}

} // namespace
