/*
 * Tests the path helpers: joining a base folder with a backslash-separated tail into a slash path,
 * the fixed project and program names built from record numbers, and resolving a tail against what
 * is on disk whatever its letter case.
 */
#include "store/paths.h"

#include "tempfolder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace store;

namespace {

TEST(Paths, JoinsBackslashTailsWithSlashes)
{
    // A leading or trailing backslash in the tail never doubles the slash: "/x" with "\Data\"
    // gives "/x/Data/", and "/" with "\Data" gives "/Data".
    EXPECT_EQ(joinPath("/x", u"\\Data\\"), QStringLiteral("/x/Data/"));
    EXPECT_EQ(joinPath("/x/", u"\\Projects"), QStringLiteral("/x/Projects"));
    EXPECT_EQ(joinPath("/x", u"Field.ini"), QStringLiteral("/x/Field.ini"));
    EXPECT_EQ(joinPath("/", u"\\Data"), QStringLiteral("/Data"));

    EXPECT_EQ(projectsFolder("/p"), QStringLiteral("/p/Projects"));
    EXPECT_EQ(programFile("/p", u"Start.ini"), QStringLiteral("/p/Start.ini"));
    EXPECT_EQ(dataFolder("/p/Projects/Cars"), QStringLiteral("/p/Projects/Cars/Data"));
    // With nothing on disk, the tail is used as spelled. Only the image tail gains an extension:
    // record 3 becomes Img/3.jpg.
    EXPECT_EQ(resolvePath("/c", recordTail(12)), QStringLiteral("/c/Data/12"));
    EXPECT_EQ(resolvePath("/c", noteTail(3)), QStringLiteral("/c/Note/3"));
    EXPECT_EQ(resolvePath("/c", economyTail(3)), QStringLiteral("/c/Eco/3"));
    EXPECT_EQ(resolvePath("/c", linksTail(3)), QStringLiteral("/c/Links/3"));
    EXPECT_EQ(resolvePath("/c", imageTail(3)), QStringLiteral("/c/Img/3.jpg"));
}

TEST(Paths, FindsEveryFixedNameWhateverItsCase)
{
    const struct
    {
        const char* onDisk; // "" when there is no such entry
        const char16_t* tail;
        const char* expected;
    } cases[] = {
        {"Field.ini", u"Field.ini", "Field.ini"},
        {"FIELD.INI", u"Field.ini", "FIELD.INI"},
        {"DATA/3", u"Data\\3", "DATA/3"},
        {"data/", u"Data\\3", "data/3"},
        {"note/", u"Note\\3", "note/3"},
        {"IMG/3.JPG", u"Img\\3.jpg", "IMG/3.JPG"},
        {"deskTOP/Desktop.JPG", u"DeskTop\\DeskTop.jpg", "deskTOP/Desktop.JPG"},
        {"", u"Data\\3", "Data/3"},
        {"Other/", u"Data\\3", "Data/3"},
    };
    // Each case gets a new TempFolder, so no entry made by one case can match in another.
    for (const auto& c : cases) {
        TempFolder folder;
        const QString onDisk = QString::fromLatin1(c.onDisk);
        // An entry ending in "/" is made as an empty folder. Its case is matched, while the
        // missing file below it keeps the tail's spelling: "data/" with Data\3 resolves to
        // "data/3". With no match ("Other/" or nothing), the whole tail keeps its own case.
        if (onDisk.endsWith(u'/'))
            QDir().mkpath(folder.file(onDisk));
        else if (!onDisk.isEmpty())
            folder.write(onDisk, "x");
        EXPECT_EQ(resolvePath(folder.path(), c.tail), folder.file(QString::fromLatin1(c.expected)))
            << c.onDisk;
    }
}

} // namespace
