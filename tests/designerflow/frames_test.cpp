/*
 * Checks the splash, exit and welcome windows of the designer flow: the splash's web addresses and
 * its timing on start and on goodbye, an exit with no goodbye, and the welcome window that sits in
 * the main window's place while a project is open. WelcomeTest opens a project through Last.ini
 * and reloadLastProject before each of its tests. Every welcome test therefore starts with a field
 * designer and a welcome window standing at the main window's position.
 */
#include "keyboardwalk.h"
#include "designer/desktopbackdrop.h"
#include "designer/fielddesigner.h"
#include "designer/splashwindow.h"
#include "designer/welcomewindow.h"
#include "flowharness.h"
#include "shell/dialogs.h"
#include "shell/visibletimer.h"
#include "store/settings.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSet>
#include <QSignalSpy>

using designer::FieldDesigner;
using designer::SplashWindow;
using designer::WelcomeWindow;

namespace {

// Unlike control(), a missing control simply reads as not shown, with no failure recorded;
// visibility is judged relative to the window, not the screen.
bool shown(const QWidget* window, const char* objectName)
{
    auto* control = window->findChild<QWidget*>(QString::fromLatin1(objectName));
    return control && control->isVisibleTo(window);
}

TEST(SplashAddresses, EveryOneOfTheFiveAppearsAndNothingElse)
{
    const QStringList addresses = SplashWindow::webAddresses();
    // The size check alone would pass with duplicates, so the set made from the list must also
    // have five members.
    ASSERT_EQ(addresses.size(), 5);
    EXPECT_EQ(QSet<QString>(addresses.begin(), addresses.end()).size(), 5);

    // A fixed seed makes the 500 picks the same on every run; across them all five addresses must
    // turn up, and nothing outside the list.
    QRandomGenerator random(20240611);
    QSet<QString> picked;
    for (int start = 0; start < 500; ++start)
        picked.insert(SplashWindow::pickWebAddress(random));

    EXPECT_EQ(picked, QSet<QString>(addresses.begin(), addresses.end()));
}

// The one test that takes the splash's real two seconds, as users see them (a coarse
// timer may fire up to 5 % early).
TEST_F(FlowTest, StartShowsLoadingThenMainWindowAndTheCloseBoxSaysGoodbye)
{
    const shell::ManualClock::RealTime asDesigned;
    QSignalSpy ended(flow.get(), &designer::DesignerFlow::programEnded);
    QElapsedTimer shownFor;
    shownFor.start();
    flow->start();

    auto* splash = window<SplashWindow>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->objectName(), "Form17");
    EXPECT_EQ(splash->windowTitle(), "Ledora");
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(shown(splash, "Label2"));
    EXPECT_FALSE(shown(splash, "Label4"));
    EXPECT_TRUE(shown(splash, "Image1"));
    EXPECT_TRUE(SplashWindow::webAddresses().contains(control<QLabel>(splash, "Label3")->text()));
    EXPECT_EQ(control<QLabel>(splash, "Label1")->text(), "Ledora");
    EXPECT_EQ(mainWindow(), nullptr);

    // The ten-second timeout only bounds a hang; the lower bound below checks that the splash
    // really waited.
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow() && mainWindow()->isVisible(), 10000);
    // 1900 ms is the two-second splash less the 5 % a coarse timer may fire early: 2000 × 0.95 =
    // 1900.
    EXPECT_GE(shownFor.elapsed(), 1900);
    EXPECT_EQ(window<SplashWindow>(), nullptr);

    mainWindow()->close();

    // Closing the main window brings back a splash in its goodbye form: Label4 shown, the loading
    // label and the picture hidden.
    splash = window<SplashWindow>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(shown(splash, "Label4"));
    EXPECT_FALSE(shown(splash, "Label2"));
    EXPECT_FALSE(shown(splash, "Image1"));
    // programEnded waits for the goodbye splash's own two seconds and then fires exactly once.
    EXPECT_EQ(ended.size(), 0);
    shownFor.restart();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
    EXPECT_GE(shownFor.elapsed(), 1900);
    EXPECT_EQ(window<SplashWindow>(), nullptr);
}

