#include "index/listline.h"
#include "index/listorder.h"
#include "indexfixture.h"

#include "store/textcodec.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QStringList search(const IndexProject& project, const QString& text)
{
    return linesOf(project.search(text));
}

class RecordSearch : public testing::Test
{
protected:
    void SetUp() override
    {
        project.writeRecord("3", "Smith\r\n\r\nLondon\r\nlondon road\r\n");
        project.writeRecord("7", "Jones\r\nLonDon\r\n");
        project.writeRecord("12", "Brown\r\nParis\r\n");
        project.writeRecord("20", "\r\n   \r\n");
    }
    IndexProject project;
};

TEST_F(RecordSearch, CapitalsFindMixedCaseAndEveryMatchingLineGivesAResult)
{
    // Record 3 matches twice; its second result shows the summary one line further.
    EXPECT_EQ(search(project, "LONDON"),
              QStringList({"03| Smith   London", "03| Smith   London   london road", "07| Jones   LonDon"}));
    EXPECT_EQ(search(project, "ROAD"), QStringList({"03| Smith   London   london road"}));
}

TEST_F(RecordSearch, AnEmptyTextMatchesEveryNonEmptyLine)
{
    // The blank line of record 20 is not empty, so it matches and shows nothing new.
    EXPECT_EQ(search(project, ""),
              QStringList({"03| Smith", "03| Smith   London", "03| Smith   London   london road", "07| Jones",
                           "07| Jones   LonDon", "12| Brown", "12| Brown   Paris", "20| "}));
}

TEST_F(RecordSearch, ATextOnNoLineFindsNothingAndLinesDoNotJoin)
{
    EXPECT_TRUE(search(project, "Berlin").isEmpty());
    EXPECT_TRUE(search(project, "SmithLondon").isEmpty());
    EXPECT_TRUE(search(project, "Smith   London").isEmpty());
}

TEST(RecordLines, NonAsciiTextIsLowerCasedOnBothSides)
{
    IndexProject project;
    project.writeRecord("1", "\xc3\x89MILE Z\xc3\x96LLNER\r\n"); // UTF-8
    project.writeRecord("2", "\xe9mile\r\n");                    // Windows-1252

    EXPECT_EQ(search(project, QString::fromUtf8("\xc3\xa9mile")),
              QStringList({QString::fromUtf8("01| \xc3\x89MILE Z\xc3\x96LLNER"),
                           QString::fromUtf8("02| \xc3\xa9mile")}));
    EXPECT_EQ(search(project, QString::fromUtf8("z\xc3\xb6ll")).size(), 1);
}

// The search as the rules read, on every record's decoded text: each non-empty line that
// holds the text, both lower-cased, gives the summary as far as that line.
QStringList searchedByTheRules(const QList<std::pair<QString, QString>>& records, const QString& text)
{
    QStringList results;
    for (const auto& [name, recordText] : records) {
        QString built;
        for (const QString& line : recordText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
            if (line.isEmpty())
                continue;
            indexing::appendToSummary(built, line);
            if (line.toLower().contains(text.toLower()))
                results.append(indexing::listLine(name, indexing::shownSummary(built)));
        }
    }
    std::sort(results.begin(), results.end(),
              [](const QString& a, const QString& b) { return indexing::listsBefore(a, b); });
    return results;
}

