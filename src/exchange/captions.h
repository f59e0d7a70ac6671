#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace exchange {

// A form's caption for a control that sits in a row with others: the caption names the
// control to screen readers.
QLabel* captionFor(const QString& text, QWidget* control, QWidget* parent);

} // namespace exchange
