/*
 * Tests the desktop picture picker on a program folder whose DeskTop folder holds pictures and a
 * user folder whose name has a comma and quotes. The tests cover the first listing (JPEG files
 * only, nothing selected), later listings that add BMP files and preview the first, a preview that
 * fails or loads off the window's thread, click versus double-click on folders by program kind,
 * choosing by Enter or double-click with the folder saved to Img.ini, photo mode that copies the
 * file to a record's photo, the viewer's caption from the language table, and where the next
 * opening starts. The fixture's open rebuilds the window and its signal spies for each opening.
 */
#include "appearance/desktopimagepicker.h"
#include "keyboardwalk.h"

#include "pickerhelpers.h"
#include "shell/dialogs.h"
#include "shell/picturearea.h"
#include "store/language.h"
#include "tempfolder.h"
#include "testpictures.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using appearance::DesktopImagePicker;
using shell::Program;

namespace {

// A colour distinct from the gray and red pictures, so a preview's pixel shows which file it came
// from.
const QColor sea(30, 90, 160);

// A program folder whose DeskTop folder holds JPEG and BMP pictures (in both letter
// cases), a text file, a folder of summer pictures and a hidden folder; and a folder of
// the user's elsewhere, whose name has a comma and quotes in it.
class PickerTest : public ::testing::Test
{
protected:
    PickerTest()
    {
        // DeskTop.jpg and c.JPG test both letter cases of the extension; b.BMP is listed only
        // after a folder change.
        program.write("DeskTop/DeskTop.jpg", jpegBytes({64, 48}, Qt::gray));
        program.write("DeskTop/b.BMP", bmpBytes({64, 48}, sea));
        program.write("DeskTop/c.JPG", jpegBytes({64, 48}, sea));
        // notes.txt must never be listed, and must be refused as a folder by showFolder.
        program.write("DeskTop/notes.txt", "not a picture\r\n");
        program.write("DeskTop/Summer/a beach.jpg", jpegBytes({64, 48}, sea));
        program.write("DeskTop/Summer/Z cat.bmp", bmpBytes({64, 48}, Qt::red));
        // The hidden .cache folder must not appear among the folders.
        program.write("DeskTop/.cache/x.jpg", jpegBytes({8, 8}, Qt::red));
        user.write(userFolderName + "/cat.bmp", bmpBytes({64, 48}, sea));
        // The first 300 bytes of a JPEG: a file with a picture's name that cannot be decoded.
        user.write(userFolderName + "/broken.jpg", jpegBytes({64, 48}, sea).left(300));
    }

    // The body runs before any member is destroyed, so the picker goes while the spies, the
    // folders and the dialog script still exist.
    ~PickerTest() override { picker.reset(); }

    // Each call replaces the picker and makes new spies, so every count starts at zero; waiting
    // for an active window lets key clicks reach it.
    DesktopImagePicker* open(Program kind = Program::Designer,
                             std::shared_ptr<store::LanguageTable> language = {})
    {
        picker = std::make_unique<DesktopImagePicker>(
            shell::AppContext{program.path(), kind, nullptr, nullptr, std::move(language)});
        chosen = std::make_unique<QSignalSpy>(picker.get(), &DesktopImagePicker::desktopPictureChosen);
        attached = std::make_unique<QSignalSpy>(picker.get(), &DesktopImagePicker::photoAttached);
        closed = std::make_unique<QSignalSpy>(picker.get(), &DesktopImagePicker::closed);
        picker->show();
        picker->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(picker.get()));
        return picker.get();
    }

    QListWidget* folders() const { return pickerList(picker.get(), "Dir1"); }
    QListWidget* files() const { return pickerList(picker.get(), "File1"); }
    shell::PictureArea* preview() const { return picker->findChild<shell::PictureArea*>("Image2"); }
    QString desktopFolder() const { return program.file("DeskTop"); }
    QString userFolder() const { return user.file(userFolderName); }

