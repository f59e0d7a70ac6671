/*
 * Tests the record list window. It lists each record of a project as one line, counts them, and
 * hands the chosen record, or its state at closing, back to the editor. The RecordListWindow
 * fixture opens a fresh RecordList on a BrowseProject folder and spies on recordChosen. It also
 * stores the selected line and geometry at each closed signal. Its open waits for the background
 * fill, which ends when the Label2 counter starts with a slash. The tests cover sorting, drawing,
 * keyboard use, start positions, empty and damaged projects, each way of closing, searching, the
 * toolbar, resizing, the look taken from the editor, closing during a fill, and changes from other
 * programs or in the cache file.
 */
#include "browse/recordlist.h"
#include "browsefixture.h"
#include "glyphs.h"
#include "index/listline.h"
#include "keyboardwalk.h"
#include "shell/clicklabel.h"
#include "shell/dialogs.h"
#include "shell/twips.h"
#include "store/recordcache.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using browse::RecordList;

class RecordListWindow : public testing::Test
{
public:
    // Opens the list on the project, as the editor does, and waits for the fill.
    void open(int position = 0)
    {
        // Each open builds a new window, so a reopening starts fresh except for what the project
        // folder and its cache keep.
        window = std::make_unique<RecordList>(project.context());
        // The spy is made anew with the window, so it counts only this window's choices.
        chosen = std::make_unique<QSignalSpy>(window.get(), &RecordList::recordChosen);
        // Connected before open, so even a close during the fill is stored.
        watchClosing();
        window->open(store::Project::open(project.folder()), shell::RecordLook{}, position,
                     QRect(100, 100, 640, 400));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Label2 is empty while the fill runs and becomes the '/count' form once it is done, so
        // polling for the slash waits for the lines.
        QTRY_VERIFY(label("Label2")->text().startsWith(u'/'));
    }

    QListView* list() const { return window->findChild<QListView*>("List1"); }
    QLabel* label(const char* name) const { return window->findChild<QLabel*>(name); }
    void click(const char* name) const
    {
        QTest::mouseClick(window->findChild<QLabel*>(name), Qt::LeftButton);
    }
    QStringList lines() const { return shownLines(list()); }

    // What the editor takes over as the list closes: the selected line and the geometry.
    struct Closing
    {
        int selectedLine;
        QRect geometry;
    };
    void watchClosing()
    {
        closings.clear();
        // The lambda reads the window while the signal is delivered, so it stores the selection
        // and geometry at the moment of closing.
        QObject::connect(window.get(), &RecordList::closed, [this] {
            closings.append({window->selectedLine(), window->geometry()});
        });
    }
    int currentRow() const { return list()->currentIndex().row(); }

    BrowseProject project;
    std::unique_ptr<RecordList> window;
    std::unique_ptr<QSignalSpy> chosen;
    QList<Closing> closings;
};

