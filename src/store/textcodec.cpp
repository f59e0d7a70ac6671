#include "store/textcodec.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <optional>

namespace store {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five bytes it leaves
// undefined map to the C1 control of the same value, so every byte round-trips.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isHighRange(char16_t c)
{
    return c >= 0x80 && c <= 0x9F;
}

// The Windows-1252 byte of a character, or -1 when it has none.
int windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    const auto found = std::find(windows1252High.begin(), windows1252High.end(), c);
    if (found == windows1252High.end())
        return -1;
    return 0x80 + int(found - windows1252High.begin());
}

std::optional<QString> decodeStrictUtf8(QByteArrayView bytes)
{
    // Stateless, so that a sequence cut off at the end counts as an error instead of
    // being held back for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

QByteArray encodeWindows1252(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar c : text)
        *out++ = char(windows1252Byte(c.unicode()));
    return bytes;
}

} // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = QChar(isHighRange(b) ? windows1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

bool isAscii(QStringView text)
{
    char16_t seen = 0;
    for (const QChar c : text)
        seen |= c.unicode();
    return seen < 0x80;
}

bool isAscii(QByteArrayView bytes)
{
    // A branch-free fold the compiler vectorises.
    unsigned char seen = 0;
    for (const char byte : bytes)
        seen |= static_cast<unsigned char>(byte);
    return seen < 0x80;
}

QString decodeText(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    if (std::optional<QString> text = decodeStrictUtf8(bytes))
        return *text;
    return decodeWindows1252(bytes);
}

bool fitsWindows1252(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return windows1252Byte(c.unicode()) >= 0; });
}

QByteArray encodeText(QStringView text)
{
    if (isAscii(text))
        return text.toLatin1();
    if (fitsWindows1252(text)) {
        QByteArray bytes = encodeWindows1252(text);
        // Rare Windows-1252 byte runs are valid UTF-8 too ("Ã©" is C3 A9) and would
        // read back as other characters; UTF-8 keeps such a text intact.
        if (!decodeStrictUtf8(bytes))
            return bytes;
    }
    return text.toUtf8();
}

} // namespace store
