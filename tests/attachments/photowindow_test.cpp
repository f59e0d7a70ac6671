/*
 * Exercises the photo window of record 4 against temporary program, project and user folders. A
 * fixture opens the window through the window registry, with a spy on its closed signal made
 * before each opening, and closes every record window and runs deferred deletes when a test ends.
 * The tests use Img/4.jpg for the photo and Img/4.ini for the stored geometry, and check loading
 * by content, layout, the geometry round trip, deletion, labels from the language table and adding
 * a picture through the desktop image picker.
 */
#include "appearance/desktopimagepicker.h"
#include "attachments/photowindow.h"
#include "pickerhelpers.h"
#include "shell/dialogs.h"
#include "shell/picturearea.h"
#include "shell/twips.h"
#include "shell/windowregistry.h"
#include "store/language.h"
#include "store/project.h"
#include "tempfolder.h"
#include "testpictures.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using attachments::PhotoWindow;

// At 96 DPI a twip is a fifteenth of a pixel; the window frame is 120 by 510 twips, so a
// window of 5250 x 3915 twips has a client area of 342 x 227 pixels.

namespace {

const QColor red(220, 30, 30);
const QColor background(255, 255, 200);
constexpr QSize defaultClient(342, 227);

class PhotoTest : public ::testing::Test
{
protected:
    // Deferred deletes are run here, while the registry and folders still exist, so no closed
    // window outlives them.
    ~PhotoTest() override
    {
        windows.closeGroup(shell::WindowRegistry::Group::Record);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    PhotoWindow* open(shell::Program program = shell::Program::Designer,
                      std::shared_ptr<store::LanguageTable> language = {})
    {
        // Rebuilt on each call, so a test may open the window several times, choosing program and
        // language each time.
        context = {programFolder.path(), program, nullptr, &windows, std::move(language)};
        photo = windows.obtain<PhotoWindow>(shell::WindowRegistry::Group::Record,
                                            [this] { return new PhotoWindow(context); });
        // The spy is replaced on each opening, so its count covers only the window opened last.
        closed = std::make_unique<QSignalSpy>(photo, &PhotoWindow::closed);
        photo->open(store::Project::open(project.path()), 4, shell::RecordLook{background});
        EXPECT_TRUE(QTest::qWaitForWindowActive(photo));
        return photo;
    }

    shell::PictureArea* picture() const { return photo->findChild<shell::PictureArea*>("Image1"); }
    QWidget* control(const char* name) const { return photo->findChild<QWidget*>(QString::fromLatin1(name)); }
    void click(const char* name) const { QTest::mouseClick(control(name), Qt::LeftButton); }
    void closeWithEscape() const { QTest::keyClick(photo, Qt::Key_Escape); }

    // The default place: a third of the way across the screen, reckoned with the
    // smallest window (2400 x 2160 twips).
    static QPoint defaultPlace()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize twips = shell::pixelsToTwips(screen.size());
        // The thirds are taken in twips, as photoWindowTwips does, and only the result becomes
        // pixels, so the rounding matches the window's.
        return {shell::twipsToPixels((twips.width() - 2400) / 3),
                shell::twipsToPixels((twips.height() - 2160) / 3)};
    }

