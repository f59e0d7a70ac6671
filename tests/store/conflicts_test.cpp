/*
 * Builds a project in which the synchroniser left conflict copies of a record, its note and its
 * photo, plus two look-alike files. It then checks four things. The copies are found in record,
 * note, photo order. Each resolution writes the chosen text and deletes only the resolved copy.
 * Keeping both turns the other version into a new record together with its note and photo. A photo
 * copy cannot be merged as text.
 */
#include "store/conflicts.h"

#include "store/records.h"
#include "tempfolder.h"

#include <functional>
#include <gtest/gtest.h>

using namespace store;

namespace {

// The record's conflict copy relative to the project; recordCopy names the same paths with
// backslashes.
const char* const recordCopyName = "Data/6.sync-conflict-20261213-101500-ABCDEFG";

// Two computers changed record 6, its note and its photo while apart; the synchroniser
// kept one of each and renamed the others. The note folder arrives in capitals, as
// Windows may have written it.
void writeConflictedProject(TempFolder& project)
{
    project.write("Data/5", "five\r\n");
    project.write("Data/6", "Anna\r\nRome\r\n");
    project.write(recordCopyName, "Anna\r\nParis\r\n");
    project.write("NOTE/6", "our note\r\n");
    project.write("NOTE/6.sync-conflict-20261213-101501-ABCDEFG", "their note\r\n");
    project.write("Img/6.jpg", "our photo");
    project.write("Img/6.sync-conflict-20261213-101502-ABCDEFG.jpg", "their photo");
    // Neither file is a conflict copy: the first lacks the date and the second is a synchroniser
    // temporary file, so both must outlast every resolution.
    project.write("Data/6.sync-conflict-x", "no conflict copy: no date");
    project.write("Data/.syncthing.7.tmp", "arriving");
}

ConflictCopy recordCopy()
{
    return {RecordPart::Record, 6, "Data\\6", "Data\\6.sync-conflict-20261213-101500-ABCDEFG"};
}

TEST(Conflicts, AreFoundByRecordAndPartWhateverTheFoldersCase)
{
    TempFolder project;
    writeConflictedProject(project);
    const QList<ConflictCopy> found = findConflictCopies(project.path());
    // Three copies are found: the record's, the note's and the photo's; the two look-alikes are
    // not counted.
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0], recordCopy());
    EXPECT_EQ(found[1].part, RecordPart::Note);
    EXPECT_EQ(found[1].fileTail, "NOTE\\6");
    EXPECT_EQ(readConflictText(project.path(), found[1].copyTail), QString("their note"));
    // A name that is no conflict copy gives an empty result, which tests as false.
    EXPECT_FALSE(readConflictText(project.path(), "NOTE\\5"));
    EXPECT_EQ(found[2].part, RecordPart::Photo);
    EXPECT_EQ(found[2].fileTail, "Img\\6.jpg");
    EXPECT_EQ(conflictCopiesOf(project.path(), 6).size(), 3);
    EXPECT_TRUE(conflictCopiesOf(project.path(), 5).isEmpty());
    // Neither the record's conflict copy nor .syncthing.7.tmp may raise the highest record number
    // above 6.
    EXPECT_EQ(scanRecords(project.path()).highestNumber, 6) << "conflict copies are no records";
}

// Every choice keeps the text the user wanted; the copy goes only once it is resolved.
TEST(Conflicts, EachResolutionKeepsWhatWasChosenAndRemovesTheCopy)
{
    struct Case
    {
        const char* name;
        std::function<WriteResult(const QString&)> resolve;
        QByteArray record;
    };
    // The merged text uses bare line feeds; the record is expected on disk with CR LF and a
    // closing line end.
    const Case cases[] = {
        {"keep file",
         [](const QString& p) { return resolveConflict(p, recordCopy(), Resolution::KeepFile).write; },
         "Anna\r\nRome\r\n"},
        {"keep copy",
         [](const QString& p) { return resolveConflict(p, recordCopy(), Resolution::KeepCopy).write; },
         "Anna\r\nParis\r\n"},
        {"merge", [](const QString& p) { return resolveByMerge(p, recordCopy(), "Anna\nRome and Paris"); },
         "Anna\r\nRome and Paris\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder project;
        writeConflictedProject(project);
        const WriteResult written = c.resolve(project.path());
        ASSERT_TRUE(written) << written.error.toStdString();
        EXPECT_EQ(project.read("Data/6"), c.record);
        EXPECT_FALSE(project.exists(recordCopyName));
        EXPECT_EQ(findConflictCopies(project.path()).size(), 2)
            << "the note's and photo's copies wait their turn";
        EXPECT_EQ(scanRecords(project.path()).highestNumber, 6);
    }
}

TEST(Conflicts, KeepingBothMakesTheOtherVersionANewRecordWithItsNoteAndPhoto)
{
    TempFolder project;
    writeConflictedProject(project);
    const Resolved resolved = resolveConflict(project.path(), recordCopy(), Resolution::KeepBoth);
    ASSERT_TRUE(resolved.write) << resolved.write.error.toStdString();
    // The expected 7 is one above the highest record, 6, and the other version's record, note and
    // photo are all expected under that number.
    EXPECT_EQ(resolved.newRecord, 7);
    EXPECT_EQ(project.read("Data/6"), "Anna\r\nRome\r\n");
    EXPECT_EQ(project.read("NOTE/6"), "our note\r\n");
    EXPECT_EQ(project.read("Img/6.jpg"), "our photo");
    EXPECT_EQ(project.read("Data/7"), "Anna\r\nParis\r\n");
    EXPECT_EQ(project.read("NOTE/7"), "their note\r\n");
    EXPECT_EQ(project.read("Img/7.jpg"), "their photo");
    EXPECT_TRUE(findConflictCopies(project.path()).isEmpty());
    // Files that are not conflict copies are left in place even when every real copy is gone.
    EXPECT_TRUE(project.exists("Data/6.sync-conflict-x")) << "what is no conflict copy stays";
    EXPECT_TRUE(project.exists("Data/.syncthing.7.tmp"));
}

TEST(Conflicts, APhotoIsNotMergedByHand)
{
    TempFolder project;
    writeConflictedProject(project);
    // Copies of record 6 come back in record, note, photo order, so the last one is the photo's.
    const ConflictCopy photo = conflictCopiesOf(project.path(), 6).last();
    // Refusing the merge leaves both the photo and its copy as they were.
    EXPECT_FALSE(resolveByMerge(project.path(), photo, "text"));
    EXPECT_EQ(project.read("Img/6.jpg"), "our photo");
    EXPECT_TRUE(project.exists("Img/6.sync-conflict-20261213-101502-ABCDEFG.jpg"));
}

} // namespace
