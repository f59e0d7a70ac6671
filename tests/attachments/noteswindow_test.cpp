/*
 * Drives the notes window through a window harness and checks the note file it leaves behind. A
 * table of cases gives the file before, the text expected on screen, an edit and a way of closing,
 * and one parameterised test compares the file after. Separate tests cover a save blocked by a
 * file where the Note folder should be, a note unreadable on opening, a note changed by another
 * writer while open, and the window's colours, font and layout. Dialog answers are scripted before
 * the step that raises them and the record of questions is checked afterwards.
 */
#include "attachments/noteswindow.h"

#include "shell/twips.h"
#include "store/unsavedtexts.h"
#include "windowharness.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <functional>

namespace {

using attachments::NotesWindow;

// Finds the text box by its object name, the control the user types into.
QPlainTextEdit* noteBox(QWidget* window)
{
    return WindowHarness::control<QPlainTextEdit>(window, QStringLiteral("Text1"));
}

// The note file before, what the user does, how the window is closed, the file after
// (nullopt: no file).
struct NoteCase
{
    const char* name;
    std::optional<QByteArray> before;
    QString shown;
    std::function<void(QPlainTextEdit*)> edit;
    // True closes with the Escape key, false through close(), so both ways of closing are shown to
    // save.
    bool byEscape;
    std::optional<QByteArray> after;
};

// Prints only the case name, so a failing case is reported by name rather than by its byte arrays
// and function object.
void PrintTo(const NoteCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each text line is written with CRLF, an empty last line included: "first" then Return is the
// text "first\n", whose lines "first" and "" give "first\r\n\r\n". Loading works the same way in
// reverse, so an untouched note, even with a non-ASCII byte, is written back byte for byte.
const NoteCase noteCases[] = {
    {"NoNoteAndNothingTypedLeavesNoFile", std::nullopt, QString(), [](QPlainTextEdit*) {}, true,
     std::nullopt},
    {"WindowsNoteUntouchedKeepsItsBytes", QByteArray("Citt\xE0\r\nsecond line\r\n\r\n"),
     QStringLiteral("Città\nsecond line\n"), [](QPlainTextEdit*) {}, true,
     QByteArray("Citt\xE0\r\nsecond line\r\n\r\n")},
    {"AnEmptyLastLineIsKept", std::nullopt, QString(),
     [](QPlainTextEdit* box) {
         QTest::keyClicks(box, QStringLiteral("first"));
         QTest::keyClick(box, Qt::Key_Return);
     },
     false, QByteArray("first\r\n\r\n")},
    {"TypingIsAddedWhereTheCaretStands", QByteArray("old\r\n"), QStringLiteral("old"),
     [](QPlainTextEdit* box) { QTest::keyClicks(box, QStringLiteral(" and new")); }, true,
     QByteArray("old and new\r\n")},
    {"ClearingTheNoteRemovesTheFile", QByteArray("old\r\nnote\r\n"), QStringLiteral("old\nnote"),
     [](QPlainTextEdit* box) {
         // Selecting all and deleting leaves an empty text, which is saved by removing the file
         // rather than writing zero bytes.
         box->selectAll();
         QTest::keyClick(box, Qt::Key_Delete);
     },
     false, std::nullopt},
};

class NoteRoundTrip : public testing::TestWithParam<NoteCase>
{
};

TEST_P(NoteRoundTrip, SavesOnEveryClose)
{
    const NoteCase& c = GetParam();
    WindowHarness harness;
    if (c.before)
        harness.folder.write("Note/12", *c.before);

    NotesWindow* window = harness.open<NotesWindow>(12);
    QPlainTextEdit* box = noteBox(window);
    EXPECT_EQ(box->toPlainText(), c.shown);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->textCursor().position(), c.shown.size()) << "the caret waits at the end";

    c.edit(box);
    if (c.byEscape)
        WindowHarness::press(window, Qt::Key_Escape);
    else
        window->close();

    QTRY_VERIFY(!harness.isOpen<NotesWindow>());
    EXPECT_EQ(harness.folder.exists("Note/12"), c.after.has_value());
    if (c.after) {
        EXPECT_EQ(harness.folder.read("Note/12"), *c.after);
    }
    EXPECT_EQ(harness.dialogs.asked().size(), 0);
}

// Names each instance after its case; gtest accepts only letters, digits and underscores here,
// hence the single-word case names.
INSTANTIATE_TEST_SUITE_P(NotesWindow, NoteRoundTrip, testing::ValuesIn(noteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A Note folder replaced by a file while the note is open stops the save; the note stays
// on screen until it can be written, or until the user closes it without saving, which
// puts the text on the clipboard and in the folder of unsaved texts.
TEST(NotesWindow, AFailedSaveKeepsTheWindowOrClosesWithTheTextKeptElsewhere)
{
    // Runs the same setup twice with a fresh harness: first the user refuses to close without
    // saving, then agrees.
    for (const bool closeWithoutSaving : {false, true}) {
        WindowHarness harness;
        NotesWindow* window = harness.open<NotesWindow>(3);
        QTest::keyClicks(noteBox(window), QStringLiteral("precious words"));
        // Swapping the Note folder for a plain file makes writing Note/3 fail when the window
        // closes.
        ASSERT_TRUE(QDir(harness.folder.file("Note")).removeRecursively());
        harness.folder.write("Note", "a file where the folder should be");

        // The answer is scripted before Escape because the question is asked during the close.
        if (closeWithoutSaving)
            harness.dialogs.answerYes();
        else
            harness.dialogs.answerNo();
        WindowHarness::press(window, Qt::Key_Escape);

        ASSERT_EQ(harness.dialogs.asked().size(), 1);
        EXPECT_EQ(harness.dialogs.asked()[0].kind, shell::DialogRecord::Kind::Question);
        EXPECT_TRUE(harness.dialogs.asked()[0].text.contains(QStringLiteral("Note")));
        if (closeWithoutSaving) {
            QTRY_VERIFY(!harness.isOpen<NotesWindow>());
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("precious words"));
            const QDir kept(store::unsavedTextsFolder());
            // QDir::Time sorts newest first, so the first entry is the text this close kept.
            const QStringList files = kept.entryList(QDir::Files, QDir::Time);
            ASSERT_FALSE(files.isEmpty());
            QFile newest(kept.filePath(files.first()));
            ASSERT_TRUE(newest.open(QIODevice::ReadOnly));
            EXPECT_EQ(newest.readAll(), "precious words\r\n");
            EXPECT_EQ(harness.folder.read("Note"), "a file where the folder should be");
            continue;
        }
        ASSERT_TRUE(harness.isOpen<NotesWindow>());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(noteBox(window)->toPlainText(), QStringLiteral("precious words"));

        // With the blocking file gone, a plain close writes the note under Note/3.
        ASSERT_TRUE(QFile::remove(harness.folder.file("Note")));
        window->close();
        QTRY_VERIFY(!harness.isOpen<NotesWindow>());
        EXPECT_EQ(harness.folder.read("Note/3"), "precious words\r\n");
    }
}

// A note that cannot be read when its window opens (here its folder is no folder) is
// shown read-only, and the real note that is there later is never written over.
TEST(NotesWindow, ANoteThatCouldNotBeReadOpensReadOnlyAndIsNeverWrittenOver)
{
    WindowHarness harness;
    // Note is a file, so reading Note/3 fails at opening and a warning is shown, answered with Ok.
    harness.folder.write("Note", "a file where the folder should be");
    harness.dialogs.answerOk();
    NotesWindow* window = harness.open<NotesWindow>(3);
    ASSERT_EQ(harness.dialogs.asked().size(), 1);
    EXPECT_EQ(harness.dialogs.asked()[0].kind, shell::DialogRecord::Kind::Warning);
    EXPECT_TRUE(noteBox(window)->isReadOnly());
    // Keys are sent to the read-only box anyway, to show they change nothing that is saved.
    QTest::keyClicks(noteBox(window), QStringLiteral(" more"));

    ASSERT_TRUE(QFile::remove(harness.folder.file("Note")));
    harness.folder.write("Note/3", "the real note\r\n");
    WindowHarness::press(window, Qt::Key_Escape);
    QTRY_VERIFY(!harness.isOpen<NotesWindow>());
    EXPECT_EQ(harness.folder.read("Note/3"), "the real note\r\n");
    EXPECT_EQ(harness.dialogs.asked().size(), 1);
}

// Another program changed the note while it was open here: the user's text is saved,
// the other text kept beside it, and the user told where.
TEST(NotesWindow, ANoteChangedElsewhereWhileOpenKeepsBothTexts)
{
    WindowHarness harness;
    harness.folder.write("Note/4", "first\r\n");
    NotesWindow* window = harness.open<NotesWindow>(4);
    QTest::keyClicks(noteBox(window), QStringLiteral(" and mine"));
    harness.folder.write("Note/4", "theirs\r\n");

    harness.dialogs.answerOk();
    WindowHarness::press(window, Qt::Key_Escape);
    QTRY_VERIFY(!harness.isOpen<NotesWindow>());
    EXPECT_EQ(harness.folder.read("Note/4"), "first and mine\r\n");
    // The other text is kept in exactly one copy named "4.sync-conflict-" plus a suffix, and the
    // information message names that copy.
    const QStringList copies =
        QDir(harness.folder.file("Note")).entryList({QStringLiteral("4.sync-conflict-*")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(harness.folder.read("Note/" + copies[0]), "theirs\r\n");
    ASSERT_EQ(harness.dialogs.asked().size(), 1);
    EXPECT_EQ(harness.dialogs.asked()[0].kind, shell::DialogRecord::Kind::Information);
    EXPECT_TRUE(harness.dialogs.asked()[0].text.contains(copies[0]));
}

TEST(NotesWindow, TakesTheRecordBoxLookAndFillsTheWindow)
{
    WindowHarness harness;
    NotesWindow* window = harness.open<NotesWindow>(1, {QColor(0, 0, 128), QColor(255, 255, 0), 18});
    QPlainTextEdit* box = noteBox(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Notes"));
    EXPECT_EQ(window->objectName(), QStringLiteral("Form8"));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(0, 0, 128));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(255, 255, 0));
    EXPECT_EQ(box->font().pointSizeF(), 18);
    EXPECT_NE(box->viewport()->findChild<QWidget*>(QStringLiteral("blockCaret")), nullptr);

    // The box is the window less 120 x 500 twips, frame included, at any size.
    for (const QSize size : {QSize(700, 500), QSize(300, 160)}) {
        window->resize(size);
        // The client size in pixels becomes twips and then the outer window size, so the frame
        // counts toward the 120 x 500 twips taken off; the result goes back to pixels for the
        // comparison.
        const QSize outer = shell::outerTwips(shell::pixelsToTwips(size));
        EXPECT_EQ(box->size(), shell::twipsToPixels(QSize(outer.width() - 120, outer.height() - 500)));
    }
}

} // namespace
