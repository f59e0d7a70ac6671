/*
 * Tests the field designer window on one project folder, Shop, inside a temporary program folder.
 * The project's Field.ini holds key lines (title, colours, styles and size) followed by the field
 * list, one field per line. The fixture builds the window the way a caller does, shows it and then
 * hands it the project. The tests drive the window by object names, key presses and clicks, then
 * read Field.ini, RunPrj.ini and the Ledorix ini back to see what was saved. QSignalSpy watches
 * the requests the window sends out, and DialogScript answers any message box or input box in
 * turn.
 */
#include "designer/fielddesigner.h"
#include "keyboardwalk.h"
#include "recordingshell.h"
#include "shell/dialogs.h"
#include "shell/windowregistry.h"
#include "store/paths.h"
#include "store/settings.h"
#include "tempfolder.h"

#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using designer::FieldDesigner;

namespace {

// The seven key lines of a new project called Shop.
const QByteArray newProjectKeys = "title=Shop\r\nbcolor=16777215\r\ntcolor=0\r\nbold=0\r\nitalic=0\r\n"
                                  "underline=0\r\ntsize=12\r\n";

// Each test gets a fresh program folder, and context is built from it. Members are initialised in
// declaration order, so program must be declared before context, which reads program.path().
class FieldDesignerTest : public ::testing::Test
{
protected:
    // designer is a QPointer. If WA_DeleteOnClose has already deleted the window, data() is null
    // and the delete does nothing; otherwise the window is freed here.
    ~FieldDesignerTest() override { delete designer.data(); }

    QString projectFolder() const
    {
        // This is the path openProject receives, and the path that runRequested and
        // renameRequested are compared against.
        return store::joinPath(store::projectsFolder(program.path()), u"\\Shop");
    }
    void writeProjectFile(const QString& name, const QByteArray& bytes) const
    {
        program.write("Projects/Shop/" + name, bytes);
    }
    QByteArray fieldIni() const { return program.read("Projects/Shop/Field.ini"); }

    // The window as a caller opens it: made, shown, then handed the project.
    FieldDesigner* make()
    {
        designer = new FieldDesigner(context);
        // Closing the window deletes it, which is why designer is held as a QPointer and tests
        // check isNull after a close.
        designer->setAttribute(Qt::WA_DeleteOnClose);
        designer->show();
        designer->activateWindow();
        // Waiting for activation makes the key presses and shortcuts sent by later steps reach
        // this window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(designer));
        return designer;
    }
    FieldDesigner* open(const QString& name = QStringLiteral("Shop"))
    {
        // The caller's name is passed through unchanged, so tests can pass "shop" or an empty name
        // to see where the title comes from.
        make()->openProject(projectFolder(), name);
        return designer;
    }

    QPlainTextEdit* fieldList() const { return designer->findChild<QPlainTextEdit*>("Text1"); }
    QCheckBox* runBox() const { return designer->findChild<QCheckBox*>("Check1"); }
    void click(const char* objectName) const
    {
        auto* control = designer->findChild<QWidget*>(objectName);
        ASSERT_NE(control, nullptr) << objectName;
        QTest::mouseClick(control, Qt::LeftButton);
    }
    void type(const QString& text) const
    {
        // Sends real key presses rather than setting the text. "  Name\nTown  " becomes the keys
        // of "  Name", then Return, then "Town  ".
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(fieldList(), Qt::Key_Return);
            QTest::keyClicks(fieldList(), lines.at(i));
        }
    }
    // The block caret is a child of the editor's viewport, and its height follows the font size:
    // 19 at 12 points and 21 at 14 points in the style test below.
    int caretHeight() const { return fieldList()->viewport()->findChild<QWidget*>("blockCaret")->height(); }

    TempFolder program;
    RecordingShell desktop;
    shell::WindowRegistry windows;
    shell::AppContext context{program.path(), shell::Program::Designer, &desktop, &windows, {}};
    QPointer<FieldDesigner> designer;
};

