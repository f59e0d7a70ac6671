/*
 * Tests the functions that load, save, scan and delete record files in a project's Data folder.
 * Saving turns text into bytes with CRLF line ends. It refuses to write over an entry that is not
 * a file, or over a change another program made after the load. Every save goes through a
 * LoadedText taken by loadRecord: the save uses it as the base it compares the file against,
 * updates it after a write and keeps it after a failure. Each test works in its own TempFolder, so
 * no state is shared between tests.
 */
#include "store/records.h"

#include "listednames.h"
#include "store/paths.h"
#include "tempfolder.h"
#include "writefailure.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace store;

namespace {

// Record n saved with text over what the file holds now, as the editor saves a record
// it has shown.
SaveOutcome saveOverCurrent(const QString& project, int n, const QString& text)
{
    // The base is taken right before the save, so the file as it stands now is what the save
    // compares against; a base from an earlier state would count as a change made elsewhere, as
    // AChangeMadeElsewhereIsNeverWrittenOver shows.
    LoadedText loaded = loadRecord(project, n);
    return saveRecord(project, n, text, loaded);
}

// Every line of the text gets a CRLF end, the last one included, so a trailing newline shows up as
// an empty last line: "a\n" is the lines "a" and "", written as "a\r\n\r\n", and empty text is one
// CRLF.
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
        // All cases save into record 4, each over the last one; saveOverCurrent reloads first, so
        // the previous case's bytes are the base and never look foreign.
        ASSERT_TRUE(saveOverCurrent(project.path(), 4, c.text));
        EXPECT_EQ(project.read("Data/4"), c.bytes) << c.text.toStdString();
        EXPECT_EQ(loadRecord(project.path(), 4).text, c.text) << c.text.toStdString();
    }
}

// Loading accepts CRLF, bare LF and bare CR line ends and drops one line end at the end, so
// "a\r\n\r\n" gives "a\n". A zero byte is kept as a character. recordTextFromBytes must give the
// same text as loadRecord for the same bytes.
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
        EXPECT_EQ(loadRecord(project.path(), 1).text, c.text) << c.bytes.toStdString();
        EXPECT_EQ(recordTextFromBytes(c.bytes), c.text);
    }
    // A record with no file loads as editable empty text with no version;
    // AnEmptyNewRecordIsMadeUnlessAFileCameMeanwhile saves such a load to create the file.
    TempFolder empty;
    const LoadedText none = loadRecord(empty.path(), 1);
    EXPECT_TRUE(none.isEditable());
    EXPECT_EQ(none.text, QString());
    EXPECT_EQ(none.version, std::nullopt);
}

// A folder or a pipe in a record's place loads as NotAFile. Saving over it reports success with
// nothing written, it is left as it is, and the scan counts neither.
TEST(Records, OddEntriesInDataAreShownReadOnlyAndNeverWritten)
{
    TempFolder project;
    QDir().mkpath(project.file("Data/3"));
#ifdef Q_OS_UNIX
    // A pipe would block a plain open until someone writes to it.
    ASSERT_EQ(mkfifo(QFile::encodeName(project.file("Data/4")).constData(), 0600), 0);
#endif
    for (const int n : {3, 4}) {
        LoadedText loaded = loadRecord(project.path(), n);
        EXPECT_EQ(loaded.access, Access::NotAFile);
        const SaveOutcome saved = saveRecord(project.path(), n, QStringLiteral("typed"), loaded);
        // The SaveOutcome is true for success, and written says whether bytes reached the disk;
        // here the save succeeds without writing.
        EXPECT_TRUE(saved && !saved.written);
    }
    EXPECT_TRUE(QFileInfo(project.file("Data/3")).isDir());
    EXPECT_EQ(scanRecords(project.path()).count, 0);
}

