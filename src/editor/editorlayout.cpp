/*
 * Pure functions on twip rectangles: the design layout, the resize table and the scroll shift.
 * Callers apply resizedLayout before scrolledLayout, because scrolling grows heights that the
 * resize set.
 */
#include "editor/editorlayout.h"

#include <algorithm>

namespace editor {

namespace {

// The window system refuses a negative size; the old one stays.
void setWidth(QRect& rect, int width)
{
    if (width >= 0)
        rect.setWidth(width);
}

void setHeight(QRect& rect, int height)
{
    if (height >= 0)
        rect.setHeight(height);
}

constexpr int designFieldTop = 720;

} // namespace

EditorLayout designLayout()
{
    return {
        .toolbar = {0, 0, 9150, 735},
        .statusStrip = {0, 4455, 9150, 495},
        .fieldColumn = {0, designFieldTop, 3255, 3735},
        .recordBox = {3240, designFieldTop, 5895, 3735},
        .scrollBar = {8760, designFieldTop, 255, 3495},
        .clock = {4680, 120, 4215, 285},
    };
}

EditorLayout resizedLayout(EditorLayout layout, QSize windowTwips)
{
    const int w = windowTwips.width();
    const int h = windowTwips.height();
    // The toolbar goes first because the record box, status strip, scroll bar and clock all derive
    // from its width. At 9525x5940: toolbar 9405, record box 6205x4240, strip top 4940, scroll bar
    // left 9155.
    setWidth(layout.toolbar, w - 120);
    setWidth(layout.recordBox, layout.toolbar.width() - 3200);
    setWidth(layout.statusStrip, layout.toolbar.width());
    setHeight(layout.recordBox, h - 1700);
    layout.statusStrip.moveTop(layout.recordBox.height() + 700);
    setHeight(layout.scrollBar, h - 1700);
    layout.scrollBar.moveLeft(layout.toolbar.width() - 250);
    setHeight(layout.fieldColumn, h - 500);
    setWidth(layout.clock, layout.statusStrip.width() - 4800);
    return layout;
}

EditorLayout scrolledLayout(EditorLayout layout, int scrollValue)
{
    // Scroll value 3 gives an offset of 2400, so both column tops move to -1680 and both heights
    // grow by 2400.
    const int offset = scrollStepTwips * scrollValue;
    for (QRect* column : {&layout.fieldColumn, &layout.recordBox}) {
        column->moveTop(designFieldTop - offset);
        column->setHeight(column->height() + offset);
    }
    return layout;
}

QRect toolbarButton(int index)
{
    return {120 + 600 * index, 120, 480, 480};
}

QRect conflictNoticeIn(QRect toolbar)
{
    // Button 8 starts at 4920 and its right() is 5399, so the notice starts at 5639. Its width is
    // never negative.
    const int left = toolbarButton(8).right() + 240;
    return {left, 60, std::max(toolbar.width() - left - 120, 0), 600};
}

} // namespace editor
