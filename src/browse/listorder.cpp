/*
 * Compares two strings character by character through a weight that holds the character class in
 * its high bits and the case-folded code below, so the class decides before the code. Length
 * breaks a tie, and an exact comparison breaks the last one.
 */
#include "listorder.h"

#include <array>

namespace browse {

namespace {

enum CharacterClass : char32_t { Symbol = 0, Digit = 1, Letter = 2 };

constexpr char32_t weigh(CharacterClass group, char32_t value)
{
    // QChar codes fit in 16 bits, so '9' weighs 0x10039 and 'A' (folded to 'a') weighs 0x20061,
    // and every digit stays below every letter.
    return (char32_t(group) << 16) | value;
}

// ASCII, the bulk of every line, goes through a table.
constexpr std::array<char32_t, 128> asciiWeights = [] {
    std::array<char32_t, 128> weights{};
    for (char32_t c = 0; c < 128; ++c) {
        if (c >= u'0' && c <= u'9')
            weights[c] = weigh(Digit, c);
        else if (c >= u'a' && c <= u'z')
            weights[c] = weigh(Letter, c);
        else if (c >= u'A' && c <= u'Z')
            weights[c] = weigh(Letter, c - u'A' + u'a');
        else
            weights[c] = weigh(Symbol, c);
    }
    return weights;
}();

char32_t weightOf(QChar c)
{
    if (c.unicode() < 128)
        return asciiWeights[c.unicode()];
    const QChar folded = c.toCaseFolded();
    if (folded.isDigit())
        return weigh(Digit, folded.unicode());
    if (folded.isLetter() || folded.isSurrogate() || folded.isMark())
        return weigh(Letter, folded.unicode());
    return weigh(Symbol, folded.unicode());
}

} // namespace

int compareListText(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype at = 0; at < common; ++at) {
        if (a[at] == b[at])
            continue;
        const char32_t weightA = weightOf(a[at]);
        const char32_t weightB = weightOf(b[at]);
        if (weightA != weightB)
            return weightA < weightB ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Reached when the strings match in weight and length, as when they differ only in case; "A"
    // (0x41) then lists before "a" (0x61).
    return a.compare(b, Qt::CaseSensitive);
}

} // namespace browse
