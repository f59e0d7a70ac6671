/*
 * Checks the readers and writers of the small settings files in a throw-away folder, pinning their
 * exact bytes: window sizes in Start.ini and Ledorix.ini, the last project in Last.ini, the
 * browser folder in Dir.ini and the run flag in RunPrj.ini.
 */
#include "store/settings.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

using namespace store;

namespace {

TEST(Settings, WindowSizesFallBackPerValue)
{
    // Each value falls back on its own. A missing, unparsable, negative or out-of-range width
    // becomes 9525 and a height 5940, while the other value is kept. 8000.6 rounds to 8001, and
    // quoted numbers are accepted.
    const struct
    {
        const char* content;
        int width;
        int height;
    } cases[] = {
        {"8000,6000\r\n", 8000, 6000},
        {"8000,\r\n", 8000, 5940},
        {",7000\r\n", 9525, 7000},
        {"8000", 8000, 5940},
        {"", 9525, 5940},
        {"abc,-5\r\n", 9525, 5940},
        {"8000.6,99999999999\r\n", 8001, 5940},
        {"\"8000\",\"6000\"\r\n", 8000, 6000},
    };
    for (const auto& c : cases) {
        TempFolder program;
        program.write("Start.ini", c.content);
        program.write("Ledorix.ini", c.content);
        // Both files share one format, so every case goes through both readers.
        for (const TwipsSize size : {readStartIni(program.path()), readLedorixIni(program.path())}) {
            EXPECT_EQ(size.width, c.width) << c.content;
            EXPECT_EQ(size.height, c.height) << c.content;
        }
    }
    // A folder with neither file gives the fallback sizes.
    TempFolder none;
    EXPECT_EQ(readStartIni(none.path()).width, 9525);
    EXPECT_EQ(readLedorixIni(none.path()).height, 5940);
}

TEST(Settings, WindowSizesAreWrittenAsBareNumbers)
{
    TempFolder program;
    ASSERT_TRUE(writeStartIni(program.path(), {9525, 5940}));
    ASSERT_TRUE(writeLedorixIni(program.path(), {12000, 8000}));
    // Sizes are written without quotes, unlike Last.ini and RunPrj.ini, and each file ends with CR
    // LF.
    EXPECT_EQ(program.read("Start.ini"), "9525,5940\r\n");
    EXPECT_EQ(program.read("Ledorix.ini"), "12000,8000\r\n");
}

TEST(Settings, LastProjectAndBrowserFolder)
{
    TempFolder program;
    EXPECT_EQ(readLastIni(program.path()), std::nullopt);
    EXPECT_EQ(readDirIni(program.path()), QString());

    const QString folder = program.file("Projects/Cars");
    ASSERT_TRUE(writeLastIni(program.path(), {folder, QStringLiteral("Città")}));
    // The folder is quoted and uses native separators. The name is written as the single byte E0,
    // not in UTF-8.
    EXPECT_EQ(program.read("Last.ini"),
              "\"" + QDir::toNativeSeparators(folder).toLatin1() + "\",\"Citt\xE0\"\r\n");
    const std::optional<LastProject> last = readLastIni(program.path());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->folder, folder);
    EXPECT_EQ(last->name, QStringLiteral("Città"));

    // An empty folder field makes the whole entry absent, even when a name is given.
    program.write("Last.ini", "\"\",\"name\"\r\n");
    EXPECT_EQ(readLastIni(program.path()), std::nullopt) << "a Last.ini without a folder";

    ASSERT_TRUE(writeDirIni(program.path(), program.file("Projects")));
    EXPECT_EQ(readDirIni(program.path()), program.file("Projects"));
}

TEST(Settings, RunFlagIsOnOnlyForOne)
{
    TempFolder project;
    EXPECT_FALSE(readRunFlag(project.path()));
    ASSERT_TRUE(writeRunFlag(project.path(), true));
    EXPECT_EQ(project.read("RunPrj.ini"), "\"1\"\r\n");
    EXPECT_TRUE(readRunFlag(project.path()));
    ASSERT_TRUE(writeRunFlag(project.path(), false));
    EXPECT_EQ(project.read("RunPrj.ini"), "\"0\"\r\n");
    EXPECT_FALSE(readRunFlag(project.path()));
    // Only the exact value 1 turns the flag on; any other text, such as true, reads as off.
    project.write("RunPrj.ini", "\"true\"\r\n");
    EXPECT_FALSE(readRunFlag(project.path()));
}

} // namespace
