/*
 * Checks the designer's main panel: its look, each command's caption, tooltip, colour and place,
 * the signals it sends for other windows, and how it handles the full-screen backdrop. The fixture
 * builds a MainWindow over a temporary program folder, a RecordingShell that records what the
 * panel asks the desktop to open or launch, and a WindowRegistry through which tests find the
 * backdrop. Dialogs are answered through DialogScript, which is given one answer per dialog the
 * test expects. TearDown closes the designer's windows and runs deferred deletes, so no backdrop
 * outlives its test.
 */
#include "designer/desktopbackdrop.h"
#include "designer/mainwindow.h"
#include "keyboardwalk.h"
#include "recordingshell.h"
#include "shell/clicklabel.h"
#include "shell/dialogs.h"
#include "shell/windowregistry.h"
#include "store/paths.h"
#include "store/settings.h"
#include "tempfolder.h"

#include <QDir>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using designer::DesktopBackdrop;
using designer::MainWindow;
using shell::ClickLabel;

namespace {

class MainWindowTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        windows.closeGroup(shell::WindowRegistry::Group::Designer);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ClickLabel* command(const char* name) const { return window.findChild<ClickLabel*>(name); }

    void click(const char* name) const { QTest::mouseClick(command(name), Qt::LeftButton); }

    // A project folder below the program's Projects folder, with its Field.ini.
    QString makeProject(const QString& name) const
    {
        programFolder.write("Projects/" + name + "/Field.ini", "title=" + name.toUtf8() + "\r\n");
        // Returns the path the panel is expected to emit: the Projects folder joined with a
        // backslash and the name.
        return store::joinPath(store::projectsFolder(programFolder.path()), u'\\' + name);
    }

    DesktopBackdrop* backdrop() const { return windows.find<DesktopBackdrop>(); }

    TempFolder programFolder;
    RecordingShell desktop;
    shell::WindowRegistry windows;
    // Declared last because members are built in order, so the folder, shell and registry that its
    // context points to exist before it.
    MainWindow window{
        shell::AppContext{programFolder.path(), shell::Program::Designer, &desktop, &windows, {}}};
};

TEST_F(MainWindowTest, IsTheNarrowGreyLedoraPanelAtItsPlace)
{
    EXPECT_EQ(window.windowTitle(), "Ledora");
    EXPECT_EQ(window.size(), QSize(178, 282)); // 2670 x 4230 twips at 96 DPI
    EXPECT_EQ(window.pos(), QPoint(26, 33));   // 390, 495 twips
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(224, 224, 224));
}

TEST_F(MainWindowTest, ShowsEveryCommandWithItsCaptionTooltipAndColourTopToBottom)
{
    const QColor red(192, 0, 0);
    const QColor blue(0, 0, 192);
    const struct
    {
        const char* name;
        QString caption;
        QString toolTip;
        QColor colour;
        const char* picture;
    } commands[] = {
        {"a0", "New Dabase", "Create a new software for management your data", red, "Picture3"},
        {"a1", "Load Database", "Load a software already created", red, "Picture6"},
        {"a2", "Reload Last Database", "Reload last software that you worked", red, "Picture5"},
        {"x4", "Preferences...", "Program settings", blue, nullptr},
        {"x2", "Website...", "Website Official and Update program", blue, nullptr},
        {"x3", "Help...", "Help offline", blue, nullptr},
        {"x1", "About...", "Info about us", blue, nullptr},
        {"x6", "Exit", "Close Ledora", blue, nullptr},
    };
    window.show();
    // Each command must sit below the one before, so the table's order is the order on screen.
    int previousTop = -1;
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        ClickLabel* link = command(c.name);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->text(), c.caption);
        EXPECT_EQ(link->toolTip(), c.toolTip);
        EXPECT_EQ(link->palette().color(QPalette::Active, QPalette::WindowText), c.colour);
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_GT(link->y(), previousTop);
        EXPECT_LE(link->geometry().right(), window.width());
        EXPECT_LE(link->geometry().bottom(), window.height());
        previousTop = link->y();
        if (c.picture) {
            ClickLabel* picture = command(c.picture);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->toolTip(), c.toolTip);
            EXPECT_FALSE(picture->pixmap().isNull());
            // The picture lies left of its label and overlaps the label's row.
            EXPECT_LT(picture->geometry().right(), link->x());
            EXPECT_TRUE(picture->geometry().intersects(QRect(0, link->y(), window.width(), link->height())));
        }
    }
}

