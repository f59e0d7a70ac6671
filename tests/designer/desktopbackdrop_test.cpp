/*
 * Builds the designer's full-screen backdrop against a temporary program folder and checks where
 * it sits and what it paints. The fixture's context carries the folder and a window registry but
 * no desktop shell. The picture comes either from DeskTop/DeskTop.jpg or from the path named in
 * Theme.ini. Tests wait for pictureSettled before grabbing the widget, so the picture has been
 * painted when its pixels are read.
 */
#include "designer/desktopbackdrop.h"
#include "shell/picturearea.h"
#include "shell/windowregistry.h"
#include "tempfolder.h"
#include "testpictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <gtest/gtest.h>

using designer::DesktopBackdrop;

namespace {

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
    // PNG data saved under a .jpg name is still expected to show.
    ASSERT_TRUE(picture.save(programFolder.file("DeskTop/DeskTop.jpg"), "PNG"));
    DesktopBackdrop backdrop(context());

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int strip = 13; // 200 twips at 96 DPI
    EXPECT_EQ(backdrop.geometry(), QRect(screen.topLeft(), QSize(screen.width(), screen.height() - strip)));
    auto* area = backdrop.findChild<shell::PictureArea*>("picture");
    ASSERT_NE(area, nullptr);
    // The area stops one strip above the window's bottom, leaving a black band 13 pixels high.
    EXPECT_EQ(area->geometry(), QRect(0, 0, screen.width(), screen.height() - 2 * strip));

    ASSERT_TRUE(pictureSettled(area));
    const QImage shown = backdrop.grab().toImage();
    // The area's bottom-right pixel has the picture's colour, so the 64 by 36 image is stretched
    // over the whole area; two pixels below the area is black.
    EXPECT_EQ(shown.pixelColor(screen.width() - 1, area->height() - 1), QColor(30, 90, 140));
    EXPECT_EQ(shown.pixelColor(screen.width() / 2, area->height() + 2), QColor(Qt::black));
}

TEST_F(DesktopBackdropWindow, ShowsThePictureThemeIniNamesAndStaysBlackWhereItIsNone)
{
    const QByteArray jpeg = jpegBytes({64, 36}, QColor(200, 160, 20));
    const struct
    {
        const char* name;
        std::optional<QByteArray> picture; // written to "sea, blue/\"best\".jpg"
        bool shown;
    } cases[] = {
        {"a picture", jpeg, true},
        {"a BMP under a .jpg name", bmpBytes({64, 36}, QColor(200, 160, 20)), true},
        {"no file", std::nullopt, false},
        {"zero bytes", QByteArray(), false},
        {"no picture", QByteArray("plain text\r\n"), false},
        {"cut short", jpeg.left(jpeg.size() / 2), false},
    };
    for (const auto& c : cases) {
        TempFolder pictures;
        // The folder and file names hold a comma, a space and double quotes, and Theme.ini carries
        // the path as a plain line.
        const QString path = pictures.file("sea, blue/\"best\".jpg");
        if (c.picture)
            pictures.write("sea, blue/\"best\".jpg", *c.picture);
        programFolder.write("Theme.ini", path.toUtf8() + "\r\n");
        DesktopBackdrop backdrop(context());

        ASSERT_TRUE(pictureSettled(backdrop.findChild<shell::PictureArea*>("picture")));
        EXPECT_EQ(backdrop.hasPicture(), c.shown) << c.name;
        const QImage shown = backdrop.grab().toImage();
        const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        EXPECT_TRUE(c.shown ? isNear(middle, QColor(200, 160, 20)) : middle == QColor(Qt::black)) << c.name;
    }
}

} // namespace
