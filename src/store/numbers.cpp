#include "store/numbers.h"

#include <QLocale>
#include <cmath>

namespace store {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

} // namespace

std::optional<double> parseNumber(QStringView text)
{
    text = trimBlanks(text);
    // Rebuilt in the C form ("-12.5") so that the conversion does not depend on the
    // locale; only an optional sign, digits and one decimal point may appear.
    QByteArray plain;
    plain.reserve(text.size());
    qsizetype at = 0;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        plain.append(char(text[at++].unicode()));
    bool sawDigit = false;
    bool sawPoint = false;
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c >= u'0' && c <= u'9') {
            plain.append(char(c.unicode()));
            sawDigit = true;
        } else if ((c == u'.' || c == u',') && !sawPoint) {
            plain.append('.');
            sawPoint = true;
        } else {
            return std::nullopt;
        }
    }
    if (!sawDigit)
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString formatLocaleNumber(double value)
{
    return formatLocaleNumber(value, QLocale::system());
}

QString formatLocaleNumber(double value, const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // 15 significant digits, as the Windows program shows a double: 0.1 + 0.2 is "0.3".
    // Adding 0.0 turns -0 into 0.
    return plain.toString(value + 0.0, 'g', 15);
}

double ledgerLineAmount(QStringView line)
{
    constexpr qsizetype amountColumn = 39; // character 40, counted from 1
    if (line.size() <= amountColumn)
        return 0;
    // Every "." counts as the decimal comma, so parseNumber, which takes either one,
    // reads the amount the same.
    return parseNumber(line.sliced(amountColumn)).value_or(0);
}

} // namespace store
