/*
 * Checks that the store neither reads, writes nor deletes through a project entry that is not a
 * plain file or that leads out of the project. A parameterized fixture builds a project with a
 * record and a note, adds a hostile Data/2 taken from a table, and keeps an outside folder whose
 * content is checked after each test. The link tests run only on Unix. The atomic-save tests check
 * that temporary files never count as records, that only old leftovers are cleared, and that a
 * full disk is reported with the path and the system's message.
 */
#include "listednames.h"
#include "store/paths.h"
#include "store/projectfolders.h"
#include "store/records.h"
#include "store/settings.h"
#include "store/textfile.h"
#include "tempfolder.h"
#include "writefailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <ostream>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace store;

namespace {

#ifdef Q_OS_UNIX

// A project whose Data/2 is something other than a record file, and a file outside the
// project that must never change.
struct HostileEntry
{
    // Shown in failure output through PrintTo and, with its spaces removed, used as the generated
    // test name.
    const char* name;
    // Makes Data/2 in the project; outside is a folder beside the project.
    std::function<void(const TempFolder& folder)> make;
};

void PrintTo(const HostileEntry& c, std::ostream* out)
{
    *out << c.name;
}

// Each maker creates only Data/2. SetUp writes outside/secret before the maker runs, so a link to
// it has a real target while outside/new stays missing.
const HostileEntry hostileEntries[] = {
    {"link to a file outside",
     [](const TempFolder& folder) {
         QFile::link(folder.file("outside/secret"), folder.file("project/Data/2"));
     }},
    {"dangling link",
     [](const TempFolder& folder) {
         QFile::link(folder.file("outside/new"), folder.file("project/Data/2"));
     }},
    {"link to a device",
     [](const TempFolder& folder) { QFile::link("/dev/null", folder.file("project/Data/2")); }},
    {"folder", [](const TempFolder& folder) { QDir().mkpath(folder.file("project/Data/2")); }},
    {"pipe",
     [](const TempFolder& folder) {
         ::mkfifo(QFile::encodeName(folder.file("project/Data/2")).constData(), 0600);
     }},
};

class HostileFolder : public testing::TestWithParam<HostileEntry>
{
protected:
    void SetUp() override
    {
        folder.write("outside/secret", "keep\r\n");
        folder.write("project/Data/1", "a\r\n");
        folder.write("project/Note/2", "note\r\n");
        GetParam().make(folder);
        // A dangling link fails QFileInfo::exists, which follows the link, so isSymLink is checked
        // as well; the assertion stops a test whose maker created nothing.
        ASSERT_TRUE(QFileInfo(folder.file("project/Data/2")).isSymLink() ||
                    QFileInfo(folder.file("project/Data/2")).exists());
    }

    QString project() const { return folder.file("project"); }

    void expectNothingChangedOutside() const
    {
        EXPECT_EQ(folder.read("outside/secret"), "keep\r\n");
        // Comparing the whole listing catches a write through the dangling link, which would add
        // outside/new beside secret.
        EXPECT_EQ(
            QDir(folder.file("outside")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"secret"});
        // The device-link case would show here if /dev/null had become a regular file.
        struct stat devNull;
        ASSERT_EQ(::stat("/dev/null", &devNull), 0);
        EXPECT_TRUE(S_ISCHR(devNull.st_mode));
    }

