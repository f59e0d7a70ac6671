/*
 * Follows a project through the designer flow. It is created or reloaded from Last.ini, edited in
 * the field designer, run in the record editor, renamed, coloured from the palette, packaged by
 * the builder and opened from the project browser. Each test checks which window stands in whose
 * place, and what reaches Field.ini, the Data records, RunPrj.ini and Last.ini. The helpers type
 * multi-line field lists, press editor command keys only once its key-repeat guard is open, and
 * enter browser folders with Return.
 */
#include "appearance/colourpalette.h"
#include "designer/desktopbackdrop.h"
#include "designer/fielddesigner.h"
#include "designer/projectbrowser.h"
#include "designer/welcomewindow.h"
#include "editor/keyrepeatguard.h"
#include "editor/recordeditor.h"
#include "flowharness.h"
#include "packaging/exebuilderwindow.h"
#include "passtime.h"
#include "shell/dialogs.h"
#include "store/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QPlainTextEdit>

using designer::FieldDesigner;
using designer::WelcomeWindow;
using editor::RecordEditor;

namespace {

// Field.ini's default keys for a project titled Club, as the new-project command writes them; the
// fields follow these lines.
const QByteArray clubKeys =
    "title=Club\r\nbcolor=16777215\r\ntcolor=0\r\nbold=0\r\nitalic=0\r\nunderline=0\r\n"
    "tsize=12\r\n";

// Enter on a folder of the browser's list enters it, as a double-click does.
void enterListedFolder(QWidget* browser, const QString& name)
{
    auto* folders = browser->findChild<QListView*>("Dir1");
    ASSERT_NE(folders, nullptr);
    QModelIndex entry;
    // The list may fill after the browser shows, so it is polled until a row with the name
    // appears; when several rows match, the last one wins.
    const bool listed = QTest::qWaitFor([&] {
        const QModelIndex root = folders->rootIndex();
        for (int row = 0; row < folders->model()->rowCount(root); ++row) {
            if (folders->model()->index(row, 0, root).data().toString() == name)
                entry = folders->model()->index(row, 0, root);
        }
        return entry.isValid();
    });
    // An ASSERT here only returns from the helper; the calling test goes on with its own checks.
    ASSERT_TRUE(listed) << name.toStdString();
    folders->setCurrentIndex(entry);
    QTest::keyClick(folders, Qt::Key_Return);
}

void typeLines(QWidget* box, const QStringList& lines)
{
    // Return goes only between lines: {"Name", "Town"} types "Name\nTown", with no trailing line
    // break.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, lines.at(i));
    }
}

// A command key acts only once the editor's key-repeat guard has opened again.
void pressCommandKey(RecordEditor* recordEditor, Qt::Key key)
{
    auto* guard = recordEditor->findChild<editor::KeyRepeatGuard*>("Chiave");
    ASSERT_NE(guard, nullptr);
    // Advancing time by one interval opens a closed guard; without that the key would not act.
    if (!guard->isOpen())
        passTime(guard->interval());
    ASSERT_TRUE(guard->isOpen());
    QTest::keyClick(recordEditor->findChild<QPlainTextEdit*>("Text1"), key);
}

class ProjectLoopTest : public FlowTest
{
protected:
    FieldDesigner* createClub()
    {
        startAtMainWindow();
        // The script lives only through the click, whose title box takes "Club".
        shell::DialogScript dialogs;
        dialogs.answerText("Club");
        click(mainWindow(), "a0");
        return window<FieldDesigner>();
    }
    // lastName is what Last.ini records as the project's name, which need not match the folder's.
    FieldDesigner* reloadLast(const QString& name, const QString& lastName)
    {
        EXPECT_TRUE(store::writeLastIni(program.path(), {projectFolder(name), lastName}));
        startAtMainWindow();
        mainWindow()->reloadLastProject();
        return window<FieldDesigner>();
    }
    bool backdropShown() const
    {
        auto* backdrop = window<designer::DesktopBackdrop>();
        return backdrop && backdrop->isVisible();
    }
};

