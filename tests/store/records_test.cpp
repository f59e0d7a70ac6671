#include "store/records.h"

#include "store/paths.h"
#include "tempfolder.h"
#include "writefailure.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace store;

namespace {

TEST(Records, SaveAndLoadAreExactInverses)
{
    const struct
    {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("Smith\nAnna"), "Smith\r\nAnna\r\n"},
        {QStringLiteral("a\n"), "a\r\n\r\n"},
        {QString(), "\r\n"},
        {QStringLiteral("\n\n"), "\r\n\r\n\r\n"},
        {QStringLiteral("  padded  \n"), "  padded  \r\n\r\n"},
        {QStringLiteral("Città"), "Citt\xE0\r\n"},
        {QStringLiteral("Łódź 東京"), "\xC5\x81\xC3\xB3"
                                      "d\xC5\xBA \xE6\x9D\xB1\xE4\xBA\xAC\r\n"},
        {QStringLiteral("Ã©"), "\xC3\x83\xC2\xA9\r\n"},
    };
    TempFolder project;
    for (const auto& c : cases) {
        ASSERT_TRUE(saveRecord(project.path(), 4, c.text));
        EXPECT_EQ(project.read("Data/4"), c.bytes) << c.text.toStdString();
        EXPECT_EQ(loadRecord(project.path(), 4), c.text) << c.text.toStdString();
    }
}

TEST(Records, LoadsFilesAsTheWindowsProgramWroteThem)
{
    const struct
    {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"", QString()},
        {"\r\n", QString()},
        {"a", QStringLiteral("a")},
        {"a\nb\n", QStringLiteral("a\nb")},
        {"a\rb\r", QStringLiteral("a\nb")},
        {"a\r\n\r\n", QStringLiteral("a\n")},
        {"Citt\xE0\r\nRoma\r\n", QStringLiteral("Città\nRoma")},
        {QByteArray("\0\xFF\r\n", 4), QString(QChar(0)) + u'ÿ'},
    };
    for (const auto& c : cases) {
        TempFolder project;
        project.write("Data/1", c.bytes);
        EXPECT_EQ(loadRecord(project.path(), 1), c.text) << c.bytes.toStdString();
        EXPECT_EQ(recordTextFromBytes(c.bytes), c.text);
    }
    TempFolder empty;
    EXPECT_EQ(loadRecord(empty.path(), 1), QString());
}

TEST(Records, OddEntriesInDataLoadAsEmptyRecords)
{
    TempFolder project;
    QDir().mkpath(project.file("Data/3"));
#ifdef Q_OS_UNIX
    // A pipe would block a plain open until someone writes to it.
    ASSERT_EQ(mkfifo(QFile::encodeName(project.file("Data/4")).constData(), 0600), 0);
#endif
    EXPECT_EQ(loadRecord(project.path(), 3), QString());
    EXPECT_EQ(loadRecord(project.path(), 4), QString());
    EXPECT_EQ(scanRecords(project.path()).count, 0);
}

TEST(Records, AWindowsRecordIsSavedBackByteIdentical)
{
    TempFolder project;
    project.write("Data/2", "Citt\xE0\r\n\x80 5\r\n");
    ASSERT_TRUE(saveRecord(project.path(), 2, loadRecord(project.path(), 2)));
    EXPECT_EQ(project.read("Data/2"), "Citt\xE0\r\n\x80 5\r\n");
}

#ifdef Q_OS_UNIX
// The editor saves the shown record at every move: a file that holds the text already,
// however its lines end, keeps its bytes and its date.
TEST(Records, SavingTheTextAFileHoldsLeavesTheFileAlone)
{
    const struct
    {
        QByteArray bytes;
        QString text;
        bool rewritten;
    } cases[] = {
        {"Smith\r\nLondon\r\n", QStringLiteral("Smith\nLondon"), false},
        {"Smith\nLondon\n", QStringLiteral("Smith\nLondon"), false},
        {"Citt\xE0\r\n", QStringLiteral("Citt\u00E0"), false},
        {"Smith\r\nLondon\r\n", QStringLiteral("Smith\nLondon\n"), true},
        {"Smith\r\n", QStringLiteral("Smyth"), true},
    };
    for (const auto& c : cases) {
        TempFolder project;
        project.write("Data/1", c.bytes);
        ASSERT_TRUE(ageFolder(project.file("Data/1")));
        const QDateTime before = QFileInfo(project.file("Data/1")).lastModified();
        ASSERT_TRUE(saveRecord(project.path(), 1, c.text));
        EXPECT_EQ(QFileInfo(project.file("Data/1")).lastModified() != before, c.rewritten)
            << c.bytes.toStdString();
        EXPECT_EQ(project.read("Data/1") != c.bytes, c.rewritten) << c.bytes.toStdString();
        EXPECT_EQ(loadRecord(project.path(), 1), c.text);
    }
}
#endif

TEST(Records, SaveMakesAMissingDataFolder)
{
    TempFolder project;
    ASSERT_TRUE(saveRecord(project.path(), 1, QStringLiteral("x")));
    EXPECT_EQ(project.read("Data/1"), "x\r\n");
}

