#include "shell/picturearea.h"
#include "shell/placement.h"

#include "testpictures.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

TEST(DecodePicture, ReadsThePictureByItsContentAndScalesDownWhatIsTooLarge)
{
    const QByteArray jpeg = jpegBytes({400, 300}, QColor(200, 40, 40));
    const QByteArray bmp = bmpBytes({40, 30}, Qt::blue);
    const QSize none(0, 0);
    const struct
    {
        const char* name;
        QByteArray bytes;
        QSize largest;
        QSize expected;
    } cases[] = {
        {"jpeg", jpeg, {1000, 1000}, {400, 300}},
        {"bmp", bmp, {1000, 1000}, {40, 30}},
        {"jpeg with bytes after its end", jpeg + "trailing", {1000, 1000}, {400, 300}},
        {"jpeg larger than allowed", jpeg, {200, 200}, {200, 150}},
        {"huge jpeg", hugeJpegBytes({6000, 3000}), {800, 600}, {800, 400}},
        {"no bytes", QByteArray(), {1000, 1000}, none},
        {"text", "Dear Ann,\r\nthis is no picture.\r\n", {1000, 1000}, none},
        {"jpeg cut short in its header", jpeg.left(40), {1000, 1000}, none},
        {"jpeg cut short in its picture", jpeg.chopped(200), {1000, 1000}, none},
        {"bmp cut short", bmp.chopped(100), {1000, 1000}, none},
        {"bmp header only", bmp.left(20), {1000, 1000}, none},
    };
    for (const auto& c : cases) {
        const QImage decoded = shell::decodePicture(c.bytes, c.largest);
        EXPECT_EQ(decoded.size(), c.expected) << c.name;
    }
    EXPECT_TRUE(isNear(shell::decodePicture(jpeg, {1000, 1000}).pixelColor(200, 150), QColor(200, 40, 40)));
}

TEST(PictureArea, StretchesThePictureOrShowsANoticeForAFileThatIsNone)
{
    shell::PictureArea area(QStringLiteral("Image1"), shell::PictureArea::Fit::Stretch, nullptr);
    area.setUndecodableNotice(QStringLiteral("Cannot be shown"));
    area.resize(120, 40);

    EXPECT_TRUE(area.showPictureFile(bmpBytes({10, 10}, QColor(0, 128, 0))));
    QImage shown = area.grab().toImage();
    EXPECT_TRUE(isNear(shown.pixelColor(1, 1), QColor(0, 128, 0)));
    EXPECT_TRUE(isNear(shown.pixelColor(118, 38), QColor(0, 128, 0)));
    EXPECT_EQ(area.notice(), QString());

    EXPECT_FALSE(area.showPictureFile(QByteArray("GIF? no")));
    EXPECT_FALSE(area.hasPicture());
    EXPECT_EQ(area.notice(), "Cannot be shown");

    EXPECT_FALSE(area.showPictureFile(std::nullopt));
    EXPECT_EQ(area.notice(), QString()) << "no file is no fault";
}

TEST(PictureArea, AScreenOfPictureIsTheMostItKeeps)
{
    shell::PictureArea area(QStringLiteral("Image1"), shell::PictureArea::Fit::Stretch, nullptr);
    ASSERT_TRUE(area.showPictureFile(hugeJpegBytes({6000, 6000})));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_LE(area.picture().width(), screen.width());
    EXPECT_LE(area.picture().height(), screen.height());
}

TEST(Placement, KeepsWindowsInsideTheAreaMovingThemAsLittleAsPossible)
{
    const QRect area(0, 20, 800, 580);
    const struct
    {
        QRect frame;
        QRect expected;
    } cases[] = {
        {{100, 100, 300, 200}, {100, 100, 300, 200}},  {{-50, 100, 300, 200}, {0, 100, 300, 200}},
        {{700, 500, 300, 200}, {500, 400, 300, 200}},  {{100, 0, 300, 200}, {100, 20, 300, 200}},
        {{-3000, -3000, 900, 900}, {0, 20, 800, 580}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::keptInside(c.frame, area), c.expected);
}

TEST(Placement, AWindowOpensBesideItsOpenerWhereThereIsRoom)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget opener;
    opener.resize(200, 150);
    QWidget window;
    window.resize(150, 100);

    opener.move(screen.left() + 10, screen.top() + 40);
    shell::placeBeside(&window, &opener);
    EXPECT_EQ(window.pos(), QPoint(opener.frameGeometry().right() + 1, opener.pos().y()));

    opener.move(screen.right() - 220, screen.top() + 40);
    shell::placeBeside(&window, &opener);
    EXPECT_EQ(window.frameGeometry().right(), opener.frameGeometry().left() - 1);

    shell::centreOnScreen(&window);
    EXPECT_EQ(window.frameGeometry().center(), screen.center());
}

} // namespace