    TempFolder program;
    TempFolder user;
    // The comma and the quotes test that Img.ini stores a folder name that holds them.
    const QString userFolderName = QStringLiteral("sea, blue \"best\"");
    // Answers the picker's message boxes as scripted (answerOk) and records what was asked.
    shell::DialogScript dialogs;
    std::unique_ptr<DesktopImagePicker> picker;
    std::unique_ptr<QSignalSpy> chosen;
    std::unique_ptr<QSignalSpy> attached;
    std::unique_ptr<QSignalSpy> closed;
};

TEST_F(PickerTest, WorksFromTheKeyboardAlone)
{
    open();
    keyboardwalk::expectKeyboardUsable(picker.get());
    EXPECT_EQ(keyboardwalk::accessibleName(preview()), "Preview");
}

TEST_F(PickerTest, OpensOnTheDeskTopFolderWithJpegFilesOnlyAndNothingSelected)
{
    open();

    EXPECT_EQ(picker->objectName(), "Form12");
    EXPECT_EQ(picker->windowTitle(), "Searching Desktop Images...");
    EXPECT_EQ(picker->folder(), desktopFolder());
    // The parent entry comes first, and the hidden .cache folder is left out.
    EXPECT_EQ(entries(folders()), (QStringList{"..", "Summer"}));
    // Ordered without regard to letter case: "c.JPG" comes before "DeskTop.jpg", though "D"
    // precedes "c" by character code. b.BMP is missing because the first listing shows JPEG files
    // only.
    EXPECT_EQ(entries(files()), (QStringList{"c.JPG", "DeskTop.jpg"}));
    EXPECT_EQ(currentEntry(files()), QString());
    EXPECT_FALSE(preview()->hasPicture());
    auto* hint = picker->findChild<QLabel*>("a0");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), "To load Database double click its folder or press Enter on the keyboarad");
}

TEST_F(PickerTest, EveryFolderChangeListsJpegAndBmpFilesAndPreviewsTheFirst)
{
    open();

    // Showing the same folder again lists it anew, now with BMP files, and selects and previews
    // the first.
    ASSERT_TRUE(picker->showFolder(desktopFolder()));
    EXPECT_EQ(entries(files()), (QStringList{"b.BMP", "c.JPG", "DeskTop.jpg"}));
    EXPECT_EQ(currentEntry(files()), "b.BMP");
    // Waits until the preview has finished loading before its picture is read.
    ASSERT_TRUE(pictureSettled(preview()));
    ASSERT_TRUE(preview()->hasPicture());
    EXPECT_TRUE(isNear(preview()->picture().pixelColor(10, 10), sea));

    clickEntry(folders(), "Summer");
    QTRY_COMPARE(picker->folder(), desktopFolder() + "/Summer");
    EXPECT_EQ(entries(folders()), QStringList{".."});
    // The same ordering holds here: "a beach.jpg" before "Z cat.bmp".
    EXPECT_EQ(entries(files()), (QStringList{"a beach.jpg", "Z cat.bmp"}));
    EXPECT_EQ(currentEntry(files()), "a beach.jpg");

    clickEntry(files(), "Z cat.bmp");
    ASSERT_TRUE(pictureSettled(preview()));
    EXPECT_TRUE(isNear(preview()->picture().pixelColor(10, 10), Qt::red));

    clickEntry(folders(), "..");
    QTRY_COMPARE(picker->folder(), desktopFolder());

    // A file and a missing path are refused, and the folder shown stays the same.
    EXPECT_FALSE(picker->showFolder(program.file("DeskTop/notes.txt")));
    EXPECT_FALSE(picker->showFolder(program.file("nowhere")));
    EXPECT_EQ(picker->folder(), desktopFolder());
}

TEST_F(PickerTest, APreviewOfAFileThatIsNoPictureIsEmptyWithANotice)
{
    open();
    ASSERT_TRUE(picker->showFolder(userFolder()));
    clickEntry(files(), "broken.jpg");

    ASSERT_TRUE(pictureSettled(preview()));
    EXPECT_FALSE(preview()->hasPicture());
    EXPECT_FALSE(preview()->notice().isEmpty());
    clickEntry(files(), "cat.bmp");
    ASSERT_TRUE(pictureSettled(preview()));
    EXPECT_TRUE(preview()->hasPicture());
}