TEST_F(FieldDesignerTest, ShowsTheProjectsLookWhateverTheCaseOfItsKeys)
{
    // The keys are read whatever their case. Colours are Windows RGB numbers with red in the low
    // byte, so 255 is red and 65280 (0x00FF00) is green. italic=true leaves italic off.
    writeProjectFile("Field.ini", "TITLE=Shop\r\nBCOLOR=255\r\nTColor=65280\r\nBOLD=1\r\nitalic=true\r\n"
                                  "Underline=1\r\nTSIZE=14\r\nName\r\n");
    // The window is opened under "shop", yet it is titled Shop, taken from the title key.
    open(QStringLiteral("shop"));

    EXPECT_EQ(designer->windowTitle(), "Shop");
    EXPECT_EQ(fieldList()->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(fieldList()->palette().color(QPalette::Text), QColor(0, 255, 0));
    const QFont font = fieldList()->font();
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic()) << "only exactly 1 switches a style on";
    EXPECT_TRUE(font.underline());
    EXPECT_EQ(font.pointSizeF(), 14);
    const QFontMetrics metrics(font);
    // Equal widths for four narrow and four wide letters show that the font is fixed-pitch.
    EXPECT_EQ(metrics.horizontalAdvance("iiii"), metrics.horizontalAdvance("WWWW")) << "a fixed-pitch font";
}

// One row of the table below: the field lines written after the title line, the text the editor
// should show, and the title the window should take.
struct FieldListCase
{
    const char* name;
    QByteArray fieldLines;
    QString shown;
    QString title;
};

// Lets gtest print a failing row by its name instead of by its bytes.
void PrintTo(const FieldListCase& row, std::ostream* out)
{
    *out << row.name;
}

class FieldListShown : public FieldDesignerTest, public ::testing::WithParamInterface<FieldListCase>
{
};

TEST_P(FieldListShown, EndsWithOneLineBreakUnlessEmpty)
{
    // Lines come back with LF ends, and any trailing blank lines collapse into one final break. A
    // line shaped as key=value, such as Title=x, is taken as a key: it is dropped from the list
    // and sets the title.
    writeProjectFile("Field.ini", "title=Shop\r\n" + GetParam().fieldLines);
    open();

    EXPECT_EQ(fieldList()->toPlainText(), GetParam().shown);
    EXPECT_EQ(fieldList()->textCursor().position(), GetParam().shown.size()) << "the caret waits at the end";
    EXPECT_EQ(designer->title(), GetParam().title);
}

// The last argument names each test instance after its row.
INSTANTIATE_TEST_SUITE_P(
    FieldDesigner, FieldListShown,
    ::testing::Values(
        FieldListCase{"NewProject", "", "", "Shop"}, FieldListCase{"OnlyBlankLines", "\r\n\r\n", "", "Shop"},
        FieldListCase{"TrailingBlankLinesCollapse", "Name\r\n\r\nTown\r\n\r\n\r\n", "Name\n\nTown\n", "Shop"},
        FieldListCase{"LastLineWithoutLineEnd", "Name\r\nTown", "Name\nTown\n", "Shop"},
        FieldListCase{"FieldNamedLikeAKey", "Name\r\nTitle=x\r\nTown\r\n", "Name\nTown\n", "x"}),
    [](const ::testing::TestParamInfo<FieldListCase>& info) { return info.param.name; });

TEST_F(FieldDesignerTest, RunSavesTheTextAsTyped)
{
    writeProjectFile("Field.ini", newProjectKeys);
    open();
    QSignalSpy runs(designer.data(), &FieldDesigner::runRequested);
    // Image8 is Run. It saves the text exactly as typed, keeping the blanks before Name and after
    // Town, with each line CRLF-ended after the key lines. The run request then carries the folder
    // and the title.
    type("  Name\nTown  ");

    click("Image8");

    EXPECT_EQ(fieldIni(), newProjectKeys + "  Name\r\nTown  \r\n");
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.at(0).at(0).toString(), projectFolder());
    EXPECT_EQ(runs.at(0).at(1).toString(), "Shop");
    EXPECT_FALSE(designer->isVisible()) << "the record editor owns the screen";
}