TEST_F(RecordListWindow, ListsEveryRecordSortedAsTextWithTheCounters)
{
    project.writeNumberedRecords(12);
    project.writeRecord("100", "Last\r\n");
    open();

    // Lines sort as text, not as numbers: 100 falls between 10 and 11. Short names show with a
    // leading 0, and a record's lines are joined by three spaces.
    EXPECT_EQ(lines(), QStringList({"01| Name 1   Town 1", "02| Name 2   Town 2", "03| Name 3   Town 3",
                                    "04| Name 4   Town 4", "05| Name 5   Town 5", "06| Name 6   Town 6",
                                    "07| Name 7   Town 7", "08| Name 8   Town 8", "09| Name 9   Town 9",
                                    "10| Name 10   Town 0", "100| Last", "11| Name 11   Town 1",
                                    "12| Name 12   Town 2"}));
    // Label1 counts from one, so row 0 shows 1; the tooltip carries the current line's text.
    EXPECT_EQ(label("Label1")->text(), "1");
    EXPECT_EQ(label("Label2")->text(), "/13");
    EXPECT_EQ(selectedRows(list()), QList<int>({0}));
    EXPECT_EQ(list()->toolTip(), "01| Name 1   Town 1");
    EXPECT_EQ(list()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(window->windowTitle(), "View Data...");
    EXPECT_EQ(window->objectName(), "Form7");
}

// Each line is drawn as its text composed: an accent written as a combining mark sits on
// its letter, while lines that need no shaping are drawn without it.
TEST_F(RecordListWindow, CombiningAccentsSitOnTheirLetters)
{
    // The first record spells an e followed by a combining acute accent in UTF-8, and its line
    // keeps both characters.
    project.writeRecord("1", "Cafe\xcc\x81 au lait\r\n");
    project.writeRecord("2", "Plain tea\r\n");
    open();

    ASSERT_EQ(lines(),
              QStringList({QStringLiteral("01| Cafe\u0301 au lait"), QStringLiteral("02| Plain tea")}));
    for (int row = 0; row < 2; ++row) {
        const QModelIndex index = list()->model()->index(row, 0);
        const QVariant own = index.data(Qt::FontRole);
        // Takes the line's own font when the model gives one, filled in from the list's font;
        // otherwise it takes the list's font, which is the font the line is drawn in.
        const QFont drawn =
            own.isValid() ? qvariant_cast<QFont>(own).resolve(list()->font()) : list()->font();
        const QString line = index.data().toString();
        // The glyphs of the raw text must equal those of its composed form, so the accent is
        // shaped onto its letter.
        EXPECT_EQ(glyphsOf(line, drawn), glyphsOf(line.normalized(QString::NormalizationForm_C), drawn))
            << line.toStdString();
    }
}

TEST_F(RecordListWindow, WorksFromTheKeyboardAlone)
{
    project.writeRecord("1", "Smith\r\n");
    project.writeRecord("2", "Jones\r\n");
    open();
    keyboardwalk::expectKeyboardUsable(window.get());
}

TEST_F(RecordListWindow, ClosingReportsTheSelectedLineAndReopeningSelectsItAgain)
{
    project.writeNumberedRecords(30);
    // The position is a zero-based row: 4 selects the fifth line, and Label1 shows 5.
    open(4);
    EXPECT_EQ(currentRow(), 4);
    EXPECT_EQ(label("Label1")->text(), "5");

    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(label("Label1")->text(), "7");
    // The tooltip follows the current line as it moves.
    EXPECT_EQ(list()->toolTip(), lines()[6]);
    window->resize(700, 450);
    const QRect geometry = window->geometry();
    // Escape closes without choosing: one closing is stored with row 6 and the resized geometry,
    // and recordChosen never fires.
    QTest::keyClick(list(), Qt::Key_Escape);

    ASSERT_EQ(closings.size(), 1);
    EXPECT_EQ(closings.at(0).selectedLine, 6);
    EXPECT_EQ(closings.at(0).geometry, geometry);
    EXPECT_TRUE(chosen->isEmpty());
    EXPECT_FALSE(window->isVisible());

    // Reopening at the reported line selects that row again.
    open(6);
    EXPECT_EQ(selectedRows(list()), QList<int>({6}));
}

TEST_F(RecordListWindow, APositionOutsideTheListSelectsNothingOrTheFirstLine)
{
    project.writeNumberedRecords(3);
    // A negative position makes the first line current; a position one past the end (3 of 3 rows)
    // selects nothing, while Label1 still reads 1.
    open(-5);
    EXPECT_EQ(currentRow(), 0);

    open(3);
    EXPECT_TRUE(selectedRows(list()).isEmpty());
    EXPECT_EQ(label("Label1")->text(), "1");
}

TEST_F(RecordListWindow, AnEmptyProjectListsNothingAndReportsNoSelection)
{
    // An empty Data folder: the project exists but holds no records.
    QDir().mkpath(project.dataPath(""));
    open(0);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(label("Label2")->text(), "/0");

    // With no lines, Last sets Label1 to 0, First and Return choose nothing, and the closing
    // reports line -1.
    click("Image7");
    EXPECT_EQ(label("Label1")->text(), "0");
    click("Image6");
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_TRUE(chosen->isEmpty());
    window->close();
    ASSERT_EQ(closings.size(), 1);
    EXPECT_EQ(closings.at(0).selectedLine, -1);
}

TEST_F(RecordListWindow, EveryWayOfClosingReportsOnce)
{
    project.writeNumberedRecords(2);
    // Escape, F2, the Image11 and Label4 pictures, and close() must each close the window and
    // report exactly once.
    const std::function<void(RecordListWindow&)> ways[] = {
        [](RecordListWindow& t) { QTest::keyClick(t.list(), Qt::Key_Escape); },
        [](RecordListWindow& t) { QTest::keyClick(t.list(), Qt::Key_F2); },
        [](RecordListWindow& t) { t.click("Image11"); },
        [](RecordListWindow& t) { t.click("Label4"); },
        [](RecordListWindow& t) { t.window->close(); },
    };
    for (std::size_t way = 0; way < std::size(ways); ++way) {
        SCOPED_TRACE(way);
        // Each round opens a new window, which clears the stored closings and starts a new spy.
        open(1);
        ways[way](*this);
        window->close(); // a second close is no second report
        EXPECT_FALSE(window->isVisible());
        ASSERT_EQ(closings.size(), 1);
        EXPECT_EQ(closings.at(0).selectedLine, 1);
        EXPECT_TRUE(chosen->isEmpty());
    }
}

TEST_F(RecordListWindow, OpeningALineChoosesItsRecordThenCloses)
{
    project.writeNumberedRecords(12);
    open();
    // Rows are found by their text, so the test does not depend on the sort order.
    const int row = lines().indexOf("07| Name 7   Town 7");
    const int lastRow = lines().indexOf("12| Name 12   Town 2");

    doubleClickRow(list(), row);

    ASSERT_EQ(chosen->size(), 1);
    // The signal carries the record number, 7, not the row.
    EXPECT_EQ(chosen->at(0).at(0).toInt(), 7);
    ASSERT_EQ(closings.size(), 1);
    EXPECT_EQ(closings.at(0).selectedLine, row);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(lines().isEmpty()) << "a closed list holds no lines";

    open(lastRow);
    // Return on the last line chooses record 12 the same way; the reopened window stores one
    // closing of its own.
    QTest::keyClick(list(), Qt::Key_Return);
    ASSERT_EQ(chosen->size(), 1);
    EXPECT_EQ(chosen->at(0).at(0).toInt(), 12);
    EXPECT_EQ(closings.size(), 1);
    // Command1 is a >> button placed wholly above the window's top edge.
    EXPECT_EQ(window->findChild<QPushButton*>("Command1")->text(), ">>");
    EXPECT_LT(window->findChild<QPushButton*>("Command1")->geometry().bottom(), 0);
}

TEST_F(RecordListWindow, FindInListSelectsEveryMatchAtOnce)
{
    project.writeNumberedRecords(12); // Town 1 in records 1 and 11
    project.writeRecord("13", "TOWN 1 again\r\n");
    open(4);
    shell::DialogScript dialogs;

    // Matching ignores case and selects every match together: 'town 1' finds records 1, 11 and 13.
    dialogs.answerText("town 1");
    QTest::keyClick(list(), Qt::Key_F3);
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].kind, shell::DialogRecord::Kind::Input);
    EXPECT_EQ(dialogs.asked()[0].text, "Title:");
    EXPECT_EQ(dialogs.asked()[0].caption, "Name for a New Project ");
    QStringList found;
    for (int row : selectedRows(list()))
        found.append(lines()[row]);
    EXPECT_EQ(found, QStringList({"01| Name 1   Town 1", "11| Name 11   Town 1", "13| TOWN 1 again"}));

    // A new find starts from nothing selected; cancel and an empty answer change nothing.
    dialogs.answerText("NAME 12");
    click("Image3");
    const QList<int> twelve = selectedRows(list());
    ASSERT_EQ(twelve.size(), 1);
    EXPECT_EQ(lines()[twelve[0]], "12| Name 12   Town 2");
    dialogs.answerCancel();
    click("Image3");
    dialogs.answerText("");
    QTest::keyClick(list(), Qt::Key_F3);
    EXPECT_EQ(selectedRows(list()), twelve);
    // Each of the three scripted answers was used, so each search did ask.
    EXPECT_EQ(dialogs.unanswered(), 0);
}

