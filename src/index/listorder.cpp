#include "index/listorder.h"

#include <array>
#include <bit>

namespace indexing {

namespace {

enum CharacterClass : char32_t { Symbol = 0, Digit = 1, Letter = 2 };

constexpr char32_t weigh(CharacterClass group, char32_t value)
{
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

// A key holds the ranks of the first eight ASCII characters, one byte each: ranks
// follow the weights, and 0 stands for "the line ends, or a character the table does
// not cover", where only the full comparison can tell.
constexpr int keyCharacters = int(listKeyLength);

constexpr bool isCapital(char32_t c)
{
    return c >= u'A' && c <= u'Z';
}

// A character's rank is 1 + the number of distinct weights below its own; a capital
// shares the weight, and so the rank, of its small letter. NUL keeps rank 0.
constexpr std::array<quint8, 128> asciiRanks = [] {
    std::array<quint8, 128> ranks{};
    for (char32_t c = 1; c < 128; ++c) {
        int rank = 1;
        for (char32_t other = 1; other < 128; ++other) {
            if (!isCapital(other) && asciiWeights[other] < asciiWeights[c])
                ++rank;
        }
        ranks[c] = quint8(rank);
    }
    return ranks;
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

ListKey listKey(QStringView line)
{
    ListKey key = 0;
    const qsizetype length = std::min<qsizetype>(line.size(), keyCharacters);
    for (qsizetype at = 0; at < length; ++at) {
        const char16_t c = line[at].unicode();
        const quint8 rank = c < 128 ? asciiRanks[c] : 0;
        if (rank == 0)
            break;
        key |= ListKey(rank) << (8 * (keyCharacters - 1 - at));
    }
    return key;
}

int compareListKeys(ListKey a, ListKey b)
{
    const ListKey differing = a ^ b;
    if (differing == 0)
        return 0;
    const int shift = 8 * (keyCharacters - 1 - std::countl_zero(differing) / 8);
    const quint8 rankA = quint8(a >> shift);
    const quint8 rankB = quint8(b >> shift);
    if (rankA == 0 || rankB == 0)
        return 0;
    return rankA < rankB ? -1 : 1;
}

Parting partingOf(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    Parting parting;
    qsizetype at = 0;
    while (at < common && a[at] == b[at])
        ++at;
    parting.exact = at;
    if (at < common)
        parting.exactSign = a[at].unicode() < b[at].unicode() ? -1 : 1;
    for (; at < common; ++at) {
        const char32_t weightA = weightOf(a[at]);
        const char32_t weightB = weightOf(b[at]);
        if (weightA != weightB) {
            parting.orderedSign = weightA < weightB ? -1 : 1;
            break;
        }
    }
    parting.ordered = at;
    return parting;
}

int compareStarts(const Parting& parting, qsizetype aLength, qsizetype bLength)
{
    // As compareListText: the first difference in weight, then the shorter text, then
    // the first difference of the exact characters.
    const qsizetype common = std::min(aLength, bLength);
    if (parting.ordered < common)
        return parting.orderedSign;
    if (aLength != bLength)
        return aLength < bLength ? -1 : 1;
    return parting.exact < common ? parting.exactSign : 0;
}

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
    return a.compare(b, Qt::CaseSensitive);
}

} // namespace indexing
