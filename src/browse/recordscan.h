#pragma once

#include "browse/linetable.h"

#include <QString>
#include <atomic>

namespace browse {

// Reading every record file of a project into list lines, spread over the processor's
// cores. Both run off the window's thread; when cancelled is set they stop soon, in
// the reading, the sorting or the merging, and return no lines.

// One line per record file; a file that cannot be read gets its line with an empty
// summary. Sorted.
LineTable listRecords(const QString& projectFolder, const std::atomic_bool& cancelled);

// One line per record line that holds the text (lower-cased on both sides), showing
// the summary as far as that line; an empty text matches every non-empty line. A file
// that cannot be read gives nothing. Sorted.
LineTable searchRecords(const QString& projectFolder, const QString& text, const std::atomic_bool& cancelled);

} // namespace browse
