#pragma once

#include <initializer_list>

class QApplication;
class QWidget;

namespace shell {

// What screen readers need of the whole program, set up once in main(): a scroll bar
// that no window named (the ones inside every list and text box) is named by its
// direction when it is first shown.
void nameScrollBars(QApplication& app);

// Tab goes through these controls in this order (the window's others keep their places),
// so that it follows the reading order where the controls were made in another.
void chainTabOrder(std::initializer_list<QWidget*> controls);

} // namespace shell