TEST_F(FieldDesignerTest, WorksFromTheKeyboardAlone)
{
    writeProjectFile("Field.ini", newProjectKeys);
    open();
    type("Name");

    // Ctrl+S saves without leaving, Ctrl+Q asks to end the program, F5 runs, Ctrl+W closes.
    QTest::keySequence(designer, QKeySequence::Save);
    // Saving with Ctrl+S writes the field list but leaves the window open.
    EXPECT_EQ(fieldIni(), newProjectKeys + "Name\r\n");
    QSignalSpy quit(designer.data(), &FieldDesigner::quitRequested);
    QTest::keySequence(designer, QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(quit.size(), 1);
    QSignalSpy runs(designer.data(), &FieldDesigner::runRequested);
    QTest::keyClick(designer, Qt::Key_F5);
    EXPECT_EQ(runs.size(), 1);
    // F5 hid the window, so it is shown and activated again before the keyboard walk.
    designer->show();
    designer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(designer));
    keyboardwalk::expectKeyboardUsable(designer, false);

    QTest::keySequence(designer, QKeySequence(Qt::CTRL | Qt::Key_W));
    // Ctrl+W may already have deleted the window, because of WA_DeleteOnClose, hence the isNull
    // check.
    EXPECT_TRUE(designer.isNull() || !designer->isVisible());
}

TEST_F(FieldDesignerTest, EveryCommandRunsFromTheKeyboard)
{
    writeProjectFile("Field.ini", newProjectKeys);
    open();
    keyboardwalk::expectKeyboardUsable(designer);
}

TEST_F(FieldDesignerTest, ClosingTrimsBlanksAtBothEndsOfTheWholeText)
{
    writeProjectFile("Field.ini", newProjectKeys);
    open();
    QSignalSpy closed(designer.data(), &FieldDesigner::closed);
    type("  Name\nTown  ");

    // Escape closes the window. Unlike Run, closing trims the blanks at the start and end of the
    // whole text, so "  Name\nTown  " is saved as Name and Town.
    QTest::keyClick(fieldList(), Qt::Key_Escape);

    EXPECT_EQ(closed.size(), 1);
    EXPECT_EQ(fieldIni(), newProjectKeys + "Name\r\nTown\r\n");
}

TEST_F(FieldDesignerTest, FontSizeIsReadUnderEitherConventionAndWrittenInTheUsersForm)
{
    // Both a comma and a point are read as the decimal separator, but closing writes the size with
    // the system locale's separator.
    const QString decimalPoint = QLocale::system().decimalPoint();
    for (const QByteArray written : {"11,25", "11.25"}) {
        SCOPED_TRACE(written.constData());
        writeProjectFile("Field.ini", "title=Shop\r\ntsize=" + written + "\r\n");
        open();
        EXPECT_EQ(fieldList()->font().pointSizeF(), 11.25);

        // Closing is what writes Field.ini here; no separate save is needed.
        designer->close();
        EXPECT_TRUE(fieldIni().contains(("\r\ntsize=11" + decimalPoint + "25\r\n").toUtf8()))
            << fieldIni().data();
    }
}

TEST_F(FieldDesignerTest, StyleCommandsChangeThePreviewTheCaretAndTheSavedLook)
{
    writeProjectFile("Field.ini", newProjectKeys);
    open();
    fieldList()->setFocus();

    // By the checks that follow, Label3 toggles bold; together the three labels turn on bold,
    // underline and italic. Label7 and Label6 step the size up and down by one point, so 12 goes
    // to 14 and back to 12.
    for (const char* command : {"Label3", "Label4", "Label5"})
        click(command);
    EXPECT_TRUE(fieldList()->font().bold());
    EXPECT_TRUE(fieldList()->font().underline());
    EXPECT_TRUE(fieldList()->font().italic());

    click("Label7");
    click("Label7");
    EXPECT_EQ(fieldList()->font().pointSizeF(), 14);
    EXPECT_EQ(caretHeight(), 21);
    click("Label6");
    click("Label6");
    EXPECT_EQ(fieldList()->font().pointSizeF(), 12);
    EXPECT_EQ(caretHeight(), 19);
    click("Label3");
    EXPECT_FALSE(fieldList()->font().bold());

    designer->close();
    // Bold is 0 again after the second Label3 click, italic and underline stay 1, and the size is
    // back to 12.
    EXPECT_EQ(fieldIni(), "title=Shop\r\nbcolor=16777215\r\ntcolor=0\r\nbold=0\r\nitalic=1\r\nunderline=1\r\n"
                          "tsize=12\r\n\r\n");
}

