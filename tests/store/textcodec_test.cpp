/*
 * Checks the text codec. decodeText reads bytes as UTF-8 only when the whole buffer is valid
 * UTF-8, and otherwise reads them as Windows-1252. encodeText writes Windows-1252 when every
 * character fits and the bytes would not read back as UTF-8; otherwise it writes UTF-8. The
 * round-trip tests hold both directions to each other.
 */
#include "store/textcodec.h"

#include <gtest/gtest.h>

using namespace store;

namespace {

struct DecodeCase
{
    const char* name;
    QByteArray bytes;
    QString text;
};

TEST(TextCodec, DecodesUtf8WhenValidElseWindows1252)
{
    // Any invalid sequence, whether cut off, overlong or a surrogate, makes the whole buffer 1252.
    // The five bytes that 1252 leaves undefined become the code points of the same value.
    const DecodeCase cases[] = {
        {"ascii", "Smith\r\n", QStringLiteral("Smith\r\n")},
        {"utf-8", "Citt\xC3\xA0", QStringLiteral("Città")},
        {"windows-1252", "Citt\xE0", QStringLiteral("Città")},
        {"1252 high range", "\x80 \x93q\x94 \x9F", QStringLiteral("€ “q” Ÿ")},
        {"undefined 1252 bytes", "\x81\x8D\x8F\x90\x9D", QStringLiteral("\u0081\u008D\u008F\u0090\u009D")},
        {"utf-8 cut off at the end", "Citt\xC3", QStringLiteral("CittÃ")},
        {"overlong utf-8", "\xC0\xAF", QStringLiteral("À¯")},
        {"utf-8 surrogate", "\xED\xA0\x80", QStringLiteral("í\u00A0€")},
        {"nul bytes", QByteArray("a\0b", 3), QString(QStringLiteral("a")) + QChar(0) + u'b'},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(decodeText(c.bytes), c.text) << c.name;
}

struct EncodeCase
{
    const char* name;
    QString text;
    QByteArray bytes;
};

TEST(TextCodec, EncodesWindows1252WhenItFitsElseUtf8)
{
    // Text that fits 1252 is still written as UTF-8 when its 1252 bytes form valid UTF-8, since
    // the decoder would otherwise change it on reading.
    const EncodeCase cases[] = {
        {"ascii", QStringLiteral("Smith"), "Smith"},
        {"latin letters", QStringLiteral("Città"), "Citt\xE0"},
        {"1252 high range", QStringLiteral("€ “q” Ÿ"), "\x80 \x93q\x94 \x9F"},
        {"undefined 1252 bytes", QStringLiteral("\u0081\u009D"), "\x81\x9D"},
        {"outside 1252", QStringLiteral("Łódź 東京"),
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA \xE6\x9D\xB1\xE4\xBA\xAC"},
        {"C1 control 1252 lacks", QStringLiteral("\u0080"), "\xC2\x80"},
        // Its 1252 bytes C3 A9 would read back as "é".
        {"1252 bytes that look like utf-8", QStringLiteral("Ã©"), "\xC3\x83\xC2\xA9"},
    };
    for (const EncodeCase& c : cases)
        EXPECT_EQ(encodeText(c.text), c.bytes) << c.name;
}

TEST(TextCodec, EveryByteOfAWindowsFileRoundTrips)
{
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte.append(char(b));
    // All 256 bytes together are not valid UTF-8, so they decode as 1252. Every resulting
    // character fits 1252 again, so encoding gives back each byte.
    EXPECT_EQ(encodeText(decodeText(everyByte)), everyByte);
}

TEST(TextCodec, EveryTypedTextRoundTrips)
{
    const QString texts[] = {
        QStringLiteral("Città"),       QStringLiteral("Łódź 東京"),
        QStringLiteral("Ã©"),          QStringLiteral("\u0081x"),
        QStringLiteral("€"),           QStringLiteral("emoji 😀"),
        QStringLiteral("Ã© and Łódź"), QString(),
    };
    // The texts include the empty string and mixes that force UTF-8, such as characters outside
    // 1252 next to ones whose 1252 bytes look like UTF-8.
    for (const QString& text : texts)
        EXPECT_EQ(decodeText(encodeText(text)), text) << text.toStdString();
}

TEST(TextCodec, FitsWindows1252)
{
    EXPECT_TRUE(fitsWindows1252(u"Città € ™"));
    EXPECT_TRUE(fitsWindows1252(u"\u008F"));
    // U+0080 is rejected although U+008F is accepted, because in 1252 the byte 80 decodes as the
    // euro sign, not as U+0080.
    EXPECT_FALSE(fitsWindows1252(u"\u0080"));
    EXPECT_FALSE(fitsWindows1252(u"Łódź"));
}

} // namespace
