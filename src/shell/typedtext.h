#pragma once

#include <QString>

class QPlainTextEdit;

namespace shell {

// What the user typed into a multi-line box, lines joined by "\n". Every character is
// kept as typed (the box's plain text would turn a no-break space into a blank).
QString typedText(const QPlainTextEdit* box);

// Tab and Shift+Tab move the keyboard on to the window's other controls and never type
// into the box, even where the box is the window's only control (then they do nothing).
void takeNoTabs(QPlainTextEdit* box);

} // namespace shell
