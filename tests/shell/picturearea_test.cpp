/*
 * Tests picture decoding, the PictureArea widget that shows the results, and the window placement
 * helpers keptInside, placeBeside and centreOnScreen. decodePicture and decodePictureFile take
 * bytes or a path, a largest size and an atomic flag. They return a DecodedPicture whose image is
 * scaled down to fit and whose problem field tells a failure apart. PictureArea decodes off the
 * window's thread, emits pictureShown when a result is shown, and keeps only the picture asked for
 * last; a file that is no picture shows the notice set beforehand. Test pictures come from helper
 * functions, so files are written only where a path is under test.
 */
#include "shell/picturearea.h"
#include "shell/placement.h"

#include "tempfolder.h"
#include "testpictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QImage decoded(const QByteArray& bytes, QSize largest)
{
    const std::atomic_bool running = false;
    return shell::decodePicture(bytes, largest, running).image;
}

// A 24-bit BMP of that size, all black, its rows a hole in the file: decoded whole it
// would take four bytes a pixel.
QString sparseBmp(const TempFolder& folder, QSize size)
{
    // BMP rows are padded to a multiple of four bytes. For width 7000: 7000 * 24 = 168000 bits,
    // plus 31 and divided by 32 gives 5250 words, times 4 gives 21000 bytes a row.
    const qint32 rowBytes = (size.width() * 24 + 31) / 32 * 4;
    // A 14-byte file header followed by a 40-byte info header. Fields left zero include
    // compression, which in the BMP format means uncompressed rows.
    QByteArray header(54, '\0');
    header[0] = 'B';
    header[1] = 'M';
    // The total file size is the header plus every row. It is computed in 64 bits so that rowBytes
    // * height cannot overflow int.
    qToLittleEndian<quint32>(quint32(54 + qint64(rowBytes) * size.height()), header.data() + 2);
    // The pixel data starts right after the 54 header bytes.
    qToLittleEndian<quint32>(54, header.data() + 10);
    qToLittleEndian<quint32>(40, header.data() + 14);
    qToLittleEndian<qint32>(size.width(), header.data() + 18);
    // A positive height means the rows are stored bottom-up.
    qToLittleEndian<qint32>(size.height(), header.data() + 22);
    qToLittleEndian<quint16>(1, header.data() + 26);
    qToLittleEndian<quint16>(24, header.data() + 28);
    // Only the header is written. resize then extends the file with zero bytes, so every pixel
    // reads back black without the test writing the rows.
    folder.write("huge.bmp", header);
    QFile file(folder.file("huge.bmp"));
    EXPECT_TRUE(file.resize(54 + qint64(rowBytes) * size.height()));
    return file.fileName();
}

TEST(DecodePicture, ReadsThePictureByItsContentAndScalesDownWhatIsTooLarge)
{
    const QByteArray jpeg = jpegBytes({400, 300}, QColor(200, 40, 40));
    const QByteArray bmp = bmpBytes({40, 30}, Qt::blue);
    const QSize none(0, 0);
    // Scaling keeps the aspect ratio. For example, 400 x 300 limited to 200 x 200 scales by 0.5 to
    // 200 x 150, and 6000 x 3000 into 800 x 600 scales by 800/6000 to 800 x 400. The cases expect
    // no scaling up.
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
        {"bmp larger than allowed, in bands", bmpBytes({400, 300}, Qt::blue), {200, 200}, {200, 150}},
        {"png larger than allowed", pictureBytes({400, 300}, Qt::blue, "PNG"), {200, 200}, {200, 150}},
        {"no bytes", QByteArray(), {1000, 1000}, none},
        {"text", "Dear Ann,\r\nthis is no picture.\r\n", {1000, 1000}, none},
        {"jpeg cut short in its header", jpeg.left(40), {1000, 1000}, none},
        {"jpeg cut short in its picture", jpeg.chopped(200), {1000, 1000}, none},
        {"bmp cut short", bmp.chopped(100), {1000, 1000}, none},
        {"bmp header only", bmp.left(20), {1000, 1000}, none},
    };
    // A null QImage reports a 0 x 0 size, so the cases whose expected size is none are the ones
    // that must fail to decode.
    for (const auto& c : cases)
        EXPECT_EQ(decoded(c.bytes, c.largest).size(), c.expected) << c.name;
    // The centre pixel checks the colour, not just the size, within isNear's tolerance for JPEG
    // loss.
    EXPECT_TRUE(isNear(decoded(jpeg, {1000, 1000}).pixelColor(200, 150), QColor(200, 40, 40)));
    // Both corners of the banded result must be green, which shows that the first and the last
    // band were decoded and put in place.
    const QImage bands = decoded(bmpBytes({400, 300}, QColor(0, 128, 0)), {200, 200});
    EXPECT_TRUE(isNear(bands.pixelColor(0, 0), QColor(0, 128, 0)));
    EXPECT_TRUE(isNear(bands.pixelColor(199, 149), QColor(0, 128, 0)));
}

