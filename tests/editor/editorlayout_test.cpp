/*
 * Checks the layout arithmetic without a window: resizedLayout recomputes the design rectangles
 * for an outer window size in twips, and scrolledLayout shifts the columns for a scroll value. The
 * cases pin the default rectangles, a widening, settings that would go negative and the maximum
 * scroll.
 */
#include "editor/editorlayout.h"
#include "shell/twips.h"

#include <gtest/gtest.h>

using namespace editor;

namespace {

EditorLayout layoutAt(QSize windowTwips)
{
    return resizedLayout(designLayout(), windowTwips);
}

} // namespace

TEST(EditorLayout, DefaultSizeFollowsTheResizeTable)
{
    const EditorLayout layout = layoutAt(defaultWindowTwips);
    EXPECT_EQ(layout.toolbar, QRect(0, 0, 9405, 735));
    EXPECT_EQ(layout.recordBox, QRect(3240, 720, 6205, 4240));
    EXPECT_EQ(layout.statusStrip, QRect(0, 4940, 9405, 495));
    EXPECT_EQ(layout.scrollBar, QRect(9155, 720, 255, 4240));
    EXPECT_EQ(layout.fieldColumn, QRect(0, 720, 3255, 5440));
    EXPECT_EQ(layout.clock, QRect(4680, 120, 4605, 285));
    // The bottom strip ends at the bottom of the client area.
    EXPECT_GE(layout.statusStrip.bottom() + 1, shell::clientTwips(defaultWindowTwips).height());
}

TEST(EditorLayout, WiderWindowWidensOnlyTheRecordBox)
{
    const EditorLayout before = layoutAt(defaultWindowTwips);
    const EditorLayout after = layoutAt(defaultWindowTwips + QSize(200, 0));
    EXPECT_EQ(after.recordBox.width(), before.recordBox.width() + 200);
    EXPECT_EQ(after.scrollBar.left(), before.scrollBar.left() + 200);
    EXPECT_EQ(after.fieldColumn, before.fieldColumn);
    EXPECT_EQ(after.recordBox.height(), before.recordBox.height());
}

TEST(EditorLayout, NegativeSettingsAreSkippedAndTheRestApplies)
{
    const EditorLayout normal = layoutAt(defaultWindowTwips);
    // A refused setting keeps its value from the default layout, while the status strip still
    // follows the record box: its top is 4240 + 700 = 4940.
    const EditorLayout tiny = resizedLayout(normal, QSize(100, 1000));
    EXPECT_EQ(tiny.toolbar.width(), normal.toolbar.width());       // 100 - 120 refused
    EXPECT_EQ(tiny.recordBox.height(), normal.recordBox.height()); // 1000 - 1700 refused
    EXPECT_EQ(tiny.scrollBar.height(), normal.scrollBar.height()); // refused as well
    EXPECT_EQ(tiny.fieldColumn.height(), 500);                     // 1000 - 500 applies
    EXPECT_EQ(tiny.statusStrip.top(), normal.recordBox.height() + 700);
}

TEST(EditorLayout, ScrollingMovesBothColumnsUpAndKeepsTheirBottoms)
{
    const EditorLayout resting = layoutAt(defaultWindowTwips);
    const EditorLayout scrolled = scrolledLayout(resting, scrollMaximum);
    // The tops rise by 20 steps of 800 twips, 16000 in all, while the bottoms stay, so each column
    // grows by 16000.
    EXPECT_EQ(scrolled.fieldColumn.top(), resting.fieldColumn.top() - 20 * 800);
    EXPECT_EQ(scrolled.recordBox.top(), resting.recordBox.top() - 20 * 800);
    EXPECT_EQ(scrolled.fieldColumn.bottom(), resting.fieldColumn.bottom());
    EXPECT_EQ(scrolled.recordBox.bottom(), resting.recordBox.bottom());
    EXPECT_EQ(scrolled.scrollBar, resting.scrollBar);
}
