/*
 * Runs the record editor through EditorHarness on twelve records, presses F2 or F3, and checks
 * which window is active, what was saved and which record the editor shows afterwards. A
 * parameterised test covers both programs with both windows; windows are found by object name
 * through openWindow, and list rows by the record number each line begins with. Waits use QTRY
 * macros because the windows open and close after the key press has returned.
 */
#include "browsefixture.h"
#include "editorharness.h"

#include <QLineEdit>
#include <QListView>

// The record editor hands over to the record list (F2) and the search (F3) and takes the
// screen back when they close.

namespace {

using shell::Program;

// Records 1 to 12; record n reads "Name n" and "Town n".
void writeTwelveRecords(EditorHarness& harness)
{
    std::map<int, QByteArray> records;
    // Keys are record numbers; each record's lines end in CRLF, as the saved file check below also
    // expects.
    for (int n = 1; n <= 12; ++n)
        records[n] = QStringLiteral("Name %1\r\nTown %1\r\n").arg(n).toLatin1();
    harness.writeRecords(records);
}

QListView* resultList(QWidget* window)
{
    return window->findChild<QListView*>(QStringLiteral("List1"));
}

// Returns the first shown line beginning with start, or -1 when none does; the padded prefix "07|
// " matches record 7's line only.
int rowOf(const QListView* list, const QString& start)
{
    const QStringList lines = shownLines(list);
    for (int row = 0; row < lines.size(); ++row) {
        if (lines[row].startsWith(start))
            return row;
    }
    return -1;
}

// Opens record 7 from the list or the search and checks the editor shows it.
struct BrowsingCase
{
    const char* name;
    Qt::Key key;
    const char* windowName;
    Program program;
};

// Lets gtest print a parameter by its case name.
void PrintTo(const BrowsingCase& c, std::ostream* out)
{
    *out << c.name;
}

class OpeningFromBrowsing : public testing::TestWithParam<BrowsingCase>
{
};

TEST_P(OpeningFromBrowsing, OpensRecordSevenAndGivesTheEditorBack)
{
    const BrowsingCase& c = GetParam();
    EditorHarness harness(c.program);
    writeTwelveRecords(harness);
    harness.open();
    // Typing changes record 1, the one on screen, so the saved file shows whether it was written
    // before the browsing window read the files.
    harness.type(QStringLiteral("typed"));

    pressCommandKey(harness, c.key);

    QWidget* window = nullptr;
    QTRY_VERIFY((window = openWindow(c.windowName)) != nullptr);
    QTRY_VERIFY(window->isActiveWindow());
    EXPECT_FALSE(harness.editor->isVisible());
    // The record on screen was saved before the window read the files.
    EXPECT_EQ(harness.projectFile("Data/1"), "typedName 1\r\nTown 1\r\n");

    if (QLatin1String(c.windowName) == QLatin1String("Form10")) {
        auto* searchBox = window->findChild<QLineEdit*>(QStringLiteral("Text1"));
        ASSERT_NE(searchBox, nullptr);
        QTest::keyClicks(searchBox, QStringLiteral("town 7"));
        QTest::keyClick(searchBox, Qt::Key_Return);
    }
    QListView* list = resultList(window);
    ASSERT_NE(list, nullptr);
    // Waits until record 7's row is listed before double-clicking it.
    QTRY_VERIFY(rowOf(list, QStringLiteral("07| ")) >= 0);
    doubleClickRow(list, rowOf(list, QStringLiteral("07| ")));

    QTRY_VERIFY(harness.editor->isVisible());
    QTRY_VERIFY(harness.editor->isActiveWindow()); // keys go to the editor again
    // The browsing window is closed once a record has been opened from it.
    EXPECT_EQ(openWindow(c.windowName), nullptr);
    EXPECT_EQ(harness.label(QStringLiteral("Label1")), QStringLiteral("7"));
    EXPECT_EQ(harness.recordText(), QStringLiteral("Name 7\nTown 7"));
    EXPECT_TRUE(harness.waitForCommandKeys());
}

const BrowsingCase browsingCases[] = {
    {"ListInLedora", Qt::Key_F2, "Form7", Program::Designer},
    {"ListInVudozur", Qt::Key_F2, "Form7", Program::Viewer},
    {"SearchInLedora", Qt::Key_F3, "Form10", Program::Designer},
    {"SearchInVudozur", Qt::Key_F3, "Form10", Program::Viewer},
};

INSTANTIATE_TEST_SUITE_P(RecordEditor, OpeningFromBrowsing, testing::ValuesIn(browsingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordListFromEditor, ReopeningSelectsTheLineSelectedLastTime)
{
    EditorHarness harness;
    writeTwelveRecords(harness);
    harness.open();

    pressCommandKey(harness, Qt::Key_F2);
    QWidget* window = nullptr;
    QTRY_VERIFY((window = openWindow("Form7")) != nullptr);
    QListView* list = resultList(window);
    QTRY_COMPARE(list->model()->rowCount(), 12);
    // Row 3, the fourth line, is clicked and the list is left with Escape; reopening must select
    // the same row.
    const QPoint third = list->visualRect(list->model()->index(3, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(harness.editor->isVisible());

    pressCommandKey(harness, Qt::Key_F2);
    QTRY_VERIFY((window = openWindow("Form7")) != nullptr);
    list = resultList(window);
    QTRY_COMPARE(list->model()->rowCount(), 12);
    QTRY_COMPARE(list->currentIndex().row(), 3);
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(harness.editor->isVisible());
}

TEST(RecordListFromEditor, F2ReachesTheListFromTheScrollBar)
{
    EditorHarness harness;
    writeTwelveRecords(harness);
    harness.open();
    ASSERT_TRUE(harness.waitForCommandKeys());
    auto* scrollBar = harness.control<QScrollBar>(QStringLiteral("VScroll1"));
    scrollBar->setFocus();
    // F2 goes to the scroll bar itself, so the command key must work while the focus is off the
    // text.
    QTest::keyClick(scrollBar, Qt::Key_F2);

    QWidget* window = nullptr;
    QTRY_VERIFY((window = openWindow("Form7")) != nullptr);
    window->close();
    QTRY_VERIFY(harness.editor->isVisible());
}

TEST(RecordListFromEditor, ClosingTheEditorClosesTheListWithIt)
{
    EditorHarness harness;
    writeTwelveRecords(harness);
    harness.open();
    pressCommandKey(harness, Qt::Key_F2);
    QTRY_VERIFY(openWindow("Form7") != nullptr);

    harness.editor->close();

    // No wait here: the list must already be gone when the editor's close returns.
    EXPECT_EQ(openWindow("Form7"), nullptr);
}

} // namespace