TEST_F(ProjectLoopTest, RoadOfOneRecord)
{
    FieldDesigner* designer = createClub();
    ASSERT_NE(designer, nullptr);
    typeLines(control(designer, "Text1"), {"Name", "Town"});

    // Image8 runs the editor in place of the designer, the welcome window and the backdrop.
    click(designer, "Image8");
    auto* recordEditor = window<RecordEditor>();
    ASSERT_NE(recordEditor, nullptr);
    EXPECT_TRUE(recordEditor->isVisible());
    EXPECT_FALSE(designer->isVisible());
    EXPECT_FALSE(window<WelcomeWindow>()->isVisible());
    EXPECT_FALSE(backdropShown());

    typeLines(control(recordEditor, "Text1"), {"Ann", "Rome"});
    // PageUp moves on to record 2, and PageDown goes back to 1.
    pressCommandKey(recordEditor, Qt::Key_PageUp);
    EXPECT_EQ(recordEditor->currentRecord(), 2);
    pressCommandKey(recordEditor, Qt::Key_PageDown);
    EXPECT_EQ(recordEditor->currentRecord(), 1);
    recordEditor->close();

    EXPECT_TRUE(designer->isVisible()) << "Run is not ticked: the designer comes back";
    EXPECT_TRUE(window<WelcomeWindow>()->isVisible());
    EXPECT_TRUE(backdropShown());
    // Closing the editor saves the designer's fields after the default keys.
    EXPECT_EQ(program.read("Projects/Club/Field.ini"), clubKeys + "Name\r\nTown\r\n");
    EXPECT_EQ(program.read("Projects/Club/Data/1"), "Ann\r\nRome\r\n");
    // Record 2 was visited with nothing typed, so it is saved as one empty line.
    EXPECT_EQ(program.read("Projects/Club/Data/2"), "\r\n");
}

// A notes window that cannot save keeps the editor open beneath it: the editor stays the
// one ledora knows, and closing both later brings the designer back.
TEST_F(ProjectLoopTest, AnEditorWhoseNotesCannotSaveStaysOpenAndKnown)
{
    FieldDesigner* designer = createClub();
    ASSERT_NE(designer, nullptr);
    click(designer, "Image8");
    auto* recordEditor = window<RecordEditor>();
    ASSERT_NE(recordEditor, nullptr);
    pressCommandKey(recordEditor, Qt::Key_F4);
    QWidget* notes = nullptr;
    // F4 opens the notes window, found as the active window once it is Form8.
    QTRY_VERIFY((notes = QApplication::activeWindow()) && notes->objectName() == "Form8");
    QTest::keyClicks(control(notes, "Text1"), "kept");
    // Replacing the Note folder with a file makes the notes save fail.
    ASSERT_TRUE(QDir().rmdir(program.file("Projects/Club/Note")));
    program.write("Projects/Club/Note", "a file where the folder should be");

    shell::DialogScript dialogs;
    dialogs.answerOk();
    recordEditor->close();
    // The failed save raised one message, answered by the queued OK, and the editor stays open and
    // registered.
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(window<RecordEditor>(), recordEditor);
    EXPECT_TRUE(recordEditor->isVisible());
    EXPECT_FALSE(designer->isVisible());

    // With the file gone, closing the notes saves to Note/1 with no further message.
    ASSERT_TRUE(QFile::remove(program.file("Projects/Club/Note")));
    notes->close();
    EXPECT_EQ(program.read("Projects/Club/Note/1"), "kept\r\n");
    EXPECT_EQ(window<RecordEditor>(), recordEditor);
    recordEditor->close();
    EXPECT_EQ(window<RecordEditor>(), nullptr);
    EXPECT_TRUE(designer->isVisible());
    EXPECT_EQ(dialogs.asked().size(), 1);
}

TEST_F(ProjectLoopTest, WhileTheDesignerIsOpenMainWindowStepsAsideAndComesBackAfterwards)
{
    writeProject("Shop", "title=Shop\r\n");
    FieldDesigner* designer = reloadLast("Shop", "Shop");
    ASSERT_NE(designer, nullptr);
    // While the designer is open, the main window is hidden and disabled, with its backdrop keeper
    // off.
    EXPECT_FALSE(mainWindow()->isVisible());
    EXPECT_FALSE(mainWindow()->isEnabled());
    EXPECT_FALSE(mainWindow()->isBackdropKeeperEnabled());
    ASSERT_NE(window<WelcomeWindow>(), nullptr);
    EXPECT_TRUE(window<WelcomeWindow>()->isVisible());

    // Label1 closes the project and gives everything back, Reload included.
    click(designer, "Label1");

    EXPECT_EQ(window<FieldDesigner>(), nullptr);
    EXPECT_EQ(window<WelcomeWindow>(), nullptr);
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_TRUE(mainWindow()->isEnabled());
    EXPECT_TRUE(mainWindow()->isBackdropKeeperEnabled());
    EXPECT_TRUE(mainWindow()->isReloadEnabled());
}

