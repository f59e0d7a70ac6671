#include "shell/copywithshell.h"
#include "tempfolder.h"

#include <QFile>
#include <gtest/gtest.h>

using shell::CopyWithShell;

TEST(CopyWithShell, CopiesAFileToANewName)
{
    TempFolder temp;
    temp.write("a.jpg", "picture bytes");

    EXPECT_TRUE(CopyWithShell(temp.file("a.jpg"), temp.file("Img/3.jpg")));
    EXPECT_EQ(temp.read("Img/3.jpg"), "picture bytes");
    EXPECT_EQ(temp.read("a.jpg"), "picture bytes");
}

TEST(CopyWithShell, PutsAFolderInsideAnExistingFolderUnderItsOwnName)
{
    TempFolder temp;
    temp.write("Club/Field.ini", "title=Club\r\n");
    temp.write("Club/Data/1", "Ann\r\n");
    temp.write("Club/.hidden", "kept");
    QDir().mkpath(temp.file("Club/Note"));
    QDir().mkpath(temp.file("Output"));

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
    temp.write("old/new/Data/1", "old and longer");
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
    QFile::setPermissions(temp.file("ridediv.ivo"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup);

    ASSERT_TRUE(CopyWithShell(temp.file("ridediv.ivo"), temp.file("Output/Club.exe")));
    EXPECT_TRUE(QFileInfo(temp.file("Output/Club.exe")).isExecutable());
}

TEST(CopyWithShell, FailsForAMissingSourceAndLeavesTheDestinationAlone)
{
    TempFolder temp;
    temp.write("target.jpg", "old");

    EXPECT_FALSE(CopyWithShell(temp.file("missing.jpg"), temp.file("target.jpg")));
    EXPECT_FALSE(CopyWithShell(QString(), temp.file("target.jpg")));
    EXPECT_EQ(temp.read("target.jpg"), "old");
}

TEST(CopyWithShell, RefusesToCopyAFolderIntoItself)
{
    TempFolder temp;
    temp.write("Club/Data/1", "Ann");

    EXPECT_FALSE(CopyWithShell(temp.file("Club"), temp.file("Club/Data")));
    EXPECT_FALSE(temp.exists("Club/Data/Club"));
}
