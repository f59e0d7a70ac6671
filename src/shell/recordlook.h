#pragma once

#include <QColor>

namespace browse {

// The record box's look, handed to the list and search windows.
struct ListLook
{
    QColor background = Qt::white;
    QColor text = Qt::black;
    double fontSize = 12;
};

} // namespace browse
