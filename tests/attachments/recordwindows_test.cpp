/*
 * Tests the notes, links and ledger windows that the record editor opens on the shown record. Each
 * opens by key and by picture button in both programs, comes up active over the disabled editor,
 * shows record 2's file, and hands the keyboard back on Escape. Typing cases close the editor with
 * text in each window. The text must then be saved, or, when saving fails and the user answers No,
 * the editor must stay. The same cases also feed a file too large to read, which must be refused
 * with a warning and left as it was. A last test follows a conflict copy of a record through the
 * notice and the versions window.
 */
#include "attachments/economywindow.h"
#include "attachments/linkswindow.h"
#include "attachments/noteswindow.h"
#include "editorharness.h"
#include "windowharness.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

// The record editor opens the note (F4), the links (F5) and the ledger (F6) of the
// record shown, over itself, and takes the keyboard back when they close.

namespace {

using shell::Program;

// One record window: its command key, its picture button, the object name its window takes, and
// the program the editor runs as.
struct OpeningCase
{
    const char* name;
    Qt::Key key;
    const char* button; // the picture button that does the same
    const char* windowName;
    Program program;
};

void PrintTo(const OpeningCase& c, std::ostream* out)
{
    *out << c.name;
}

class RecordWindowFromEditor : public testing::TestWithParam<OpeningCase>
{
protected:
    // Deletes every top-level record window, so one left open by a failed case reaches no later
    // case.
    void TearDown() override { WindowHarness::deleteRecordWindows(); }
};

TEST_P(RecordWindowFromEditor, OpensOverTheDisabledEditorAndGivesTheKeysBack)
{
    const OpeningCase& c = GetParam();
    EditorHarness harness(c.program);
    harness.writeRecords({{1, "one\r\n"}, {2, "two\r\n"}});
    // Only record 2 has a note and a links file, so the contents checked below show that the
    // window opened on record 2.
    harness.writeProjectFile(QStringLiteral("Note/2"), "note of two\r\n");
    harness.writeProjectFile(QStringLiteral("Links/2"), "\"Two\",\"https://two.example\"\r\n");
    harness.open();
    // PageUp must leave the editor on record 2, the record whose files were just written.
    pressCommandKey(harness, Qt::Key_PageUp);
    ASSERT_EQ(harness.label(QStringLiteral("Label1")), QStringLiteral("2"));

    // Both passes run on the same editor, so the second opening also proves that the first closing
    // gave everything back.
    for (const bool byKey : {true, false}) {
        if (byKey)
            pressCommandKey(harness, c.key);
        else
            harness.click(QString::fromLatin1(c.button));

        QWidget* window = nullptr;
        // The window comes up later than the key, so the test polls, and the assignment keeps the
        // found window for the checks after.
        QTRY_VERIFY((window = openWindow(c.windowName)) != nullptr);
        QTRY_VERIFY(window->isActiveWindow());
        EXPECT_TRUE(harness.editor->isVisible());
        EXPECT_FALSE(harness.editor->isEnabled());
        // A click on the disabled editor brings the window back.
        harness.editor->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        EXPECT_FALSE(harness.keyGuard()->isRunning());
        // The window shows record 2's file.
        if (auto* notes = qobject_cast<attachments::NotesWindow*>(window)) {
            EXPECT_EQ(notes->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText(),
                      QStringLiteral("note of two"));
        } else if (auto* links = qobject_cast<attachments::LinksWindow*>(window)) {
            EXPECT_EQ(links->findChild<QListWidget*>(QStringLiteral("List1"))->item(0)->text(),
                      QStringLiteral("Two"));
        } else {
            // The ledger has no file written beforehand; Eco/2 exists while its window is open,
            // and after the loop it must be gone again.
            EXPECT_TRUE(harness.projectFileExists(QStringLiteral("Eco/2")));
        }

        // Escape goes to the focused widget inside the record window, which the checks above found
        // active.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(openWindow(c.windowName), nullptr);
        EXPECT_TRUE(harness.editor->isEnabled());
        QTRY_VERIFY(harness.editor->isActiveWindow());
        // The second pass presses keys or clicks again, so the editor must be reading command keys
        // before it starts.
        EXPECT_TRUE(harness.waitForCommandKeys());
    }
    // Opening and closing without typing leaves the note as written and the record unsaved.
    EXPECT_EQ(harness.projectFile(QStringLiteral("Note/2")), "note of two\r\n");
    EXPECT_FALSE(harness.projectFileExists(QStringLiteral("Eco/2")));
    EXPECT_EQ(harness.projectFile(QStringLiteral("Data/2")), "two\r\n");
}

const OpeningCase openingCases[] = {
    {"NotesInLedora", Qt::Key_F4, "Image1", "Form8", Program::Designer},
    {"NotesInVudozur", Qt::Key_F4, "Image1", "Form8", Program::Viewer},
    {"LinksInLedora", Qt::Key_F5, "Image12", "Form13", Program::Designer},
    {"LinksInVudozur", Qt::Key_F5, "Image12", "Form13", Program::Viewer},
    {"EconomyInLedora", Qt::Key_F6, "Image2", "Form9", Program::Designer},
    {"EconomyInVudozur", Qt::Key_F6, "Image2", "Form9", Program::Viewer},
};

INSTANTIATE_TEST_SUITE_P(RecordEditor, RecordWindowFromEditor, testing::ValuesIn(openingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the user typed into each window, put there as they type.
struct TypingCase
{
    const char* name;
    Qt::Key key;
    const char* windowName;
    // Types into the open window; each case drives its own controls.
    void (*type)(QWidget* window);
    const char* file;
    // The exact bytes the file must hold once the window saves: the typed text ending in CRLF, or
    // for links a quoted title and address.
    QByteArray saved;
};

void PrintTo(const TypingCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each case types into record 1 of a fresh project, so the saved file holds only what was typed.
// The links window first goes into edit mode with F2 on its list, and only then do its two text
// fields take input.
const TypingCase typingCases[] = {
    {"Notes", Qt::Key_F4, "Form8",
     [](QWidget* window) {
         QTest::keyClicks(window->findChild<QPlainTextEdit*>(QStringLiteral("Text1")),
                          QStringLiteral("kept"));
     },
     "Note/1", "kept\r\n"},
    {"Economy", Qt::Key_F6, "Form9",
     [](QWidget* window) {
         QTest::keyClicks(window->findChild<QPlainTextEdit*>(QStringLiteral("Text1")),
                          QStringLiteral("paid"));
     },
     "Eco/1", "paid\r\n"},
    {"LinksInEditMode", Qt::Key_F5, "Form13",
     [](QWidget* window) {
         QTest::keyClick(window->findChild<QListWidget*>(QStringLiteral("List1")), Qt::Key_F2);
         QTest::keyClicks(window->findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("Kept"));
         QTest::keyClicks(window->findChild<QLineEdit*>(QStringLiteral("Text2")),
                          QStringLiteral("www.kept.example"));
     },
     "Links/1", "\"Kept\",\"www.kept.example\"\r\n"},
};

class ClosingTheEditor : public testing::TestWithParam<TypingCase>
{
protected:
    void TearDown() override { WindowHarness::deleteRecordWindows(); }
};

// Opens the case's window with its command key and types into it; nullptr when the
// window did not come up active.
QWidget* openAndType(EditorHarness& harness, const TypingCase& c)
{
    pressCommandKey(harness, c.key);
    QWidget* window = nullptr;
    // Both the lookup and the active check repeat on each poll, since the window may exist before
    // it is active.
    const auto activeWindow = [&] { return (window = openWindow(c.windowName)) && window->isActiveWindow(); };
    // qWaitFor gives up after its default timeout, and the caller then fails on the null result.
    if (!QTest::qWaitFor(activeWindow))
        return nullptr;
    c.type(window);
    return window;
}

TEST_P(ClosingTheEditor, ClosesTheRecordWindowAfterItSaved)
{
    const TypingCase& c = GetParam();
    EditorHarness harness;
    harness.open();
    QWidget* window = openAndType(harness, c);
    ASSERT_NE(window, nullptr);

    // Closing the editor must take the record window with it, saving the typed text without asking
    // anything.
    harness.editor->close();
    EXPECT_FALSE(harness.editor->isVisible());
    QTRY_COMPARE(openWindow(c.windowName), nullptr);
    EXPECT_EQ(harness.projectFile(QString::fromLatin1(c.file)), c.saved);
    EXPECT_EQ(harness.dialogs.asked().size(), 0);
}

// A window that cannot save keeps its text on screen, and the editor stays beneath it,
// when the user chooses to keep it open.
TEST_P(ClosingTheEditor, StaysOpenWhileTheRecordWindowCannotSave)
{
    const TypingCase& c = GetParam();
    EditorHarness harness;
    // The first part of the file's path, for example Note for Note/1, is the folder replaced below
    // to make saving fail.
    const QString folder = QString::fromLatin1(c.file).section(u'/', 0, 0);
    harness.open();
    QWidget* window = openAndType(harness, c);
    ASSERT_NE(window, nullptr);
    // The folder is deleted, then a plain file of the same name is written in its place, so the
    // record file cannot be written inside it.
    ASSERT_TRUE(QDir(harness.folder.file(harness.project + folder)).removeRecursively());
    harness.writeProjectFile(folder, "a file where the folder should be");

    // No is scripted before the close asks its question; with that answer the editor refuses to
    // close and the record window stays.
    harness.dialogs.answerNo();
    harness.editor->close();
    EXPECT_TRUE(harness.editor->isVisible());
    EXPECT_EQ(openWindow(c.windowName), window);
    ASSERT_EQ(harness.dialogs.asked().size(), 1);
    EXPECT_EQ(harness.dialogs.asked().last().kind, shell::DialogRecord::Kind::Question);

    // With the blocking file removed, the second close saves and goes through, as the final checks
    // show.
    ASSERT_TRUE(QFile::remove(harness.folder.file(harness.project + folder)));
    harness.editor->close();
    QTRY_COMPARE(openWindow(c.windowName), nullptr);
    EXPECT_FALSE(harness.editor->isVisible());
    EXPECT_EQ(harness.projectFile(QString::fromLatin1(c.file)), c.saved);
}

INSTANTIATE_TEST_SUITE_P(RecordEditor, ClosingTheEditor, testing::ValuesIn(typingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file far beyond anything typed (from a damaged or hostile folder) is not read into
// the window: the user is told, the file stays as it was and the editor goes on.
class OversizedRecordFile : public testing::TestWithParam<TypingCase>
{
protected:
    void TearDown() override { WindowHarness::deleteRecordWindows(); }
};

TEST_P(OversizedRecordFile, IsLeftAsItIsAndTheEditorGoesOn)
{
    const TypingCase& c = GetParam();
    const QString file = QString::fromLatin1(c.file);
    // Exactly 5,000,000 bytes: 50,000 lines of 100 bytes each, 98 x's plus CRLF.
    const QByteArray huge = QByteArray(98, 'x').append("\r\n").repeated(50'000);
    EditorHarness harness;
    harness.writeProjectFile(file, huge);
    harness.open();
    // OK is scripted ahead, since the warning comes up while the key is still being handled.
    harness.dialogs.answerOk();
    pressCommandKey(harness, c.key);

    ASSERT_EQ(harness.dialogs.asked().size(), 1);
    EXPECT_EQ(harness.dialogs.asked().first().kind, shell::DialogRecord::Kind::Warning);
    EXPECT_TRUE(harness.dialogs.asked().first().text.contains(QStringLiteral("too large")));
    // The refusal leaves no window open, and the editor stays enabled and reading keys.
    EXPECT_EQ(openWindow(c.windowName), nullptr);
    EXPECT_TRUE(harness.editor->isEnabled());
    EXPECT_TRUE(harness.waitForCommandKeys());
    // The file must be byte for byte as written: refusing it must not rewrite or cut it.
    EXPECT_EQ(harness.projectFile(file), huge);

    // Once the file is of a usual size, the same window opens on it.
    harness.writeProjectFile(file, "\"small\",\"https://small.example\"\r\n");
    // The one small links line is written for every case; what counts here is only its size.
    pressCommandKey(harness, c.key);
    QTRY_VERIFY(openWindow(c.windowName) != nullptr);
}

INSTANTIATE_TEST_SUITE_P(RecordEditor, OversizedRecordFile, testing::ValuesIn(typingCases),
                         [](const auto& info) { return std::string(info.param.name); });


// The editor tells of another version of the record shown as it arrives from elsewhere,
// opens the versions over itself, and shows what the user kept.
TEST(RecordEditorConflicts, TheNoticeFollowsTheCopiesAndOpensTheVersions)
{
    EditorHarness harness;
    harness.writeRecords({{1, "Anna\r\nRome\r\n"}, {2, "Bruno\r\n"}});
    harness.open();
    // The notice label exists from the start but is hidden while record 1 has no other version.
    auto* notice = harness.editor->findChild<QLabel*>(QStringLiteral("ConflictNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());

    // A conflict copy of record 1 appears beside it while the editor is open, with different
    // second-line text.
    harness.writeProjectFile(QStringLiteral("Data/1.sync-conflict-20261213-101500-K3QWZ7A"),
                             "Anna\r\nParis\r\n");
    // The notice must follow the folder within a second.
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 1000);
    EXPECT_EQ(harness.label(QStringLiteral("Label2")), QStringLiteral("/2"))
        << "a conflict copy is no record";
    // Moving to record 2 hides the notice and moving back shows it again, so the notice goes with
    // the shown record.
    pressCommandKey(harness, Qt::Key_PageUp);
    EXPECT_FALSE(notice->isVisible()) << "record 2 has no other version";
    pressCommandKey(harness, Qt::Key_PageDown);
    EXPECT_TRUE(notice->isVisible());

    harness.click(QStringLiteral("ConflictNotice"));
    QWidget* window = nullptr;
    QTRY_VERIFY((window = openWindow("ConflictWindow")) != nullptr);
    EXPECT_FALSE(harness.editor->isEnabled());
    // After KeepOther the editor shows the copy's text, with its lines joined by LF rather than
    // CRLF.
    WindowHarness::click(window, QStringLiteral("KeepOther"));
    QTRY_COMPARE(openWindow("ConflictWindow"), nullptr);
    EXPECT_TRUE(harness.editor->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(harness.recordText(), QStringLiteral("Anna\nParis"), 1000);
    EXPECT_FALSE(notice->isVisible());
    harness.editor->close();
    // Closing the editor writes the kept text to Data/1, with CRLF line endings.
    EXPECT_EQ(harness.projectFile(QStringLiteral("Data/1")), "Anna\r\nParis\r\n");
}

} // namespace
