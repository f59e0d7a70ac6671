/*
 * Drives the search window through its widgets with simulated keys and clicks, then checks the
 * list it fills, the default button, focus, its signals and its layout. The fixture writes three
 * records, opens the window on that project and waits for it to become active. Each test then
 * types into Text1, reads List1 through shownLines and watches recordChosen and closed through
 * spies. Results come in asynchronously, so lists are compared with QTRY macros, and tests that
 * expect nothing call finishAbandonedScans before checking. A result line is the record number
 * padded to two digits, then the record's non-empty lines up to the matching one, joined by three
 * spaces.
 */
#include "browse/searchwindow.h"
#include "browsefixture.h"
#include "keyboardwalk.h"
#include "shell/clicklabel.h"
#include "shell/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

using browse::SearchWindow;

class SearchWindowTest : public testing::Test
{
public:
    void SetUp() override
    {
        // Record 3 has an empty second line, which never shows in results, and two lines that
        // contain london in different case.
        project.writeRecord("3", "Smith\r\n\r\nLondon\r\nlondon road\r\n");
        project.writeRecord("7", "Jones\r\nLonDon\r\n");
        project.writeRecord("12", "Brown\r\nParis\r\n");
        window = std::make_unique<SearchWindow>(project.context());
        // The spies are made before open, so any signal sent while opening is counted too.
        chosen = std::make_unique<QSignalSpy>(window.get(), &SearchWindow::recordChosen);
        closed = std::make_unique<QSignalSpy>(window.get(), &SearchWindow::closed);
        window->open(store::Project::open(project.folder()), shell::RecordLook{});
        // An ASSERT in SetUp stops the test here if the window never becomes active, since the key
        // clicks that follow need it to hold focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QListView* list() const { return window->findChild<QListView*>("List1"); }
    QLineEdit* text() const { return window->findChild<QLineEdit*>("Text1"); }
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(name); }
    QStringList results() const { return shownLines(list()); }

    // Types the text into the search box and presses Enter.
    void searchFor(const QString& typed) const
    {
        text()->setFocus();
        // selectAll makes the typed text replace whatever an earlier search left in the box.
        text()->selectAll();
        QTest::keyClicks(text(), typed);
        QTest::keyClick(text(), Qt::Key_Return);
    }

    BrowseProject project;
    std::unique_ptr<SearchWindow> window;
    std::unique_ptr<QSignalSpy> chosen;
    std::unique_ptr<QSignalSpy> closed;
};

TEST_F(SearchWindowTest, CapitalsFindMixedCaseOneResultPerMatchingLine)
{
    EXPECT_TRUE(button("Command1")->isDefault());
    searchFor("LONDON");

    // Record 3 gives two results, one per matching line: "London" gives the first, and "london
    // road" adds that line after it. Case is ignored, so LonDon in record 7 matches too.
    QTRY_COMPARE(results(), QStringList({"03| Smith   London", "03| Smith   London   london road",
                                         "07| Jones   LonDon"}));
    EXPECT_EQ(list()->currentIndex().row(), 0);
    EXPECT_EQ(selectedRows(list()), QList<int>({0}));
    EXPECT_TRUE(list()->hasFocus());
    // Once results arrive, Enter belongs to Command2, which opens the selected row; typing hands
    // it back to Command1.
    EXPECT_TRUE(button("Command2")->isDefault());
    EXPECT_FALSE(button("Command1")->isDefault());
    // The list's tooltip carries the text of the current row.
    EXPECT_EQ(list()->toolTip(), "03| Smith   London");
    EXPECT_EQ(text()->text(), "LONDON");

    // Typing again makes Enter search once more.
    text()->setFocus();
    QTest::keyClick(text(), Qt::Key_S);
    EXPECT_TRUE(button("Command1")->isDefault());
}

TEST_F(SearchWindowTest, EnterOnAnEmptyBoxMatchesEveryNonEmptyLine)
{
    QTest::keyClick(text(), Qt::Key_Return);

    // Seven lines: record 3 has three non-empty lines and records 7 and 12 have two each. Record
    // 12 comes last, so records are ordered by number, not as text.
    QTRY_COMPARE(results().size(), 7);
    EXPECT_EQ(results().first(), "03| Smith");
    EXPECT_EQ(results().last(), "12| Brown   Paris");
}

