/*
 * Tests composeReport, which prints one record as CRLF-ended text, and buildReport, which writes
 * that text into Temp.dat in the program folder. The text has field labels paired with the
 * record's lines, then the note, the ledger with its total and the links, each section ending in a
 * blank line and a 46-character rule. Note, ledger and links come from Note, Eco and Links files,
 * written directly or saved through their own functions.
 */
#include "store/report.h"

#include "store/ledger.h"
#include "store/links.h"
#include "store/notes.h"

#include "tempfolder.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace store;

namespace {

// The rule that closes the note, ledger and links sections.
const QByteArray rule(46, '=');

// A ledger line with its amount from character 40 on.
QByteArray ledgerLine(const QByteArray& head, const QByteArray& amount)
{
    // Pads head to 39 characters so the amount starts at character 40; head "a" gets 38 spaces.
    return head.leftJustified(39, ' ') + amount + "\r\n";
}

// Amounts at character 40 add up with either a point or a comma as decimal mark: 12.50 plus 7,50
// gives 20. "n/a" and a line too short for an amount add nothing. Quoted link fields keep the
// commas inside them.
TEST(Report, PrintsEverySectionOfARecord)
{
    TempFolder project;
    project.write("Note/1", "Bought in Citt\xE0\r\nServiced yearly\r\n");
    project.write("Eco/1", ledgerLine("01/02/2024  Invoice", "12.50") +
                               ledgerLine("03/02/2024  Repair", "7,50") +
                               ledgerLine("04/02/2024  Quote", "n/a") + "short line\r\n");
    project.write("Links/1",
                  "\"Maker\",\"https://example.com/a,b\"\r\n\"Club\",\"https://club.example\"\r\n");

    // Three field lines and five record lines print four pairs.
    const QString report = composeReport(project.path(), 1, {"Name: ", "Town: ", "Year: "},
                                         QStringLiteral("Smith\nLondon\n1999\nextra\nlast"));

    // The report prints the ledger amounts with a comma, so 12.50 becomes 12,50. The total follows
    // the last ledger line, and each link prints its name, its address and an empty line.
    const QByteArray expected = "Name: Smith\r\nTown: London\r\nYear: 1999\r\nextra\r\n"
                                "Bought in Citt\xE0\r\nServiced yearly\r\n"
                                "\r\n" +
                                rule + "\r\n" + ledgerLine("01/02/2024  Invoice", "12,50") +
                                ledgerLine("03/02/2024  Repair", "7,50") +
                                ledgerLine("04/02/2024  Quote", "n/a") +
                                "short line\r\n"
                                "20\r\n"
                                "\r\n" +
                                rule +
                                "\r\n"
                                "Maker\r\nhttps://example.com/a,b\r\n\r\n"
                                "Club\r\nhttps://club.example\r\n\r\n"
                                "\r\n" +
                                rule + "\r\n";
    EXPECT_EQ(report, QString::fromLatin1(expected));
}

// What the notes, economy and links windows save is what the report prints.
TEST(Report, PrintsTheNoteLedgerAndLinksAsTheirWindowsSaveThem)
{
    // The ledger is passed as LF-joined lines with no final newline. Its amounts 12.50 and -2,50
    // total 10.
    TempFolder project;
    const QString ledger = QString::fromLatin1(ledgerLine("01/02/2024  Invoice", "12.50") +
                                               ledgerLine("03/02/2024  Refund", "-2,50"))
                               .remove(u'\r')
                               .chopped(1);
    LoadedText note = loadNote(project.path(), 3);
    ASSERT_TRUE(saveNote(project.path(), 3, QStringLiteral("Serviced yearly\n"), note));
    LoadedText ledgerFile = loadLedger(project.path(), 3);
    ASSERT_TRUE(writeLedger(project.path(), 3, ledger, ledgerFile));
    LoadedText links = loadLinks(project.path(), 3);
    ASSERT_TRUE(saveLinks(project.path(), 3,
                          {{QStringLiteral("Club, \"main\""), QStringLiteral("www.club.example")},
                           {QStringLiteral("Maker"), QStringLiteral("https://maker.example")}},
                          links));

    const QString report = composeReport(project.path(), 3, {"Name: "}, QStringLiteral("Smith"));

    // The quotes in the link name `Club, "main"` print as two apostrophes each.
    const QByteArray expected = "Name: Smith\r\n"
                                "Serviced yearly\r\n"
                                "\r\n"
                                "\r\n" +
                                rule + "\r\n" + ledgerLine("01/02/2024  Invoice", "12,50") +
                                ledgerLine("03/02/2024  Refund", "-2,50") +
                                "10\r\n"
                                "\r\n" +
                                rule +
                                "\r\n"
                                "Club, ''main''\r\nwww.club.example\r\n\r\n"
                                "Maker\r\nhttps://maker.example\r\n\r\n"
                                "\r\n" +
                                rule + "\r\n";
    EXPECT_EQ(report, QString::fromLatin1(expected));
}

// With no fields, no text and no files, the report still prints the empty note's blank line and
// rule, a ledger total of 0, and the links rule.
TEST(Report, AnEmptyRecordStillHasEverySection)
{
    TempFolder project;
    const QString report = composeReport(project.path(), 7, {}, QString());
    EXPECT_EQ(report,
              QString::fromLatin1("\r\n\r\n" + rule + "\r\n0\r\n\r\n" + rule + "\r\n\r\n" + rule + "\r\n"));
}

// "x\n" loads as the lines "x" and "", so A and B are printed, B with nothing after it, and C is
// not printed at all.
TEST(Report, FewerRecordLinesThanFields)
{
    TempFolder project;
    const QString report = composeReport(project.path(), 1, {"A: ", "B: ", "C: "}, QStringLiteral("x\n"));
    EXPECT_TRUE(report.startsWith(QStringLiteral("A: x\r\nB: \r\n\r\n") + QString(46, u'=')));
}

// 0.1 plus 0,2 prints as 0.3 with no digits of rounding noise after it. The total's decimal mark
// comes from the system locale, while the ledger lines keep their comma.
TEST(Report, TotalIsShownWithFifteenDigitsInTheUsersFormat)
{
    TempFolder project;
    project.write("Eco/2", ledgerLine("a", "0.1") + ledgerLine("b", "0,2"));
    const QString report = composeReport(project.path(), 2, {}, QString());
    const QString total = QStringLiteral("0") + QLocale::system().decimalPoint() + QStringLiteral("3\r\n");
    EXPECT_TRUE(report.contains(QStringLiteral("0,2\r\n") + total)) << report.toStdString();
}

// Each build writes Temp.dat again and leaves no other file in the program folder. The second
// build's text replaces the first's, and each town's bytes are checked exactly.
TEST(Report, BuildKeepsOnlyTempDatUntilTheNextReport)
{
    TempFolder program;
    TempFolder project;
    QString path;
    ASSERT_TRUE(buildReport(program.path(), project.path(), 1, {"Town: "}, QStringLiteral("Città"), &path));
    EXPECT_EQ(path, program.file("Temp.dat"));
    EXPECT_TRUE(program.read("Temp.dat").startsWith("Town: Citt\xE0\r\n"));
    EXPECT_EQ(QDir(program.path()).entryList(QDir::Files), QStringList{"Temp.dat"});

    ASSERT_TRUE(buildReport(program.path(), project.path(), 1, {"Town: "}, QStringLiteral("Łódź"), &path));
    EXPECT_TRUE(program.read("Temp.dat")
                    .startsWith("Town: \xC5\x81\xC3\xB3"
                                "d\xC5\xBA\r\n"));
}

TEST(Report, AReportThatCannotBeWrittenSaysSo)
{
    TempFolder program;
    TempFolder project;
    program.write("Temp.dat/blocked", "a folder where the report goes");
    QString path;
    const WriteResult built = buildReport(program.path(), project.path(), 1, {}, QString(), &path);
    EXPECT_FALSE(built);
    EXPECT_TRUE(built.error.contains(u"Temp.dat"));
    EXPECT_TRUE(path.isEmpty());
}

} // namespace
