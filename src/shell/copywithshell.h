#pragma once

#include <QString>

namespace shell {

// Copies a file or a whole folder. A destination that is an existing folder receives
// the source inside it under its own name; any other destination becomes the copy's
// name. Existing files are replaced without asking, each atomically; the run bit of
// programs is kept. Returns true when everything was copied.
bool CopyWithShell(const QString& source, const QString& destination);

} // namespace shell
