/*
 * Checks the text file layer: splitting text at any line end, writing CR LF through the text
 * codec, reading files back, creating the one missing folder of a target, and failed writes that
 * leave the old file as it was. Relative names use backslashes and are resolved under the given
 * folder.
 */
#include "store/textfile.h"

#include "store/paths.h"

#include "tempfolder.h"
#include "writefailure.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace store;

namespace {

TEST(TextFile, SplitsAtEveryKindOfLineEnd)
{
    // CR LF, a lone LF and a lone CR each end a line. A final line end adds no empty line, and LF
    // followed by CR counts as two ends.
    const struct
    {
        QString text;
        QStringList lines;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("\r\n"), {QString()}},
        {QStringLiteral("a\r\nb\r\n"), {"a", "b"}},
        {QStringLiteral("a\r\nb"), {"a", "b"}},
        {QStringLiteral("a\nb\rc\r\n"), {"a", "b", "c"}},
        {QStringLiteral("a\r\n\r\nb"), {"a", "", "b"}},
        {QStringLiteral("a\n\rb"), {"a", "", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitLines(c.text), c.lines) << c.text.toStdString();
}

TEST(TextFile, WritesCrLfWhateverLineEndsTheTextHas)
{
    // Every line end becomes CR LF, the last one included.
    EXPECT_EQ(withCrLfLineEnds(u"a\nb\rc\r\nd\n"), QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));

    TempFolder folder;
    // The text is encoded as a whole, so one character outside 1252 makes the whole file UTF-8.
    // writeTextFile adds no final line end.
    ASSERT_TRUE(writeTextFile(folder.path(), u"t", u"Città\nŁódź"));
    EXPECT_EQ(folder.read("t"), QByteArray("Citt\xC3\xA0\r\n\xC5\x81\xC3\xB3"
                                           "d\xC5\xBA"));
    // writeLines ends every line with CR LF, including an empty last one, and writes 1252 when the
    // text fits.
    ASSERT_TRUE(writeLines(folder.path(), u"l", {"Città", ""}));
    EXPECT_EQ(folder.read("l"), QByteArray("Citt\xE0\r\n\r\n"));
}

TEST(TextFile, ReadsFilesAsTheWindowsProgramWroteThem)
{
    TempFolder folder;
    folder.write("w", "Citt\xE0\r\nline two\r\n");
    EXPECT_EQ(readLines(folder.path(), u"w"), QStringList({"Città", "line two"}));
    folder.write("lf", "a\nb\rc");
    EXPECT_EQ(readLines(folder.path(), u"lf"), QStringList({"a", "b", "c"}));
    EXPECT_EQ(readLines(folder.path(), u"missing"), std::nullopt);
    // A path that names a folder yields no bytes.
    EXPECT_EQ(readFileBytes(folder.path()), std::nullopt) << "a folder is not a file";
}

TEST(TextFile, MakesTheMissingFolderAFileGoesInto)
{
    TempFolder folder;
    ASSERT_TRUE(writeTextFile(folder.path(), u"Note\\3", u"note"));
    EXPECT_EQ(folder.read("Note/3"), "note");

    // Only the last missing folder is made. With two missing levels the write fails and leaves no
    // folder behind.
    const WriteResult deeper = writeTextFile(folder.path(), u"a\\b\\c", u"x");
    EXPECT_FALSE(deeper);
    EXPECT_FALSE(folder.exists("a"));
}

TEST(TextFile, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    const std::vector<FailingWrite> ways = failingWrites();
    // Where no failure can be produced, the test is skipped rather than passed.
    if (ways.empty())
        GTEST_SKIP() << "no way to make a write fail on this platform";
    for (const FailingWrite& way : ways) {
        TempFolder folder;
        folder.write("Data/1", "old\r\n");
        WriteResult result;
        way.run(folder.file("Data"), [&] { result = writeTextFile(folder.path(), u"Data\\1", u"new text"); });
        EXPECT_FALSE(result) << way.name;
        // The error names the target with native separators. The old content and the single file
        // left in Data show that the temporary file was removed when the write failed.
        EXPECT_TRUE(result.error.contains(QDir::toNativeSeparators(folder.file("Data/1")))) << way.name;
        EXPECT_EQ(folder.read("Data/1"), "old\r\n") << way.name;
        EXPECT_EQ(QDir(folder.file("Data")).entryList(QDir::Files), QStringList{"1"})
            << way.name << ": no temporary file left behind";
    }
}

TEST(TextFile, AWriteThatCannotReachItsTargetFails)
{
    TempFolder folder;
    folder.write("plain", "a file, not a folder");
    QDir().mkpath(folder.file("Data/2/inside"));

    // In one case the target's parent is a plain file; in the other the target is itself a
    // non-empty folder. Both writes must fail with an error naming the resolved target, and
    // neither must be changed.
    for (const QString& tail : {QStringLiteral("plain\\1"), QStringLiteral("Data\\2")}) {
        const QString target = store::resolvePath(folder.path(), tail);
        const WriteResult result = writeFileAtomically(folder.path(), tail, "text");
        EXPECT_FALSE(result) << target.toStdString();
        EXPECT_TRUE(result.error.startsWith(QStringLiteral("Could not write ") +
                                            QDir::toNativeSeparators(target) + QStringLiteral(": ")))
            << result.error.toStdString();
    }
    EXPECT_EQ(folder.read("plain"), "a file, not a folder");
    EXPECT_TRUE(QFileInfo(folder.file("Data/2/inside")).isDir());
}

} // namespace