    TempFolder programFolder;
    TempFolder project;
    TempFolder user;
    shell::WindowRegistry windows;
    shell::DialogScript dialogs;
    shell::AppContext context;
    PhotoWindow* photo = nullptr;
    std::unique_ptr<QSignalSpy> closed;
};

TEST_F(PhotoTest, ARecordWithoutAPhotoOpensEmptyAtTheDefaultPlaceAndSize)
{
    open();

    EXPECT_EQ(photo->objectName(), "Form14");
    EXPECT_EQ(photo->windowTitle(), "Photo/Image");
    EXPECT_EQ(control("Image5")->toolTip(), "Add Photo/Image");
    EXPECT_EQ(control("Image2")->toolTip(), "Delete Photo/Image");
    EXPECT_EQ(photo->palette().color(QPalette::Window), background);
    EXPECT_FALSE(photo->hasPicture());
    EXPECT_EQ(picture()->notice(), QString());
    EXPECT_EQ(photo->size(), defaultClient);
    EXPECT_EQ(photo->pos(), defaultPlace());
}

TEST_F(PhotoTest, ThePhotoIsLoadedByItsContentAndAFileThatIsNoPictureLeavesANotice)
{
    const QByteArray jpeg = jpegBytes({80, 60}, red);
    const struct
    {
        const char* name;
        std::optional<QByteArray> file; // Img/4.jpg
        bool shown;
        bool notice;
    } cases[] = {
        {"jpeg", jpeg, true, false},
        {"bmp under the .jpg name", bmpBytes({80, 60}, red), true, false},
        {"no photo", std::nullopt, false, false},
        {"zero bytes", QByteArray(), false, true},
        {"not a picture", QByteArray("MZ\x90\0 this is a program", 22), false, true},
        {"cut short", jpeg.left(jpeg.size() * 2 / 3), false, true},
    };
    // The file is judged by its bytes, not its name: a BMP under .jpg is shown, while zero bytes,
    // a non-picture and a truncated JPEG leave a notice; no file leaves neither.
    for (const auto& c : cases) {
        // Each case starts without the photo file so an earlier case's bytes cannot carry over.
        QFile::remove(project.file("Img/4.jpg"));
        if (c.file)
            project.write("Img/4.jpg", *c.file);
        open();
        ASSERT_TRUE(pictureSettled(picture()));
        EXPECT_EQ(photo->hasPicture(), c.shown) << c.name;
        EXPECT_EQ(!picture()->notice().isEmpty(), c.notice) << c.name;
        if (c.shown) {
            const QImage shown = picture()->grab().toImage();
            // A pixel near the bottom-right corner is checked with isNear rather than equality,
            // since JPEG coding shifts colours.
            EXPECT_TRUE(isNear(shown.pixelColor(shown.width() - 2, shown.height() - 2), red)) << c.name;
        }
        closeWithEscape();
        // Deferred deletes are run so the closed window is destroyed before the next case opens
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PhotoTest, TheImageAreaFillsTheWindowBelowTheCommandStripWhenResized)
{
    project.write("Img/4.jpg", jpegBytes({80, 60}, red));
    open();
    for (const QSize size : {QSize(342, 227), QSize(600, 500), QSize(200, 150)}) {
        photo->resize(size);
        // 720 twips at 15 per pixel is the 48-pixel command strip; the picture area gets the rest.
        EXPECT_EQ(picture()->geometry(), QRect(0, 48, size.width(), size.height() - 48)); // 720 twips
        EXPECT_EQ(control("Picture1")->geometry(), QRect(0, 0, size.width(), 48));
    }
}

// Where the window stood is kept only while a photo is shown; a window neither moved
// nor resized writes back what it read, whatever numbers Windows wrote.
TEST_F(PhotoTest, TheGeometryFileRoundTripsAndFallsBackToItsDefaults)
{
    const QPoint place = defaultPlace();
    const QByteArray defaultsWritten =
        QByteArray::number(place.y() * 15) + "," + QByteArray::number(place.x() * 15) + ",5250,3915\r\n";
    const struct
    {
        const char* name;
        bool withPhoto;
        const char* before; // nullptr: no geometry file
        QRect shown;        // frame position and client size
        std::function<void(PhotoWindow*)> user;
        const char* after; // nullptr: no geometry file; "" : the defaults
    } cases[] = {
        {"untouched",
         true,
         "1440,2160,5250,3915\r\n",
         {144, 96, 342, 227},
         nullptr,
         "1440,2160,5250,3915\r\n"},
        {"untouched, made on Windows",
         true,
         "1445,2163,5256.5,3911\r\n",
         {144, 96, 342, 227},
         nullptr,
         "1445,2163,5256.5,3911\r\n"},
        {"moved and resized",
         true,
         "1440,2160,5250,3915\r\n",
         {144, 96, 342, 227},
         [](PhotoWindow* w) {
             // Worked: 200, 120 px gives left 3000 and top 1800; a 400 x 300 client gives 6000 +
             // 120 = 6120 and 4500 + 510 = 5010 twips, written top first as 1800,3000,6120,5010.
             w->move(200, 120);
             w->resize(400, 300);
         },
         "1800,3000,6120,5010\r\n"},
        {"place only", true, "1440,2160\r\n", {144, 96, 342, 227}, nullptr, "1440,2160,5250,3915\r\n"},
        {"closed while maximised: the normal place, not the maximised one",
         true,
         "1440,2160,5250,3915\r\n",
         {144, 96, 342, 227},
         [](PhotoWindow* w) {
             // Maximised, the window must store its normal geometry, which here is still the
             // stored one.
             w->showMaximized();
             QTRY_VERIFY(w->isMaximized() && w->size() != QSize(342, 227));
         },
         "1440,2160,5250,3915\r\n"},
        {"nothing stored", true, nullptr, {place, defaultClient}, nullptr, ""},
        {"garbage", true, "top,left,wide,high\r\n", {place, defaultClient}, nullptr, ""},
        {"no photo", false, "1440,2160,5250,3915\r\n", {144, 96, 342, 227}, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        QFile::remove(project.file("Img/4.jpg"));
        QFile::remove(project.file("Img/4.ini"));
        if (c.withPhoto)
            project.write("Img/4.jpg", jpegBytes({80, 60}, red));
        if (c.before)
            project.write("Img/4.ini", c.before);
        open();
        EXPECT_EQ(QRect(photo->pos(), photo->size()), c.shown) << c.name;
        if (c.user)
            c.user(photo);
        closeWithEscape();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(closed->count(), 1) << c.name;
        // With no photo the stored place is still used on opening, but closing removes Img/4.ini;
        // "garbage" and "nothing stored" both end with the defaults written.
        if (!c.after)
            EXPECT_FALSE(project.exists("Img/4.ini")) << c.name;
        else
            EXPECT_EQ(project.read("Img/4.ini"), *c.after ? QByteArray(c.after) : defaultsWritten) << c.name;
    }
}

TEST_F(PhotoTest, DeleteAnsweredNoChangesNothingAndYesRemovesPhotoAndPlace)
{
    const QByteArray jpeg = jpegBytes({80, 60}, red);
    project.write("Img/4.jpg", jpeg);
    project.write("Img/4.ini", "1440,2160,6000,4500\r\n");
    open();

    dialogs.answerNo();
    click("Image2");
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked().at(0).kind, shell::DialogRecord::Kind::Question);
    EXPECT_EQ(dialogs.asked().at(0).text, "Delete Photo/Image?");
    EXPECT_EQ(dialogs.asked().at(0).caption, "Delete Record");
    EXPECT_TRUE(photo->hasPicture());
    EXPECT_EQ(project.read("Img/4.jpg"), jpeg);
    EXPECT_EQ(project.read("Img/4.ini"), "1440,2160,6000,4500\r\n");
    // 6000 x 4500 twips less the 120 x 510 frame is 5880 x 3990, or 392 x 266 pixels.
    EXPECT_EQ(QRect(photo->pos(), photo->size()), QRect(144, 96, 392, 266));

    // Yes removes both files and moves the window straight back to the default place and size.
    dialogs.answerYes();
    click("Image2");
    EXPECT_FALSE(photo->hasPicture());
    EXPECT_FALSE(project.exists("Img/4.jpg"));
    EXPECT_FALSE(project.exists("Img/4.ini"));
    EXPECT_EQ(QRect(photo->pos(), photo->size()), QRect(defaultPlace(), defaultClient));
}

TEST_F(PhotoTest, TheViewerAsksAndLabelsInItsOwnLanguage)
{
    // Only entries 40 to 42 are filled: title, add tooltip and delete tooltip; the question is the
    // delete text plus "?", and the Viewer also uses that text as caption where the Designer uses
    // "Delete Record".
    QStringList texts(43, QString());
    texts[40] = QStringLiteral("Foto");
    texts[41] = QStringLiteral("Aggiungi foto");
    texts[42] = QStringLiteral("Elimina foto");
    project.write("Img/4.jpg", jpegBytes({80, 60}, red));
    open(shell::Program::Viewer, std::make_shared<store::LanguageTable>(texts));

    EXPECT_EQ(photo->windowTitle(), "Foto");
    EXPECT_EQ(control("Image5")->toolTip(), "Aggiungi foto");
    EXPECT_EQ(control("Image2")->toolTip(), "Elimina foto");
    dialogs.answerNo();
    click("Image2");
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked().at(0).text, "Elimina foto?");
    EXPECT_EQ(dialogs.asked().at(0).caption, "Elimina foto");
}

// The picker starts where it was left; the new photo shows where the window stands.
TEST_F(PhotoTest, AddingAPictureCopiesItInThroughThePicker)
{
    user.write("holiday, \"best\"/cat.bmp", bmpBytes({80, 60}, red));
    // The start folder's name holds a comma and double quotes and is stored inside quotes, so the
    // check below shows it is read back whole.
    programFolder.write("Img.ini", "\"" + user.file("holiday, \"best\"").toUtf8() + "\"\r\n");
    open();
    photo->move(100, 80);

    click("Image5");
    auto* picker = windows.find<appearance::DesktopImagePicker>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    EXPECT_TRUE(picker->isPhotoMode());
    EXPECT_EQ(picker->folder(), user.file("holiday, \"best\""));
    QListWidget* files = pickerList(picker, "File1");
    // The picker first lists JPEG files only, so cat.bmp appears only after the folder is shown
    // again below.
    EXPECT_EQ(entries(files), QStringList()) << "JPEG files only right after opening";
    ASSERT_TRUE(picker->showFolder(picker->folder()));
    doubleClickEntry(files, "cat.bmp");

    EXPECT_FALSE(picker->isVisible());
    // The picked file is copied byte for byte, BMP or not, and the window keeps the place the test
    // moved it to.
    EXPECT_EQ(project.read("Img/4.jpg"), user.read("holiday, \"best\"/cat.bmp"));
    EXPECT_TRUE(photo->hasPicture());
    EXPECT_EQ(photo->pos(), QPoint(100, 80));
    QTRY_VERIFY(photo->isActiveWindow());
}

TEST_F(PhotoTest, ClosingThePhotoWindowClosesItsPicker)
{
    open();
    click("Image5");
    auto* picker = windows.find<appearance::DesktopImagePicker>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    // The photo window is made active again so Escape reaches it and not the picker.
    photo->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(photo));
    closeWithEscape();

    EXPECT_EQ(closed->count(), 1);
    EXPECT_EQ(windows.find<appearance::DesktopImagePicker>(), nullptr);
}

TEST_F(PhotoTest, AHugePhotoIsShownFromAScaledDecoding)
{
    project.write("Img/4.jpg", hugeJpegBytes({6000, 6000}));
    open();

    ASSERT_TRUE(photo->hasPicture());
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The 6000 x 6000 JPEG is held scaled down, within the screen's width and height.
    EXPECT_LE(picture()->picture().width(), screen.width());
    EXPECT_LE(picture()->picture().height(), screen.height());
}

} // namespace