TEST_F(ProjectLoopTest, ANewTitleRenamesTheFolderAndReopensTheProject)
{
    FieldDesigner* designer = createClub();
    ASSERT_NE(designer, nullptr);
    typeLines(control(designer, "Text1"), {"Name"});
    shell::DialogScript dialogs;
    // Queued for the new-title box that Image2 opens.
    dialogs.answerText("Trucks");

    click(designer, "Image2");

    // The project reopens in a new designer that may appear after the click returns, so it is
    // polled.
    QTRY_VERIFY(window<FieldDesigner>() != nullptr);
    FieldDesigner* reopened = window<FieldDesigner>();
    EXPECT_EQ(reopened->windowTitle(), "Trucks");
    // The folder takes the title in lower case, "Trucks" giving "trucks", and the Club folder is
    // gone.
    EXPECT_EQ(reopened->projectFolder(), projectFolder("trucks"));
    // The reopened field list holds each saved field followed by a line break.
    EXPECT_EQ(control<QPlainTextEdit>(reopened, "Text1")->toPlainText(), "Name\n");
    EXPECT_TRUE(program.exists("Projects/trucks/Field.ini"));
    EXPECT_FALSE(program.exists("Projects/Club"));
    EXPECT_TRUE(program.read("Projects/trucks/Field.ini").startsWith("title=Trucks\r\n"));
    const std::optional<store::LastProject> last = store::readLastIni(program.path());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->folder, projectFolder("trucks"));
    // After a rename, Last.ini keeps the title as typed rather than the folder name.
    EXPECT_EQ(last->name, "Trucks");
    EXPECT_FALSE(mainWindow()->isVisible());
}

TEST_F(ProjectLoopTest, ACancelledNewTitleChangesNothing)
{
    FieldDesigner* designer = createClub();
    ASSERT_NE(designer, nullptr);
    shell::DialogScript dialogs;
    dialogs.answerCancel();

    click(designer, "Image2");

    EXPECT_EQ(window<FieldDesigner>(), designer);
    EXPECT_TRUE(designer->isVisible());
    EXPECT_EQ(designer->windowTitle(), "Club");
    EXPECT_TRUE(program.exists("Projects/Club/Field.ini"));
    EXPECT_EQ(store::readLastIni(program.path())->name, "Club");
}

TEST_F(ProjectLoopTest, ARunFlagOpensStraightIntoTheEditorAndClosingItReturnsToMainWindow)
{
    startAtMainWindow();
    // With no Last.ini yet the reload opens nothing and Reload stays disabled; the later direct
    // call still reloads.
    mainWindow()->reloadLastProject();
    ASSERT_FALSE(mainWindow()->isReloadEnabled()) << "no Last.ini yet";
    writeProject("Shop", "title=Shop\r\nName\r\n");
    // A run flag of "1" opens the editor straight away, with the designer hidden and Run ticked.
    program.write("Projects/Shop/RunPrj.ini", "\"1\"\r\n");
    ASSERT_TRUE(store::writeLastIni(program.path(), {projectFolder("Shop"), "Shop"}));

    mainWindow()->reloadLastProject();

    auto* recordEditor = window<RecordEditor>();
    ASSERT_NE(recordEditor, nullptr);
    EXPECT_TRUE(recordEditor->isVisible());
    FieldDesigner* designer = window<FieldDesigner>();
    ASSERT_NE(designer, nullptr);
    EXPECT_FALSE(designer->isVisible());
    EXPECT_TRUE(control<QCheckBox>(designer, "Check1")->isChecked());

    recordEditor->close();

    // Closing the editor of a running project closes the designer as well and returns to the main
    // window.
    EXPECT_EQ(window<FieldDesigner>(), nullptr);
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_TRUE(mainWindow()->isEnabled());
    EXPECT_TRUE(mainWindow()->isReloadEnabled());
}

TEST_F(ProjectLoopTest, EditInTheEditorUnticksRunAndBringsTheDesignerBack)
{
    writeProject("Shop", "title=Shop\r\nName\r\n");
    program.write("Projects/Shop/RunPrj.ini", "\"1\"\r\n");
    reloadLast("Shop", "Shop");
    auto* recordEditor = window<RecordEditor>();
    ASSERT_NE(recordEditor, nullptr);

    // Label4 writes a run flag of "0", closes the editor and shows the designer with Run unticked.
    click(recordEditor, "Label4");

    EXPECT_EQ(program.read("Projects/Shop/RunPrj.ini"), "\"0\"\r\n");
    EXPECT_EQ(window<RecordEditor>(), nullptr);
    FieldDesigner* designer = window<FieldDesigner>();
    ASSERT_NE(designer, nullptr);
    EXPECT_TRUE(designer->isVisible());
    EXPECT_FALSE(control<QCheckBox>(designer, "Check1")->isChecked());
}