// A huge file under a picture's name (here 1 GB that begins like a JPEG) is looked at off
// the window's thread: the list goes on at once, and the next choice is shown.
TEST_F(PickerTest, AHugeFileNeverHoldsTheWindow)
{
    // The four bytes written are all the file's data before it is enlarged.
    user.write(userFolderName + "/huge.jpg", "\xFF\xD8\xFF\xE0");
    QFile huge(user.file(userFolderName + "/huge.jpg"));
    // 1 << 30 bytes is 1 GiB; resize extends the file without writing the bytes.
    ASSERT_TRUE(huge.resize(qint64(1) << 30)); // a hole in the file: nothing written
    open();
    ASSERT_TRUE(picker->showFolder(userFolder()));

    clickEntry(files(), "huge.jpg");
    // The preview is still loading when the next file is clicked, and the second choice must still
    // appear.
    EXPECT_TRUE(preview()->isLoading());
    clickEntry(files(), "cat.bmp");
    ASSERT_TRUE(pictureSettled(preview()));
    ASSERT_TRUE(preview()->hasPicture());
    EXPECT_TRUE(isNear(preview()->picture().pixelColor(10, 10), sea));
}

TEST_F(PickerTest, TheFolderListOpensOnAClickInLedoraAndOnlyOnADoubleClickInVudozur)
{
    // Designer opens a folder on a single click; Viewer needs a double-click.
    const struct
    {
        Program program;
        bool doubleClick;
        bool opens;
    } cases[] = {
        {Program::Designer, false, true},
        {Program::Viewer, false, false},
        {Program::Viewer, true, true},
    };
    for (const auto& c : cases) {
        open(c.program);
        if (c.doubleClick)
            doubleClickEntry(folders(), "Summer");
        else
            clickEntry(folders(), "Summer");
        const QString expected = c.opens ? desktopFolder() + "/Summer" : desktopFolder();
        QTRY_COMPARE(picker->folder(), expected);
        // After the wait, pending events run and the folder is checked again, so a change that
        // arrives late still fails the case.
        QCoreApplication::processEvents();
        EXPECT_EQ(picker->folder(), expected) << "viewer " << (c.program == Program::Viewer);
    }
}

// Enter anywhere in the window and a double-click on a file choose; the picker closes
// and remembers its folder, quoted, in Img.ini.
TEST_F(PickerTest, EnterAndADoubleClickChooseTheSelectedFile)
{
    // Return in the file list, keypad Enter in the folder list, and a double-click on the file.
    const struct
    {
        const char* name;
        std::function<void()> choose;
    } ways[] = {
        {"Enter in the file list", [this] { QTest::keyClick(files(), Qt::Key_Return); }},
        {"Enter in the folder list", [this] { QTest::keyClick(folders(), Qt::Key_Enter); }},
        {"double-click", [this] { doubleClickEntry(files(), "cat.bmp"); }},
    };
    for (const auto& way : ways) {
        open();
        ASSERT_TRUE(picker->showFolder(userFolder()));
        clickEntry(files(), "cat.bmp");
        way.choose();

        ASSERT_EQ(chosen->count(), 1) << way.name;
        // The signal carries the chosen file's full path.
        EXPECT_EQ(chosen->at(0).at(0).toString(), userFolder() + "/cat.bmp") << way.name;
        EXPECT_FALSE(picker->isVisible()) << way.name;
        EXPECT_EQ(closed->count(), 1) << way.name;
        // Img.ini holds the folder between double quotes, with a CR LF; the quotes inside its name
        // are written as they are.
        EXPECT_EQ(program.read("Img.ini"), "\"" + userFolder().toUtf8() + "\"\r\n") << way.name;
    }
}

TEST_F(PickerTest, WithNoFileSelectedEnterChoosesNothing)
{
    open();
    // Photo mode for record 1 of the user folder, but with no file selected.
    picker->choosePhotoFor(user.path(), 1);
    QTest::keyClick(files(), Qt::Key_Return);

    EXPECT_EQ(chosen->count(), 0);
    EXPECT_EQ(attached->count(), 0);
    EXPECT_TRUE(picker->isVisible());
    // No Img folder is made when nothing is chosen.
    EXPECT_FALSE(user.exists("Img"));
}