// A 7000 x 7000 BMP takes 196 MB decoded whole, beyond what Qt allows a picture: it is
// decoded a band at a time to the size it is shown at.
TEST(DecodePicture, ALargeValidBmpIsShownNotCalledDamaged)
{
    TempFolder folder;
    const std::atomic_bool running = false;
    const shell::DecodedPicture picture =
        shell::decodePictureFile(sparseBmp(folder, {7000, 7000}), {1920, 1080}, running);
    // Problem::None tells a picture too large to decode whole apart from a damaged one.
    EXPECT_EQ(picture.problem, shell::DecodedPicture::Problem::None);
    EXPECT_EQ(picture.image.size(), QSize(1080, 1080));
    EXPECT_EQ(picture.image.pixelColor(500, 500), QColor(Qt::black));
}

// The area decodes off the window's thread and shows the picture asked for last.
TEST(PictureArea, StretchesThePictureOrShowsANoticeForAFileThatIsNone)
{
    TempFolder folder;
    folder.write("green.bmp", bmpBytes({10, 10}, QColor(0, 128, 0)));
    folder.write("red.bmp", bmpBytes({10, 10}, QColor(200, 0, 0)));
    folder.write("no.jpg", "GIF? no");
    // Stretch fills the whole 120 x 40 area, so the 10 x 10 picture must cover both corners tested
    // below.
    shell::PictureArea area(QStringLiteral("Image1"), shell::PictureArea::Fit::Stretch, nullptr);
    area.setUndecodableNotice(QStringLiteral("Cannot be shown"));
    area.resize(120, 40);
    QSignalSpy shown(&area, &shell::PictureArea::pictureShown);

    // red is asked for and then at once replaced by green, so only green may ever be shown.
    area.showPictureFile(folder.file("red.bmp"));
    area.showPictureFile(folder.file("green.bmp"));
    // showPictureFile returns before decoding ends.
    EXPECT_TRUE(area.isLoading()) << "the window goes on meanwhile";
    ASSERT_TRUE(shown.wait());
    ASSERT_TRUE(area.hasPicture());
    // Whatever the dropped red one did meanwhile has arrived, and changed nothing.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QImage drawn = area.grab().toImage();
    EXPECT_TRUE(isNear(drawn.pixelColor(1, 1), QColor(0, 128, 0)));
    EXPECT_TRUE(isNear(drawn.pixelColor(118, 38), QColor(0, 128, 0)));
    EXPECT_EQ(area.notice(), QString());
    EXPECT_EQ(shown.count(), 1);

    // Contents that are no picture also end with pictureShown, but with the notice and no picture.
    area.showPictureFile(folder.file("no.jpg"));
    ASSERT_TRUE(shown.wait());
    EXPECT_FALSE(area.hasPicture());
    EXPECT_EQ(area.notice(), "Cannot be shown");

    // An empty path clears the area at once: nothing loads and no notice is shown.
    area.showPictureFile(QString());
    EXPECT_FALSE(area.isLoading());
    EXPECT_EQ(area.notice(), QString()) << "no file is no fault";
}

TEST(PictureArea, AScreenOfPictureIsTheMostItKeeps)
{
    TempFolder folder;
    folder.write("huge.jpg", hugeJpegBytes({6000, 6000}));
    shell::PictureArea area(QStringLiteral("Image1"), shell::PictureArea::Fit::Stretch, nullptr);
    QSignalSpy shown(&area, &shell::PictureArea::pictureShown);
    area.showPictureFile(folder.file("huge.jpg"));
    ASSERT_TRUE(shown.wait());
    ASSERT_TRUE(area.hasPicture());
    // Only an upper bound is checked, since the screen size depends on the machine.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_LE(area.picture().width(), screen.width());
    EXPECT_LE(area.picture().height(), screen.height());
}

TEST(Placement, KeepsWindowsInsideTheAreaMovingThemAsLittleAsPossible)
{
    const QRect area(0, 20, 800, 580);
    // The area starts at y = 20. A frame past the right or bottom is moved back only by its
    // overlap, so 700 + 300 - 800 = 200 to the left and 500 + 200 - 600 = 100 up. A frame larger
    // than the area becomes the area.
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

    // Near the left edge, the window goes just right of the opener's frame, top edges level.
    opener.move(screen.left() + 10, screen.top() + 40);
    shell::placeBeside(&window, &opener);
    EXPECT_EQ(window.pos(), QPoint(opener.frameGeometry().right() + 1, opener.pos().y()));

    // Near the right edge there is no room on the right, so the window's frame must end one pixel
    // before the opener's, touching it on the left.
    opener.move(screen.right() - 220, screen.top() + 40);
    shell::placeBeside(&window, &opener);
    EXPECT_EQ(window.frameGeometry().right(), opener.frameGeometry().left() - 1);

    shell::centreOnScreen(&window);
    EXPECT_EQ(window.frameGeometry().center(), screen.center());
}

} // namespace
