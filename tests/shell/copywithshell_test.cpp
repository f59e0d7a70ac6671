/*
 * Tests for CopyWithShell, which copies a file or a whole folder tree and returns a
 * store::WriteResult that converts to bool and carries an error text. Each test builds its own
 * files in a TempFolder, copies them, and reads the results back through that folder's read,
 * exists and file helpers. A folder copied onto an existing folder lands inside it under its own
 * name, and files already there are replaced without a question. A missing source leaves the
 * destination untouched. On Unix, one more test checks that links are never followed out of the
 * source and never written through at the target.
 */
#include "shell/copywithshell.h"
#include "tempfolder.h"

#include <QDir>
#include <QFileInfo>

#include <QFile>
#include <gtest/gtest.h>

using shell::CopyWithShell;

TEST(CopyWithShell, CopiesAFileToANewName)
{
    TempFolder temp;
    temp.write("a.jpg", "picture bytes");

    // The folder Img does not exist beforehand, so the copy has to create it. The source is read
    // again afterwards to show it was copied, not moved.
    EXPECT_TRUE(CopyWithShell(temp.file("a.jpg"), temp.file("Img/3.jpg")));
    EXPECT_EQ(temp.read("Img/3.jpg"), "picture bytes");
    EXPECT_EQ(temp.read("a.jpg"), "picture bytes");
}

TEST(CopyWithShell, PutsAFolderInsideAnExistingFolderUnderItsOwnName)
{
    TempFolder temp;
    // The source holds a nested file, a dot-file and an empty folder, so the check covers hidden
    // entries and empty folders as well as plain files.
    temp.write("Club/Field.ini", "title=Club\r\n");
    temp.write("Club/Data/1", "Ann\r\n");
    temp.write("Club/.hidden", "kept");
    QDir().mkpath(temp.file("Club/Note"));
    QDir().mkpath(temp.file("Output"));

    // Output already exists, so Club must end up in Output/Club rather than replace Output itself.
    EXPECT_TRUE(CopyWithShell(temp.file("Club"), temp.file("Output")));
    EXPECT_EQ(temp.read("Output/Club/Field.ini"), "title=Club\r\n");
    EXPECT_EQ(temp.read("Output/Club/Data/1"), "Ann\r\n");
    EXPECT_EQ(temp.read("Output/Club/.hidden"), "kept");
    EXPECT_TRUE(QFileInfo(temp.file("Output/Club/Note")).isDir());
}

TEST(CopyWithShell, ReplacesExistingFilesWithoutAsking)
{
    TempFolder temp;
    temp.write("new/Data/1", "new");
    // The old file is longer than the new one. A copy that overwrote it in place without cutting
    // it short would leave old bytes after the new ones.
    temp.write("old/new/Data/1", "old and longer");
    // Data/2 exists only at the target, so the copy must merge into the folder rather than replace
    // it.
    temp.write("old/new/Data/2", "untouched");

    EXPECT_TRUE(CopyWithShell(temp.file("new"), temp.file("old")));
    EXPECT_EQ(temp.read("old/new/Data/1"), "new");
    EXPECT_EQ(temp.read("old/new/Data/2"), "untouched");
    // Nothing of the temporary copies is left behind.
    EXPECT_EQ(QDir(temp.file("old/new/Data")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(CopyWithShell, KeepsTheRunBitOfPrograms)
{
    TempFolder temp;
    temp.write("ridediv.ivo", "\x7f"
                              "ELF");
    // The owner and group run bits are set. isExecutable below passes only if the run bit reached
    // the new file.
    QFile::setPermissions(temp.file("ridediv.ivo"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup);

    // ASSERT rather than EXPECT, because checking the run bit of a file that was never copied
    // means nothing. The destination has a new name and a folder that did not exist yet.
    ASSERT_TRUE(CopyWithShell(temp.file("ridediv.ivo"), temp.file("Output/Club.exe")));
    EXPECT_TRUE(QFileInfo(temp.file("Output/Club.exe")).isExecutable());
}

TEST(CopyWithShell, FailsForAMissingSourceAndLeavesTheDestinationAlone)
{
    TempFolder temp;
    temp.write("target.jpg", "old");

    EXPECT_FALSE(CopyWithShell(temp.file("missing.jpg"), temp.file("target.jpg")));
    // An empty source path must fail the same way a missing file does.
    EXPECT_FALSE(CopyWithShell(QString(), temp.file("target.jpg")));
    EXPECT_EQ(temp.read("target.jpg"), "old");
}

TEST(CopyWithShell, RefusesToCopyAFolderIntoItself)
{
    TempFolder temp;
    temp.write("Club/Data/1", "Ann");

    // Data lies inside Club, so this copy would keep copying into itself. The test requires a
    // refusal before anything is written.
    EXPECT_FALSE(CopyWithShell(temp.file("Club"), temp.file("Club/Data")));
    EXPECT_FALSE(temp.exists("Club/Data/Club"));
}

#ifdef Q_OS_UNIX
// A folder that travels (a package, a project from elsewhere) must not make a copy read
// or write the user's files through links.
TEST(CopyWithShell, NeverFollowsALinkOutOfTheSourceNorWritesThroughOneAtTheTarget)
{
    TempFolder temp;
    temp.write("secret", "private");
    temp.write("Club/Data/1", "Ann");
    temp.write("Club/Img/1.jpg", "picture");
    // Club/Data/2 is a link that leads out of the source folder, to secret.
    ASSERT_TRUE(QFile::link(temp.file("secret"), temp.file("Club/Data/2")));
    // Img/2.jpg is a link to a file inside the source. The test expects it to arrive as an
    // ordinary file.
    ASSERT_TRUE(QFile::link(temp.file("Club/Img/1.jpg"), temp.file("Club/Img/2.jpg")));
    // At the target, the file a copy would replace leads to the user's file.
    QDir().mkpath(temp.file("Output/Club/Data"));
    ASSERT_TRUE(QFile::link(temp.file("secret"), temp.file("Output/Club/Data/1")));

    const store::WriteResult copied = CopyWithShell(temp.file("Club"), temp.file("Output"));
    // The copy as a whole reports failure, yet it still copies what it may: Img/2.jpg is checked
    // below as present.
    EXPECT_FALSE(copied);
    // The error text names each offending path in native separators. The first is the source link
    // that leads out of the folder.
    EXPECT_TRUE(copied.error.contains(QDir::toNativeSeparators(temp.file("Club/Data/2"))))
        << copied.error.toStdString();
    // The second is the source file whose counterpart at the target is a link to secret.
    EXPECT_TRUE(copied.error.contains(QDir::toNativeSeparators(temp.file("Club/Data/1"))))
        << copied.error.toStdString();
    // secret keeps its contents, so nothing was written through the link at Output/Club/Data/1.
    EXPECT_EQ(temp.read("secret"), "private");
    EXPECT_FALSE(temp.exists("Output/Club/Data/2")) << "the user's file is not carried away";
    EXPECT_EQ(temp.read("Output/Club/Img/2.jpg"), "picture")
        << "a link inside the folder is copied as its file";
    EXPECT_FALSE(QFileInfo(temp.file("Output/Club/Img/2.jpg")).isSymLink());
}
#endif
