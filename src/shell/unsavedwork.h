#pragma once

#include <QString>

class QWidget;

namespace shell {

// A window that could not save its work as it closes (a read-only disk, a full one)
// never traps the user and never loses the text silently: the user chooses to keep the
// window open and try again, or to close it without saving, in which case the text goes
// to the clipboard and to the folder of unsaved texts first. True when it may close.
// `what` names the text ("Club, record 5").
bool mayCloseWithoutSaving(QWidget* window, const QString& failure, const QString& what, const QString& text);

} // namespace shell
