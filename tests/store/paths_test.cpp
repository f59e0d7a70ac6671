#include "store/paths.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

using namespace store;

namespace {

TEST(Paths, JoinsBackslashTailsWithSlashes)
{
    EXPECT_EQ(joinPath("/x", u"\\Data\\"), QStringLiteral("/x/Data/"));
    EXPECT_EQ(joinPath("/x/", u"\\Projects"), QStringLiteral("/x/Projects"));
    EXPECT_EQ(joinPath("/x", u"Field.ini"), QStringLiteral("/x/Field.ini"));
    EXPECT_EQ(joinPath("/", u"\\Data"), QStringLiteral("/Data"));

    EXPECT_EQ(projectsFolder("/p"), QStringLiteral("/p/Projects"));
    EXPECT_EQ(programFile("/p", u"Start.ini"), QStringLiteral("/p/Start.ini"));
    EXPECT_EQ(dataFolder("/p/Projects/Cars"), QStringLiteral("/p/Projects/Cars/Data"));
    EXPECT_EQ(recordFile("/c", 12), QStringLiteral("/c/Data/12"));
    EXPECT_EQ(noteFile("/c", 3), QStringLiteral("/c/Note/3"));
    EXPECT_EQ(economyFile("/c", 3), QStringLiteral("/c/Eco/3"));
    EXPECT_EQ(linksFile("/c", 3), QStringLiteral("/c/Links/3"));
    EXPECT_EQ(imageFile("/c", 3), QStringLiteral("/c/Img/3.jpg"));
}

TEST(Paths, FindsFieldIniWhateverItsCase)
{
    for (const char* name : {"Field.ini", "FIELD.INI", "field.ini"}) {
        TempFolder project;
        project.write(name, "title=x\r\n");
        EXPECT_EQ(fieldIniPath(project.path()), project.file(name)) << name;
    }
    TempFolder empty;
    EXPECT_EQ(fieldIniPath(empty.path()), empty.file("Field.ini"));
}

} // namespace
