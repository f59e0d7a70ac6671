#pragma once

#include <QByteArrayView>

namespace indexing {

// Where needle (ASCII, lower-cased) first occurs in text with ASCII letters of either
// case; -1 for nowhere. Lets the search look through a record's own bytes instead of a
// lower-cased copy of them.
qsizetype findFolded(QByteArrayView text, QByteArrayView needle);

} // namespace indexing
