/*
 * Creates a caption label owned by parent, makes control its buddy, and returns it.
 */
#include "exchange/captions.h"

#include <QLabel>

namespace exchange {

QLabel* captionFor(const QString& text, QWidget* control, QWidget* parent)
{
    auto* caption = new QLabel(text, parent);
    caption->setBuddy(control);
    return caption;
}

} // namespace exchange
