#pragma once

#include <QColor>

namespace shell {

// The record box's look, which the editor hands to the windows it opens: the list and
// search take all three, the record windows what their design asks for.
struct RecordLook
{
    QColor background = Qt::white;
    QColor text = Qt::black;
    double fontSize = 12;
};

} // namespace shell
