#pragma once

#include <QStringView>
#include <QtGlobal>

namespace indexing {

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

// The first characters of a line packed into one number, so that sorting 100,000
// lines mostly compares numbers instead of reaching into every line's text.
using ListKey = quint64;
// A line's key depends on this many of its first characters alone.
inline constexpr qsizetype listKeyLength = 8;
ListKey listKey(QStringView line);

// The order of two lines as far as their keys settle it (-1 or 1); 0 when the lines
// must be compared in full.
int compareListKeys(ListKey a, ListKey b);

// Where two texts part, found once so that any start of the one can be ordered against
// any start of the other without reading them again: a record of thousands of results
// gives lines that are starts of one long text.
struct Parting
{
    qsizetype exact = 0;   // the first index where the characters differ at all
    qsizetype ordered = 0; // the first index where they differ in the order (not only by case)
    int exactSign = 0;     // how the characters at exact compare; 0 when one text ends there
    int orderedSign = 0;   // how the characters at ordered weigh; 0 when one text ends there
};
Parting partingOf(QStringView a, QStringView b);

// compareListText(a.first(aLength), b.first(bLength)) for the texts a and b parted.
int compareStarts(const Parting& parting, qsizetype aLength, qsizetype bLength);

} // namespace indexing