TEST_F(RecordListWindow, FirstAndLastLineSelectAndCount)
{
    project.writeNumberedRecords(25);
    open(3);

    click("Image7");
    // Last makes the final row current and the only one selected, and Label1 shows 25; First goes
    // back to row 0, and Label2 keeps the total.
    EXPECT_EQ(currentRow(), 24);
    EXPECT_EQ(selectedRows(list()), QList<int>({24}));
    EXPECT_EQ(label("Label1")->text(), "25");
    click("Image6");
    EXPECT_EQ(currentRow(), 0);
    EXPECT_EQ(label("Label1")->text(), "1");
    EXPECT_EQ(label("Label2")->text(), "/25");

    // F9 and F10 belong to the editor; here they do nothing.
    QTest::keyClick(list(), Qt::Key_F10);
    // F10 leaves the current row at 0.
    EXPECT_EQ(currentRow(), 0);
}

TEST_F(RecordListWindow, ToolPicturesCarryTheEditorsTooltips)
{
    open();
    const std::pair<const char*, const char*> pictures[] = {
        {"Image6", "First Record (or Press key F9 on the keyboard)"},
        {"Image7", "Last Record (or Press key F10 on the keyboard)"},
        {"Image3", "F3 - Search Record"},
        {"Image11", "F2 - Report Data List"},
        {"Image10", "Resize Windows"},
        {"Image1", "F4 - Notes"},
        {"Image2", "F6 - Economy"},
        {"Image4", "Print Record"},
        {"Image5", "F8 - Delete Record"},
        {"Image8", "Back Record (or Press key Pag- on the keyboard)"},
        {"Image9", "Forward Record (or Press key Pag+ on the keyboard)"},
        {"Image12", "F5 - Web links"},
        {"Image13", "F7 - Photo/Image"},
        {"Image14", "F1 - New Record"},
        {"Label4", "Edit this Database"},
    };
    // Each picture must exist as a ClickLabel, carry the editor's tooltip text exactly, and be
    // shown.
    for (const auto& [name, toolTip] : pictures) {
        SCOPED_TRACE(name);
        auto* picture = window->findChild<shell::ClickLabel*>(name);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->toolTip(), toolTip);
        EXPECT_TRUE(picture->isVisible());
    }
    EXPECT_EQ(label("Label4")->text(), "Edit");
}

