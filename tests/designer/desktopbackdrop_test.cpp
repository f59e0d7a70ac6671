#include "designer/desktopbackdrop.h"
#include "shell/windowregistry.h"
#include "store/paths.h"
#include "tempfolder.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

using designer::DesktopBackdrop;

namespace {

TEST(DesktopBackdropPicture, ThemeIniNamesThePictureUnlessItNamesTheDefault)
{
    const struct
    {
        const char* themeIni; // nullptr: no Theme.ini
        QString expected;     // "" : the program's own picture
    } cases[] = {
        {nullptr, ""},
        {"", ""},
        {"\r\n", ""},
        {"desktop.jpg\r\n", ""},
        {"DESKTOP.JPG\r\n", ""},
        {"\"DeskTop.jpg\"\r\n", ""},
        {"/home/ann/Pictures/sea.jpg\r\n", "/home/ann/Pictures/sea.jpg"},
        {"\"/home/ann/Pictures/sea, blue.jpg\"\r\n", "/home/ann/Pictures/sea, blue.jpg"},
        {"/home/ann/desktop.jpg\r\n", "/home/ann/desktop.jpg"},
    };
    for (const auto& c : cases) {
        TempFolder programFolder;
        if (c.themeIni)
            programFolder.write("Theme.ini", c.themeIni);
        const QString expected = c.expected.isEmpty()
                                     ? store::joinPath(programFolder.path(), u"\\DeskTop\\DeskTop.jpg")
                                     : c.expected;
        EXPECT_EQ(DesktopBackdrop::pictureFile(programFolder.path()), expected)
            << (c.themeIni ? c.themeIni : "none");
    }
}

TEST(DesktopBackdropPicture, FindsTheDefaultPictureWhateverTheCaseOfItsName)
{
    TempFolder programFolder;
    programFolder.write("desktop/DESKTOP.jpg", "jpeg");

    EXPECT_EQ(DesktopBackdrop::pictureFile(programFolder.path()), programFolder.file("desktop/DESKTOP.jpg"));
}

class DesktopBackdropWindow : public ::testing::Test
{
protected:
    shell::AppContext context()
    {
        return {programFolder.path(), shell::Program::Designer, nullptr, &windows, {}};
    }

    TempFolder programFolder;
    shell::WindowRegistry windows;
};

TEST_F(DesktopBackdropWindow, CoversTheScreenButTheBottomStripAndStretchesThePicture)
{
    QImage picture(64, 36, QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 140));
    QDir().mkpath(programFolder.file("DeskTop"));
    ASSERT_TRUE(picture.save(programFolder.file("DeskTop/DeskTop.jpg"), "PNG"));
    DesktopBackdrop backdrop(context());

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int strip = 13; // 200 twips at 96 DPI
    EXPECT_EQ(backdrop.geometry(), QRect(screen.topLeft(), QSize(screen.width(), screen.height() - strip)));
    auto* area = backdrop.findChild<QLabel*>("picture");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->geometry(), QRect(0, 0, screen.width(), screen.height() - 2 * strip));

    const QImage shown = backdrop.grab().toImage();
    EXPECT_EQ(shown.pixelColor(screen.width() - 1, area->height() - 1), QColor(30, 90, 140));
    EXPECT_EQ(shown.pixelColor(screen.width() / 2, area->height() + 2), QColor(Qt::black));
}

TEST_F(DesktopBackdropWindow, APictureThatCannotBeLoadedLeavesItBlack)
{
    programFolder.write("Theme.ini", "/nowhere/missing.jpg\r\n");
    DesktopBackdrop backdrop(context());

    const QImage shown = backdrop.grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::black));
}

} // namespace