// One range of sizes, 1 to 500 points, as read, shown, stepped and written: a file
// from elsewhere with a larger size opens at the largest and A- steps down from it.
TEST_F(FieldDesignerTest, TextSizeStaysInOneRangeFromFileToScreenToFile)
{
    // Each case gives the size written, the steps clicked, the size shown and the line saved. A
    // file size of 2,5 stepped down three times ends at 1, never below. A size of 600 opens at
    // 500, and one step down from it gives 499. A size of 499.5 stepped up twice stops at 500.
    const struct
    {
        const char* written;
        const char* clicks;
        double shown;
        const char* saved;
    } cases[] = {
        {"2,5", "Label6 Label6 Label6", 1, "tsize=1\r\n"},
        {"600", "", 500, "tsize=500\r\n"},
        {"600", "Label6", 499, "tsize=499\r\n"},
        {"499.5", "Label7 Label7", 500, "tsize=500\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        writeProjectFile("Field.ini", QByteArray("title=Shop\r\ntsize=") + c.written + "\r\n");
        open();
        // An empty clicks string splits into no labels, so no clicks are made.
        for (const QString& label : QString::fromLatin1(c.clicks).split(u' ', Qt::SkipEmptyParts))
            click(label.toLatin1().constData());
        EXPECT_EQ(fieldList()->font().pointSizeF(), c.shown);
        designer->close();
        EXPECT_TRUE(fieldIni().contains(c.saved)) << fieldIni().toStdString();
    }
}

TEST_F(FieldDesignerTest, ColoursShowAtOnceAndAreSavedAsWindowsRgbNumbers)
{
    writeProjectFile("Field.ini", newProjectKeys);
    open();
    QSignalSpy requests(designer.data(), &FieldDesigner::colourPaletteRequested);

    // Image11 and Image5 only request a palette for the background and the text. The colours
    // themselves arrive through applyColour, which is called here as the palette's answer.
    click("Image11");
    click("Image5");
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(0).at(0).value<FieldDesigner::ColourPart>(), FieldDesigner::ColourPart::Background);
    EXPECT_EQ(requests.at(1).at(0).value<FieldDesigner::ColourPart>(), FieldDesigner::ColourPart::Text);

    designer->applyColour(FieldDesigner::ColourPart::Background, QColor(0x12, 0x34, 0x56));
    designer->applyColour(FieldDesigner::ColourPart::Text, QColor(2, 0, 0));
    EXPECT_EQ(fieldList()->palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(fieldList()->palette().color(QPalette::Text), QColor(2, 0, 0));

    designer->close();
    // The Windows RGB number is red + green*256 + blue*65536: 0x12 + 0x34*256 + 0x56*65536 = 18 +
    // 13312 + 5636096 = 5649426, and QColor(2, 0, 0) gives 2.
    EXPECT_TRUE(fieldIni().startsWith("title=Shop\r\nbcolor=5649426\r\ntcolor=2\r\n")) << fieldIni().data();
}

TEST_F(FieldDesignerTest, TickingRunSavesWhatWasTypedThenRuns)
{
    writeProjectFile("Field.ini", newProjectKeys);
    open();
    QSignalSpy runs(designer.data(), &FieldDesigner::runRequested);
    type("Name");

    // Ticking Check1 writes the quoted "1" to RunPrj.ini, saves and reloads the list, asks to run,
    // and hides the window.
    click("Check1");

    EXPECT_EQ(program.read("Projects/Shop/RunPrj.ini"), "\"1\"\r\n");
    EXPECT_EQ(runs.size(), 1);
    // After the reload, the typed Name gains the single final line break that the list rules give.
    EXPECT_EQ(fieldList()->toPlainText(), "Name\n") << "reloaded from the saved file";
    EXPECT_EQ(fieldIni(), newProjectKeys + "Name\r\n\r\n");
    EXPECT_FALSE(designer->isVisible());

    designer->untickRun();
    EXPECT_FALSE(runBox()->isChecked());
    EXPECT_EQ(program.read("Projects/Shop/RunPrj.ini"), "\"0\"\r\n");

    // Because Run was unticked first, returning from the record editor shows the designer again
    // instead of closing it.
    designer->returnFromRecordEditor();
    EXPECT_TRUE(designer->isVisible()) << "with Run unticked the designer comes back";
}

TEST_F(FieldDesignerTest, AProjectWhoseRunBoxIsTickedRunsStraightAwayAndClosesAfterwards)
{
    writeProjectFile("Field.ini", newProjectKeys + "Name\r\n");
    writeProjectFile("RunPrj.ini", "\"1\"\r\n");
    make();
    QSignalSpy runs(designer.data(), &FieldDesigner::runRequested);
    QSignalSpy closed(designer.data(), &FieldDesigner::closed);

    // With RunPrj.ini ticked, openProject runs the project at once and hides the window; returning
    // from the record editor then closes it.
    designer->openProject(projectFolder(), "Shop");

    EXPECT_EQ(runs.size(), 1);
    EXPECT_TRUE(runBox()->isChecked());
    EXPECT_FALSE(designer->isVisible());

    designer->returnFromRecordEditor();
    EXPECT_EQ(closed.size(), 1);
}

TEST_F(FieldDesignerTest, AFolderWithoutATitleOpensUnderItsFolderName)
{
    writeProjectFile("Field.ini", "Name\r\n");
    // With no title key and no name given, the folder name Shop becomes the title, and it is
    // written as the first line on close.
    open(QString());

    EXPECT_EQ(designer->windowTitle(), "Shop");
    designer->close();
    EXPECT_TRUE(fieldIni().startsWith("title=Shop\r\n"));
}

TEST_F(FieldDesignerTest, WithoutAFolderTheWindowClosesAndSavesNothing)
{
    make();
    QSignalSpy closed(designer.data(), &FieldDesigner::closed);

    // An empty folder closes the window at once and creates no Field.ini.
    designer->openProject(QString(), QStringLiteral("Shop"));

    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(designer->isVisible());
    EXPECT_FALSE(program.exists("Projects/Shop/Field.ini"));
}

TEST_F(FieldDesignerTest, AFieldIniThatCannotBeWrittenKeepsTheTextAndSaysSo)
{
    // A folder in the file's place: every write of it fails.
    QDir().mkpath(program.file("Projects/Shop/Field.ini"));
    open();
    QSignalSpy runs(designer.data(), &FieldDesigner::runRequested);
    type("Name");
    // The three answers are used in order: OK for the save warning, then No and Yes for the two
    // questions asked on closing.
    shell::DialogScript dialogs;
    dialogs.answerOk();
    dialogs.answerNo();
    dialogs.answerYes();

    click("Image8");
    EXPECT_EQ(runs.size(), 0);
    EXPECT_TRUE(designer->isVisible());
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].kind, shell::DialogRecord::Kind::Warning);
    EXPECT_TRUE(dialogs.asked()[0].text.startsWith("The field list could not be saved."));

    // close() returns false when the question is answered No, and the unsaved text is kept in the
    // editor.
    EXPECT_FALSE(designer->close()) << "answered No: the window stays";
    EXPECT_EQ(fieldList()->toPlainText(), "Name");
    EXPECT_EQ(dialogs.asked()[1].kind, shell::DialogRecord::Kind::Question);

    EXPECT_TRUE(designer->close()) << "answered Yes: it closes anyway";
    EXPECT_EQ(dialogs.unanswered(), 0);
}