// ASCII records are searched in their own bytes and the others in a lower-cased copy:
// mixed through a project large enough for two threads, each text finds what the rules
// find, whether it is ASCII or not, and whatever the case of either side; so does a find
// in the list, which makes only the lines of the records that may hold the text.
TEST(RecordLines, ASearchAndAFindFindWhatTheRulesFindInRecordsOfEveryEncoding)
{
    IndexProject project;
    QList<std::pair<QString, QString>> records;
    const char* const utf8[] = {"\xc3\x89MILE Z\xc3\x96LLNER",
                                "Stra\xc3\x9f"
                                "e",
                                "\xe2\x84\xaa"
                                "elvin"};
    for (int n = 1; n <= 1200; ++n) {
        QByteArray bytes;
        if (n % 7 == 0)
            bytes = QByteArray(utf8[n % 3]) + "\r\nCrypto " + QByteArray::number(n) + "\r\n";
        else if (n % 11 == 0)
            bytes = "\xe9mile [CryptoGraph]\r\n"; // Windows-1252
        else
            bytes = "Name " + QByteArray::number(n) + "\r\n\r\n  cRYPTOgraph @ `x`\rKelvin\n"; // ASCII
        project.writeRecord(QByteArray::number(n), bytes);
        records.append({QString::number(n), store::decodeText(bytes)});
    }
    const QString texts[] = {"CRYPTOGRAPH", "crypto 7",   "[crypto",      "`X`",         "@", "kelvin",
                             "\u212aelvin", "\u00e9mile", "\u00c9MILE Z", "stra\u00dfe", "zz"};
    for (const QString& text : texts) {
        SCOPED_TRACE(qPrintable(text));
        EXPECT_EQ(search(project, text), searchedByTheRules(records, text));
    }

    // Find in the list: every line that holds the text, both lower-cased, wherever in the
    // line it falls (the label, a record line, across the blanks that join two).
    const indexing::LineTable list = project.list();
    const QString finds[] = {
        "CRYPTOGRAPH", "graph @ `x`   kelvin", "5   crypto", "07| name",    "| name 8", "1|", "0", "11",
        "kelvin",      "\u212aelvin",          "\u00e9mile", "stra\u00dfe", "   ",      "zz"};
    for (const QString& text : finds) {
        SCOPED_TRACE(qPrintable(text));
        QList<qsizetype> holding;
        for (qsizetype at = 0; at < list.size(); ++at) {
            if (list.line(at).toLower().contains(text.toLower()))
                holding.append(at);
        }
        EXPECT_EQ(list.linesHolding(text), holding);
    }
}

TEST(RecordLines, UnreadableAndBinaryFilesNeitherStopNorBreakTheScan)
{
    IndexProject project;
    project.writeRecord("1", "Anna\r\n");
    QByteArray binary;
    for (int at = 0; at < 70000; ++at)
        binary.append(char((at * 7919) % 256));
    project.writeRecord("2", binary);
    project.writeRecord("3", "Bob\r\n");
    QDir().mkpath(project.dataPath("4")); // a folder named like a record
    project.writeRecord("5", "Carl\r\n");
    const bool unreadable = QFile::setPermissions(project.dataPath("5"), {}) &&
                            ::access(QFile::encodeName(project.dataPath("5")), R_OK) != 0;

    const QStringList list = linesOf(project.list());
    ASSERT_EQ(list.size(), 4); // the folder is no record file
    EXPECT_EQ(list[0], "01| Anna");
    EXPECT_TRUE(list[1].startsWith("02| "));
    EXPECT_EQ(list[2], "03| Bob");
    EXPECT_EQ(list[3], unreadable ? QStringLiteral("05| ") : QStringLiteral("05| Carl"));

    EXPECT_EQ(search(project, "bob"), QStringList({"03| Bob"}));
    if (unreadable) {
        EXPECT_TRUE(search(project, "carl").isEmpty());
    }
}

// A record file that is a link is read only where it leads inside the project; one
// that leads outside is listed as unreadable.
TEST(RecordLines, LinksAreReadOnlyInsideTheProject)
{
    IndexProject project;
    TempFolder outside;
    outside.write("secret", "secret\r\n");
    project.writeRecord("1", "Anna\r\n");
    QDir(project.folder()).mkpath("Other");
    QFile inside(project.folder() + "/Other/x");
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("Inside\r\n");
    inside.close();
    ASSERT_TRUE(QFile::link("../Other/x", project.dataPath("2")));
    ASSERT_TRUE(QFile::link(outside.file("secret"), project.dataPath("3")));

    EXPECT_EQ(linesOf(project.list()), QStringList({"01| Anna", "02| Inside", "03| "}));
    EXPECT_EQ(search(project, "inside"), QStringList({"02| Inside"}));
    EXPECT_TRUE(search(project, "secret").isEmpty());
}

