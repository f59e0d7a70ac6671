#include "store/language.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

using namespace store;

namespace {

// Each case: what lies in the viewer's folder, and the table it loads.
TEST(Language, LoadsTheFileThatLangIniNames)
{
    const struct
    {
        const char* langIni; // nullptr: no Lang.ini
        const char* fileName;
        QByteArray fileBytes;
        QString name;
        QStringList texts;
    } cases[] = {
        {nullptr, "English", "New\r\nList\r\n", "English", {"New", "List"}},
        {"", "English", "New\r\n", "English", {"New"}},
        {"  \r\n", "English", "New\r\n", "English", {"New"}},
        {"Italiano\r\n", "ITALIANO", "Nuovo\r\n", "Italiano", {"Nuovo"}},
        {"\"Deutsch\"\r\n", "Deutsch", "Neu\r\n", "Deutsch", {"Neu"}},
        {"My, Lang\r\n", "My, Lang", "A\r\n", "My, Lang", {"A"}},
        {"Espa\xF1ol\r\n", "Espa\xC3\xB1ol", "Nuevo\r\n", QStringLiteral("Español"), {"Nuevo"}},
        // Blanks, empty lines and lines past the last text are all kept as they are.
        {"Test\r\n", "Test", "  a  \r\n\r\nb\nc\rd", "Test", {"  a  ", "", "b", "c", "d"}},
        {"Test\r\n", "Test", "Citt\xE0\r\n", "Test", {QStringLiteral("Città")}},
        {"Test\r\n", "Test", "", "Test", {}},
        // No file of that name: nothing is relabelled.
        {"Klingon\r\n", "English", "New\r\n", "Klingon", {}},
        {"../English\r\n", "English", "New\r\n", "../English", {}},
        {"..\r\n", "English", "New\r\n", "..", {}},
    };
    for (const auto& c : cases) {
        TempFolder viewer;
        if (c.langIni)
            viewer.write("Lang.ini", c.langIni);
        viewer.write(QString::fromUtf8(c.fileName), c.fileBytes);
        EXPECT_EQ(readLanguageName(viewer.path()), c.name) << c.name.toStdString();
        const LanguageTable table = loadLanguageTable(viewer.path());
        ASSERT_EQ(table.size(), c.texts.size()) << c.name.toStdString();
        for (int k = 0; k < c.texts.size(); ++k)
            EXPECT_EQ(table.text(k), c.texts.at(k)) << c.name.toStdString() << " text " << k;
        EXPECT_EQ(table.text(int(c.texts.size())), std::nullopt);
    }
}

// A language file stands beside the viewer; a folder of that name is no file.
TEST(Language, AFolderOfThatNameIsNoLanguageFile)
{
    TempFolder viewer;
    viewer.write("Lang.ini", "Data\r\n");
    viewer.write("Data/1", "record\r\n");
    EXPECT_EQ(loadLanguageTable(viewer.path()).size(), 0);
}

} // namespace
