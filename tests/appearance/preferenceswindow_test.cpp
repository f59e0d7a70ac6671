/*
 * Tests the preferences window that shows and stores the desktop image choice in Theme.ini. The
 * fixture writes two pictures into a temporary program folder. open() builds the window with a
 * context that holds the shared window registry, and it attaches a spy to the closed signal. The
 * Default label picks the program's own picture, and the Change label opens the image picker while
 * the window waits. messages() counts only the information dialogs that carry the must-close text,
 * and closing always rewrites Theme.ini.
 */
#include "appearance/preferenceswindow.h"
#include "keyboardwalk.h"

#include "pickerhelpers.h"
#include "shell/dialogs.h"
#include "shell/windowregistry.h"
#include "tempfolder.h"
#include "testpictures.h"
#include "writefailure.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using appearance::DesktopImagePicker;
using appearance::PreferencesWindow;

namespace {

// The exact information text expected after a new choice. messages() compares whole texts, so any
// change in wording stops it from counting.
const QString mustClose =
    QStringLiteral("You must close 'preferences window' for the changes to take effect.");

class PreferencesTest : public ::testing::Test
{
protected:
    PreferencesTest()
    {
        // The DeskTop folder gets one JPEG and one BMP, so the picker test can check that both
        // kinds are listed together.
        program.write("DeskTop/DeskTop.jpg", jpegBytes({32, 24}, Qt::gray));
        program.write("DeskTop/sea, blue.bmp", bmpBytes({32, 24}, Qt::blue));
    }
    ~PreferencesTest() override
    {
        // The order matters: the pickers in the Designer group are closed first, then the
        // preferences window is destroyed, and then deferred deletes are flushed, so no widget
        // from one test lives on into the next.
        windows.closeGroup(shell::WindowRegistry::Group::Designer);
        preferences.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    PreferencesWindow* open()
    {
        // Each call replaces the previous window and spy, so in the stored-choice loop every case
        // starts with a closed count of zero.
        preferences = std::make_unique<PreferencesWindow>(
            shell::AppContext{program.path(), shell::Program::Designer, nullptr, &windows, {}});
        closed = std::make_unique<QSignalSpy>(preferences.get(), &PreferencesWindow::closed);
        preferences->show();
        preferences->activateWindow();
        // The window must be active because the Escape presses later go to whichever widget has
        // focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(preferences.get()));
        return preferences.get();
    }

    QString shownChoice() const { return preferences->findChild<QLineEdit*>("Text1")->text(); }
    void click(const char* name) const
    {
        QTest::mouseClick(preferences->findChild<QWidget*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    int messages() const
    {
        int count = 0;
        for (const shell::DialogRecord& record : dialogs.asked())
            count += record.kind == shell::DialogRecord::Kind::Information && record.text == mustClose;
        return count;
    }

    TempFolder program;
    shell::WindowRegistry windows;
    shell::DialogScript dialogs;
    std::unique_ptr<PreferencesWindow> preferences;
    std::unique_ptr<QSignalSpy> closed;
};

TEST_F(PreferencesTest, WorksFromTheKeyboardAlone)
{
    open();
    EXPECT_EQ(preferences->maximumSize(), preferences->size()) << "nothing in it grows";
    EXPECT_EQ(keyboardwalk::accessibleName(preferences->findChild<QLineEdit*>("Text1")), "Desktop Image");
    keyboardwalk::expectKeyboardUsable(preferences.get());
}

// Opening and closing without a change rewrites Theme.ini all the same, and says nothing.
TEST_F(PreferencesTest, ShowsTheStoredChoiceAndStoresItAgainOnClosing)
{
    const struct
    {
        // A null pointer makes the loop delete Theme.ini, which is a different case from a file
        // holding only an empty line.
        const char* themeIni; // nullptr: none
        QString shown;
        QByteArray stored;
    } cases[] = {
        {nullptr, "desktop.jpg", "desktop.jpg\r\n"},
        {"\r\n", "desktop.jpg", "desktop.jpg\r\n"},
        {"DESKTOP.JPG\r\n", "desktop.jpg", "desktop.jpg\r\n"},
        {"\"DeskTop.jpg\"\r\n", "desktop.jpg", "desktop.jpg\r\n"},
        {"/home/ann/sea, \"blue\".jpg\r\n", "/home/ann/sea, \"blue\".jpg", "/home/ann/sea, \"blue\".jpg\r\n"},
    };
    // The first four cases all show and store lowercase desktop.jpg: no file, a blank line, an
    // upper-case name and a quoted name. The last case keeps a path with a comma and quotes
    // exactly as written, CRLF added.
    for (const auto& c : cases) {
        if (c.themeIni)
            program.write("Theme.ini", c.themeIni);
        else
            QFile::remove(program.file("Theme.ini"));
        open();
        EXPECT_EQ(preferences->objectName(), "Form11");
        EXPECT_EQ(preferences->windowTitle(), "Preferences");
        EXPECT_EQ(shownChoice(), c.shown);

        // Escape closes the window, and closing writes the choice back even when nothing was
        // changed.
        QTest::keyClick(preferences.get(), Qt::Key_Escape);
        EXPECT_FALSE(preferences->isVisible());
        EXPECT_EQ(closed->count(), 1);
        EXPECT_EQ(program.read("Theme.ini"), c.stored);
    }
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(PreferencesTest, DefaultChoosesTheProgramsPictureAndSaysOnceWhenItTakesEffect)
{
    program.write("Theme.ini", "/home/ann/sea.jpg\r\n");
    open();
    // Only one answer is queued, yet Label2 is clicked twice. The two counts below show that the
    // second click, which changes nothing, asks nothing.
    dialogs.answerOk();
    click("Label2");
    click("Label2");

    // Default shows the picture name with its folder's spelling, DeskTop.jpg, unlike the lowercase
    // fallback shown when nothing is stored.
    EXPECT_EQ(shownChoice(), "DeskTop.jpg");
    EXPECT_EQ(messages(), 1);
    EXPECT_EQ(dialogs.asked().size(), 1);
    preferences->close();
    EXPECT_EQ(program.read("Theme.ini"), "DeskTop.jpg\r\n");
}

TEST_F(PreferencesTest, ChangeTakesThePictureChosenInThePickerWhileTheWindowWaits)
{
    open();
    click("Label3");

    // The picker is found through the registry shared with the preferences window, not as a child
    // widget.
    auto* picker = windows.find<DesktopImagePicker>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    EXPECT_FALSE(picker->isPhotoMode());
    // The preferences window stays disabled while the picker is open, and it is enabled again once
    // a choice is made.
    EXPECT_FALSE(preferences->isEnabled());
    EXPECT_EQ(picker->folder(), program.file("DeskTop"));
    QListWidget* files = pickerList(picker, "File1");
    EXPECT_EQ(entries(files), (QStringList{"DeskTop.jpg", "sea, blue.bmp"})) << "both kinds at once";

    dialogs.answerOk();
    clickEntry(files, "sea, blue.bmp");
    // Return accepts the selected file, and the shown choice becomes its full path inside the
    // program folder.
    QTest::keyClick(files, Qt::Key_Return);

    const QString chosen = program.file("DeskTop/sea, blue.bmp");
    EXPECT_EQ(shownChoice(), chosen);
    EXPECT_EQ(messages(), 1);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(preferences->isEnabled());

    // Activation comes back asynchronously after the picker hides, so the check polls before
    // Escape is sent.
    QTRY_VERIFY(preferences->isActiveWindow());
    QTest::keyClick(preferences.get(), Qt::Key_Escape);
    EXPECT_EQ(closed->count(), 1);
    EXPECT_EQ(program.read("Theme.ini"), chosen.toUtf8() + "\r\n");
}

TEST_F(PreferencesTest, ClosingThePickerWithoutAChoiceChangesNothing)
{
    open();
    click("Label3");
    auto* picker = windows.find<DesktopImagePicker>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    // Escaping the picker leaves the fallback desktop.jpg shown, since this test wrote no
    // Theme.ini, and no dialog is raised.
    QTest::keyClick(picker, Qt::Key_Escape);

    EXPECT_TRUE(preferences->isEnabled());
    EXPECT_EQ(shownChoice(), "desktop.jpg");
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(PreferencesTest, AChoiceThatCannotBeSavedIsReported)
{
    // Each FailingWrite is a platform-specific way to make writing into the folder fail while its
    // callback runs.
    const std::vector<FailingWrite> ways = failingWrites();
    if (ways.empty())
        GTEST_SKIP() << "no way to make a write fail on this platform";
    for (const FailingWrite& way : ways) {
        program.write("Theme.ini", "/home/ann/sea.jpg\r\n");
        open();
        dialogs.answerOk();
        click("Label2");
        // A second answer is queued for the warning that follows the must-close information.
        dialogs.answerOk();
        // The window is closed while the write is made to fail, so the save on closing meets the
        // failure.
        way.run(program.path(), [this] { preferences->close(); });

        // The window still reports closing even though the save failed.
        EXPECT_EQ(closed->count(), 1) << way.name;
        ASSERT_FALSE(dialogs.asked().isEmpty());
        EXPECT_EQ(dialogs.asked().last().kind, shell::DialogRecord::Kind::Warning) << way.name;
        EXPECT_TRUE(dialogs.asked().last().text.contains("Theme.ini")) << way.name;
        // The failed save leaves the previously stored path untouched.
        EXPECT_EQ(program.read("Theme.ini"), "/home/ann/sea.jpg\r\n") << way.name;
    }
}

} // namespace