TEST(RecordLines, AHugeOneLineRecordIsListedAndSearchedToItsEnd)
{
    IndexProject project;
    QByteArray huge(20 * 1024 * 1024, 'x');
    huge.append("needle\r\n");
    project.writeRecord("1", huge);

    const indexing::LineTable list = project.list();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.line(0).size(), 4 + huge.size() - 2);
    EXPECT_EQ(list.lineStart(0, indexing::shownLineLength), list.line(0).first(indexing::shownLineLength));

    const indexing::LineTable found = project.search("NEEDLE");
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(found.line(0).endsWith(u"xneedle"));
}

// Enough files for every worker to take several chunks, so their lines are merged.
TEST(RecordLines, ManyRecordsComeOutInListOrder)
{
    IndexProject project;
    project.writeNumberedRecords(2000);

    const QStringList list = linesOf(project.list());
    ASSERT_EQ(list.size(), 2000);
    QStringList expected = list;
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return indexing::listsBefore(a, b); });
    EXPECT_EQ(list, expected);
    EXPECT_EQ(list.mid(9, 4), QStringList({"10| Name 10   Town 0", "100| Name 100   Town 0",
                                           "1000| Name 1000   Town 0", "1001| Name 1001   Town 1"}));
    EXPECT_EQ(search(project, "town 7").size(), 200);
}

// A record of many matching lines gives results that are starts of one another, and
// records whose names differ only by case (or whose name holds "| ") give results that
// interleave: all of them in list order, and sorted without comparing the long common
// starts again and again.
TEST(RecordLines, ManyMatchingLinesOfOneRecordComeOutInListOrder)
{
    IndexProject project;
    const auto repeat = [](const QStringList& lines, int times) {
        QByteArray bytes;
        for (int at = 0; at < times; ++at)
            bytes += lines.at(at % lines.size()).toUtf8() + "\r\n";
        return bytes;
    };
    project.writeRecord("1", repeat({"q", "Q", "   ", "q x"}, 1500));
    project.writeRecord("a", repeat({"q", "Q"}, 300));
    project.writeRecord("A", repeat({"Q", "q", "q"}, 300));
    project.writeRecord("x", repeat({"y| q", "q"}, 200));
    project.writeRecord("x| y", repeat({"q"}, 200));
    project.writeRecord("2", "Q\r\n");

    for (const char* text : {"Q", ""}) {
        SCOPED_TRACE(text);
        const QStringList found = search(project, QString::fromLatin1(text));
        // The blank lines match only the empty text.
        EXPECT_EQ(found.size(), (*text ? 1125 : 1500) + 300 + 300 + 200 + 200 + 1);
        QStringList expected = found;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const QString& a, const QString& b) { return indexing::listsBefore(a, b); });
        EXPECT_TRUE(found == expected);
        EXPECT_EQ(found.front(), "01| q");
    }
}

// A cancelled request gives no lines, even from a scan that was already under way.
TEST(RecordLines, ACancelledRequestGivesNothing)
{
    IndexProject project;
    project.writeNumberedRecords(600);
    indexing::RecordLines service(store::Project::open(project.folder()));
    QSignalSpy lines(&service, &indexing::RecordLines::linesReady);
    service.list();
    service.cancel();
    indexing::ScanThreads::pool()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(lines.count(), 0);
    EXPECT_FALSE(service.isBusy());
}

TEST(RecordLines, AProjectWithoutDataGivesNoLines)
{
    IndexProject project;
    EXPECT_TRUE(project.list().isEmpty());
    EXPECT_TRUE(project.search("").isEmpty());
}

// A standing request follows changes made by any program: the lines come again.
TEST(RecordLines, AStandingRequestFollowsChangesOnDisk)
{
    IndexProject project;
    project.writeRecord("1", "Anna\r\n");
    indexing::RecordLines service(store::Project::open(project.folder()));
    QStringList shown;
    QObject::connect(&service, &indexing::RecordLines::linesReady,
                     [&shown](const indexing::LineTable& lines) { shown = linesOf(lines); });
    service.list();
    QTRY_COMPARE(shown, QStringList({"01| Anna"}));

    project.writeRecord("2", "Bob\r\n");
    QTRY_COMPARE(shown, QStringList({"01| Anna", "02| Bob"}));
    project.writeRecord("1", "Anne\r\n");
    QTRY_COMPARE(shown, QStringList({"01| Anne", "02| Bob"}));
}

} // namespace