TEST_F(ProjectLoopTest, ThePaletteColoursTheFieldListWhileTheDesignerWaits)
{
    writeProject("Shop", "title=Shop\r\n");
    FieldDesigner* designer = reloadLast("Shop", "Shop");
    ASSERT_NE(designer, nullptr);

    // Image11 targets the background and Image5 the text colour; the designer is disabled while
    // the palette is open.
    click(designer, "Image11");
    auto* palette = window<appearance::ColourPalette>();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->target(), appearance::ColourPalette::Target::Background);
    EXPECT_FALSE(designer->isEnabled());
    click(palette, "Label52");
    // The chosen colour shows on the field list at once, before the palette closes.
    EXPECT_EQ(control<QPlainTextEdit>(designer, "Text1")->palette().color(QPalette::Base), QColor(2, 0, 0));
    palette->close();
    EXPECT_TRUE(designer->isEnabled());

    click(designer, "Image5");
    palette = window<appearance::ColourPalette>();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->target(), appearance::ColourPalette::Target::Text);
    click(palette, "Label23");
    palette->close();

    designer->close();
    // Closing the designer saves both colours as bcolor and tcolor; Label52's colour, red 2 with
    // no green or blue, is stored as 2.
    EXPECT_TRUE(
        program.read("Projects/Shop/Field.ini").startsWith("title=Shop\r\nbcolor=2\r\ntcolor=16711680\r\n"));
}

// The builder packages the project as the designer shows it, field typed a moment ago
// included, and stands in the designer's place until it closes.
TEST_F(ProjectLoopTest, TheBuilderTakesTheDesignersPlaceWithTheProjectAsShown)
{
    writeProject("Shop", "title=Shop\r\n");
    FieldDesigner* designer = reloadLast("Shop", "Shop");
    ASSERT_NE(designer, nullptr);
    typeLines(control(designer, "Text1"), {"Price"});

    // Image3 saves Field.ini, the just-typed Price included, before the builder shows.
    click(designer, "Image3");
    auto* builder = window<packaging::ExeBuilderWindow>();
    ASSERT_NE(builder, nullptr);
    EXPECT_TRUE(builder->isVisible());
    EXPECT_FALSE(designer->isVisible());
    EXPECT_TRUE(program.read("Projects/Shop/Field.ini").endsWith("\r\nPrice\r\n"));

    builder->close();
    EXPECT_EQ(window<packaging::ExeBuilderWindow>(), nullptr);
    EXPECT_TRUE(designer->isVisible());

    // Closing the designer closes a builder left open with it.
    click(designer, "Image3");
    ASSERT_NE(window<packaging::ExeBuilderWindow>(), nullptr);
    designer->close();
    EXPECT_EQ(window<packaging::ExeBuilderWindow>(), nullptr);
}

TEST_F(ProjectLoopTest, TheProjectBrowserHoldsMainWindowUntilItClosesOrOpensAProject)
{
    writeProject("Shop", "title=Shop\r\n");
    startAtMainWindow();

    click(mainWindow(), "a1");
    auto* browser = window<designer::ProjectBrowser>();
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(mainWindow()->isEnabled());
    // Unlike the preferences window, the browser also turns the backdrop keeper off.
    EXPECT_FALSE(mainWindow()->isBackdropKeeperEnabled());
    browser->close();
    EXPECT_TRUE(mainWindow()->isEnabled());
    EXPECT_TRUE(mainWindow()->isBackdropKeeperEnabled());

    click(mainWindow(), "a1");
    browser = window<designer::ProjectBrowser>();
    ASSERT_NE(browser, nullptr);
    // Closed while showing Projects, it opens again on the folder above.
    enterListedFolder(browser, "Projects");
    // Entering a project's folder opens it in the designer and hides the main window.
    enterListedFolder(browser, "Shop");
    FieldDesigner* designer = window<FieldDesigner>();
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(designer->projectFolder(), projectFolder("Shop"));
    EXPECT_FALSE(mainWindow()->isVisible());
}

} // namespace
