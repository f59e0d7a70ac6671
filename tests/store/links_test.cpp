/*
 * Tests how link lists are written to and read from the Links folder: quoting that keeps commas,
 * cleaning of quotes and line breaks, skipping of incomplete lines, and saves that write nothing
 * when the list is unchanged or remove the file when the list is empty.
 */
#include "store/links.h"

#include "tempfolder.h"

#include <QDateTime>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace store;

namespace {

// Saved over what the file holds now, as the links window saves what it opened.
SaveOutcome saveOverCurrent(const QString& project, int n, const QList<Link>& links)
{
    LoadedText loaded = loadLinks(project, n);
    return saveLinks(project, n, links, loaded);
}

TEST(Links, SaveAndReadKeepTitlesWithCommasAndTheListOrder)
{
    TempFolder project;
    const QList<Link> links = {
        {QStringLiteral("Smith, Anna"), QStringLiteral("https://example.com/a,b")},
        {QStringLiteral("Città"), QStringLiteral("http://club.example")},
        {QStringLiteral("  spaced  "), QStringLiteral("/home/anna/plan.pdf")},
    };
    ASSERT_TRUE(saveOverCurrent(project.path(), 4, links));
    // Each link is one line of two double-quoted fields, joined by a comma and ended by CRLF, so
    // commas inside a title or an address do not split it.
    EXPECT_EQ(project.read("Links/4"), "\"Smith, Anna\",\"https://example.com/a,b\"\r\n"
                                       "\"Citt\xE0\",\"http://club.example\"\r\n"
                                       "\"  spaced  \",\"/home/anna/plan.pdf\"\r\n");
    EXPECT_EQ(readLinks(project.path(), 4), links);
}

TEST(Links, QuotesAndLineBreaksBecomeStorable)
{
    const struct
    {
        QString typed;
        QString title;
        QString address;
    } cases[] = {
        {QStringLiteral("say \"hi\""), QStringLiteral("say ''hi''"), QStringLiteral("say %22hi%22")},
        {QStringLiteral("two\r\nlines"), QStringLiteral("two  lines"), QStringLiteral("twolines")},
        {QStringLiteral("plain"), QStringLiteral("plain"), QStringLiteral("plain")},
    };
    for (const auto& c : cases) {
        // storableTitle turns each double quote into two apostrophes and each of CR and LF into a
        // space, hence the two spaces in "two  lines"; storableAddress turns a quote into %22 and
        // drops line breaks.
        EXPECT_EQ(storableTitle(c.typed), c.title);
        EXPECT_EQ(storableAddress(c.typed), c.address);
    }

    // Whatever reaches the file reads back whole.
    TempFolder project;
    const QList<Link> typed = {
        {QStringLiteral("The \"Club\""), QStringLiteral("http://x.example/?q=\"a,b\"")}};
    // The save applies the same cleaning, so the file never holds a stray quote, and the list
    // reads back as the cleaned pair.
    ASSERT_TRUE(saveOverCurrent(project.path(), 1, typed));
    EXPECT_EQ(readLinks(project.path(), 1), QList<Link>({{QStringLiteral("The ''Club''"),
                                                          QStringLiteral("http://x.example/?q=%22a,b%22")}}));
}

TEST(Links, ReadingSkipsLinesWithoutTitleOrAddressAndTheReportSeesThemAll)
{
    TempFolder project;
    project.write("LINKS/2", "\"Maker\",\"https://maker.example\"\r\n"
                             "\"No address\",\"\"\r\n"
                             ",\"https://untitled.example\"\r\n"
                             "\"only one value\"\r\n"
                             "bare , http://bare.example \r\n");
    // Lines that lack a title or an address are dropped, unquoted fields are trimmed, and the
    // uppercase LINKS folder is still found.
    EXPECT_EQ(readLinks(project.path(), 2),
              QList<Link>({{"Maker", "https://maker.example"}, {"bare", "http://bare.example"}}));
    // readLinkLines keeps every line in file order, incomplete ones included.
    EXPECT_EQ(readLinkLines(project.path(), 2).size(), 5);
    EXPECT_EQ(readLinkLines(project.path(), 2)[1], Link({"No address", ""}));
    EXPECT_TRUE(readLinks(project.path(), 3).isEmpty()) << "no file, no links";
}

TEST(Links, NoLinksRemoveTheFileAndUnchangedLinksLeaveItUntouched)
{
    TempFolder project;
    const QByteArray windowsFile =
        "\"Citt\xE0\",\"http://citta.example\"\r\n\"Club\",\"www.club.example\"\r\n";
    project.write("Links/6", windowsFile);
    // The file is aged so that any rewrite would show in its date; the unchanged list must then
    // report success with written false and keep both bytes and date.
    ASSERT_TRUE(ageFolder(project.file("Links/6")));
    const QDateTime before = QFileInfo(project.file("Links/6")).lastModified();

    LoadedText loaded = loadLinks(project.path(), 6);
    EXPECT_EQ(linksIn(loaded), readLinks(project.path(), 6));
    const SaveOutcome unchanged = saveLinks(project.path(), 6, linksIn(loaded), loaded);
    EXPECT_TRUE(unchanged && !unchanged.written);
    EXPECT_EQ(project.read("Links/6"), windowsFile);
    EXPECT_EQ(QFileInfo(project.file("Links/6")).lastModified(), before);

    // An empty list removes the file; a second empty save finds nothing to remove and still
    // succeeds.
    ASSERT_TRUE(saveLinks(project.path(), 6, {}, loaded));
    EXPECT_FALSE(project.exists("Links/6"));
    const SaveOutcome nothingLeft = saveLinks(project.path(), 6, {}, loaded);
    EXPECT_TRUE(nothingLeft && !nothingLeft.written) << "nothing left to remove";
}

} // namespace
