/*
 * Tests project folder handling. A typed title is turned into what Field.ini keeps and into a
 * folder name, and names Windows or the path rules refuse are rejected. Taken names are checked
 * ignoring case. A new project gets a skeleton of files and folders, and a project folder is
 * renamed by putting the new title in place of the old one. The rename fixture builds projects
 * under a TempFolder program folder and checks the last-project record through readLastIni after
 * each rename.
 */
#include "store/projectfolders.h"

#include "store/fieldini.h"
#include "store/paths.h"
#include "store/records.h"
#include "store/settings.h"
#include "tempfolder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace store;

namespace {

TEST(Project, TitleAndFolderNameFromWhatWasTyped)
{
    const struct
    {
        QString typed;
        QString title;
        QString folder;
    } cases[] = {
        {QStringLiteral("My/Shop:2024"), QStringLiteral("My/Shop:2024"), QStringLiteral("My Shop 2024")},
        {QStringLiteral("Say \"hi\""), QStringLiteral("Say ''hi''"), QStringLiteral("Say  hi ")},
        {QStringLiteral("index.htm"), QStringLiteral("index.htm"), QStringLiteral("index")},
        {QStringLiteral("INDEX.HTM"), QStringLiteral("INDEX.HTM"), QStringLiteral("INDEX.HTM")},
        {QStringLiteral(".h.htmtm"), QStringLiteral(".h.htmtm"), QStringLiteral(".htm")},
        {QStringLiteral(" a!b|c?d<e>f*g,h\\i "), QStringLiteral(" a!b|c?d<e>f*g,h\\i "),
         QStringLiteral(" a b c d e f g h i ")},
        {QStringLiteral("\\"), QStringLiteral("\\"), QStringLiteral(" ")},
        {QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(storedTitle(c.typed), c.title) << c.typed.toStdString();
        EXPECT_EQ(cleanFolderName(c.typed), c.folder) << c.typed.toStdString();
    }
}

// Per the cases, a name is unusable when it is empty, only spaces or dots, holds a control
// character (tab, U+0085), a separator or a Windows-reserved character, is a device name in any
// case even with an extension, or ends in a space or dot. A leading space is allowed.
TEST(Project, UnusableFolderNames)
{
    for (const QString& name : {QString(),
                                QStringLiteral(" "),
                                QStringLiteral(".."),
                                QStringLiteral(". ."),
                                QStringLiteral("a\tb"),
                                QStringLiteral("a\u0085"),
                                QStringLiteral("a/b"),
                                QStringLiteral("a\\b"),
                                QStringLiteral("zed \"q\""),
                                QStringLiteral("a:b"),
                                QStringLiteral("a*"),
                                QStringLiteral("a?"),
                                QStringLiteral("<a>"),
                                QStringLiteral("a|b"),
                                QStringLiteral("CON"),
                                QStringLiteral("nul"),
                                QStringLiteral("Com1.txt"),
                                QStringLiteral("lpt9"),
                                QStringLiteral("Shop "),
                                QStringLiteral("Shop."),
                                QStringLiteral(" Cars ")})
        EXPECT_TRUE(isUnusableFolderName(name)) << name.toStdString();
    // "Console" and "COM10" only start like device names, so they stay usable.
    for (const QString& name :
         {QStringLiteral("Cars"), QStringLiteral(" Cars"), QStringLiteral("v1.2"), QStringLiteral("Città"),
          QStringLiteral("..x"), QStringLiteral("Console"), QStringLiteral("COM10")})
        EXPECT_FALSE(isUnusableFolderName(name)) << name.toStdString();
}

// Only folders take a name, compared ignoring case: a file called bikes does not. Without a
// Projects folder, no name is taken.
TEST(Project, NameTakenIgnoresCase)
{
    TempFolder program;
    QDir().mkpath(program.file("Projects/cars"));
    program.write("Projects/bikes", "a file, not a project");
    EXPECT_TRUE(projectNameTaken(program.path(), QStringLiteral("CARS")));
    EXPECT_TRUE(projectNameTaken(program.path(), QStringLiteral("cars")));
    EXPECT_FALSE(projectNameTaken(program.path(), QStringLiteral("Trucks")));
    EXPECT_FALSE(projectNameTaken(program.path(), QStringLiteral("bikes")));

    TempFolder noProjects;
    EXPECT_FALSE(projectNameTaken(noProjects.path(), QStringLiteral("cars")));
}

TEST(Project, SkeletonOfANewProject)
{
    // createProjectSkeleton has to make the missing Projects folder itself.
    TempFolder program; // no Projects folder yet
    // The folder is what cleanFolderName makes of Say "hi": two spaces between the words.
    const QString folder = program.file("Projects/Say  hi");
    ASSERT_TRUE(createProjectSkeleton(folder, QStringLiteral("Say \"hi\"")));

    // The stored title follows storedTitle's quote rule, followed by the default colours, style
    // flags and size, each line ending in CR LF.
    EXPECT_EQ(program.read("Projects/Say  hi/Field.ini"),
              "title=Say ''hi''\r\nbcolor=16777215\r\ntcolor=0\r\n"
              "bold=0\r\nitalic=0\r\nunderline=0\r\ntsize=12\r\n");
    const QDir project(folder);
    EXPECT_EQ(project.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"Data", "Eco", "Img", "Links", "Note"}));
    for (const char* sub : {"Eco", "Img", "Links", "Note"})
        EXPECT_TRUE(QDir(project.filePath(sub)).isEmpty()) << sub;
    // Data starts with one empty record file named 1, so the new project counts one record.
    // Field.ini lists no fields yet.
    EXPECT_EQ(QDir(project.filePath("Data")).entryList(QDir::Files), QStringList{"1"});
    EXPECT_EQ(program.read("Projects/Say  hi /Data/1"), QByteArray());
    EXPECT_EQ(scanRecords(folder).count, 1);
    EXPECT_EQ(readFieldIni(folder).fields, QStringList());
}

