/*
 * Tests the one-line delimited format. Numbers are written bare with a dot. Text always goes in
 * double quotes, with inner quotes doubled. A file holds one such line, in Windows-1252 with CR
 * LF, and only that line is read back.
 */
#include "store/delimited.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

using namespace store;

namespace {

TEST(Delimited, QuotesTextAndWritesNumbersBareAndInvariant)
{
    EXPECT_EQ(formatDelimitedLine({9525.0, 5940.0}), QStringLiteral("9525,5940"));
    EXPECT_EQ(formatDelimitedLine({QStringLiteral("/x/Projects/Cars"), QStringLiteral("Cars")}),
              QStringLiteral("\"/x/Projects/Cars\",\"Cars\""));
    // An empty QString is still quoted, unlike a number.
    EXPECT_EQ(formatDelimitedLine({11.25, QString(), -0.5}), QStringLiteral("11.25,\"\",-0.5"));
    EXPECT_EQ(formatDelimitedLine({QStringLiteral("Zed \"Q\"")}), QStringLiteral("\"Zed \"\"Q\"\"\""));
}

TEST(Delimited, SplitsAtCommasOutsideQuotesAndTrims)
{
    // Spaces outside quotes are trimmed and text after a closing quote is dropped. An unclosed
    // quote runs to the end of the line. A blank or null line gives no values at all.
    const struct
    {
        QString line;
        QStringList values;
    } cases[] = {
        {QStringLiteral("9525,5940"), {"9525", "5940"}},
        {QStringLiteral("8000,"), {"8000", ""}},
        {QStringLiteral(",7000"), {"", "7000"}},
        {QStringLiteral("\"a, b\" ,  c  "), {"a, b", "c"}},
        {QStringLiteral("  \" padded \"  "), {" padded "}},
        {QStringLiteral("\"x\"junk,y"), {"x", "y"}},
        {QStringLiteral("\"unterminated, still one"), {"unterminated, still one"}},
        {QStringLiteral(", ,"), {"", "", ""}},
        {QStringLiteral("\"\""), {""}},
        {QStringLiteral("\"Zed \"\"Q\"\"\",\"\"\"\""), {"Zed \"Q\"", "\""}},
        {QStringLiteral("   "), {}},
        {QString(), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDelimitedLine(c.line), c.values) << c.line.toStdString();
}

TEST(Delimited, FileHoldsOneLine)
{
    TempFolder folder;
    ASSERT_TRUE(writeDelimitedFile(folder.path(), u"Last.ini", {QStringLiteral("C:\\Città"), 1.0}));
    EXPECT_EQ(folder.read("Last.ini"), "\"C:\\Citt\xE0\",1\r\n");
    EXPECT_EQ(readDelimitedFile(folder.path(), u"Last.ini"), QStringList({"C:\\Città", "1"}));

    folder.write("two", "\"first\"\r\n\"second\"\r\n");
    // Only the first line counts; the second is ignored.
    EXPECT_EQ(readDelimitedFile(folder.path(), u"two"), QStringList{"first"});
    // A missing file gives an empty list.
    EXPECT_TRUE(readDelimitedFile(folder.path(), u"missing").isEmpty());
}

} // namespace
