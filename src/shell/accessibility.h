#pragma once

class QApplication;

namespace shell {

// What screen readers need of the whole program, set up once in main(): a scroll bar
// that no window named (the ones inside every list and text box) is named by its
// direction when it is first shown.
void nameScrollBars(QApplication& app);

} // namespace shell
