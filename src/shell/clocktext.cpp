#include "shell/clocktext.h"

namespace shell {

namespace {

// The locale's long time format shows the seconds in the locale's own way (h:mm:ss AP,
// HH:mm:ss) but ends with the time zone, which a clock need not show: every "t"
// outside quoted text goes.
QString timeFormatWithSeconds(const QLocale& locale)
{
    const QString longFormat = locale.timeFormat(QLocale::LongFormat);
    QString format;
    bool quoted = false;
    for (const QChar c : longFormat) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            format += c;
    }
    format = format.trimmed();
    return format.contains(u's') ? format : locale.timeFormat(QLocale::ShortFormat) + QStringLiteral(":ss");
}

} // namespace

QString clockText()
{
    return clockText(QDateTime::currentDateTime(), QLocale::system());
}

QString clockText(const QDateTime& moment, const QLocale& locale)
{
    return locale.toString(moment.date(), QLocale::ShortFormat) + QStringLiteral("   ") +
           locale.toString(moment.time(), timeFormatWithSeconds(locale));
}

} // namespace shell
