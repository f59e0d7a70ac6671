#include "index/foldedfind.h"

#include <array>
#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define LEDORA_FOLDED_SSE2 1
#endif

namespace indexing {

namespace {

// What a byte is compared as: ASCII letters as lower case, everything else as it is.
constexpr std::array<unsigned char, 256> foldTable = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[std::size_t(c)] = (c >= 'A' && c <= 'Z') ? (unsigned char)(c - 'A' + 'a') : (unsigned char)c;
    return table;
}();

unsigned char fold(char c)
{
    return foldTable[static_cast<unsigned char>(c)];
}

bool equalFolded(const char* text, const char* needle, qsizetype size)
{
    for (qsizetype at = 0; at < size; ++at) {
        if (fold(text[at]) != static_cast<unsigned char>(needle[at]))
            return false;
    }
    return true;
}

#ifdef LEDORA_FOLDED_SSE2
// Compares sixteen bytes with a needle's byte: a letter ORed with 0x20 is its lower
// case, and no other byte ORed with it gives a lower-case letter but the letter itself
// or its capital. Other needle bytes are compared as they are.
struct ByteProbe
{
    explicit ByteProbe(char c)
        : value(_mm_set1_epi8(c))
        , caseBit(_mm_set1_epi8(c >= 'a' && c <= 'z' ? 0x20 : 0))
    {
    }
    __m128i matches(const char* at) const
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return _mm_cmpeq_epi8(_mm_or_si128(bytes, caseBit), value);
    }
    __m128i value;
    __m128i caseBit;
};
#endif

} // namespace

qsizetype findFolded(QByteArrayView text, QByteArrayView needle)
{
    const qsizetype size = needle.size();
    if (size == 0)
        return 0;
    if (size > text.size())
        return -1;
    const char* data = text.data();
    const qsizetype last = text.size() - size; // the last place a match can start
    qsizetype at = 0;
#ifdef LEDORA_FOLDED_SSE2
    // Sixteen places at a time: those whose first and last bytes match are compared whole.
    const ByteProbe first(needle[0]);
    const ByteProbe end(needle[size - 1]);
    for (; at + 15 <= last; at += 16) {
        const __m128i both = _mm_and_si128(first.matches(data + at), end.matches(data + at + size - 1));
        unsigned mask = unsigned(_mm_movemask_epi8(both));
        while (mask != 0) {
            const int bit = std::countr_zero(mask);
            if (equalFolded(data + at + bit + 1, needle.data() + 1, size - 1))
                return at + bit;
            mask &= mask - 1;
        }
    }
#endif
    const auto firstByte = static_cast<unsigned char>(needle[0]);
    for (; at <= last; ++at) {
        if (fold(data[at]) == firstByte && equalFolded(data + at + 1, needle.data() + 1, size - 1))
            return at;
    }
    return -1;
}

} // namespace indexing
