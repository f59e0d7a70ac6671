#pragma once

#include <functional>

class QWidget;

namespace shell {

// Runs work once the window has shown itself for the first time, or at once when it is
// not shown or already has: work started on other threads before would, on two cores,
// hold back the first paint. A window that is never shown on screen (minimised at start)
// runs it after a second all the same.
void afterFirstPaint(QWidget* window, std::function<void()> work);

} // namespace shell