#ifdef Q_OS_UNIX
// Only what the user changed is written: a record left as it was shown keeps its bytes
// and its date, whatever its encoding and line ends.
TEST(Records, OnlyAChangedTextIsWritten)
{
    // Each case gives the bytes on disk, the text the user typed, and the bytes expected after the
    // save.
    const struct
    {
        QByteArray bytes;
        QString typed; // nullptr: saved as loaded
        QByteArray after;
    } cases[] = {
        {"Smith\r\nLondon\r\n", QString(), "Smith\r\nLondon\r\n"},
        {"Smith\nLondon\n", QString(), "Smith\nLondon\n"},
        {"Citt\xE0\r\n\x80 5\r\n", QString(), "Citt\xE0\r\n\x80 5\r\n"},
        {"", QString(), ""},
        {"Smith\r\nLondon\r\n", QStringLiteral("Smith\nLondon\n"), "Smith\r\nLondon\r\n\r\n"},
        {"Smith\n", QStringLiteral("Smyth"), "Smyth\r\n"},
    };
    // The test expects the modification time to differ from the one read after ageFolder exactly
    // when the save wrote.
    for (const auto& c : cases) {
        TempFolder project;
        project.write("Data/1", c.bytes);
        ASSERT_TRUE(ageFolder(project.file("Data/1")));
        const QDateTime before = QFileInfo(project.file("Data/1")).lastModified();
        LoadedText loaded = loadRecord(project.path(), 1);
        // A null typed text saves back what was loaded; that counts as no change, so LF-only or
        // unusual bytes stay untouched. "Smith\nLondon\n" differs from the loaded "Smith\nLondon"
        // and is written with an extra empty line.
        const QString text = c.typed.isNull() ? loaded.text : c.typed;
        const SaveOutcome saved = saveRecord(project.path(), 1, text, loaded);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved.written, !c.typed.isNull()) << c.bytes.toStdString();
        EXPECT_EQ(QFileInfo(project.file("Data/1")).lastModified() != before, saved.written);
        EXPECT_EQ(project.read("Data/1"), c.after) << c.bytes.toStdString();
        // After a write the base becomes the saved text, so saving the same text again finds
        // nothing to write.
        EXPECT_EQ(loaded.text, text) << "what was saved is the base of the next save";
    }
}
#endif

// Another program (a second viewer, a synchroniser) changes the record between load and
// save, to the same size within the same second. Nothing is lost either way.
TEST(Records, AChangeMadeElsewhereIsNeverWrittenOver)
{
    // The other program's text has the same six bytes of length and gets the load's modification
    // time back, so only the content shows the change.
    for (const bool userTyped : {false, true}) {
        TempFolder project;
        project.write("Data/5", "Anna\r\n");
        LoadedText loaded = loadRecord(project.path(), 5);
        const QDateTime stamp = QFileInfo(project.file("Data/5")).lastModified();
        project.write("Data/5", "Olga\r\n");
        QFile changed(project.file("Data/5"));
        ASSERT_TRUE(changed.open(QIODevice::ReadWrite) &&
                    changed.setFileTime(stamp, QFileDevice::FileModificationTime));
        changed.close();

        const SaveOutcome saved =
            saveRecord(project.path(), 5, userTyped ? QStringLiteral("Anna Maria") : loaded.text, loaded);
        ASSERT_TRUE(saved);
        const QStringList conflicts =
            QDir(project.file("Data")).entryList({QStringLiteral("5.sync-conflict-*")}, QDir::Files);
        // With nothing typed the save leaves the other program's text alone and makes no conflict
        // copy. With typed text the record gets the user's text, the other program's text goes to
        // one 5.sync-conflict-* file, and the scan does not count that file.
        if (!userTyped) {
            EXPECT_FALSE(saved.written);
            EXPECT_EQ(project.read("Data/5"), "Olga\r\n");
            EXPECT_TRUE(conflicts.isEmpty());
            continue;
        }
        EXPECT_EQ(project.read("Data/5"), "Anna Maria\r\n");
        ASSERT_EQ(conflicts.size(), 1);
        EXPECT_EQ(saved.conflictCopy, project.file("Data/" + conflicts[0]));
        EXPECT_EQ(project.read("Data/" + conflicts[0]), "Olga\r\n");
        EXPECT_EQ(scanRecords(project.path()).count, 1) << "a conflict copy is no record";
    }
}

// A number shown empty past the last record becomes a record when it is left, as paging
// adds records; one that another program made meanwhile is left as it is.
TEST(Records, AnEmptyNewRecordIsMadeUnlessAFileCameMeanwhile)
{
    // With no Data folder at all, saving an empty new record makes the folder and a file holding
    // one CRLF.
    TempFolder project;
    LoadedText loaded = loadRecord(project.path(), 1);
    ASSERT_TRUE(saveRecord(project.path(), 1, QString(), loaded));
    EXPECT_EQ(project.read("Data/1"), "\r\n") << "and a missing Data folder is made";

    // A file that appears between load and save is kept: the empty save reports success and writes
    // nothing.
    LoadedText second = loadRecord(project.path(), 2);
    project.write("Data/2", "from elsewhere\r\n");
    const SaveOutcome saved = saveRecord(project.path(), 2, QString(), second);
    EXPECT_TRUE(saved && !saved.written);
    EXPECT_EQ(project.read("Data/2"), "from elsewhere\r\n");
}