TEST_F(FieldDesignerTest, ANewTitleClosesTheWindowUnderThatTitleAndAsksTheFolderToFollow)
{
    writeProjectFile("Field.ini", newProjectKeys + "Name\r\n");
    open();
    QSignalSpy renames(designer.data(), &FieldDesigner::renameRequested);
    shell::DialogScript dialogs;
    // Image2 asks for a new title, with the current one as the default. Answering Trucks rewrites
    // the title line, hides the window, and sends the folder, the old title and the new title.
    dialogs.answerText("Trucks");

    click("Image2");

    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].text, "Input new title:");
    EXPECT_EQ(dialogs.asked()[0].caption, "Title Database");
    EXPECT_EQ(dialogs.asked()[0].defaultText, "Shop");
    EXPECT_FALSE(designer->isVisible());
    EXPECT_TRUE(fieldIni().startsWith("title=Trucks\r\n"));
    ASSERT_EQ(renames.size(), 1);
    EXPECT_EQ(renames.at(0), (QList<QVariant>{projectFolder(), "Shop", "Trucks"}));
}

TEST_F(FieldDesignerTest, ACancelledOrEmptyTitleChangesNothing)
{
    writeProjectFile("Field.ini", newProjectKeys);
    open();
    QSignalSpy renames(designer.data(), &FieldDesigner::renameRequested);
    shell::DialogScript dialogs;
    // A cancelled dialog and an empty answer each leave the title, the window and Field.ini as
    // they were.
    dialogs.answerCancel();
    dialogs.answerText("");

    click("Image2");
    click("Image2");

    EXPECT_EQ(renames.size(), 0);
    EXPECT_TRUE(designer->isVisible());
    EXPECT_EQ(designer->windowTitle(), "Shop");
    EXPECT_EQ(fieldIni(), newProjectKeys);
}

