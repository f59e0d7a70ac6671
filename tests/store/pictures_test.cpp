/*
 * Tests the picture settings. Theme.ini names the desktop picture, which may be the program's own
 * DeskTop/DeskTop.jpg. Img.ini keeps the folder the picture picker opens in, falling back to the
 * program's DeskTop folder. Existing files are found whatever the case of their names.
 */
#include "store/paths.h"
#include "store/pictures.h"

#include "tempfolder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace store;

namespace {

// Per the cases, the first line is taken whole: commas are kept, one pair of outer quotes is
// removed, inner quotes stay, spaces are trimmed, and a missing line end is accepted.
TEST(Pictures, ThemeIniIsTheWholeFirstLine)
{
    const struct
    {
        const char* content;
        const char* picture;
    } cases[] = {
        {"/home/ann/pics/sea, sunset.jpg\r\n", "/home/ann/pics/sea, sunset.jpg"},
        {"\"/home/ann/a,b.jpg\"\r\nsecond line\r\n", "/home/ann/a,b.jpg"},
        {"/home/ann/\"best\" one.jpg\r\n", "/home/ann/\"best\" one.jpg"},
        {"  DESKTOP.JPG  \r\n", "DESKTOP.JPG"},
        {"desktop.jpg", "desktop.jpg"},
        {"", ""},
    };
    for (const auto& c : cases) {
        TempFolder program;
        program.write("Theme.ini", c.content);
        EXPECT_EQ(readThemePicture(program.path()), QString::fromUtf8(c.picture)) << c.content;
    }
    // Without Theme.ini the picture is a null QString.
    TempFolder program;
    EXPECT_EQ(readThemePicture(program.path()), QString());
    // Written bare: no quotes, one CR LF.
    ASSERT_TRUE(writeThemePicture(program.path(), QStringLiteral("DeskTop.jpg")));
    EXPECT_EQ(program.read("Theme.ini"), "DeskTop.jpg\r\n");
}

// An absent, empty or blank Theme.ini, or the bare name DeskTop.jpg in any case and possibly
// quoted, all mean the program's own picture, shown as "desktop.jpg". A full path ending in
// desktop.jpg is a user's own choice.
TEST(Pictures, TheDesktopPictureIsTheChosenOneUnlessThemeIniNamesTheDefault)
{
    const struct
    {
        const char* themeIni; // nullptr: no Theme.ini
        QString choice;       // as the preferences window shows it
        QString file;         // "": the program's own picture
    } cases[] = {
        {nullptr, "desktop.jpg", ""},
        {"", "desktop.jpg", ""},
        {"\r\n", "desktop.jpg", ""},
        {"desktop.jpg\r\n", "desktop.jpg", ""},
        {"DESKTOP.JPG\r\n", "desktop.jpg", ""},
        {"\"DeskTop.jpg\"\r\n", "desktop.jpg", ""},
        {"/home/ann/Pictures/sea.jpg\r\n", "/home/ann/Pictures/sea.jpg", "/home/ann/Pictures/sea.jpg"},
        {"/home/ann/Pictures/sea, blue.jpg\r\n", "/home/ann/Pictures/sea, blue.jpg",
         "/home/ann/Pictures/sea, blue.jpg"},
        {"/home/ann/desktop.jpg\r\n", "/home/ann/desktop.jpg", "/home/ann/desktop.jpg"},
    };
    for (const auto& c : cases) {
        TempFolder program;
        if (c.themeIni)
            program.write("Theme.ini", c.themeIni);
        // An empty expected file stands for the program's own picture inside this program folder.
        const QString file = c.file.isEmpty() ? program.file("DeskTop/DeskTop.jpg") : c.file;
        EXPECT_EQ(readDesktopPictureChoice(program.path()), c.choice) << (c.themeIni ? c.themeIni : "none");
        EXPECT_EQ(desktopPictureFile(program.path()), file) << (c.themeIni ? c.themeIni : "none");
    }
}

// The names come back with their on-disk case. Without Img.ini, the picker starts in that same
// desktop folder.
TEST(Pictures, TheProgramsOwnPicturesAreFoundWhateverTheCaseOfTheirNames)
{
    TempFolder program;
    program.write("desktop/DESKTOP.jpg", "jpeg");

    EXPECT_EQ(desktopPictureFile(program.path()), program.file("desktop/DESKTOP.jpg"));
    EXPECT_EQ(desktopPictureFolder(program.path()), program.file("desktop"));
    EXPECT_EQ(pickerStartFolder(program.path()), program.file("desktop"));
}

TEST(Pictures, ImgIniKeepsTheFolderQuotedAndReadsItBackWhole)
{
    const QString folders[] = {
        QStringLiteral("/home/ann/Pictures"),      QStringLiteral("/home/ann/sea, blue"),
        QStringLiteral("/home/ann/\"best\" ones"), QStringLiteral("/home/ann/odd\""),
        QStringLiteral("/home/ann/Città"),
    };
    for (const QString& folder : folders) {
        TempFolder program;
        ASSERT_TRUE(writePickerFolder(program.path(), folder));
        // The file holds the folder's Latin-1 bytes between quotes plus CR LF. Inner quotes are
        // not escaped, yet reading strips only the outer pair, so "odd\"" and "Città" come back
        // whole.
        EXPECT_EQ(program.read("Img.ini"), (u'"' + folder + QStringLiteral("\"\r\n")).toLatin1())
            << folder.toStdString();
        EXPECT_EQ(readPickerFolder(program.path()), folder);
        EXPECT_EQ(pickerStartFolder(program.path()), folder);
    }
}

TEST(Pictures, WithoutImgIniThePickerStartsInTheDeskTopFolder)
{
    // The cast lets the braced list deduce const char* although it holds a nullptr.
    for (const char* content : {static_cast<const char*>(nullptr), "", "\"\"\r\n", "   \r\n"}) {
        TempFolder program;
        if (content)
            program.write("Img.ini", content);
        // A missing, empty, empty-quoted or blank Img.ini all leave the folder empty.
        EXPECT_EQ(readPickerFolder(program.path()), QString()) << (content ? content : "none");
        EXPECT_EQ(pickerStartFolder(program.path()), program.file("DeskTop")) << (content ? content : "none");
    }
}

} // namespace