// Each FailingWrite makes writes below Data fail. The save returns a failed WriteResult with an
// error text, the file keeps its old bytes, and the base stays "old", so a retry compares against
// what is on disk.
TEST(Records, AFailedSaveKeepsTheRecordOnDisk)
{
    const std::vector<FailingWrite> ways = failingWrites();
    if (ways.empty())
        GTEST_SKIP() << "no way to make a write fail on this platform";
    for (const FailingWrite& way : ways) {
        TempFolder project;
        project.write("Data/1", "old\r\n");
        LoadedText loaded = loadRecord(project.path(), 1);
        WriteResult saved;
        way.run(project.file("Data"),
                [&] { saved = saveRecord(project.path(), 1, QStringLiteral("new"), loaded).write; });
        EXPECT_FALSE(saved) << way.name;
        EXPECT_FALSE(saved.error.isEmpty()) << way.name;
        EXPECT_EQ(project.read("Data/1"), "old\r\n") << way.name;
        EXPECT_EQ(loaded.text, QStringLiteral("old")) << "the base stays what the file holds";
    }
    // A plain file named Data keeps the folder from being made; the save fails and that file is
    // not replaced.
    TempFolder blocked;
    LoadedText fresh = loadRecord(blocked.path(), 1);
    blocked.write("Data", "a file where the folder should be");
    EXPECT_FALSE(saveRecord(blocked.path(), 1, QStringLiteral("new"), fresh));
    EXPECT_EQ(blocked.read("Data"), "a file where the folder should be");
}

// The count takes the ordinary files, seven here, and skips the hidden one and the folder 40. The
// highest number is 12, so "99.bak" does not count as 99.
TEST(Records, ScanCountsOrdinaryFilesAndFindsTheHighestNumber)
{
    TempFolder project;
    for (const char* name : {"1", "2", "5", "12", "notes.txt", "007", ".hidden", "99.bak"})
        project.write(QStringLiteral("Data/") + name, "x");
    QDir().mkpath(project.file("Data/40"));

    const RecordFolderInfo info = scanRecords(project.path());
    EXPECT_EQ(info.count, 7);
    EXPECT_EQ(info.highestNumber, 12);

    // Names are listed sorted as strings, so "12" comes before "2"; the hidden file and the folder
    // are not listed.
    const QStringList names = listedRecordFiles(project.path());
    EXPECT_EQ(names, QStringList({"007", "1", "12", "2", "5", "99.bak", "notes.txt"}));

    // A project without a Data folder scans as count 0 and highest 0 and lists nothing.
    TempFolder none;
    EXPECT_EQ(scanRecords(none.path()).count, 0);
    EXPECT_EQ(scanRecords(none.path()).highestNumber, 0);
    EXPECT_TRUE(listedRecordFiles(none.path()).isEmpty());
}

#ifdef Q_OS_UNIX
// dataFolderStamp is empty while Data does not exist. After ageFolder it gives the same value when
// read twice. Each file added or removed after aging must give a stamp other than the aged one.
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
// A link counts only when it resolves to a regular file. 20 leads to file 1 and counts. 30 leads
// nowhere and 40 leads to a folder, so the count is 2 and the highest number is 20.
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

// Each test starts with records 1 to 5 and with files for record 3 in Note, Eco, Links and Img.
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

// Blanking empties Data/3 but keeps the file, so the count stays 5. Blanking deletes Note/3 and
// Eco/3 and keeps Links/3 and Img/3.jpg.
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

// Removal deletes Data/3, Note/3 and Eco/3 and keeps Links/3. The records after it keep their
// numbers.
TEST_F(RecordDeletion, RemoveLeavesAGapInTheNumbers)
{
    ASSERT_TRUE(removeRecord(project.path(), 3));
    const QStringList names = listedRecordFiles(project.path());
    EXPECT_EQ(names, QStringList({"1", "2", "4", "5"}));
    EXPECT_EQ(scanRecords(project.path()).count, 4);
    EXPECT_FALSE(project.exists("Note/3"));
    EXPECT_FALSE(project.exists("Eco/3"));
    EXPECT_TRUE(project.exists("Links/3"));
}

// Removing or blanking a record that has no files succeeds, and Data/8 reads empty afterwards.
TEST_F(RecordDeletion, MissingFilesAreNotAnError)
{
    EXPECT_TRUE(removeRecord(project.path(), 9));
    EXPECT_TRUE(blankRecord(project.path(), 8));
    EXPECT_EQ(project.read("Data/8"), QByteArray());
}

// A folder with content in Note/3's place makes removal fail. The error holds that entry's native
// path, and Data/3 and Eco/3 are still gone, so removal does not stop at the first failure.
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
