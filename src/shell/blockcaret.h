#pragma once

class QPlainTextEdit;

namespace shell {

// Gives a multi-line text box the solid block caret of the Windows program: 8 pixels
// wide and (font size in points + 7) pixels high, following later font changes.
// Calling it again on the same box does nothing more.
void ShowBlockCaret(QPlainTextEdit* box);

} // namespace shell
