#pragma once

#include <QString>

class QPlainTextEdit;

namespace shell {

// What the user typed into a multi-line box, lines joined by "\n". Every character is
// kept as typed (the box's plain text would turn a no-break space into a blank).
QString typedText(const QPlainTextEdit* box);

} // namespace shell
