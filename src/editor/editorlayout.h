#pragma once

#include <QRect>
#include <QSize>

namespace editor {

// Where the record editor's controls sit, in twips. The window's own sizes (Start.ini,
// "Reset window size") are outer sizes that include a Windows frame and caption.
struct EditorLayout
{
    QRect toolbar;     // Picture1
    QRect statusStrip; // Picture2
    QRect fieldColumn; // FIEL
    QRect recordBox;   // Text1
    QRect scrollBar;   // VScroll1
    QRect clock;       // Label3, inside Picture2
};

inline constexpr QSize defaultWindowTwips{9525, 5940};
// Each step of VScroll1 moves both columns by this much.
inline constexpr int scrollStepTwips = 800;
inline constexpr int scrollMaximum = 20;

EditorLayout designLayout();

// The resize table for an outer window size. A setting that would be negative keeps the
// value it had, and the rest still applies.
EditorLayout resizedLayout(EditorLayout layout, QSize windowTwips);

// Both columns moved up by a scroll position; they grow by as much, so their bottom edges
// stay where the resize table put them.
EditorLayout scrolledLayout(EditorLayout layout, int scrollValue);

// The picture buttons: toolbar button i (0 = New ... 8 = Print) and the controls of the
// status strip, relative to their strip.
QRect toolbarButton(int index);
// The notice of another version of the record, right of the toolbar's buttons.
QRect conflictNoticeIn(QRect toolbar);
namespace status {
inline constexpr QRect first{0, 0, 480, 480};
inline constexpr QRect back{480, 0, 480, 480};
inline constexpr QRect recordNumber{960, 120, 615, 285};
inline constexpr QRect recordCount{1560, 120, 615, 285};
inline constexpr QRect forward{2160, 0, 480, 480};
inline constexpr QRect last{2640, 0, 480, 480};
inline constexpr QRect resetSize{3360, 0, 480, 480};
inline constexpr QRect edit{4080, 120, 480, 285};
inline constexpr int separatorLefts[] = {3240, 3960, 4560};
} // namespace status

} // namespace editor