    TempFolder folder;
};

TEST_P(HostileFolder, RecordWritesAndDeletesRefuseTheEntryAndTouchNothingOutside)
{
    LoadedText loaded = loadRecord(project(), 2);
    EXPECT_EQ(loaded.access, Access::NotAFile);
    // A load that reports NotAFile is not editable, so saving with it succeeds without writing
    // anything.
    EXPECT_TRUE(saveRecord(project(), 2, QStringLiteral("overwrite"), loaded))
        << "not editable: nothing to write";
    // Loaded before the entry became what it is now.
    LoadedText stale;
    // A default LoadedText stands for a load made while Data/2 was still a plain file; saving with
    // it must fail and give the entry's native path.
    const SaveOutcome saved = saveRecord(project(), 2, QStringLiteral("overwrite"), stale);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(saved.write.error.contains(QDir::toNativeSeparators(folder.file("project/Data/2"))))
        << saved.write.error.toStdString();

    // Deleting goes on with the other files of the record and names the one it left.
    const WriteResult blanked = blankRecord(project(), 2);
    // Blanking and removing both report failure because Data/2 remains, yet Note/2 is already gone
    // after the blank.
    EXPECT_FALSE(blanked);
    EXPECT_FALSE(folder.exists("project/Note/2"));
    const WriteResult removed = removeRecord(project(), 2);
    EXPECT_FALSE(removed);

    // A folder or a pipe is not a file, and the links still answer isSymLink, so either way Data/2
    // was not replaced by a file.
    EXPECT_TRUE(QFileInfo(folder.file("project/Data/2")).isSymLink() ||
                !QFileInfo(folder.file("project/Data/2")).isFile())
        << "the entry itself stays as it was";
    expectNothingChangedOutside();
}

TEST_P(HostileFolder, AFolderOfTheProjectThatIsALinkIsNeverWrittenThrough)
{
    // Note itself leads outside: a note saved there would land in the user's folder.
    QDir(folder.file("project/Note")).removeRecursively();
    // With Note linked to the outside folder, writing, removing and reading a note tail must all
    // fail, and outside keeps only its unchanged secret.
    ASSERT_TRUE(QFile::link(folder.file("outside"), folder.file("project/Note")));
    EXPECT_FALSE(writeTextFile(project(), noteTail(2), u"x"));
    EXPECT_FALSE(removeFile(project(), u"Note\\secret"));
    EXPECT_EQ(readFileBytes(project(), u"Note\\secret"), std::nullopt) << "nor read outside";
    expectNothingChangedOutside();
}

// gtest parameter names allow only letters, digits and underscores, so spaces are stripped: "link
// to a file outside" becomes "linktoafileoutside".
INSTANTIATE_TEST_SUITE_P(Store, HostileFolder, testing::ValuesIn(hostileEntries),
                         [](const testing::TestParamInfo<HostileEntry>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(u' ');
                             return name.toStdString();
                         });

TEST(HostileFiles, SettingsFilesThatAreLinksAreNeverWrittenThrough)
{
    TempFolder folder;
    folder.write("outside/bashrc", "mine\r\n");
    QDir().mkpath(folder.file("program"));
    ASSERT_TRUE(QFile::link(folder.file("outside/bashrc"), folder.file("program/Start.ini")));
    // Writing must fail rather than replace the bytes of the file the link leads to.
    EXPECT_FALSE(writeStartIni(folder.file("program"), {9000, 6000}));
    EXPECT_EQ(folder.read("outside/bashrc"), "mine\r\n");
}

TEST(HostileFiles, ALinkIsReadOnlyWhereItLeadsInsideTheFolder)
{
    TempFolder folder;
    folder.write("outside/secret", "secret\r\n");
    folder.write("project/Data/1", "one\r\n");
    ASSERT_TRUE(QFile::link(folder.file("project/Data/1"), folder.file("project/Data/2")));
    ASSERT_TRUE(QFile::link(folder.file("outside/secret"), folder.file("project/Data/3")));
    // Data/2 links to Data/1 inside the project and reads its text without the line break; Data/3
    // leads outside and is refused as NotAFile.
    EXPECT_EQ(loadRecord(folder.file("project"), 2).text, QStringLiteral("one"));
    EXPECT_EQ(loadRecord(folder.file("project"), 3).access, Access::NotAFile);
}

#endif

TEST(AtomicSaves, LeaveNoRecordBehindAndCrashLeftoversGoWhenTheProjectOpens)
{
    TempFolder folder;
    const QString project = folder.file("project");
    QDir().mkpath(project);
    LoadedText loaded = loadRecord(project, 1);
    ASSERT_TRUE(saveRecord(project, 1, QStringLiteral("one"), loaded));
    const auto entries = [&] {
        return QDir(folder.file("project/Data")).entryList(QDir::Files | QDir::Hidden | QDir::System);
    };
    // After a successful save, no temporary file stays in Data, hidden or not.
    EXPECT_EQ(entries(), QStringList{"1"}) << "a save leaves only the record";

    // What a kill between writing and renaming leaves: hidden, so never counted or listed.
    folder.write("project/Data/.16.ledora-tmp-a1b2c3", "half");
    folder.write("project/Note/.4.ledora-tmp-zz9zz9", "half");
    // Both leftovers begin with a dot, so neither the record count nor the list sees them, and
    // only 1 counts.
    EXPECT_EQ(scanRecords(project).count, 1);
    EXPECT_EQ(listedRecordFiles(project), QStringList{"1"});

#ifdef Q_OS_UNIX
    // One just made may belong to a save under way elsewhere; an old one is a leftover.
    folder.write("project/Data/.2.ledora-tmp-young1", "under way");
    for (const char* old : {"project/Data/.16.ledora-tmp-a1b2c3", "project/Note/.4.ledora-tmp-zz9zz9"})
        ASSERT_TRUE(ageFolder(folder.file(old)));
    // Only the aged leftovers go and the young one stays; in the listing its leading dot sorts
    // before 1.
    removeLeftoversOfCutSaves(project);
    EXPECT_EQ(entries(), QStringList({".2.ledora-tmp-young1", "1"}));
    EXPECT_FALSE(folder.exists("project/Note/.4.ledora-tmp-zz9zz9"));
#endif
}

TEST(AtomicSaves, AFullDiskIsReportedWithTheFileAndTheSystemsReason)
{
#ifdef Q_OS_UNIX
    TempFolder folder;
    folder.write("Data/1", "old\r\n");
    WriteResult result;
    {
        LoadedText loaded = loadRecord(folder.path(), 1);
        // DiskFull lives only inside the braces, so the checks after them run without it.
        DiskFull full;
        result = saveRecord(folder.path(), 1, QStringLiteral("new"), loaded).write;
    }
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.error.contains(QDir::toNativeSeparators(folder.file("Data/1"))))
        << result.error.toStdString();
    // The message must carry the system's text for EFBIG, the file-too-large error, and not a
    // generic unknown error.
    EXPECT_TRUE(result.error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << result.error.toStdString();
    EXPECT_FALSE(result.error.contains(QStringLiteral("Unknown error")));
    EXPECT_EQ(folder.read("Data/1"), "old\r\n");
#else
    GTEST_SKIP() << "no way to fill the disk here";
#endif
}

} // namespace
