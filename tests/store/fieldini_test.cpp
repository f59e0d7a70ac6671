/*
 * Tests reading and writing Field.ini, where key=value lines set the title, colours, style flags
 * and font size. Keys match whatever their case, and every other line is a field name.
 * parseFieldIni applies each line in turn to a starting state. readFieldIni finds the file under
 * any case of its name. writeFieldIni writes the keys in a fixed order, then the fields, then one
 * more line end.
 */
#include "store/fieldini.h"

#include "tempfolder.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace store;

namespace {

TEST(FieldIni, ReadsAFileAsTheWindowsProgramWroteIt)
{
    TempFolder project;
    // File name and keys come in capitals or mixed case, the title is Windows-1252, and tsize uses
    // a decimal comma.
    project.write("FIELD.INI", "TITLE=Citt\xE0 Shop\r\nBCOLOR=255\r\nTColor=65280\r\nBOLD=1\r\nitalic=1 \r\n"
                               "Underline=true\r\ntsize=11,25\r\nName: \r\n\r\nTown: \r\n");
    const FieldIni ini = readFieldIni(project.path());
    EXPECT_EQ(ini.title, QStringLiteral("Città Shop"));
    EXPECT_EQ(ini.look.background, 255);
    EXPECT_EQ(ini.look.textColour, 65280);
    EXPECT_TRUE(ini.look.bold);
    EXPECT_FALSE(ini.look.italic) << "\"1 \" is not \"1\"";
    EXPECT_FALSE(ini.look.underline) << "\"true\" is not \"1\"";
    EXPECT_EQ(ini.look.fontSize, 11.25);
    // Field lines keep their spaces and the empty line between them.
    EXPECT_EQ(ini.fields, QStringList({"Name: ", "", "Town: "}));
}

TEST(FieldIni, AppliesEachLineToTheStateBefore)
{
    FieldIni start;
    start.title = QStringLiteral("From caller");
    start.look.bold = true;
    start.look.fontSize = 10;
    start.look.background = 42;

    // A size that converts is held to 1..500, so 2000 reads as 500 and 0,25 as 1, while 0 itself
    // is ignored.
    const struct
    {
        const char* name;
        QStringList lines;
        std::function<void(const FieldIni&)> check;
    } cases[] = {
        {"later key wins",
         {"title=a", "title=b", "tsize=9", "tsize=14.5"},
         [](const FieldIni& i) {
             EXPECT_EQ(i.title, QStringLiteral("b"));
             EXPECT_EQ(i.look.fontSize, 14.5);
         }},
        {"value verbatim",
         {"title= My Shop "},
         [](const FieldIni& i) { EXPECT_EQ(i.title, QStringLiteral(" My Shop ")); }},
        {"flag other than 1 keeps the style",
         {"bold=0", "italic=yes", "italic=1"},
         [](const FieldIni& i) {
             EXPECT_TRUE(i.look.bold);
             EXPECT_TRUE(i.look.italic);
         }},
        {"number that does not convert is ignored",
         {"tsize=big", "bcolor=1.5", "bcolor=", "tsize=0"},
         [](const FieldIni& i) {
             // A non-number, a fraction for a colour, an empty value and a size of zero each leave
             // the value before.
             EXPECT_EQ(i.look.fontSize, 10);
             EXPECT_EQ(i.look.background, 42);
         }},
        {"a size beyond the range is read as its nearest end",
         {"tsize=2000"},
         [](const FieldIni& i) { EXPECT_EQ(i.look.fontSize, 500); }},
        {"a size below the range is read as its nearest end",
         {"tsize=0,25"},
         [](const FieldIni& i) { EXPECT_EQ(i.look.fontSize, 1); }},
        {"missing keys keep the caller's values",
         {"Name"},
         [](const FieldIni& i) {
             EXPECT_EQ(i.title, QStringLiteral("From caller"));
             EXPECT_EQ(i.fields, QStringList{"Name"});
         }},
        {"a field that looks like a key is a key",
         {"Title=x", "Colour", "tsize"},
         [](const FieldIni& i) {
             // "Title=x" sets the title whatever its case, while lines without "=" stay fields
             // even when they read like keys.
             EXPECT_EQ(i.title, QStringLiteral("x"));
             EXPECT_EQ(i.fields, QStringList({"Colour", "tsize"}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(parseFieldIni(c.lines, start));
    }

    TempFolder noFile;
    // Without a file the starting state comes back unchanged.
    EXPECT_EQ(readFieldIni(noFile.path(), start).title, start.title);
}

TEST(FieldIni, WritesKeysThenFieldsThenOneMoreLineEnd)
{
    TempFolder project;
    ProjectLook look;
    look.background = 255;
    look.bold = true;
    look.underline = true;
    ASSERT_TRUE(
        writeFieldIni(project.path(), QStringLiteral("Città"), look, QStringLiteral("Name: \n\nTown: ")));
    // Keys come in fixed order, with look's defaults for what it leaves unset. The title is in
    // Windows-1252. Each line of the field text follows, ended with CR LF.
    EXPECT_EQ(project.read("Field.ini"), "title=Citt\xE0\r\nbcolor=255\r\ntcolor=0\r\nbold=1\r\nitalic=0\r\n"
                                         "underline=1\r\ntsize=12\r\nName: \r\n\r\nTown: \r\n");

    const FieldIni back = readFieldIni(project.path());
    EXPECT_EQ(back.fields.join(u'\n'), QStringLiteral("Name: \n\nTown: "));
    EXPECT_EQ(back.look.background, 255);
    EXPECT_TRUE(back.look.underline);
}

TEST(FieldIni, AnEmptyFieldListRoundTrips)
{
    TempFolder project;
    ASSERT_TRUE(writeFieldIni(project.path(), QStringLiteral("t"), {}, QString()));
    // With no fields one empty line still follows the keys, and it reads back as an empty field
    // list.
    EXPECT_TRUE(project.read("Field.ini").endsWith("tsize=12\r\n\r\n"));
    EXPECT_EQ(readFieldIni(project.path()).fields.join(u'\n'), QString());
}

TEST(FieldIni, FontSizeIsWrittenInTheUsersFormat)
{
    ProjectLook look;
    look.fontSize = 11.25;
    EXPECT_EQ(fieldIniKeyLines("t", look, QLocale(QLocale::Italian, QLocale::Italy)).last(),
              QStringLiteral("tsize=11,25"));
    EXPECT_EQ(fieldIniKeyLines("t", look, QLocale(QLocale::English, QLocale::UnitedKingdom)).last(),
              QStringLiteral("tsize=11.25"));
    // The title's CR LF becomes two spaces, so it cannot start a key line of its own.
    EXPECT_EQ(fieldIniKeyLines("a\r\nbcolor=0", look).first(), QStringLiteral("title=a  bcolor=0"))
        << "a title stays on its line";
}

TEST(FieldIni, RewritesTheExistingFileWhateverItsCase)
{
    TempFolder project;
    project.write("field.ini", "title=old\r\n");
    ASSERT_TRUE(fieldIniExists(project.path()));
    ASSERT_TRUE(writeFieldIni(project.path(), QStringLiteral("new"), {}, QStringLiteral("Name")));
    // The lowercase name is kept and no second file appears.
    EXPECT_EQ(QDir(project.path()).entryList(QDir::Files), QStringList{"field.ini"});
    EXPECT_EQ(readFieldIni(project.path()).title, QStringLiteral("new"));
}

} // namespace
