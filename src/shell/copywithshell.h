#pragma once

#include "store/writeresult.h"

#include <QString>

namespace shell {

// Copies a file or a whole folder. A destination that is an existing folder receives
// the source inside it under its own name; any other destination becomes the copy's
// name. Existing files are replaced without asking, each atomically and never through
// a link; the run bit of programs is kept. A failure names every file that was not
// copied.
store::WriteResult CopyWithShell(const QString& source, const QString& destination);

} // namespace shell
