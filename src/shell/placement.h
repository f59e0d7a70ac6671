#pragma once

class QWidget;

namespace shell {

// Where a window opens, so none lands in a corner of the screen.

// The window, frame included, in the middle of the screen's free area.
void centreOnScreen(QWidget* window);

// The window beside the one that opened it: to its right, else to its left, else
// centred; always within the screen's free area.
void placeBeside(QWidget* window, const QWidget* opener);

} // namespace shell