TEST_F(RecordListWindow, ResizingFollowsTheMarginsAndResizeWindowsRestoresTheSize)
{
    open();
    window->resize(900, 600);
    // The list's size is the outer size in twips less 100 twips across and 1700 down, turned back
    // into pixels.
    const QSize listSize = outerLessMargins({900, 600}, {100, 1700});
    EXPECT_EQ(list()->size(), listSize);
    EXPECT_EQ(label("Label3")->width(),
              window->findChild<QWidget*>("Picture2")->width() - shell::twipsToPixels(4800));
    EXPECT_TRUE(label("Label3")->text().contains("   "));
    // The list stands on the status strip and keeps clear of the toolbar's pictures.
    EXPECT_EQ(list()->geometry().bottom() + 1, window->findChild<QWidget*>("Picture2")->y());
    EXPECT_GE(list()->y(), label("Image14")->geometry().bottom());

    // Too small for the margins: the list keeps its last size.
    window->resize(60, 60);
    EXPECT_EQ(list()->size(), listSize);

    // Resize Windows sets the client to the size whose twips come from 9525 by 5940, and the list
    // refits to it.
    click("Image10");
    EXPECT_EQ(window->size(), shell::twipsToPixels(shell::clientTwips({9525, 5940})));
    EXPECT_EQ(list()->height(), outerLessMargins(window->size(), {100, 1700}).height());
}

TEST_F(RecordListWindow, TheLookOfTheRecordBoxIsTaken)
{
    // Opened without the fixture helper and with an empty rectangle, so only the look given here
    // applies.
    window = std::make_unique<RecordList>(project.context());
    window->open(store::Project::open(project.folder()),
                 shell::RecordLook{QColor(255, 255, 192), QColor(128, 0, 0), 15}, 0, QRect());
    QTRY_VERIFY(window->findChild<QLabel*>("Label2")->text().startsWith(u'/'));

    EXPECT_EQ(list()->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(list()->palette().color(QPalette::Text), QColor(128, 0, 0));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(255, 255, 192));
    EXPECT_EQ(list()->font().pointSizeF(), 15);
    const QFontMetrics metrics(list()->font());
    // Equal advances for i and W show a fixed-pitch font.
    EXPECT_EQ(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'W')); // fixed pitch
}

TEST_F(RecordListWindow, ClosingWhileTheFillRunsDropsIt)
{
    // With 3000 records, the close just after opening comes while the fill still runs.
    project.writeNumberedRecords(3000);
    window = std::make_unique<RecordList>(project.context());
    watchClosing();
    window->open(store::Project::open(project.folder()), shell::RecordLook{}, 0, QRect());
    window->close();
    // Waits for the pool and runs deferred deletes, so any result the dropped scan posted is
    // handled before the checks.
    finishAbandonedScans();

    EXPECT_EQ(closings.size(), 1);
    // Nothing of the dropped fill reached the list or the counter, and the close was reported
    // once.
    EXPECT_EQ(list()->model()->rowCount(), 0);
    EXPECT_EQ(window->findChild<QLabel*>("Label2")->text(), "");

    // Deleting the window with a fill under way is just as safe.
    auto deleted = std::make_unique<RecordList>(project.context());
    deleted->open(store::Project::open(project.folder()), shell::RecordLook{}, 0, QRect());
    deleted.reset();
    finishAbandonedScans();
}

