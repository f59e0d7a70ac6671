/*
 * Tests the parsing of numbers typed with a comma or a dot, formatting for a locale, and reading a
 * ledger line's amount from its fixed column.
 */
#include "store/numbers.h"

#include <gtest/gtest.h>

using namespace store;

namespace {

// Accepted: blanks around the number, a sign attached to the digits, and one separator of either
// kind with digits on at least one side. Rejected: grouping, a second separator, units, inner
// blanks, exponents and text.
TEST(Numbers, ReadsEitherDecimalConvention)
{
    const struct
    {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12},
        {"11,25", 11.25},
        {"11.25", 11.25},
        {"  -3 ", -3},
        {"+2.5", 2.5},
        {".5", 0.5},
        {"5.", 5},
        {"\t7,50\t", 7.5},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {",", std::nullopt},
        {"1.234,5", std::nullopt},
        {"1,234,5", std::nullopt},
        {"12 EUR", std::nullopt},
        {"1 2", std::nullopt},
        {"1e5", std::nullopt},
        {"- 5", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseNumber(QString::fromUtf8(c.text)), c.value) << c.text;

    // Four hundred nines overflow a double, so parsing gives no value.
    EXPECT_EQ(parseNumber(QString(400, u'9')), std::nullopt) << "too large for a double";
}

TEST(Numbers, FormatsInTheGivenLocaleWithFifteenDigits)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Fifteen significant digits hide the binary error in 0.1 + 0.2; no thousands separator is
    // used, and negative zero prints as 0.
    const struct
    {
        double value;
        const char* german;
        const char* english;
    } cases[] = {
        {12, "12", "12"},          {11.25, "11,25", "11.25"},
        {0.1 + 0.2, "0,3", "0.3"}, {1234567.5, "1234567,5", "1234567.5"},
        {-2.5, "-2,5", "-2.5"},    {-0.0, "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatLocaleNumber(c.value, german), QString::fromUtf8(c.german));
        EXPECT_EQ(formatLocaleNumber(c.value, english), QString::fromUtf8(c.english));
    }
}

TEST(Numbers, LedgerAmountStartsAtCharacterForty)
{
    const QString head(39, u'x');
    const struct
    {
        QString line;
        double amount;
    } cases[] = {
        {head + QStringLiteral("2.50"), 2.5},         {head + QStringLiteral("7,50"), 7.5},
        {head + QStringLiteral("  -3  "), -3},        {head + QStringLiteral("12.50 EUR"), 0},
        {head + QStringLiteral("1.234,50"), 0},       {head, 0},
        {QString(38, u'x') + QStringLiteral("5"), 0}, {QString(38, u' ') + QStringLiteral("15"), 5},
    };
    // The amount is read from index 39 on. A line of 38 spaces and "15" has "5" there and gives 5;
    // a line of 39 characters has nothing there and gives 0, as does any text that does not parse.
    for (const auto& c : cases)
        EXPECT_EQ(ledgerLineAmount(c.line), c.amount) << c.line.toStdString();
}

} // namespace
