#include "attachments/conflictwindow.h"
#include "attachments/economywindow.h"
#include "attachments/linkswindow.h"
#include "attachments/noteswindow.h"
#include "attachments/photowindow.h"
#include "keyboardwalk.h"
#include "windowharness.h"

#include <QPlainTextEdit>

// Each record window walked by keyboard alone, in both programs: Tab from its first focus
// reaches every control, each is named, and Return or Space runs each command.

namespace {

using shell::Program;

class RecordWindowKeyboard : public testing::TestWithParam<Program>
{
protected:
    void SetUp() override
    {
        harness.folder.write("Field.ini", "title=Club\r\nName\r\n");
        harness.folder.write("Data/1", "Anna\r\n");
        harness.folder.write("Note/1", "met in Rome\r\n");
        harness.folder.write("Links/1", "Club site\r\nhttps://example.org/club\r\n");
    }

    WindowHarness harness{GetParam()};
};

TEST_P(RecordWindowKeyboard, NotesLedgerAndPhoto)
{
    keyboardwalk::expectKeyboardUsable(harness.open<attachments::NotesWindow>(1));
    keyboardwalk::expectKeyboardUsable(harness.open<attachments::EconomyWindow>(1));
    keyboardwalk::expectKeyboardUsable(harness.open<attachments::PhotoWindow>(1));
}

// Tab moves on and types nothing, as in every text box of the programs.
TEST_P(RecordWindowKeyboard, TabTypesNoTabIntoANoteOrALedger)
{
    for (QWidget* window : {static_cast<QWidget*>(harness.open<attachments::NotesWindow>(1)),
                            static_cast<QWidget*>(harness.open<attachments::EconomyWindow>(1))}) {
        auto* text = WindowHarness::control<QPlainTextEdit>(window, "Text1");
        QTest::keyClick(text, Qt::Key_Tab);
        EXPECT_FALSE(text->toPlainText().contains(u'\t')) << window->objectName().toStdString();
    }
}

TEST_P(RecordWindowKeyboard, LinksInTheListAndInTheEditPanel)
{
    auto* links = harness.open<attachments::LinksWindow>(1);
    keyboardwalk::expectKeyboardUsable(links, false);
    WindowHarness::press(links, Qt::Key_F2);
    keyboardwalk::expectKeyboardUsable(links);
}

TEST_P(RecordWindowKeyboard, ConflictVersions)
{
    harness.folder.write("Data/1.sync-conflict-20261213-101500-K3QWZ7A", "Anna Maria\r\n");
    keyboardwalk::expectKeyboardUsable(harness.open<attachments::ConflictWindow>(1));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, RecordWindowKeyboard,
                         testing::Values(Program::Designer, Program::Viewer));

} // namespace
