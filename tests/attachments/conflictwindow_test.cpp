/*
 * Tests the window that resolves sync-conflict copies of a record's data and note files, and tests
 * the line comparison behind its marks. writeConflicts gives record 3 one copy for its data and
 * one for its note, each differing only in its second line. The window shows one copy at a time
 * beside the current file, with the differing lines marked. Each choice removes that copy and
 * moves on to the next, and the window closes when no copy is left.
 */
#include "attachments/conflictwindow.h"

#include "attachments/linediff.h"
#include "windowharness.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using attachments::ConflictWindow;

// Record 3 and its note were changed on two computers at once.
void writeConflicts(TempFolder& folder)
{
    // Each copy is named after its file plus a sync-conflict suffix. The intro label is expected
    // to show the part after the last dash.
    folder.write("Data/3", "Anna\r\nRome\r\n555\r\n");
    folder.write("Data/3.sync-conflict-20261213-101500-K3QWZ7A", "Anna\r\nParis\r\n555\r\n");
    folder.write("Note/3", "met in Rome\r\n");
    folder.write("Note/3.sync-conflict-20261213-101501-K3QWZ7A", "met in Paris\r\n");
}

QList<bool> markedLines(QPlainTextEdit* text)
{
    QList<bool> marked(text->document()->blockCount(), false);
    for (const QTextEdit::ExtraSelection& selection : text->extraSelections())
        marked[selection.cursor.blockNumber()] = true;
    return marked;
}

TEST(ConflictWindow, ShowsBothVersionsSideBySideWithTheirDifferencesMarked)
{
    WindowHarness harness;
    writeConflicts(harness.folder);
    ConflictWindow* window = harness.open<ConflictWindow>(3);
    auto* mine = WindowHarness::control<QPlainTextEdit>(window, "ThisVersion");
    auto* theirs = WindowHarness::control<QPlainTextEdit>(window, "OtherVersion");
    // The CRLF file content is shown with plain newlines and without the final line break.
    EXPECT_EQ(mine->toPlainText(), "Anna\nRome\n555");
    EXPECT_EQ(theirs->toPlainText(), "Anna\nParis\n555");
    // Only the other version is read-only, so a merge can be typed into this computer's version.
    EXPECT_TRUE(theirs->isReadOnly());
    EXPECT_EQ(markedLines(mine), QList<bool>({false, true, false}));
    EXPECT_EQ(markedLines(theirs), QList<bool>({false, true, false}));
    auto* choice = WindowHarness::control<QComboBox>(window, "ConflictChoice");
    EXPECT_EQ(choice->count(), 2) << "the record's copy and its note's";
    EXPECT_TRUE(window->findChild<QLabel*>("Intro")->text().contains("K3QWZ7A"));
}

// Each choice keeps what it says, takes the copy away and moves on to the next; the
// window closes when none is left.
TEST(ConflictWindow, MergingByHandKeepsTheMergeThenTheNextCopyIsShown)
{
    WindowHarness harness;
    writeConflicts(harness.folder);
    ConflictWindow* window = harness.open<ConflictWindow>(3);
    auto* mine = WindowHarness::control<QPlainTextEdit>(window, "ThisVersion");
    auto* keepThis = WindowHarness::control<QPushButton>(window, "KeepThis");
    EXPECT_EQ(keepThis->text(), "Keep this computer's version");
    // Down then end of line puts the cursor after the second line's text. Typing there changes the
    // button's label to the merged wording and disables KeepBoth.
    mine->moveCursor(QTextCursor::Down);
    mine->moveCursor(QTextCursor::EndOfLine);
    QTest::keyClicks(mine, " and Paris");
    EXPECT_EQ(keepThis->text(), "Keep the merged text");
    EXPECT_FALSE(WindowHarness::control<QPushButton>(window, "KeepBoth")->isEnabled());
    QTest::mouseClick(keepThis, Qt::LeftButton);
    // The merge is written back with CRLF line ends and a final CRLF, and the copy that caused the
    // conflict is deleted.
    EXPECT_EQ(harness.folder.read("Data/3"), "Anna\r\nRome and Paris\r\n555\r\n");
    EXPECT_FALSE(harness.folder.exists("Data/3.sync-conflict-20261213-101500-K3QWZ7A"));

    // After the data copy is resolved, the same window moves on to the note's copy instead of
    // closing.
    ASSERT_TRUE(window->isVisible()) << "the note's copy is next";
    EXPECT_EQ(mine->toPlainText(), "met in Rome");
    WindowHarness::click(window, "KeepOther");
    EXPECT_EQ(harness.folder.read("Note/3"), "met in Paris\r\n");
    EXPECT_FALSE(window->isVisible());
    // With both copies gone, the record has no conflicts left and no dialog is left waiting for an
    // answer.
    EXPECT_TRUE(harness.project()->conflictsOf(3).isEmpty());
    EXPECT_EQ(harness.dialogs.unanswered(), 0);
}

