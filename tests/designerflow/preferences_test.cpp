/*
 * Checks the preferences window opened by the main window's x4 and its effect on the desktop
 * backdrop. Each test gets two pictures of distinct colours in DeskTop, and backdropColour samples
 * the backdrop's middle pixel to tell which one is shown. The choice is written to Theme.ini but
 * reaches the backdrop only when the preferences close.
 */
#include "appearance/desktopimagepicker.h"
#include "appearance/preferenceswindow.h"
#include "designer/desktopbackdrop.h"
#include "flowharness.h"
#include "pickerhelpers.h"
#include "shell/dialogs.h"
#include "shell/picturearea.h"
#include "testpictures.h"

#include <QImage>

using appearance::DesktopImagePicker;
using appearance::PreferencesWindow;
using designer::DesktopBackdrop;

// "Preferences..." holds MainWindow while the desktop picture is chosen, and closing
// the preferences shows the backdrop anew with the picture chosen.

namespace {

// Distinct colours let the middle pixel tell the two pictures apart; isNear allows for the JPEG's
// loss.
const QColor ownColour(40, 150, 40);
const QColor chosenColour(30, 60, 200);

class PreferencesFlow : public FlowTest
{
protected:
    PreferencesFlow()
    {
        program.write("DeskTop/DeskTop.jpg", jpegBytes({64, 48}, ownColour));
        program.write("DeskTop/ocean, blue.bmp", bmpBytes({64, 48}, chosenColour));
    }

    // The colour in the middle of the backdrop's picture.
    QColor backdropColour() const
    {
        auto* backdrop = window<DesktopBackdrop>();
        EXPECT_NE(backdrop, nullptr);
        auto* area = backdrop ? backdrop->findChild<shell::PictureArea*>("picture") : nullptr;
        // An invalid colour stands for no backdrop, a picture not yet settled, or no picture at
        // all.
        if (!pictureSettled(area) || !area->hasPicture())
            return {};
        // For the 64 × 48 pictures this samples the pixel at (32, 24).
        return area->picture().pixelColor(area->picture().width() / 2, area->picture().height() / 2);
    }

    PreferencesWindow* openPreferences()
    {
        startAtMainWindow();
        click(mainWindow(), "x4");
        auto* preferences = window<PreferencesWindow>();
        EXPECT_NE(preferences, nullptr);
        if (preferences) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(preferences));
        }
        return preferences;
    }

    shell::DialogScript dialogs;
};

TEST_F(PreferencesFlow, OpensBesideTheWaitingMainWindowAndGivesItBackOnClosing)
{
    PreferencesWindow* preferences = openPreferences();
    ASSERT_NE(preferences, nullptr);

    EXPECT_FALSE(mainWindow()->isEnabled());
    // The main window is disabled while its backdrop keeper stays on.
    EXPECT_TRUE(mainWindow()->isBackdropKeeperEnabled());
    // A QRect's right() is its last pixel inside, so right() + 1 places the preferences flush
    // against the main window's right edge.
    EXPECT_EQ(preferences->frameGeometry().left(), mainWindow()->frameGeometry().right() + 1);
    EXPECT_EQ(preferences->frameGeometry().top(), mainWindow()->frameGeometry().top());

    QTest::keyClick(preferences, Qt::Key_Escape);
    EXPECT_EQ(window<PreferencesWindow>(), nullptr);
    EXPECT_TRUE(mainWindow()->isEnabled());
    // Escape keeps the default picture and writes it in this lower-case form.
    EXPECT_EQ(program.read("Theme.ini"), "desktop.jpg\r\n");
    EXPECT_TRUE(isNear(backdropColour(), ownColour));
}

TEST_F(PreferencesFlow, TheBackdropShowsThePictureChosenOnceThePreferencesClose)
{
    PreferencesWindow* preferences = openPreferences();
    ASSERT_NE(preferences, nullptr);
    ASSERT_TRUE(isNear(backdropColour(), ownColour));

    click(preferences, "Label3");
    auto* picker = window<DesktopImagePicker>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    // An OK for a message raised by choosing the picture.
    dialogs.answerOk();
    doubleClickEntry(pickerList(picker, "File1"), "ocean, blue.bmp");
    EXPECT_EQ(window<DesktopImagePicker>(), nullptr);
    EXPECT_TRUE(isNear(backdropColour(), ownColour)) << "nothing changes before the preferences close";

    preferences->close();
    // A chosen picture is stored as its full path, while Label2 below stores the program's own
    // picture by its bare name.
    EXPECT_EQ(program.read("Theme.ini"), program.file("DeskTop/ocean, blue.bmp").toUtf8() + "\r\n");
    EXPECT_TRUE(isNear(backdropColour(), chosenColour));

    preferences = openPreferences();
    ASSERT_NE(preferences, nullptr);
    dialogs.answerOk();
    click(preferences, "Label2");
    preferences->close();
    EXPECT_EQ(program.read("Theme.ini"), "DeskTop.jpg\r\n");
    EXPECT_TRUE(isNear(backdropColour(), ownColour));
    // Both queued OKs were used.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

} // namespace
