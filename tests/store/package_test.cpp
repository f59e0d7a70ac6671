/*
 * Tests the packaging helpers: filling markers in the setup script template, choosing and listing
 * languages, naming the package folder and its program, and emptying the Output folder. Marker
 * replacement is tested line by line and then through the template file W.ISS, which is written
 * out as ldr.iss. The Output tests place links to a second temporary folder and check that its
 * files stay as they were, whether Output is emptied by deleting or by moving to the trash.
 */
#include "store/package.h"

#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace store;

namespace {

// The first value is the name, which replaces [titolo] and [titolo_file]; the cases below show
// which marker takes each of the other values.
const SetupScriptValues shop{QStringLiteral("Shop"), QStringLiteral("https://ledora.org"),
                             QStringLiteral("C:\\Ledora"), QStringLiteral("Italiano")};

TEST(SetupScript, ReplacesEveryMarkerWhereverItStands)
{
    const struct
    {
        const char* line;
        const char* expected;
    } cases[] = {
        {"AppName=[titolo]", "AppName=Shop"},
        {"OutputBaseFilename=[titolo_file]", "OutputBaseFilename=Shop"},
        {"[titolo_file] and [titolo_file] again", "Shop and Shop again"},
        {"AppPublisher=[appub]; URL=[sito]", "AppPublisher=Shop; URL=https://ledora.org"},
        {"Source: \"[app.path]\\Output\\[titolo]\\*\"; Dest: \"[app.path]\"",
         "Source: \"C:\\Ledora\\Output\\Shop\\*\"; Dest: \"C:\\Ledora\""},
        {"Filename: \"[navig]\"", "Filename: \"Shop\\Shop.exe\""},
        {"Name: \"{group}\\Help\"; Filename: \"{app}\\docs\\Help.txt\"",
         "Name: \"{group}\\Help\"; Filename: \"{app}\\docs\\Help_Italiano.txt\""},
        {"[TITOLO] [Titolo_File] help.txt [App.Path]", "[TITOLO] [Titolo_File] help.txt [App.Path]"},
        {"[titolo [titolo]]", "[titolo Shop]"},
        {"", ""},
        {"; nothing to replace", "; nothing to replace"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(replaceSetupMarkers(QString::fromLatin1(c.line), shop), QString::fromLatin1(c.expected))
            << c.line;
}

// A name holding a marker's text is taken as it stands, not replaced again.
TEST(SetupScript, ANameIsNeverReplacedAgain)
{
    SetupScriptValues odd = shop;
    odd.name = QStringLiteral("[sito] Help.txt");
    // Replacement makes a single pass, so [sito] inside the name stays as it is.
    EXPECT_EQ(replaceSetupMarkers(u"AppName=[titolo]", odd), QStringLiteral("AppName=[sito] Help.txt"));
}

TEST(SetupScript, WritesTheTemplateLineForLine)
{
    TempFolder program;
    program.write("W.ISS",
                  "[Setup]\r\nAppName=[titolo]\r\n\r\n\r\n; [navig]\nOutputDir=[app.path]\\Output\r\n");
    // The LF-only line comes out with CRLF, and the blank lines are kept.
    ASSERT_TRUE(writeSetupScript(program.path(), shop));
    EXPECT_EQ(program.read("ldr.iss"), "[Setup]\r\nAppName=Shop\r\n\r\n\r\n; Shop\\Shop.exe\r\n"
                                       "OutputDir=C:\\Ledora\\Output\r\n");

    SetupScriptValues greek = shop;
    greek.name = QStringLiteral("Αλφα");
    ASSERT_TRUE(writeSetupScript(program.path(), greek));
    // With this name, the expected output starts with three extra bytes and holds the name as
    // UTF-8.
    EXPECT_EQ(program.read("ldr.iss"), "\xEF\xBB\xBF[Setup]\r\nAppName=" + greek.name.toUtf8() +
                                           "\r\n\r\n\r\n; " + greek.name.toUtf8() + "\\" +
                                           greek.name.toUtf8() + ".exe\r\nOutputDir=C:\\Ledora\\Output\r\n");
}

TEST(SetupScript, AMissingTemplateIsAFailure)
{
    TempFolder program;
    const WriteResult written = writeSetupScript(program.path(), shop);
    EXPECT_FALSE(written);
    // The error names the template by its lowercase name, and no ldr.iss is left.
    EXPECT_TRUE(written.error.contains(QStringLiteral("w.iss")));
    EXPECT_FALSE(program.exists("ldr.iss"));
}

TEST(Languages, AChoiceMustNameALanguageFile)
{
    const struct
    {
        QStringList files; // in the Lang folder; empty: the folder is empty
        bool langFolder;
        const char* choice;
        std::optional<QString> chosen;
    } cases[] = {
        {{"English", "Italiano"}, true, "English", QStringLiteral("English")},
        {{"English", "Italiano"}, true, "english", QStringLiteral("english")},
        {{"English", "Italiano"}, true, "ITALIANO", QStringLiteral("ITALIANO")},
        {{"English", "Italiano"}, true, "", QStringLiteral("English")},
        {{"English", "Italiano"}, true, "Klingon", std::nullopt},
        {{"English", "Italiano"}, true, "Ital", std::nullopt},
        {{"English", "Italiano"}, true, " English", std::nullopt},
        {{}, true, "English", std::nullopt},
        {{}, true, "", QStringLiteral("English")},
        {{}, false, "English", std::nullopt},
    };
    for (const auto& c : cases) {
        TempFolder program;
        if (c.langFolder)
            QDir().mkpath(program.file("Lang"));
        for (const QString& file : c.files)
            program.write("Lang/" + file, "text\r\n");
        // Matching ignores case but returns the choice as typed. An empty choice falls back to
        // English even with no files, while a partial or padded name, an empty folder or a missing
        // folder gives no choice.
        EXPECT_EQ(chosenLanguage(QString::fromLatin1(c.choice), languageNames(program.path())), c.chosen)
            << c.choice;
    }
}

TEST(Languages, AreListedAlphabeticallyFilesOnly)
{
    TempFolder program;
    for (const char* file : {"italiano", "English", "Deutsch", "Español"})
        program.write(QStringLiteral("LANG/") + QString::fromUtf8(file), "text\r\n");
    QDir().mkpath(program.file("LANG/Old"));
    // The LANG folder is found in uppercase, the sort ignores case so italiano comes last, and the
    // Old folder is left out.
    EXPECT_EQ(languageNames(program.path()),
              QStringList({"Deutsch", "English", QStringLiteral("Español"), "italiano"}));
}

TEST(PackageNames, FollowTheFolderNameRules)
{
    const struct
    {
        const char* title;
        const char* folder;
    } cases[] = {
        {"Club", "Club"}, {"My/Shop:2024", "My Shop 2024"}, {"a\\b", "a b"}, {"", ""}, {"...", ""},
        {"//", ""},
    };
    // Slashes, backslashes and colons become spaces; a title with nothing else left, such as "..."
    // or "//", gives an empty folder name.
    for (const auto& c : cases)
        EXPECT_EQ(packageFolderName(QString::fromLatin1(c.title)), QString::fromLatin1(c.folder)) << c.title;
}

TEST(PackageNames, TheProgramNeverTakesANameInUse)
{
#ifdef Q_OS_WIN
    const QString exe = QStringLiteral(".exe");
#else
    const QString exe;
#endif
    const QStringList inPackage = {"Field.ini", "Data", "Note", "English", "Help_English.txt", "Extra"};
    const struct
    {
        const char* name;
        bool renamed;
    } cases[] = {
        {"Club", false}, {"Data", true},    {"data", true},      {"English", true},
        {"Extra", true}, {"Links", true},   {"Start.ini", true}, {"Runtime", true},
        {"Img", true},   {"Output", false}, {"Club.ini", false},
    };
    for (const auto& c : cases) {
        const QString plain = QString::fromLatin1(c.name) + exe;
        // Where .exe is appended, no name is changed further. Otherwise a clash in any case with a
        // package entry, or with Links, Start.ini, Runtime or Img, gets .run appended: Data
        // becomes Data.run, while Output stays.
        EXPECT_EQ(packagedProgramName(QString::fromLatin1(c.name), inPackage),
                  c.renamed && exe.isEmpty() ? plain + QStringLiteral(".run") : plain)
            << c.name;
    }
}

#ifdef Q_OS_UNIX
// Emptying Output deletes what lies in it and nothing a link in it leads to.
TEST(OutputFolder, IsEmptiedWithoutFollowingLinks)
{
    TempFolder program;
    TempFolder outside;
    outside.write("keep/precious.txt", "mine");
    program.write("OUTPUT/Old/Data/1", "old record");
    program.write("OUTPUT/Old.exe", "old program");
    ASSERT_TRUE(QFile::link(outside.file("keep"), program.file("OUTPUT/Old/linked")));
    ASSERT_TRUE(QFile::link(outside.file("keep/precious.txt"), program.file("OUTPUT/file-link")));
    ASSERT_TRUE(QFile::link(outside.file("nowhere"), program.file("OUTPUT/broken")));

    // Deleting removes the links themselves, a broken one and one to a folder included, without
    // entering them.
    ASSERT_TRUE(emptyOutputFolder(program.path(), Disposal::Delete).result);
    EXPECT_TRUE(QDir(program.file("OUTPUT"))
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_EQ(outside.read("keep/precious.txt"), "mine");
    // No second Output folder is made beside OUTPUT.
    EXPECT_FALSE(program.exists("Output")); // the existing spelling is kept
}

TEST(OutputFolder, ThatIsALinkBecomesAFolder)
{
    TempFolder program;
    TempFolder outside;
    outside.write("precious.txt", "mine");
    ASSERT_TRUE(QFile::link(outside.path(), program.file("Output")));

    ASSERT_TRUE(emptyOutputFolder(program.path(), Disposal::Delete).result);
    const QFileInfo output(program.file("Output"));
    // The link is replaced by a real folder, and the folder it pointed to keeps its file.
    EXPECT_TRUE(output.isDir() && !output.isSymLink());
    EXPECT_EQ(outside.read("precious.txt"), "mine");
}

// A package used in place in Output (records added to its Data) goes to the trash, from
// where the user can take it back; what lies outside is never touched.
TEST(OutputFolder, WhatAnEarlierBuildMadeGoesToTheTrash)
{
    TempFolder program;
    TempFolder outside;
    outside.write("precious.txt", "mine");
    program.write("Output/Shop/Data/1", "added in place\r\n");
    program.write("Output/Shop.run", "old program");
    ASSERT_TRUE(QFile::link(outside.file("precious.txt"), program.file("Output/linked")));

    // ToTrash moves the old package into the trash under the generic data location, where its
    // record can still be read, and notTrashed stays empty.
    const OutputEmptied emptied = emptyOutputFolder(program.path(), Disposal::ToTrash);
    ASSERT_TRUE(emptied.result) << emptied.result.error.toStdString();
    EXPECT_TRUE(emptied.notTrashed.isEmpty());
    EXPECT_TRUE(QDir(program.file("Output")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files/";
    QFile trashed(trash + "Shop/Data/1");
    ASSERT_TRUE(trashed.open(QIODevice::ReadOnly)) << "in the trash of the user's data folder";
    EXPECT_EQ(trashed.readAll(), "added in place\r\n");
    EXPECT_EQ(outside.read("precious.txt"), "mine");
}
#endif

TEST(OutputFolder, IsMadeWhenMissingAndAFailureIsReported)
{
    TempFolder program;
    // With no Output yet, emptying creates it; under a missing program folder it fails with an
    // error that names Output.
    ASSERT_TRUE(emptyOutputFolder(program.path(), Disposal::ToTrash).result);
    EXPECT_TRUE(QFileInfo(program.file("Output")).isDir());

    const WriteResult failed = emptyOutputFolder(program.file("no/such/folder"), Disposal::ToTrash).result;
    EXPECT_FALSE(failed);
    EXPECT_TRUE(failed.error.contains(QStringLiteral("Output")));
}

TEST(OutputFolder, KnowsWhatLiesInIt)
{
    TempFolder program;
    program.write("Output/Shop/Field.ini", "");
    program.write("Projects/Shop/Field.ini", "");
    EXPECT_TRUE(liesInOutputFolder(program.path(), program.file("Output/Shop")));
    EXPECT_TRUE(liesInOutputFolder(program.path(), program.file("Output")));
    // The check resolves .. before comparing, counts Output itself as inside, and counts the
    // program folder as outside.
    EXPECT_TRUE(liesInOutputFolder(program.path(), program.file("Projects/../Output/Shop")));
    EXPECT_FALSE(liesInOutputFolder(program.path(), program.file("Projects/Shop")));
    EXPECT_FALSE(liesInOutputFolder(program.path(), program.path()));

    // Removal matches the package name without regard to case and touches only Output.
    ASSERT_TRUE(removeFromOutput(program.path(), QStringLiteral("shop")));
    EXPECT_FALSE(program.exists("Output/Shop"));
    EXPECT_TRUE(program.exists("Projects/Shop/Field.ini"));
}

} // namespace