TEST_F(FlowTest, ExitEndsWithoutSayingGoodbye)
{
    startAtMainWindow();

    // x6 on the main window ends the program directly, with no goodbye splash.
    click(mainWindow(), "x6");

    EXPECT_EQ(window<SplashWindow>(), nullptr);
}

class WelcomeTest : public FlowTest
{
protected:
    void SetUp() override
    {
        // A Field.ini with one field, Name, and no Data/1, unlike writeProject.
        program.write("Projects/Shop/Field.ini", "title=Shop\r\nName\r\n");
        ASSERT_TRUE(store::writeLastIni(program.path(), {projectFolder("Shop"), "Shop"}));
        // The main window is moved to (40, 50) before the project opens, so the welcome window's
        // position can be checked against it.
        startAtMainWindow()->move(40, 50);
        mainWindow()->reloadLastProject();
        designer = window<FieldDesigner>();
        welcome = window<WelcomeWindow>();
        ASSERT_NE(designer, nullptr);
        ASSERT_NE(welcome, nullptr);
    }

    FieldDesigner* designer = nullptr;
    WelcomeWindow* welcome = nullptr;
};

TEST_F(WelcomeTest, StandsInMainWindowsPlaceWithItsStepsAndCommands)
{
    EXPECT_EQ(welcome->objectName(), "Form15");
    EXPECT_EQ(welcome->windowTitle(), "Ledora");
    EXPECT_EQ(welcome->pos(), QPoint(40, 50));
    EXPECT_EQ(welcome->size(), mainWindow()->size());
    EXPECT_EQ(control<QLabel>(welcome, "Label1_0")->text(), "1.Choose background  and text color.");
    EXPECT_EQ(control<QLabel>(welcome, "Label1_1")->text(), "2.Input your fields.");
    EXPECT_EQ(control<QLabel>(welcome, "Label1_2")->text(), "3.Run the Database and good job.");
    EXPECT_EQ(control<QLabel>(welcome, "Label1_0")->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    EXPECT_EQ(control<QLabel>(welcome, "Label1_1")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(control<QLabel>(welcome, "Label1_2")->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_FALSE(control(welcome, "x4")->isEnabled());
    EXPECT_EQ(control(welcome, "x2")->toolTip(), "Website Official and Update program");
    EXPECT_EQ(control(welcome, "x3")->toolTip(), "Help offline");
    EXPECT_EQ(control(welcome, "x1")->toolTip(), "Info about us");
    EXPECT_EQ(control(welcome, "x6")->toolTip(), "Close Database in use");
}

TEST_F(WelcomeTest, ClicksOnItsStepsAndBackgroundPutItBackAndGiveTheKeyboardToTheFieldList)
{
    auto* fieldList = control<QPlainTextEdit>(designer, "Text1");
    auto* bannerPanel = control(welcome, "Picture1");
    // Two pixels in from the panel's left edge at half its height, off the banner; a click on the
    // banner opens the site instead and leaves the window where it stands.
    const QPoint besideTheBanner(2, bannerPanel->height() / 2);
    for (const char* target : {"Label1_0", "Label1_1", "Label1_2", "Picture1"}) {
        SCOPED_TRACE(target);
        // Each round first moves the window away and drops the focus, so both the return to (40,
        // 50) and the focus on the field list come from the click.
        welcome->move(300, 200);
        fieldList->clearFocus();

        auto* clicked = control(welcome, target);
        QTest::mouseClick(clicked, Qt::LeftButton, {},
                          clicked == bannerPanel ? besideTheBanner : clicked->rect().center());

        EXPECT_EQ(welcome->pos(), QPoint(40, 50));
        // The focus may arrive after the click returns, so it is polled.
        QTRY_VERIFY(fieldList->hasFocus());
    }
    welcome->move(300, 200);
    // A click near the window's bottom-right corner, on its bare background, also puts it back.
    QTest::mouseClick(welcome, Qt::LeftButton, {}, QPoint(welcome->width() - 3, welcome->height() - 3));
    EXPECT_EQ(welcome->pos(), QPoint(40, 50));
}

TEST_F(WelcomeTest, PreferencesDoesNothing)
{
    welcome->move(300, 200);

    // x4 is disabled, so the click changes nothing: no move, nothing opened, and the designer is
    // still there.
    click(welcome, "x4");

    EXPECT_EQ(welcome->pos(), QPoint(300, 200));
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_NE(window<FieldDesigner>(), nullptr);
}

TEST_F(WelcomeTest, WebsiteHelpAndAboutAnswerAndPutItBack)
{
    shell::DialogScript dialogs;
    // One OK for the single message expected, the About box from x1; x2 and x3 open their targets
    // through the recording desktop instead.
    dialogs.answerOk();
    for (const char* command : {"x2", "x3", "x1"}) {
        welcome->move(300, 200);
        click(welcome, command);
        EXPECT_EQ(welcome->pos(), QPoint(40, 50)) << command;
    }
    // In click order, x2 opened a web address and x3 the offline help page under the program
    // folder.
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_TRUE(desktop.opened[0].startsWith("https://"));
    EXPECT_EQ(desktop.opened[1], store::joinPath(program.path(), u"\\Help\\index.htm"));
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].kind, shell::DialogRecord::Kind::Information);
    EXPECT_EQ(dialogs.asked()[0].caption, "Ledora");
}

TEST_F(WelcomeTest, TheBannerOpensTheSiteWhereverTheWindowStands)
{
    welcome->move(300, 200);

    click(welcome, "Image2");

    EXPECT_EQ(welcome->pos(), QPoint(300, 200));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(desktop.opened[0].startsWith("https://"));
}

TEST_F(WelcomeTest, MinimisedItTakesTheBackdropAwayAndRestoredItBringsItBack)
{
    auto* backdrop = window<designer::DesktopBackdrop>();
    ASSERT_NE(backdrop, nullptr);
    ASSERT_TRUE(backdrop->isVisible());

    welcome->showMinimized();
    EXPECT_FALSE(backdrop->isVisible());
    welcome->showNormal();
    EXPECT_TRUE(backdrop->isVisible());
}

TEST_F(WelcomeTest, CloseEndsTheProjectAndMainWindowTakesTheLastPosition)
{
    welcome->move(300, 200);

    click(welcome, "x6");

    EXPECT_EQ(window<FieldDesigner>(), nullptr);
    EXPECT_EQ(window<WelcomeWindow>(), nullptr);
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(mainWindow()->pos(), QPoint(300, 200));
    // Closing saves Field.ini, which must end with the Name field line followed by an empty line.
    EXPECT_TRUE(program.read("Projects/Shop/Field.ini").endsWith("\r\nName\r\n\r\n"));
}

TEST_F(WelcomeTest, WorksFromTheKeyboardAlone)
{
    keyboardwalk::expectKeyboardUsable(welcome);
    // The size is fixed: the maximum equals the current size.
    EXPECT_EQ(welcome->maximumSize(), welcome->size()) << "nothing in it grows";
}

TEST_F(WelcomeTest, CtrlQInTheDesignerSavesClosesEveryWindowAndSaysGoodbye)
{
    designer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(designer));
    auto* fields = control<QPlainTextEdit>(designer, "Text1");
    fields->setFocus();
    // "Town" is typed and left unsaved, so finding it in Field.ini afterwards shows that Ctrl+Q
    // saved.
    QTest::keyClicks(fields, "Town");

    QTest::keySequence(designer, QKeySequence(Qt::CTRL | Qt::Key_Q));

    EXPECT_EQ(window<FieldDesigner>(), nullptr);
    EXPECT_EQ(window<WelcomeWindow>(), nullptr);
    // Only the goodbye splash is left.
    EXPECT_NE(window<SplashWindow>(), nullptr) << "the goodbye splash";
    EXPECT_TRUE(program.read("Projects/Shop/Field.ini").contains("Town"));
}

} // namespace
