#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace shell {

// The status strips' clock: the date in the user's short format, three blanks, and the
// time with its seconds, as the user's locale writes them.
QString clockText();
QString clockText(const QDateTime& moment, const QLocale& locale);

} // namespace shell