TEST_F(RecordListWindow, BadFilesInDataStillGiveAWholeList)
{
    project.writeRecord("1", "Anna\r\n");
    // Four odd entries: 5 MiB of zero bytes followed by text, a folder named 3, and a name with
    // backslashes and dots. The folder gives no line; the other three do.
    project.writeRecord("2", QByteArray(5 * 1024 * 1024, '\0') + "tail");
    QDir().mkpath(project.dataPath("3"));
    project.writeRecord("odd name \\..\\x", "Odd\r\n");
    open();

    ASSERT_EQ(lines().size(), 3);
    EXPECT_EQ(label("Label2")->text(), "/3");
    EXPECT_EQ(lines()[0], "01| Anna");
    // The long record's line is cut to the shown length.
    EXPECT_EQ(lines()[1].size(), indexing::shownLineLength); // cut for the screen
    // The odd name is listed as it stands, behind the same leading 0 that short names get.
    EXPECT_EQ(lines()[2], "0odd name \\..\\x| Odd");
    EXPECT_LE(list()->toolTip().size(), indexing::shownLineLength);
}

// Records that another program adds, edits (in place, keeping the size) and removes
// show while the list is open, and the current line stays on its record; between two
// openings as well.
TEST_F(RecordListWindow, AnotherProgramsChangesShowWhileOpenAndAtTheNextOpening)
{
    project.writeNumberedRecords(3);
    open(1);
    ASSERT_EQ(lines(), QStringList({"01| Name 1   Town 1", "02| Name 2   Town 2", "03| Name 3   Town 3"}));

    project.writeRecord("10", "Added\r\n");
    {
        // Overwrites the first four bytes in place, so Name becomes Nama and the file keeps its
        // size.
        QFile edited(project.dataPath("2"));
        ASSERT_TRUE(edited.open(QIODevice::ReadWrite));
        edited.write("Nama");
    }
    // Row 1 was current on record 2; once record 1 is gone, that record sits at row 0, and the
    // current line follows it.
    QFile::remove(project.dataPath("1"));

    QTRY_COMPARE(lines(), QStringList({"02| Nama 2   Town 2", "03| Name 3   Town 3", "10| Added"}));
    EXPECT_EQ(label("Label2")->text(), "/3");
    EXPECT_EQ(currentRow(), 0);
    EXPECT_EQ(label("Label1")->text(), "1");

    // The next opening shows what the cache file knows at once, then what the check
    // finds changed.
    window->close();
    // Written while the list is closed, so only the check at the next opening can find it.
    project.writeRecord("3", "Changed while closed\r\n");
    open();
    QTRY_COMPARE(lines(), QStringList({"02| Nama 2   Town 2", "03| Changed while closed", "10| Added"}));
}

// A damaged cache file, or one of another project, shows nothing of its own: the lines
// come from the files.
TEST_F(RecordListWindow, ABadCacheFileStillGivesTheFilesLines)
{
    project.writeNumberedRecords(2);
    TempFolder other;
    other.write("Data/1", "Someone else\r\n");
    // The cache file's path comes from the project folder, so the other project's cache can be
    // copied into this project's place.
    const QString cacheFile = store::RecordCache::cacheFilePath(project.folder());
    QDir().mkpath(QFileInfo(cacheFile).path());
    {
        // Another project's cache in this one's place.
        const std::shared_ptr<store::Project> elsewhere = store::Project::open(other.path());
        // An uncancelled check, then saveIfChanged, write the other project's cache file.
        const std::atomic_bool notCancelled = false;
        elsewhere->records().check(notCancelled);
        elsewhere->records().saveIfChanged();
        QFile::remove(cacheFile);
        ASSERT_TRUE(QFile::copy(store::RecordCache::cacheFilePath(other.path()), cacheFile));
    }
    open();

    // Nothing from the copied cache, such as Someone else, appears.
    EXPECT_EQ(lines(), QStringList({"01| Name 1   Town 1", "02| Name 2   Town 2"}));
}

} // namespace
