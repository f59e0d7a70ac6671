#include "index/foldedfind.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <random>

namespace {

// Against lower-casing a copy and searching it, on texts of letters in both cases and of
// the bytes that differ from a letter by the case bit alone ("@" and "`", "[" and "{"),
// at every length around the sixteen bytes looked at together.
TEST(FindFolded, FindsWhatSearchingALowerCasedCopyFinds)
{
    const QByteArray alphabet("aAzZ[{@` \n\xc3\xa9\x11");
    const QByteArray lowered = alphabet.toLower();
    std::mt19937 random(11);
    const auto pick = [&](const QByteArray& from) { return from[int(random() % from.size())]; };
    for (int round = 0; round < 20000; ++round) {
        QByteArray text(int(random() % 70), '\0');
        for (char& c : text)
            c = pick(alphabet);
        QByteArray needle(1 + int(random() % 4), '\0');
        for (char& c : needle)
            c = pick(lowered);
        ASSERT_EQ(indexing::findFolded(text, needle), text.toLower().indexOf(needle))
            << text.toHex().constData() << " / " << needle.toHex().constData();
    }
}

TEST(FindFolded, EdgesOfTheText)
{
    EXPECT_EQ(indexing::findFolded("", ""), 0);
    EXPECT_EQ(indexing::findFolded("", "a"), -1);
    EXPECT_EQ(indexing::findFolded("ab", "abc"), -1);
    EXPECT_EQ(indexing::findFolded(QByteArray(40, 'x') + "CryptoGraph", "cryptograph"), 40);
    EXPECT_EQ(indexing::findFolded(QByteArray(40, 'x') + "Cryptograp", "cryptograph"), -1);
}

} // namespace
