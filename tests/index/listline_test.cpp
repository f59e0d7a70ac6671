#include "index/linetable.h"
#include "index/listline.h"
#include "index/listorder.h"
#include "indexfixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

const std::atomic_bool notCancelled = false;

struct LineCase
{
    const char* fileName;
    QByteArray bytes;
    const char* expected;
};

// Each record file alone in a project, read the way the list reads it.
TEST(ListLine, FormatAndSummaryOfOneRecordFile)
{
    const LineCase cases[] = {
        {"3", "Smith\r\n\r\nLondon\r\n", "03| Smith   London"},
        {"5", "Anna\r\n", "05| Anna"},
        {"12", "Bob\r\n", "12| Bob"},
        {"9", "x\r\n", "09| x"},
        {"10", "x\r\n", "10| x"},
        {"4", "\r\n\r\n\r\n", "04| "},
        {"6", "", "06| "},
        // Each join trims what was built so far: the first line loses its leading
        // blanks, every line its trailing ones; a later line keeps its leading blanks.
        {"7", "  Smith  \r\n  London  \r\n", "07| Smith     London"},
        {"8", "a\r\n\r\n\r\nb\r\nc\r\n", "08| a   b   c"},
        // A line of blanks is not empty but adds nothing, and the blanks before a
        // later line go when nothing but blanks came before it.
        {"11", "   \r\n  Anna \r\n", "11| Anna"},
        {"13", "a\r\n   \r\nb", "13| a   b"},
        // Only blanks are trimmed; a lone LF or CR ends a line too.
        {"14", "\tx\t\r\n", "14| \tx\t"},
        {"100", "a\nb\rc", "100| a   b   c"},
        // Windows-1252 bytes of the old program.
        {"15", "caf\xe9\r\n", "15| caf\u00e9"},
        // Names that are no plain number: the value of their leading digits counts.
        {"abc", "z\r\n", "0abc| z"},
        {"09", "z\r\n", "009| z"},
        {"0012", "z\r\n", "0012| z"},
    };
    for (const LineCase& test : cases) {
        SCOPED_TRACE(test.fileName);
        IndexProject project;
        project.writeRecord(QString::fromLatin1(test.fileName), test.bytes);

        const indexing::LineTable lines = project.list();

        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines.line(0).toString(), QString::fromUtf8(test.expected));
    }
}

TEST(ListLine, RecordNumberOfALine)
{
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"07| Smith", 7},          {"12| a | b", 12},      {"100| ", 100},     {"009| z", 9},
        {"0abc| z", std::nullopt}, {"00| ", std::nullopt}, {"", std::nullopt}, {"5.txt| x", std::nullopt},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(indexing::recordNumberOfLine(QString::fromLatin1(line)), expected);
    }
}

TEST(ListLine, AHugeLineIsCutOnScreenOnly)
{
    const QString huge(3 * indexing::shownLineLength, u'x');
    EXPECT_EQ(indexing::shownLine(huge).size(), indexing::shownLineLength);
    EXPECT_EQ(indexing::shownLine(u"07| Smith"), QStringLiteral("07| Smith"));
}

// The order a sorted Windows list box gives: case does not count, blanks and marks
// before digits before letters; equal but for case, capitals first.
const QStringList sortedLines = {
    "01| b",   "02| Anna", "02| anna",   "02| Berta",     "02| carl",      "05| -x", "05| \u20ac",
    "05| 7",   "05| x",    "05| \u00e9", "0abc| z",       "10| ",          "10| z",  "100| a",
    "1000| a", "101| a",   "11| a",      "12345| Name 1", "12345| name 2", "99| a",
};

TEST(ListOrder, SortsLikeAWindowsListBoxWhateverTheReadingOrder)
{
    QStringList shuffled = sortedLines;
    std::mt19937 random(7);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        QStringList sorted = shuffled;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return indexing::listsBefore(a, b); });
        EXPECT_EQ(sorted, sortedLines);
    }
}

// Keys settle an order only where the full comparison agrees.
TEST(ListOrder, KeysNeverContradictTheFullComparison)
{
    for (const QString& a : sortedLines) {
        for (const QString& b : sortedLines) {
            const int byKeys = indexing::compareListKeys(indexing::listKey(a), indexing::listKey(b));
            const int inFull = indexing::compareListText(a, b);
            if (byKeys != 0) {
                EXPECT_EQ(byKeys < 0, inFull < 0) << qPrintable(a) << " / " << qPrintable(b);
            }
        }
    }
}

TEST(ListOrder, ALineTableSortsLinesThatShareARecord)
{
    indexing::LineTable table;
    table.addWholeRecord(QStringLiteral("11| a"));
    const int shared = table.addRecord(QStringLiteral("100| Smith   London"));
    table.addLine(shared, 19);
    table.addLine(shared, 10);
    table.addWholeRecord(QStringLiteral("10| z"));

    ASSERT_TRUE(table.sort(notCancelled));

    QStringList lines;
    for (qsizetype at = 0; at < table.size(); ++at)
        lines.append(table.line(at).toString());
    EXPECT_EQ(lines, QStringList({"10| z", "100| Smith", "100| Smith   London", "11| a"}));
}

// Ordering starts of two texts from where the texts part gives what comparing the
// starts themselves gives, for every pair of starts.
TEST(ListOrder, StartsOrderedFromWhereTheirTextsPartAsInFull)
{
    const std::pair<QString, QString> texts[] = {
        {"07| Smith   London", "07| Smith   London   road"}, // one a start of the other
        {"0a| q   Q   q", "0A| q   q   Q"},                  // equal but for case, here and there
        {"0x| y| q", "0x| y| Q   z"},
        {"12| caf\u00e9", "12| CAF\u00c9s"},
        {"1| ab", "10| ab"},
        {"", "05| x"},
        {"05| -x", "05| 7x"},
    };
    for (const auto& [a, b] : texts) {
        const indexing::Parting parting = indexing::partingOf(a, b);
        for (qsizetype aLength = 0; aLength <= a.size(); ++aLength) {
            for (qsizetype bLength = 0; bLength <= b.size(); ++bLength) {
                const int inFull =
                    indexing::compareListText(QStringView(a).first(aLength), QStringView(b).first(bLength));
                EXPECT_EQ(indexing::compareStarts(parting, aLength, bLength), (inFull > 0) - (inFull < 0))
                    << qPrintable(a.first(aLength)) << " / " << qPrintable(b.first(bLength));
            }
        }
    }
}

TEST(ListOrder, ACancelledSortOrMergeStopsAndLeavesNoLines)
{
    const std::atomic_bool cancelled = true;
    const auto tableOf = [](const QStringList& lines) {
        indexing::LineTable table;
        for (const QString& line : lines)
            table.addWholeRecord(line);
        return table;
    };

    indexing::LineTable sorted = tableOf({"11| a", "10| a", "12| a"});
    EXPECT_FALSE(sorted.sort(cancelled));
    EXPECT_TRUE(sorted.isEmpty());

    indexing::LineTable merged = tableOf({"10| a", "12| a"});
    EXPECT_FALSE(merged.merge(tableOf({"11| a"}), cancelled));
    EXPECT_TRUE(merged.isEmpty());
}

} // namespace
