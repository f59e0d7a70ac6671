#include "store/project.h"

#include "store/changefeed.h"
#include "store/recordcache.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace store;

namespace {

// Counting takes a second at a million records: a save before the folders' reading
// brought the count does not count on its own, and the reading, once adopted, is the count.
TEST(Project, ASaveBeforeTheCountIsInLeavesCountingToTheFoldersReading)
{
    TempFolder folder;
    folder.write("Data/1", "Anna\r\n");
    const std::shared_ptr<Project> project = Project::open(folder.path());
    LoadedText loaded = project->loadRecord(1);
    const Project::Saved saved = project->saveRecord(1, "Anna Smith", loaded);
    ASSERT_TRUE(saved.outcome);
    EXPECT_FALSE(saved.count);
    EXPECT_FALSE(project->isCounted());

    QList<Project::FolderReading> handedOver;
    Project::readFolders(folder.path(),
                         [&](const Project::FolderReading& reading) { handedOver.append(reading); });
    ASSERT_EQ(handedOver.size(), 2) << "the count first, then the conflict copies too";
    EXPECT_FALSE(handedOver[0].conflicts);
    EXPECT_TRUE(handedOver[1].conflicts);
    project->adopt(handedOver[0]);
    EXPECT_TRUE(project->isCounted());
    EXPECT_FALSE(project->knowsConflicts());
    EXPECT_EQ(project->saveRecord(1, "Anna Smith, London", loaded).count->records, 1);
}

#ifdef Q_OS_UNIX
// The project keeps its record count through its own writes without reading Data again,
// and still sees every change made to Data by anyone else. Before each outside change
// the folder is dated back and counted, so the change cannot share its time with the
// project's last write.
TEST(Project, CountFollowsItsOwnWritesAndChangesMadeByOthers)
{
    TempFolder folder;
    folder.write("Data/1", "Anna\r\n");
    folder.write("Data/2", "Bruno\r\n");
    const std::shared_ptr<Project> project = Project::open(folder.path());
    ASSERT_EQ(project->count().records, 2);

    LoadedText loaded = project->loadRecord(3);
    const Project::Saved saved = project->saveRecord(3, "Carla", loaded);
    ASSERT_TRUE(saved.outcome);
    ASSERT_TRUE(saved.count);
    EXPECT_EQ(saved.count->records, 3) << "the count comes back with the save";
    EXPECT_EQ(saved.count->lastNumber, 3);
    ASSERT_TRUE(project->saveRecord(3, "Carla again", loaded).outcome);
    EXPECT_EQ(project->count().records, 3) << "an existing record: the count stays";

    ASSERT_TRUE(ageFolder(folder.file("Data")));
    project->count();
    folder.write("Data/7", "written by another program\r\n");
    EXPECT_EQ(project->count().records, 4);
    EXPECT_EQ(project->count().lastNumber, 7);

    const Project::Appended appended = project->appendEmptyRecord();
    ASSERT_TRUE(appended.write);
    EXPECT_EQ(appended.number, 8);
    EXPECT_EQ(project->count().records, 5);
    EXPECT_EQ(folder.read("Data/8"), "\r\n");

    ASSERT_TRUE(ageFolder(folder.file("Data")));
    project->count();
    ASSERT_TRUE(QFile::remove(folder.file("Data/2")));
    EXPECT_EQ(project->count().records, 4);
}
#endif

#ifdef Q_OS_UNIX
// A count read in one opening is known at the next before anything is read, while Data
// is as it was; the folders' reading of the same Data has the last word. Once Data
// changed, or the remembered count is damaged, the next opening waits for the reading.
TEST(Project, RemembersItsCountForTheNextOpeningWhileDataIsAsItWas)
{
    TempFolder folder;
    folder.write("Data/1", "Anna\r\n");
    folder.write("Data/4", "Dora\r\n");
    ASSERT_TRUE(ageFolder(folder.file("Data"))); // no later write can share its time
    const auto reading = [&] {
        QList<Project::FolderReading> handedOver;
        Project::readFolders(folder.path(), [&](const Project::FolderReading& r) { handedOver.append(r); });
        return handedOver.first();
    };
    Project::open(folder.path())->adopt(reading());

    {
        const std::shared_ptr<Project> next = Project::open(folder.path());
        ASSERT_TRUE(next->isCounted());
        EXPECT_EQ(next->count().records, 2);
        EXPECT_EQ(next->count().lastNumber, 4);
        Project::FolderReading same = reading();
        same.count = {3, 9}; // as if another file had come in the same clock tick
        next->adopt(same);
        EXPECT_EQ(next->count().records, 3) << "the reading confirms or corrects it";
        // Its own write keeps the count right, and it is remembered as it stands.
        LoadedText loaded = next->loadRecord(10);
        ASSERT_TRUE(next->saveRecord(10, "Emil", loaded).outcome);
    }
    {
        const std::shared_ptr<Project> afterWrite = Project::open(folder.path());
        ASSERT_TRUE(afterWrite->isCounted());
        EXPECT_EQ(afterWrite->count().lastNumber, 10);
    }

    ASSERT_TRUE(ageFolder(folder.file("Data")));
    folder.write("Data/5", "written by another program\r\n");
    EXPECT_FALSE(Project::open(folder.path())->isCounted()) << "Data changed since";

    Project::open(folder.path())->adopt(reading());
    QFile memo(RecordCache::cacheFilePath(folder.path()).replace(".cache", ".count"));
    ASSERT_TRUE(memo.open(QIODevice::ReadWrite));
    QByteArray line = memo.readAll();
    ASSERT_TRUE(line.contains(" 4 10 ")) << line.toStdString();
    line.replace(" 4 10 ", " 5 10 ");
    ASSERT_TRUE(memo.seek(0) && memo.write(line) == line.size());
    memo.close();
    EXPECT_FALSE(Project::open(folder.path())->isCounted()) << "a damaged count is not taken";
}
#endif

// One feed tells the windows and the cache what any program changed in Data.
TEST(Project, ItsOneFeedTellsWindowsAndTheCacheOfChangesMadeElsewhere)
{
    TempFolder folder;
    folder.write("Data/1", "Anna\r\n");
    const std::shared_ptr<Project> project = Project::open(folder.path());
    const std::atomic_bool notCancelled = false;
    ASSERT_EQ(project->records().check(notCancelled).records->size(), 1u);
    QSignalSpy changed(&project->changes(), &ChangeFeed::changed);

    folder.write("Data/2", "Bruno\r\n");
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(project->records().check(notCancelled).records->size(), 2u);
    EXPECT_TRUE(project->records().isWatched()) << "told by name, without a sweep";

    // A save's temporary or a synchroniser's file is no change the windows hear of.
    changed.clear();
    folder.write("Data/.3.ledora-tmp-abcdef", "half");
    folder.write("Data/~syncthing~4.tmp", "arriving");
    folder.write("Data/5", "Carla\r\n");
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(project->records().check(notCancelled).records->size(), 3u);
}

#ifdef Q_OS_LINUX
// A project whose Data is watched only when asked (after a window's first paint) never
// takes the feed's word for what changed before: the first check after the watch began
// still compares the whole folder, and from then on the feed tells.
TEST(Project, DataWatchedWhenAskedMissesNothingThatChangedBefore)
{
    TempFolder folder;
    folder.write("Data/1", "Anna\r\n");
    const std::shared_ptr<Project> project = Project::open(folder.path(), ChangeFeed::DataWatch::WhenAsked);
    EXPECT_FALSE(project->changes().takeChanges()) << "not watched: it cannot tell";
    folder.write("Data/2", "Bruno\r\n");

    project->changes().watchData();
    EXPECT_FALSE(project->changes().takeChanges()) << "what came before the watch is not known by name";
    QSignalSpy changed(&project->changes(), &ChangeFeed::changed);
    folder.write("Data/3", "Carla\r\n");
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(project->changes().takeChanges(), QSet<QByteArray>({"3"}));
}
#endif

// The conflict copies a record has are known at once, wherever the synchroniser puts
// them, also in a folder that came after the project was opened; resolving one updates
// the record and its count.
TEST(Project, KnowsTheConflictCopiesOfARecordAsTheyComeAndGo)
{
    TempFolder folder;
    folder.write("Data/1", "Anna\r\n");
    const std::shared_ptr<Project> project = Project::open(folder.path());
    EXPECT_TRUE(project->conflictsOf(1).isEmpty());

    folder.write("Data/1.sync-conflict-20261213-101500-ABCDEFG", "Anna Rossi\r\n");
    folder.write("NOTE/1", "ours\r\n");
    folder.write("NOTE/1.sync-conflict-20261213-101501-ABCDEFG", "theirs\r\n");
    const QList<ConflictCopy> copies = project->conflictsOf(1);
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(copies[0].part, RecordPart::Record);
    EXPECT_EQ(copies[1].part, RecordPart::Note);
    EXPECT_TRUE(project->conflictsOf(2).isEmpty());
    EXPECT_EQ(project->count().records, 1) << "a conflict copy is no record";

    const Resolved both = project->resolveConflict(copies[0], Resolution::KeepBoth);
    ASSERT_TRUE(both.write);
    EXPECT_EQ(both.newRecord, 2);
    EXPECT_EQ(project->count().records, 2);
    EXPECT_EQ(project->loadRecord(2).text, "Anna Rossi");
    EXPECT_TRUE(project->conflictsOf(1).isEmpty()) << "the note's copy went with the new record";
    EXPECT_EQ(folder.read("NOTE/2"), "theirs\r\n");

    ASSERT_TRUE(QFile::remove(folder.file("NOTE/1")));
    folder.write("NOTE/1.sync-conflict-20261213-111500-ABCDEFG", "a third\r\n");
    EXPECT_EQ(project->conflictsOf(1).size(), 1) << "a copy whose file is gone is still a conflict";
}

} // namespace
