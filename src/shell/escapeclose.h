#pragma once

class QWidget;

namespace shell {

// Escape closes the window from whichever of its controls has the focus, exactly as
// its close box does.
void closeOnEscape(QWidget* window);

} // namespace shell
