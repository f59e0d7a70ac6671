/*
 * Tests PaintTiledBackground, which repeats a pixmap from the top-left of an area, and
 * useTiledBackground, which gives a window the tile picture it finds in a program folder. The
 * painting tests draw into a black QImage, so any pixel the tile did not reach stays black. The
 * window tests grab a 40 x 30 window and compare pixels.
 */
#include "shell/tiledbackground.h"
#include "tempfolder.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A tile whose every pixel differs, so a misplaced tile shows.
QPixmap gradientTile(int width, int height)
{
    QImage tile(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            tile.setPixel(x, y, qRgb(x * 10, y * 10, 200));
    return QPixmap::fromImage(tile);
}

QImage paintedWith(const QPixmap& tile, QSize device, const QRect& area)
{
    QImage image(device, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    shell::PaintTiledBackground(painter, area, tile);
    return image;
}

TEST(PaintTiledBackground, TilesFromTheTopLeftUntilTheAreaIsCovered)
{
    const QPixmap tile = gradientTile(7, 5);
    const QImage tileImage = tile.toImage();
    const QImage painted = paintedWith(tile, {30, 23}, QRect(0, 0, 30, 23));

    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            ASSERT_EQ(painted.pixel(x, y), tileImage.pixel(x % 7, y % 5)) << x << "," << y;
}

TEST(PaintTiledBackground, AnAreaFarLargerThanTheDeviceStillEnds)
{
    const QPixmap tile = gradientTile(3, 3);
    // The area is 40000 pixels tall but the device only 2. The test requires painting to finish
    // and the far-right pixel to be right: 39999 % 3 = 0.
    const QImage painted = paintedWith(tile, {40000, 2}, QRect(0, 0, 40000, 40000));

    EXPECT_EQ(painted.pixel(39999, 1), tile.toImage().pixel(39999 % 3, 1));
}

TEST(PaintTiledBackground, ANullOrEmptyTileDrawsNothing)
{
    // A null pixmap and pixmaps with zero width or height. The centre pixel must stay black for
    // each of them.
    for (const QPixmap& tile : {QPixmap(), QPixmap(0, 10), QPixmap(10, 0)}) {
        const QImage painted = paintedWith(tile, {20, 20}, QRect(0, 0, 40000, 40000));
        EXPECT_EQ(painted.pixel(10, 10), qRgb(0, 0, 0));
    }
}

QImage grabbed(QWidget& window)
{
    window.resize(40, 30);
    return window.grab().toImage();
}

TEST(UseTiledBackground, PaintsTheProgramFoldersTileUnderTheWindow)
{
    TempFolder programFolder;
    // The picture is saved as PNG under the name bg.jpg, so it must be found by that name and read
    // by its contents.
    ASSERT_TRUE(gradientTile(8, 8).save(programFolder.file("bg.jpg"), "PNG"));
    QWidget window;
    shell::useTiledBackground(&window, programFolder.path());

    const QImage painted = grabbed(window);
    // With an 8 x 8 tile, window pixel (9, 10) wraps to tile pixel (1, 2).
    EXPECT_EQ(painted.pixel(9, 10), gradientTile(8, 8).toImage().pixel(1, 2));
}

TEST(UseTiledBackground, AMissingPictureLeavesTheWindowsOwnColour)
{
    TempFolder programFolder;
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(224, 224, 224));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    // The folder has no bg.jpg, so the window must keep its own grey.
    shell::useTiledBackground(&window, programFolder.path());

    EXPECT_EQ(grabbed(window).pixel(20, 15), qRgb(224, 224, 224));
}

} // namespace
