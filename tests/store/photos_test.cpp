/*
 * Tests a record's photo and its geometry, both kept under the project's Img folder. The geometry
 * is one comma-separated line of four numbers in Img/<n>.ini, read into optionals; attaching
 * copies a user's file to Img/<n>.jpg. An existing Img folder is reused whatever its case, so a
 * Windows-made IMG never gets a second, differently cased sibling. A failed write has to report
 * the file, keep the earlier photo and leave no stray files.
 */
#include "store/photos.h"

#include "tempfolder.h"
#include "writefailure.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace store;

namespace {

TEST(Photos, GeometryReadsEveryUsableValueAndLeavesTheRestEmpty)
{
    // An empty optional stands for a value the reader has to leave unset.
    const std::optional<double> none;
    const struct
    {
        const char* content; // nullptr: no file
        PhotoGeometry expected;
    } cases[] = {
        {nullptr, {}},
        {"", {}},
        {"1440,2160,5250,3915\r\n", {1440, 2160, 5250, 3915}},
        {"1440,2160\r\n", {1440, 2160, none, none}},
        {"1440.5,-2160,5250.25,3915", {1440.5, -2160, 5250.25, 3915}},
        {" 1440 , 2160 , 5250 , 3915 \r\nignored\r\n", {1440, 2160, 5250, 3915}},
        {",,5250,\r\n", {none, none, 5250, none}},
        {"abc,2160,0,-3915\r\n", {none, 2160, none, none}},
        {"1e3,99999999,5250,99999999\r\n", {none, none, 5250, none}},
        {"\"1440\",\"2160\",\"5250\",\"3915\"\r\n", {1440, 2160, 5250, 3915}},
    };
    // As the cases show, values are trimmed and may be quoted, and only the first line counts. The
    // first two values may be negative. The third and fourth have to be above zero ("0" and
    // "-3915" come back empty). Text, exponent forms such as "1e3", and 99999999 are left empty,
    // while the values beside them are still read.
    for (const auto& c : cases) {
        TempFolder project;
        if (c.content)
            project.write("Img/7.ini", c.content);
        // Record 7 maps to Img/7.ini; without a file every value is empty.
        EXPECT_EQ(readPhotoGeometry(project.path(), 7), c.expected) << (c.content ? c.content : "none");
    }
}

TEST(Photos, GeometryIsWrittenBareAndFoundWhateverTheCaseOfItsName)
{
    // Whole values are written without a decimal part and fractions as given: each file is one
    // bare line ending in CR LF, with no quotes.
    TempFolder project;
    ASSERT_TRUE(writePhotoGeometry(project.path(), 3, {1440, 2160, 5250, 3915}));
    EXPECT_EQ(project.read("Img/3.ini"), "1440,2160,5250,3915\r\n");
    ASSERT_TRUE(writePhotoGeometry(project.path(), 3, {1440.5, -15, 5250, 3915.25}));
    EXPECT_EQ(project.read("Img/3.ini"), "1440.5,-15,5250,3915.25\r\n");

    // Geometry already saved as IMG/3.INI is read, and then overwritten under that same name.
    TempFolder windowsMade;
    windowsMade.write("IMG/3.INI", "1440,2160,5250,3915\r\n");
    EXPECT_EQ(readPhotoGeometry(windowsMade.path(), 3), (PhotoGeometry{1440, 2160, 5250, 3915}));
    ASSERT_TRUE(writePhotoGeometry(windowsMade.path(), 3, {15, 30, 4500, 3000}));
    EXPECT_EQ(windowsMade.read("IMG/3.INI"), "15,30,4500,3000\r\n");
    // Only IMG is at the top: the write reused the existing folder instead of making an Img beside
    // it.
    EXPECT_EQ(QDir(windowsMade.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"IMG"});
    ASSERT_TRUE(removePhotoGeometry(windowsMade.path(), 3));
    EXPECT_FALSE(windowsMade.exists("IMG/3.INI"));
}

TEST(Photos, AttachingCopiesThePictureByteForByteUnderTheRecordsName)
{
    // The explicit length 34 keeps the embedded NUL byte. The CR LF and high bytes would change
    // under a text-mode or NUL-terminated copy. A .bmp source still lands as <n>.jpg, unconverted.
    const QByteArray bmp("BM\x3a\0\0\0 not really a bitmap \r\n\x1a\xff", 34);
    const struct
    {
        const char* source;    // below the user's folder
        const char* imgFolder; // an Img folder already there, or nullptr
        const char* photo;     // where the photo lands
    } cases[] = {
        {"Pictures/cat.bmp", "Img", "Img/4.jpg"},
        {"Pictures/sea, blue/\"best\".jpg", "Img", "Img/4.jpg"},
        {"Pictures/cat.bmp", nullptr, "Img/4.jpg"},
        {"Pictures/cat.bmp", "IMG", "IMG/4.jpg"},
    };
    // The cases cover a source name holding a comma and quotes, a project without Img (the folder
    // gets made), and an existing IMG that has to be reused.
    for (const auto& c : cases) {
        TempFolder user;
        TempFolder project;
        user.write(c.source, bmp);
        if (c.imgFolder)
            project.write(QString::fromLatin1(c.imgFolder) + "/4.jpg", "the earlier photo");
        ASSERT_TRUE(attachPhoto(project.path(), 4, user.file(c.source))) << c.source;
        EXPECT_EQ(project.read(c.photo), bmp) << c.source;
        // photoFile finds the attached photo by lookup, so it also works when the folder is IMG.
        QFile photo(photoFile(project.path(), 4));
        ASSERT_TRUE(photo.open(QIODevice::ReadOnly)) << c.source;
        EXPECT_EQ(photo.readAll(), bmp) << c.source;
        // A single top-level entry shows that no second Img-like folder was created.
        EXPECT_EQ(QDir(project.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
    }
}

TEST(Photos, AFailedCopySaysSoAndKeepsTheEarlierPhoto)
{
    TempFolder user;
    user.write("cat.jpg", "new picture");

    TempFolder project;
    project.write("Img/2.jpg", "earlier photo");
    // A missing source gives a false WriteResult whose error names the file.
    const WriteResult missing = attachPhoto(project.path(), 2, user.file("gone.jpg"));
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.error.contains("gone.jpg")) << missing.error.toStdString();
    const WriteResult folder = attachPhoto(project.path(), 2, user.path());
    EXPECT_FALSE(folder);
    EXPECT_EQ(project.read("Img/2.jpg"), "earlier photo");

    // Each failingWrites() way makes writes in Img fail while the attach runs. The Hidden listing
    // below catches any temporary file left behind.
    for (const FailingWrite& way : failingWrites()) {
        TempFolder failing;
        failing.write("Img/2.jpg", "earlier photo");
        WriteResult attached;
        way.run(failing.file("Img"),
                [&] { attached = attachPhoto(failing.path(), 2, user.file("cat.jpg")); });
        EXPECT_FALSE(attached) << way.name;
        EXPECT_TRUE(attached.error.contains("2.jpg")) << attached.error.toStdString();
        EXPECT_EQ(failing.read("Img/2.jpg"), "earlier photo") << way.name;
        EXPECT_EQ(QDir(failing.file("Img")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"2.jpg"})
            << way.name;
    }
}

// Deleting removes the photo and its .ini for that record only; record 6's photo stays.
TEST(Photos, DeletingRemovesThePhotoAndItsGeometry)
{
    TempFolder project;
    project.write("Img/5.jpg", "photo");
    project.write("Img/5.ini", "1,2,3,4\r\n");
    project.write("Img/6.jpg", "another record's photo");
    ASSERT_TRUE(deletePhoto(project.path(), 5));
    EXPECT_FALSE(project.exists("Img/5.jpg"));
    EXPECT_FALSE(project.exists("Img/5.ini"));
    EXPECT_TRUE(project.exists("Img/6.jpg"));
    // photoFile yields an empty string once no photo exists.
    EXPECT_EQ(photoFile(project.path(), 5), QString());

    // Deleting when nothing is there, or when there is no Img folder, still counts as success.
    EXPECT_TRUE(deletePhoto(project.path(), 5)) << "nothing left to delete";
    TempFolder noImg;
    EXPECT_TRUE(deletePhoto(noImg.path(), 1));

    TempFolder odd;
    // A folder named 5.jpg cannot be removed as a file, so the delete reports failure. The
    // geometry is removed anyway rather than skipped.
    QDir().mkpath(odd.file("Img/5.jpg"));
    odd.write("Img/5.ini", "1,2,3,4\r\n");
    EXPECT_FALSE(deletePhoto(odd.path(), 5));
    EXPECT_FALSE(odd.exists("Img/5.ini")) << "the geometry goes even where the photo cannot";
}

} // namespace