TEST(ConflictWindow, KeepingBothSaysWhichRecordTheOtherVersionBecame)
{
    WindowHarness harness;
    writeConflicts(harness.folder);
    // The answer is queued before opening, ready for the information dialog that KeepBoth raises.
    harness.dialogs.answerOk();
    ConflictWindow* window = harness.open<ConflictWindow>(3);
    WindowHarness::click(window, "KeepBoth");
    ASSERT_EQ(harness.dialogs.asked().size(), 1);
    EXPECT_EQ(harness.dialogs.asked()[0].text, "The other version is now record 4.");
    // With only record 3 in the folder, the other version becomes record 4, taking both the data
    // copy and the note copy, while record 3 keeps this computer's text.
    EXPECT_EQ(harness.folder.read("Data/4"), "Anna\r\nParis\r\n555\r\n");
    EXPECT_EQ(harness.folder.read("Note/4"), "met in Paris\r\n");
    EXPECT_EQ(harness.folder.read("Data/3"), "Anna\r\nRome\r\n555\r\n");
    EXPECT_FALSE(window->isVisible()) << "the note's copy went with the new record";
}

// Closing decides nothing; a merge typed by hand is offered to be kept first.
TEST(ConflictWindow, ClosingKeepsBothVersionsAndAsksAboutATypedMerge)
{
    WindowHarness harness;
    writeConflicts(harness.folder);
    ConflictWindow* window = harness.open<ConflictWindow>(3);
    // Escape decides nothing, so both copies remain.
    WindowHarness::press(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(harness.project()->conflictsOf(3).size(), 2);

    window = harness.open<ConflictWindow>(3);
    // The cursor starts at the beginning, so the typed text ends up in front of the first line.
    QTest::keyClicks(WindowHarness::control<QPlainTextEdit>(window, "ThisVersion"), "Dr ");
    // Yes to the question on closing keeps the typed merge. That resolves the data copy only, and
    // the note's copy remains.
    harness.dialogs.answerYes();
    window->close();
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(harness.dialogs.asked().size(), 1);
    EXPECT_EQ(harness.dialogs.asked()[0].kind, shell::DialogRecord::Kind::Question);
    EXPECT_EQ(harness.folder.read("Data/3"), "Dr Anna\r\nRome\r\n555\r\n");
    EXPECT_EQ(harness.project()->conflictsOf(3).size(), 1);
}

TEST(ConflictWindow, ARecordWithoutCopiesSaysSoAndDoesNotOpen)
{
    WindowHarness harness;
    harness.folder.write("Data/3", "Anna\r\n");
    harness.dialogs.answerOk();
    // The window is built through the registry and opened by hand, so the closed signal is spied
    // on before open() runs.
    auto* window = harness.windows.obtain<ConflictWindow>(
        shell::WindowRegistry::Group::Record, [&] { return new ConflictWindow(harness.context); });
    QSignalSpy closed(window, &ConflictWindow::closed);
    // A record with no copies gets one dialog, emits closed at once and never becomes visible.
    window->open(harness.project(), 3, {});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closed.size(), 1);
    EXPECT_EQ(harness.dialogs.asked().size(), 1);
}

TEST(LineDifferences, MarkTheLinesOutsideTheLongestCommonRun)
{
    using attachments::compareLines;
    struct Case
    {
        QStringList first;
        QStringList second;
        QList<bool> inFirst;
        QList<bool> inSecond;
    };
    // Worked cases: in the fourth, the common lines a and c are kept, so b is marked at row 0 of
    // the first list and at row 2 of the second. In the last, a and b are common though not next
    // to each other, so x, y, z and w are marked.
    const Case cases[] = {
        {{"a", "b", "c"}, {"a", "b", "c"}, {false, false, false}, {false, false, false}},
        {{"a", "b", "c"}, {"a", "x", "c"}, {false, true, false}, {false, true, false}},
        {{"a", "c"}, {"a", "b", "c"}, {false, false}, {false, true, false}},
        {{"b", "a", "c"}, {"a", "c", "b"}, {true, false, false}, {false, false, true}},
        {{}, {"a"}, {}, {true}},
        {{"x", "a", "y", "b"}, {"a", "z", "b", "w"}, {true, false, true, false}, {false, true, false, true}},
    };
    for (const Case& c : cases) {
        // The trace names the case, so a failing expectation shows which pair of lists it came
        // from.
        SCOPED_TRACE((c.first.join(',') + " / " + c.second.join(',')).toStdString());
        const attachments::LineDifferences marks = compareLines(c.first, c.second);
        EXPECT_EQ(marks.changedInFirst, c.inFirst);
        EXPECT_EQ(marks.changedInSecond, c.inSecond);
    }
    // Too long to compare pair by pair: the middle is marked whole, the rest in a moment.
    QStringList longFirst(5000, "same");
    QStringList longSecond = longFirst;
    longFirst[10] = "one";
    longSecond[4990] = "other";
    const attachments::LineDifferences marks = compareLines(longFirst, longSecond);
    // The lines before the first difference at 10 stay unmarked, and so does the line after the
    // last difference at 4990. Only the stretch between them counts as the middle.
    EXPECT_FALSE(marks.changedInFirst[9]);
    EXPECT_TRUE(marks.changedInFirst[10]);
    EXPECT_TRUE(marks.changedInSecond[4990]);
    EXPECT_FALSE(marks.changedInSecond[4991]);
}

} // namespace
