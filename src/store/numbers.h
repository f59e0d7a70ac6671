#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>
#include <optional>

namespace store {

// A number written under either convention: "." or "," as the decimal point, optional
// sign, blanks around it. No thousands separators. nullopt when it is not a number.
std::optional<double> parseNumber(QStringView text);

// The user's locale, no thousands separators, shortest form ("12", "11,25").
QString formatLocaleNumber(double value);
QString formatLocaleNumber(double value, const QLocale& locale);

// A ledger line's amount: the text from character 40 on, "." read as ",", as a
// number with "," as the decimal point; anything else is 0.
double ledgerLineAmount(QStringView line);

} // namespace store
