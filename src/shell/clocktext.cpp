#include "shell/clocktext.h"

#include <QDateTime>
#include <QLocale>

namespace shell {

QString clockText()
{
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral("   ") +
           locale.toString(now.time(), QLocale::ShortFormat);
}

} // namespace shell
