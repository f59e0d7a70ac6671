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
        EXPECT_EQ(lines.line(0), QString::fromUtf8(test.expected));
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

// A line's start made from as few of the text's lines as settle it is the start of the
// whole line: also where a huge line is cut in a run of blanks that a later line trims.
TEST(ListLine, ALinesStartIsTheStartOfTheWholeLine)
{
    const QString texts[] = {
        "Smith\r\nLondon\r\n",
        "\r\n\r\n   Smith  \r\n\r\n  London   road\r\nx",
        "a" + QString(40, u' ') + "b\r\nc",
        "ab" + QString(40, u' ') + "\r\nc\r\n",
        QString(30, u' ') + "\nz",
        "",
        "\r\n\r\n",
    };
    for (const QString& text : texts) {
        const QString whole = indexing::listLineOfText(u"7", text);
        for (qsizetype limit = 0; limit <= whole.size() + 2; ++limit) {
            SCOPED_TRACE(qPrintable(text + " / " + QString::number(limit)));
            EXPECT_EQ(indexing::listLineOfText(u"7", text, limit),
                      whole.first(std::min(limit, whole.size())));
            const QByteArray latin1 = text.toLatin1();
            EXPECT_EQ(indexing::listLineOfText(u"7", QLatin1StringView(latin1), limit),
                      whole.first(std::min(limit, whole.size())));
        }
    }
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

// Full lines kept as they are, as a table's source.
class StoredLines : public indexing::LineSource
{
public:
    explicit StoredLines(QStringList lines)
        : lines_(std::move(lines))
    {
    }
    QString lineStart(int record, qsizetype length) const override
    {
        return length == indexing::LineTable::wholeLine ? lines_[record] : lines_[record].first(length);
    }
    QString label(int record) const override
    {
        return lines_[record].section(u'|', 0, 0) + QStringLiteral("| ");
    }

private:
    QStringList lines_;
};

// A table of the whole line of each record of the source, in the order given.
indexing::LineTable tableOf(const std::shared_ptr<const StoredLines>& source, const QList<int>& records)
{
    indexing::LineTable table(source);
    for (const int record : records)
        table.addLine(record, indexing::LineTable::wholeLine,
                      source->lineStart(record, indexing::listKeyLength));
    return table;
}

TEST(ListOrder, ALineTableSortsLinesThatShareARecord)
{
    // Keys that tie ("100| Smi" for both) make the table ask the source for the lines.
    const auto source =
        std::make_shared<StoredLines>(QStringList{"11| a", "100| Smith   London", "10| z", "100| Smithers"});
    indexing::LineTable table(source);
    table.addLine(0, indexing::LineTable::wholeLine, u"11| a");
    table.addLine(1, 19, u"100| Smith   London");
    table.addLine(1, 10, u"100| Smith");
    table.addLine(2, indexing::LineTable::wholeLine, u"10| z");
    table.addLine(3, indexing::LineTable::wholeLine, u"100| Smithers");

    ASSERT_TRUE(table.sort(notCancelled));

    QStringList lines;
    for (qsizetype at = 0; at < table.size(); ++at)
        lines.append(table.line(at));
    EXPECT_EQ(lines, QStringList({"10| z", "100| Smith", "100| Smith   London", "100| Smithers", "11| a"}));
    EXPECT_EQ(table.label(1), "100| ");
    EXPECT_EQ(table.lineStart(2, 7), "100| Sm");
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
    const auto source = std::make_shared<StoredLines>(QStringList{"10| a", "11| a", "12| a"});

    indexing::LineTable sorted = tableOf(source, {1, 0, 2});
    EXPECT_FALSE(sorted.sort(cancelled));
    EXPECT_TRUE(sorted.isEmpty());

    indexing::LineTable merged = tableOf(source, {0, 2});
    EXPECT_FALSE(merged.merge(tableOf(source, {1}), cancelled));
    EXPECT_TRUE(merged.isEmpty());
}

} // namespace