TEST_F(MainWindowTest, CommandsForOtherWindowsAskForThemFromLabelAndPicture)
{
    const struct
    {
        const char* control;
        void (MainWindow::*signal)();
    } cases[] = {
        {"a0", &MainWindow::newProjectRequested},  {"Picture3", &MainWindow::newProjectRequested},
        {"a1", &MainWindow::loadProjectRequested}, {"Picture6", &MainWindow::loadProjectRequested},
        {"x4", &MainWindow::preferencesRequested},
    };
    window.show();
    for (const auto& c : cases) {
        QSignalSpy asked(&window, c.signal);
        click(c.control);
        EXPECT_EQ(asked.size(), 1) << c.control;
    }
}

TEST_F(MainWindowTest, WorksFromTheKeyboardAloneAndKeepsItsSize)
{
    // The conventional keys ask for the same windows, and the tooltips name them.
    window.show();
    // Shortcuts fire only in the active window.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const struct
    {
        QKeySequence key;
        void (MainWindow::*signal)();
    } keys[] = {{QKeySequence::New, &MainWindow::newProjectRequested},
                {QKeySequence::Open, &MainWindow::loadProjectRequested}};
    for (const auto& k : keys) {
        QSignalSpy asked(&window, k.signal);
        QTest::keySequence(&window, k.key);
        EXPECT_EQ(asked.size(), 1) << k.key.toString().toStdString();
    }
    EXPECT_EQ(command("x6")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(command("x3")->shortcut(), QKeySequence(QKeySequence::HelpContents));

    const QSize shown = window.size();
    // Equal minimum and maximum sizes keep the panel at a fixed size.
    EXPECT_EQ(window.minimumSize(), shown);
    EXPECT_EQ(window.maximumSize(), shown);

    keyboardwalk::expectKeyboardUsable(&window);
}

TEST_F(MainWindowTest, HelpWebsiteAndAbout)
{
    window.show();
    shell::DialogScript dialogs;
    // One OK is queued for the only dialog expected, the About box; help and website go through
    // the desktop shell.
    dialogs.answerOk();

    click("x3");
    click("x2");
    click("x1");

    EXPECT_EQ(desktop.opened,
              QStringList({programFolder.path() + "/Help/index.htm", QStringLiteral("https://ledora.org")}));
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].kind, shell::DialogRecord::Kind::Information);
    EXPECT_EQ(dialogs.asked()[0].caption, "Ledora");
    EXPECT_TRUE(dialogs.asked()[0].text.startsWith("Ledora"));
    EXPECT_TRUE(desktop.launched.isEmpty());
}

// Where no program can open the help or the web site, the user is told which, not only
// the terminal.
TEST_F(MainWindowTest, HelpAndWebsiteSayWhenNothingCanOpenThem)
{
    window.show();
    // The shell now reports that it cannot open anything, so help and website each raise a
    // warning; hence two OKs.
    desktop.opens = false;
    shell::DialogScript dialogs;
    dialogs.answerOk();
    dialogs.answerOk();

    click("x3");
    click("x2");

    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[0].kind, shell::DialogRecord::Kind::Warning);
    EXPECT_TRUE(
        dialogs.asked()[0].text.contains(QDir::toNativeSeparators(programFolder.path() + "/Help/index.htm")));
    EXPECT_TRUE(dialogs.asked()[1].text.contains(QStringLiteral("https://ledora.org")));
}

TEST_F(MainWindowTest, ReloadLastOpensTheLastProjectAndSwitchesTheKeeperOff)
{
    const QString club = makeProject("Club");
    ASSERT_TRUE(store::writeLastIni(programFolder.path(), {club, "Club"}));
    QSignalSpy opened(&window, &MainWindow::openProjectRequested);
    window.show();

    click("Picture5");

    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toString(), club);
    EXPECT_EQ(opened[0][1].toString(), "Club");
    // Reloading switches the backdrop keeper off and leaves the reload command usable.
    EXPECT_FALSE(window.isBackdropKeeperEnabled());
    EXPECT_TRUE(window.isReloadEnabled());
}