TEST(Records, AFailedSaveKeepsTheRecordOnDisk)
{
    const std::vector<FailingWrite> ways = failingWrites();
    if (ways.empty())
        GTEST_SKIP() << "no way to make a write fail on this platform";
    for (const FailingWrite& way : ways) {
        TempFolder project;
        project.write("Data/1", "old\r\n");
        WriteResult saved;
        way.run(project.file("Data"), [&] { saved = saveRecord(project.path(), 1, QStringLiteral("new")); });
        EXPECT_FALSE(saved) << way.name;
        EXPECT_FALSE(saved.error.isEmpty()) << way.name;
        EXPECT_EQ(project.read("Data/1"), "old\r\n") << way.name;
    }
    TempFolder blocked;
    blocked.write("Data", "a file where the folder should be");
    EXPECT_FALSE(saveRecord(blocked.path(), 1, QStringLiteral("new")));
    EXPECT_EQ(blocked.read("Data"), "a file where the folder should be");
}

TEST(Records, ScanCountsOrdinaryFilesAndFindsTheHighestNumber)
{
    TempFolder project;
    for (const char* name : {"1", "2", "5", "12", "notes.txt", "007", ".hidden", "99.bak"})
        project.write(QStringLiteral("Data/") + name, "x");
    QDir().mkpath(project.file("Data/40"));

    const RecordFolderInfo info = scanRecords(project.path());
    EXPECT_EQ(info.count, 7);
    EXPECT_EQ(info.highestNumber, 12);

    QStringList names = recordFileNames(project.path());
    names.sort();
    EXPECT_EQ(names, QStringList({"007", "1", "12", "2", "5", "99.bak", "notes.txt"}));

    TempFolder none;
    EXPECT_EQ(scanRecords(none.path()).count, 0);
    EXPECT_EQ(scanRecords(none.path()).highestNumber, 0);
    EXPECT_TRUE(recordFileNames(none.path()).isEmpty());
}

#ifdef Q_OS_UNIX
TEST(Records, DataStampChangesWithEveryFileAddedOrRemoved)
{
    TempFolder project;
    EXPECT_FALSE(dataFolderStamp(project.path()).has_value());
    project.write("Data/1", "x");

    ASSERT_TRUE(ageFolder(project.file("Data")));
    const std::optional<qint64> aged = dataFolderStamp(project.path());
    ASSERT_TRUE(aged.has_value());
    EXPECT_EQ(dataFolderStamp(project.path()), aged);
    project.write("Data/2", "x");
    EXPECT_NE(dataFolderStamp(project.path()), aged);

    ASSERT_TRUE(ageFolder(project.file("Data")));
    ASSERT_TRUE(QFile::remove(project.file("Data/1")));
    EXPECT_NE(dataFolderStamp(project.path()), aged);
}
#endif

#ifdef Q_OS_UNIX
TEST(Records, ALinkCountsWhenItLeadsToAFile)
{
    TempFolder project;
    project.write("Data/1", "x");
    QFile::link(project.file("Data/1"), project.file("Data/20"));
    QFile::link(project.file("Data/none"), project.file("Data/30"));
    QDir().mkpath(project.file("Folder"));
    QFile::link(project.file("Folder"), project.file("Data/40"));
    const RecordFolderInfo info = scanRecords(project.path());
    EXPECT_EQ(info.count, 2);
    EXPECT_EQ(info.highestNumber, 20);
}
#endif

class RecordDeletion : public testing::Test
{
protected:
    // Five records; record 3 has every attachment.
    RecordDeletion()
    {
        for (int n = 1; n <= 5; ++n)
            project.write(QStringLiteral("Data/%1").arg(n), "record\r\n");
        for (const char* attachment : {"Note/3", "Eco/3", "Links/3", "Img/3.jpg"})
            project.write(attachment, "attached");
    }

    TempFolder project;
};

TEST_F(RecordDeletion, BlankKeepsTheCountAndEmptiesTheRecord)
{
    ASSERT_TRUE(blankRecord(project.path(), 3));
    EXPECT_EQ(scanRecords(project.path()).count, 5);
    EXPECT_EQ(project.read("Data/3"), QByteArray());
    EXPECT_TRUE(project.exists("Data/3"));
    EXPECT_FALSE(project.exists("Note/3"));
    EXPECT_FALSE(project.exists("Eco/3"));
    EXPECT_TRUE(project.exists("Links/3"));
    EXPECT_TRUE(project.exists("Img/3.jpg"));
}

TEST_F(RecordDeletion, RemoveLeavesAGapInTheNumbers)
{
    ASSERT_TRUE(removeRecord(project.path(), 3));
    QStringList names = recordFileNames(project.path());
    names.sort();
    EXPECT_EQ(names, QStringList({"1", "2", "4", "5"}));
    EXPECT_EQ(scanRecords(project.path()).count, 4);
    EXPECT_FALSE(project.exists("Note/3"));
    EXPECT_FALSE(project.exists("Eco/3"));
    EXPECT_TRUE(project.exists("Links/3"));
}

TEST_F(RecordDeletion, MissingFilesAreNotAnError)
{
    EXPECT_TRUE(removeRecord(project.path(), 9));
    EXPECT_TRUE(blankRecord(project.path(), 8));
    EXPECT_EQ(project.read("Data/8"), QByteArray());
}

TEST_F(RecordDeletion, AFileThatWillNotGoIsReported)
{
    // A non-empty folder in place of the note cannot be deleted as a file.
    QFile::remove(project.file("Note/3"));
    project.write("Note/3/inside", "x");
    const WriteResult removed = removeRecord(project.path(), 3);
    EXPECT_FALSE(removed);
    EXPECT_TRUE(removed.error.contains(QDir::toNativeSeparators(project.file("Note/3"))));
    EXPECT_FALSE(project.exists("Data/3"));
    EXPECT_FALSE(project.exists("Eco/3")) << "the steps after the failure still run";
}

} // namespace
