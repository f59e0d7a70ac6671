#pragma once

#include <QStringView>

namespace browse {

// The order of a sorted Windows list box, which users of the record list know: case
// does not count, and blanks and punctuation come before digits, digits before
// letters. So "10| " lists before "100| ", and "100| " before "11| ". Lines equal but
// for case are ordered by their exact characters, so the order never depends on the
// order in which the files were read.
int compareListText(QStringView a, QStringView b);

inline bool listsBefore(QStringView a, QStringView b)
{
    return compareListText(a, b) < 0;
}

} // namespace browse
