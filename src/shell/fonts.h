#pragma once

#include <QFont>
#include <QString>

namespace shell {

// The named font (Lucida Console, Lucida Sans Typewriter...) at the size, or the
// system's fixed-pitch font where it is missing, so columns that must line up still do.
// A size of 0 or less keeps the font's own size.
QFont fixedPitchFont(const QString& family, double pointSize);

} // namespace shell
