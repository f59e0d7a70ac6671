#pragma once

#include <QString>

namespace shell {

// The status strips' clock: the date, three blanks, the time, in the system's short
// formats.
QString clockText();

} // namespace shell