TEST_F(PickerTest, PhotoModeCopiesTheFileAsTheRecordsPhotoContentUnchanged)
{
    TempFolder project;
    // An earlier photo for record 3, which the copy must replace.
    project.write("Img/3.jpg", "the earlier photo");
    open();
    picker->choosePhotoFor(project.path(), 3);
    ASSERT_TRUE(picker->isPhotoMode());
    ASSERT_TRUE(picker->showFolder(userFolder()));
    clickEntry(files(), "cat.bmp");
    QTest::keyClick(files(), Qt::Key_Return);

    EXPECT_EQ(attached->count(), 1);
    EXPECT_EQ(chosen->count(), 0);
    // The BMP's bytes go to Img/3.jpg unchanged, without conversion to JPEG.
    EXPECT_EQ(project.read("Img/3.jpg"), user.read(userFolderName + "/cat.bmp"));
    EXPECT_FALSE(picker->isVisible());
    // A copy that succeeds asks no question.
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(PickerTest, AFailedPhotoCopySaysSoAndLeavesThePickerOpen)
{
    TempFolder project;
    // A file named Img where the photo folder belongs makes the copy fail.
    project.write("Img", "a file where the folder should be");
    open();
    picker->choosePhotoFor(project.path(), 3);
    ASSERT_TRUE(picker->showFolder(userFolder()));
    clickEntry(files(), "cat.bmp");
    dialogs.answerOk();
    QTest::keyClick(files(), Qt::Key_Return);

    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked().at(0).kind, shell::DialogRecord::Kind::Warning);
    // The warning names the record whose photo could not be stored.
    EXPECT_TRUE(dialogs.asked().at(0).text.contains("record 3")) << dialogs.asked().at(0).text.toStdString();
    EXPECT_EQ(attached->count(), 0);
    EXPECT_TRUE(picker->isVisible());
    // The file in the way is left untouched.
    EXPECT_EQ(project.read("Img"), "a file where the folder should be");
}

TEST_F(PickerTest, TheViewerOnlyClosesWhenAFileIsChosenOutsidePhotoModeAndRelabelsItsCaption)
{
    // 24 texts, of which entry 23 is the caption the viewer uses.
    QStringList texts(24, QString());
    texts[23] = QStringLiteral("Ricerca immagini...");
    open(Program::Viewer, std::make_shared<store::LanguageTable>(texts));
    EXPECT_EQ(picker->windowTitle(), "Ricerca immagini...");

    ASSERT_TRUE(picker->showFolder(userFolder()));
    // With no file selected, Enter in the viewer closes it without choosing anything.
    QTest::keyClick(files(), Qt::Key_Return);
    EXPECT_EQ(chosen->count(), 0);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(closed->count(), 1);
}

TEST_F(PickerTest, TheNextOpeningStartsWhereTheLastOneEndedOrInTheCurrentFolder)
{
    open();
    ASSERT_TRUE(picker->showFolder(userFolder()));
    // Escape closes the window; the folder shown must still be remembered for the next opening.
    QTest::keyClick(picker.get(), Qt::Key_Escape);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(closed->count(), 1);

    open();
    EXPECT_EQ(picker->folder(), userFolder());
    // Only broken.jpg is listed, since cat.bmp is a BMP and the first listing shows JPEG files
    // only.
    EXPECT_EQ(entries(files()), QStringList{"broken.jpg"}) << "right after opening, JPEG files only";

    // Img.ini naming a folder that does not exist makes the picker open in the current folder.
    program.write("Img.ini", "\"" + program.file("gone").toUtf8() + "\"\r\n");
    open();
    EXPECT_EQ(picker->folder(), QDir::currentPath());

    // A package folder has no DeskTop folder.
    QDir(program.file("DeskTop")).removeRecursively();
    // With no remembered folder and no DeskTop folder, the viewer also opens in the current
    // folder.
    QFile::remove(program.file("Img.ini"));
    open(Program::Viewer);
    EXPECT_EQ(picker->folder(), QDir::currentPath());
}

} // namespace
