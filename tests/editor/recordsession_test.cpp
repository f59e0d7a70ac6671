#include "editor/recordsession.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
// The session keeps its record count through its own writes without reading Data again,
// and still sees every change made to Data by anyone else. Before each outside change
// the folder is dated back and counted, so the change cannot share its time with the
// session's last write.
TEST(RecordSession, CountFollowsOwnWritesAndChangesMadeByOthers)
{
    TempFolder project;
    project.write("Data/1", "Anna\r\n");
    project.write("Data/2", "Bruno\r\n");
    editor::RecordSession session;
    session.open(project.path());
    ASSERT_EQ(session.count(), 2);

    session.moveTo(3);
    store::LoadedText loaded = session.load();
    ASSERT_TRUE(session.save("Carla", loaded));
    session.recount();
    EXPECT_EQ(session.count(), 3);
    EXPECT_EQ(session.lastNumber(), 3);

    ASSERT_TRUE(session.save("Carla again", loaded)); // an existing record: the count stays
    session.recount();
    EXPECT_EQ(session.count(), 3);

    ASSERT_TRUE(ageFolder(project.file("Data")));
    session.recount();
    project.write("Data/7", "written by another program\r\n");
    session.recount();
    EXPECT_EQ(session.count(), 4);
    EXPECT_EQ(session.lastNumber(), 7);

    ASSERT_TRUE(session.appendEmptyRecord());
    EXPECT_EQ(session.current(), 8);
    session.recount();
    EXPECT_EQ(session.count(), 5);
    EXPECT_EQ(session.lastNumber(), 8);

    ASSERT_TRUE(ageFolder(project.file("Data")));
    session.recount();
    ASSERT_TRUE(QFile::remove(project.file("Data/2")));
    session.recount();
    EXPECT_EQ(session.count(), 4);
}
#endif