TEST_F(FieldDesignerTest, RemembersItsOuterSizeInLedorixIni)
{
    // The Ledorix ini stores the outer size in twips. At 96 DPI a pixel is 15 twips, so (12120 -
    // 120) / 15 = 800 and (8010 - 510) / 15 = 500.
    ASSERT_TRUE(store::writeLedorixIni(program.path(), {12120, 8010}));
    writeProjectFile("Field.ini", newProjectKeys);
    open();
    EXPECT_EQ(designer->size(), QSize(800, 500)) << "less a Windows frame of 120 x 510 twips, at 96 DPI";

    designer->resize(700, 450);
    designer->close();

    const store::TwipsSize stored = store::readLedorixIni(program.path());
    // The size is written back with the frame added again: 700 * 15 + 120 = 10620 twips wide.
    EXPECT_EQ(stored.width, 700 * 15 + 120);
    EXPECT_EQ(stored.height, 450 * 15 + 510);
}

TEST_F(FieldDesignerTest, PanelsAndTheFieldListGrowWithTheWindow)
{
    writeProjectFile("Field.ini", newProjectKeys);
    open();
    auto* toolBar = designer->findChild<QWidget*>("Picture1");
    auto* panel = designer->findChild<QWidget*>("Picture2");
    auto* header = designer->findChild<QLabel*>("Label2");
    const QRect toolBarBefore = toolBar->geometry();
    const QRect panelBefore = panel->geometry();
    const QRect listBefore = fieldList()->geometry();
    const QRect headerBefore = header->geometry();
    EXPECT_TRUE(panel->geometry().contains(fieldList()->geometry().translated(panel->pos())));

    // The toolbar grows only in width; the panel and the field list take both the added width and
    // height; the header grows in width only.
    designer->resize(designer->size() + QSize(150, 90));

    EXPECT_EQ(toolBar->width(), toolBarBefore.width() + 150);
    EXPECT_EQ(toolBar->height(), toolBarBefore.height());
    EXPECT_EQ(panel->size(), panelBefore.size() + QSize(150, 90));
    EXPECT_EQ(fieldList()->size(), listBefore.size() + QSize(150, 90));
    EXPECT_EQ(header->width(), headerBefore.width() + 150);
    EXPECT_EQ(header->text(), "Field");
}

} // namespace