TEST(Project, SkeletonNeverOverwritesAndReportsFailures)
{
    TempFolder program;
    program.write("Projects/Cars/Field.ini", "title=Cars\r\nName\r\n");
    // An existing project is never overwritten: the call fails, its error names the folder in
    // native separators, and Field.ini is left unchanged.
    const WriteResult again = createProjectSkeleton(program.file("Projects/Cars"), QStringLiteral("Cars"));
    EXPECT_FALSE(again);
    EXPECT_TRUE(again.error.contains(QDir::toNativeSeparators(program.file("Projects/Cars"))));
    EXPECT_EQ(program.read("Projects/Cars/Field.ini"), "title=Cars\r\nName\r\n");

    TempFolder blocked;
    // A file named Projects blocks the folder from being made, and the failure is reported.
    blocked.write("Projects", "a file where the folder should be");
    EXPECT_FALSE(createProjectSkeleton(blocked.file("Projects/Cars"), QStringLiteral("Cars")));
}

class Rename : public testing::Test
{
protected:
    // Makes only the project's Data folder and returns the project's full path.
    QString makeProject(const QString& relative)
    {
        const QString folder = program.file(relative);
        QDir().mkpath(dataFolder(folder));
        return folder;
    }

    // ASSERT_TRUE here returns from this helper only, so the calling test goes on.
    void expectLastIni(const QString& folder, const QString& name)
    {
        const std::optional<LastProject> last = readLastIni(program.path());
        ASSERT_TRUE(last);
        EXPECT_EQ(last->folder, folder);
        EXPECT_EQ(last->name, name);
    }

    TempFolder program;
};

TEST_F(Rename, ReplacesTheTitleInTheFolderNameOnly)
{
    const QString cars = makeProject("Projects/Cars");
    // The title is replaced ignoring case, and the folder takes the new title in lowercase
    // ("trucks"). The last-project record keeps "Trucks" as typed.
    const RenameResult result = completeRename(program.path(), cars, "Cars", "Trucks");
    EXPECT_TRUE(result.renamed);
    EXPECT_EQ(result.folder, program.file("Projects/trucks"));
    EXPECT_TRUE(QFileInfo(program.file("Projects/trucks/Data")).isDir());
    EXPECT_FALSE(program.exists("Projects/Cars"));
    EXPECT_TRUE(result.lastIni);
    expectLastIni(result.folder, "Trucks");
}

TEST_F(Rename, KeepsAParentPathThatHoldsTheTitle)
{
    const QString cars = makeProject("cars/Ledora/Projects/Cars");
    // Only the project's own folder name is changed; "cars" in the parent path stays.
    const RenameResult result = completeRename(program.file("cars/Ledora"), cars, "Cars", "Trucks");
    EXPECT_TRUE(result.renamed);
    EXPECT_EQ(result.folder, program.file("cars/Ledora/Projects/trucks"));
}

TEST_F(Rename, ReplacesEveryOccurrence)
{
    const QString folder = makeProject("Projects/Cars and CARS");
    // Every match is replaced: "Cars and CARS" becomes "vans and vans".
    const RenameResult result = completeRename(program.path(), folder, "cars", "Vans");
    EXPECT_EQ(result.folder, program.file("Projects/vans and vans"));
}

TEST_F(Rename, KeepsTheOldFolderWhenTheNameCannotChange)
{
    const struct
    {
        const char* name;
        QString folder;
        QString oldTitle;
        QString newTitle;
    } cases[] = {
        {"title not in the folder name", "Projects/My Shop 2024", "My/Shop:2024", "Shop"},
        {"another project has the name", "Projects/Cars", "Cars", "Bikes"},
        {"another project has the name in capitals", "Projects/Cars", "Cars", "VANS"},
        {"new name leaves the folder", "Projects/Cars", "Cars", "../x"},
        {"new name is only dots", "Projects/Cars", "Cars", ".."},
        {"new name has a quote Windows refuses", "Projects/Zed", "Zed", "Zed \"Q\""},
        {"new name is a Windows device", "Projects/Zed", "Zed", "nul"},
        {"no old title", "Projects/Cars", "", "Trucks"},
    };
    // These projects exist first so that Bikes and VANS clash. VANS clashes because names are
    // compared ignoring case.
    makeProject("Projects/bikes");
    makeProject("Projects/Vans");
    for (const auto& c : cases) {
        // SCOPED_TRACE labels each failure with its case.
        SCOPED_TRACE(c.name);
        const QString folder = makeProject(c.folder);
        const RenameResult result = completeRename(program.path(), folder, c.oldTitle, c.newTitle);
        EXPECT_FALSE(result.renamed);
        EXPECT_EQ(result.folder, folder);
        EXPECT_TRUE(QFileInfo(dataFolder(folder)).isDir());
        // Even when the folder stays, the last-project record takes the new title.
        expectLastIni(folder, c.newTitle);
    }
    // A refused rename leaves the other projects untouched.
    EXPECT_TRUE(QFileInfo(program.file("Projects/bikes/Data")).isDir());
    EXPECT_TRUE(QFileInfo(program.file("Projects/Vans/Data")).isDir());
}

} // namespace