TEST_F(SearchWindowTest, TheLinkSearchesOnlyWithText)
{
    auto* link = window->findChild<shell::ClickLabel*>("Label2");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), ">>");
    EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(), "Field:");

    QTest::mouseClick(link, Qt::LeftButton);
    // With an empty box the link starts nothing, so once the leftover scans finish the list is
    // still empty.
    finishAbandonedScans();
    EXPECT_TRUE(results().isEmpty());
    EXPECT_TRUE(button("Command1")->isDefault());

    text()->setText("paris");
    QTest::mouseClick(link, Qt::LeftButton);
    QTRY_COMPARE(results(), QStringList({"12| Brown   Paris"}));
}

TEST_F(SearchWindowTest, ASearchWithoutMatchesClearsTheBoxAndTheList)
{
    searchFor("London");
    QTRY_COMPARE(results().size(), 3);

    searchFor("Berlin");
    // A search with no match empties the box as well as the list and gives Enter back to Command1.
    QTRY_VERIFY(text()->text().isEmpty());
    EXPECT_TRUE(results().isEmpty());
    EXPECT_TRUE(button("Command1")->isDefault());
}

TEST_F(SearchWindowTest, EscapeFirstClearsTheTextThenCloses)
{
    searchFor("jones");
    QTRY_COMPARE(results(), QStringList({"07| Jones"}));

    // The first Escape only clears the box and moves focus there; the results and the window stay.
    QTest::keyClick(list(), Qt::Key_Escape);
    EXPECT_TRUE(text()->text().isEmpty());
    EXPECT_TRUE(text()->hasFocus());
    EXPECT_EQ(results().size(), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(closed->isEmpty());

    // The second Escape, from the empty box, closes the window, emits closed once and chooses
    // nothing.
    QTest::keyClick(text(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closed->size(), 1);
    EXPECT_TRUE(chosen->isEmpty());
}

TEST_F(SearchWindowTest, OpeningAResultChoosesItsRecordThenCloses)
{
    searchFor("london");
    QTRY_COMPARE(results().size(), 3);

    // Row 2 is "07| Jones   LonDon", so record 7 must be chosen.
    doubleClickRow(list(), 2);

    ASSERT_EQ(chosen->size(), 1);
    EXPECT_EQ(chosen->at(0).at(0).toInt(), 7);
    EXPECT_EQ(closed->size(), 1);
    EXPECT_FALSE(window->isVisible());
    // Closing a window that has already closed must not emit closed a second time.
    window->close();
    EXPECT_EQ(closed->size(), 1);
}

TEST_F(SearchWindowTest, EnterOnTheResultsOpensTheSelectedOne)
{
    searchFor("paris");
    QTRY_COMPARE(results().size(), 1);

    QTest::keyClick(list(), Qt::Key_Return);

    ASSERT_EQ(chosen->size(), 1);
    EXPECT_EQ(chosen->at(0).at(0).toInt(), 12);
    EXPECT_EQ(closed->size(), 1);
}

TEST_F(SearchWindowTest, WorksFromTheKeyboardAlone)
{
    searchFor("paris");
    QTRY_COMPARE(results().size(), 1);
    EXPECT_EQ(keyboardwalk::accessibleName(window->findChild<QLabel*>("Label2")), window->windowTitle());
    keyboardwalk::expectKeyboardUsable(window.get());
}

TEST_F(SearchWindowTest, TheBoxSelectsItsWholeTextOnFocus)
{
    text()->setText("London");
    list()->setFocus();
    text()->deselect();

    QTest::mouseClick(text(), Qt::LeftButton, {}, QPoint(4, text()->height() / 2));

    QTRY_COMPARE(text()->selectedText(), QStringLiteral("London"));
}

TEST_F(SearchWindowTest, ClosingWhileASearchRunsDropsIt)
{
    // 3000 extra matching records keep the scan running long enough for the close to land before
    // it ends.
    for (int n = 100; n < 3100; ++n)
        project.writeRecord(QString::number(n), "London\r\n");
    searchFor("london");
    window->close();
    finishAbandonedScans();

    EXPECT_EQ(closed->size(), 1);
    EXPECT_TRUE(results().isEmpty());
    // Closing keeps the typed text, but no late result reaches the list.
    EXPECT_EQ(text()->text(), "london");
}

// A record of 260,000 matching lines once kept the processor busy for minutes after
// its window closed; the search's workers now stop soon after the close.
TEST_F(SearchWindowTest, ClosingStopsTheWorkersOfAHugeSearch)
{
    QByteArray lines;
    for (int at = 0; at < 260000; ++at)
        lines += "ab\r\n";
    project.writeRecord("5", lines);
    searchFor("a");
    window->close();

    // Waits up to 30,000 ms for every scan thread to go idle before checking the list.
    QTRY_VERIFY_WITH_TIMEOUT(indexing::ScanThreads::pool()->activeThreadCount() == 0, 30000);
    finishAbandonedScans();
    EXPECT_TRUE(results().isEmpty());
}

// A record that another program writes while the results are shown joins them.
TEST_F(SearchWindowTest, ResultsFollowAnotherProgramsChanges)
{
    searchFor("london");
    QTRY_COMPARE(results().size(), 3);

    // Record 20 is new and matches; record 7 loses its LonDon line, so its result drops out of the
    // list.
    project.writeRecord("20", "London again\r\n");
    project.writeRecord("7", "Jones\r\nParis\r\n");

    QTRY_COMPARE(results(),
                 QStringList({"03| Smith   London", "03| Smith   London   london road", "20| London again"}));
}

// Without this a search that found nothing would wipe out what was typed meanwhile.
TEST_F(SearchWindowTest, TypingAbandonsTheSearchUnderWay)
{
    searchFor("nowhere");
    // The X is typed while the search has found nothing yet; the abandoned search must not clear
    // the box afterwards.
    QTest::keyClick(text(), Qt::Key_X);
    finishAbandonedScans();

    EXPECT_EQ(text()->text(), "nowherex");
    EXPECT_TRUE(results().isEmpty());
    EXPECT_TRUE(button("Command1")->isDefault());
}

TEST_F(SearchWindowTest, ResizingFollowsTheMargins)
{
    window->resize(800, 500);
    const QSize listSize = outerLessMargins({800, 500}, {350, 1500});
    EXPECT_EQ(list()->size(), listSize);
    EXPECT_EQ(window->findChild<QWidget*>("Picture1")->width(), listSize.width());
    EXPECT_LE(list()->geometry().bottom(), 500);

    // Shrunk to 10 by 10, the list keeps the size it had and both buttons end above the window's
    // top edge.
    window->resize(10, 10);
    EXPECT_EQ(list()->size(), listSize);
    EXPECT_EQ(window->windowTitle(), "Data Search");
    EXPECT_EQ(window->objectName(), "Form10");
    EXPECT_LT(button("Command1")->geometry().bottom(), 0);
    EXPECT_LT(button("Command2")->geometry().bottom(), 0);
}

// A field caption in another language, longer than the English one, stays whole: the
// box moves to its right.
TEST(SearchWindowCaption, ALongerCaptionPushesTheBoxRight)
{
    BrowseProject project;
    shell::AppContext context = project.context();
    // Only entries 21, the title, and 22, the field caption, are filled; the other 21 stay empty.
    QStringList texts(23);
    texts[21] = QStringLiteral("Recherche de données");
    texts[22] = QStringLiteral("Champ de recherche :");
    context.language = std::make_shared<const store::LanguageTable>(texts);
    SearchWindow window(context);
    window.open(store::Project::open(project.folder()), shell::RecordLook{});

    auto* caption = window.findChild<QLabel*>("Label1");
    EXPECT_EQ(caption->text(), texts[22]);
    EXPECT_EQ(window.windowTitle(), texts[21]);
    EXPECT_GE(caption->width(), caption->sizeHint().width());
    // The box starts at or past the caption's right edge, so the caption is never overlapped.
    EXPECT_GE(window.findChild<QLineEdit*>("Text1")->x(), caption->geometry().right());
}

} // namespace