TEST_F(MainWindowTest, ReloadLastGreysItselfWhenThereIsNothingToReload)
{
    const struct
    {
        const char* why;
        std::function<void(TempFolder&)> arrange;
    } cases[] = {
        {"no Last.ini", [](TempFolder&) {}},
        {"folder without Field.ini",
         [](TempFolder& folder) {
             QDir().mkpath(folder.file("Projects/Club/Data"));
             ASSERT_TRUE(store::writeLastIni(folder.path(), {folder.file("Projects/Club"), "Club"}));
         }},
        {"folder gone",
         [](TempFolder& folder) {
             ASSERT_TRUE(store::writeLastIni(folder.path(), {folder.file("Projects/Gone"), "Gone"}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder programFolder;
        // Each case gets its own program folder and panel and shares only the fixture's shell and
        // registry.
        c.arrange(programFolder);
        MainWindow reloading({programFolder.path(), shell::Program::Designer, &desktop, &windows, {}});
        reloading.show();
        QSignalSpy opened(&reloading, &MainWindow::openProjectRequested);

        QTest::mouseClick(reloading.findChild<ClickLabel*>("a2"), Qt::LeftButton);

        EXPECT_TRUE(opened.isEmpty());
        // A click that finds nothing to reload greys both the label and its picture and leaves the
        // keeper on.
        EXPECT_FALSE(reloading.findChild<ClickLabel*>("a2")->isEnabled());
        EXPECT_FALSE(reloading.findChild<ClickLabel*>("Picture5")->isEnabled());
        EXPECT_TRUE(reloading.isBackdropKeeperEnabled());
    }
}

TEST_F(MainWindowTest, AGreyedReloadDoesNothingUntilItIsEnabledAgain)
{
    window.show();
    QSignalSpy opened(&window, &MainWindow::openProjectRequested);
    click("a2");
    ASSERT_FALSE(window.isReloadEnabled());

    const QString club = makeProject("Club");
    ASSERT_TRUE(store::writeLastIni(programFolder.path(), {club, "Club"}));
    // A valid Last.ini written afterwards does not wake the greyed commands; only setReloadEnabled
    // does.
    click("a2");
    click("Picture5");
    EXPECT_TRUE(opened.isEmpty());

    window.setReloadEnabled(true);
    EXPECT_TRUE(command("Picture5")->isEnabled());
    click("a2");
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(MainWindowTest, CompletingARenameReopensTheProjectUnderItsNewName)
{
    const QString cars = makeProject("Cars");
    QSignalSpy opened(&window, &MainWindow::openProjectRequested);

    window.completeRename(cars, "Cars", "Trucks");

    // The reopen may arrive after completeRename returns, hence the wait.
    QTRY_COMPARE(opened.size(), 1);
    // The folder takes the new name in lower case, while the title keeps its capital.
    const QString trucks = store::joinPath(store::projectsFolder(programFolder.path()), u"\\trucks");
    EXPECT_EQ(opened[0][0].toString(), trucks);
    EXPECT_EQ(opened[0][1].toString(), "Trucks");
    EXPECT_TRUE(programFolder.exists("Projects/trucks/Field.ini"));
}

TEST_F(MainWindowTest, TheBackdropHidesWhileTheWindowIsMinimised)
{
    window.show();
    ASSERT_NE(backdrop(), nullptr);
    EXPECT_TRUE(backdrop()->isVisible());

    window.showMinimized();
    // Minimising hides the backdrop, and restoring shows it again.
    QTRY_VERIFY(!backdrop()->isVisible());

    window.showNormal();
    QTRY_VERIFY(backdrop()->isVisible());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindowTest, WithTheKeeperOffTheBackdropIsLeftAlone)
{
    window.show();
    window.setBackdropKeeperEnabled(false);

    window.showMinimized();
    QTRY_VERIFY(window.isMinimized());
    // With the keeper off, neither minimising nor restoring touches the backdrop; switching the
    // keeper back on shows it at once.
    EXPECT_TRUE(backdrop()->isVisible());

    backdrop()->hide();
    window.showNormal();
    QTRY_VERIFY(!window.isMinimized());
    EXPECT_FALSE(backdrop()->isVisible());

    window.setBackdropKeeperEnabled(true);
    EXPECT_TRUE(backdrop()->isVisible());
}

TEST_F(MainWindowTest, TheCloseBoxClosesTheBackdropAndSaysGoodbye)
{
    window.show();
    QSignalSpy farewell(&window, &MainWindow::farewellRequested);

    window.close();

    EXPECT_EQ(farewell.size(), 1);
    // The backdrop is deleted later, so deferred deletes run before checking that the registry no
    // longer finds it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(backdrop(), nullptr);
}

TEST_F(MainWindowTest, ExitEndsTheProgramWithoutAnyCloseHandler)
{
    window.show();
    QSignalSpy farewell(&window, &MainWindow::farewellRequested);
    QEventLoop program;
    // Exit is clicked only once the loop is running, so the program's end shows as exec returning
    // 0.
    QTimer::singleShot(0, &window, [this] { click("x6"); });
    // Only a guard against hanging when Exit fails to end the loop.
    QTimer::singleShot(10000, &program, [&program] { program.exit(1); });

    EXPECT_EQ(program.exec(), 0);
    EXPECT_TRUE(farewell.isEmpty());
    EXPECT_TRUE(window.isVisible());
    // Exit ends the loop without closing anything: there is no farewell, and the panel and
    // backdrop stay visible.
    EXPECT_TRUE(backdrop()->isVisible());
}

} // namespace
