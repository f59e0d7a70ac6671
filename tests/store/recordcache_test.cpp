#include "store/project.h"
#include "store/recordcache.h"
#include "store/records.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace {

using store::RecordCache;

const std::atomic_bool notCancelled = false;

// File name to content ("<unreadable>" for a file that could not be read), as a
// snapshot holds them.
std::map<QString, QByteArray> contentOf(const RecordCache::Snapshot& snapshot)
{
    std::map<QString, QByteArray> content;
    for (const RecordCache::Record& record : *snapshot.records)
        content[record.fileName] = record.bytes.value_or("<unreadable>");
    return content;
}

class RecordCacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        project.write("Data/1", "Smith\r\nLondon\r\n");
        project.write("Data/2", "Jones\r\n");
        project.write("Data/10", "");
    }

    // The project's cache as a new run of the program finds it: from the cache file alone.
    static std::shared_ptr<store::Project> newRun(const TempFolder& folder)
    {
        return store::Project::open(folder.path());
    }

    std::map<QString, QByteArray> onDisk() const
    {
        return {{"1", "Smith\r\nLondon\r\n"}, {"2", "Jones\r\n"}, {"10", ""}};
    }

    TempFolder project;
};

TEST_F(RecordCacheTest, TheCacheFileGivesBackWhatWasReadInTheNextRun)
{
    const QString cacheFile = RecordCache::cacheFilePath(project.path());
    ASSERT_FALSE(cacheFile.isEmpty());
    EXPECT_FALSE(cacheFile.startsWith(project.path()));
    {
        auto first = newRun(project);
        EXPECT_TRUE(first->records().known().records->empty()); // no cache file yet
        EXPECT_EQ(contentOf(first->records().check(notCancelled)), onDisk());
        first->records().saveIfChanged();
    }
    ASSERT_TRUE(QFile::exists(cacheFile));

    auto second = newRun(project);
    const RecordCache::Snapshot known = second->records().known();
    EXPECT_FALSE(known.checked);
    EXPECT_EQ(contentOf(known), onDisk());
    // Nothing changed, so nothing is read again and the content stays.
    const RecordCache::Snapshot checked = second->records().check(notCancelled);
    EXPECT_EQ(checked.version, known.version);
    EXPECT_EQ(contentOf(checked), onDisk());
}

// The cache file is read a piece at a time: records larger than a piece, and records
// that end on either side of a piece's end, come back whole. Small records and names are
// packed many to a shared block, both when read from the folder and from the cache file:
// several blocks' worth of them come back whole, each ending in a zero as any array does,
// and changing one changes no other.
TEST_F(RecordCacheTest, RecordsOfAnySizeComeBackWholeFromTheCacheFile)
{
    std::map<QString, QByteArray> expected = onDisk();
    for (int n = 0; n < 40; ++n) {
        QByteArray text((n * 97'531) % 300'000, char('a' + n % 26));
        if (n == 7)
            text = QByteArray(3 * 1024 * 1024 + 5, 'h'); // three pieces and more
        project.write("Data/" + QString::number(100 + n), text);
        expected[QString::number(100 + n)] = text;
    }
    for (int n = 0; n < 700; ++n) {
        const QString name = (n % 3 ? QStringLiteral("Zoë ") : QStringLiteral("small ")) + QString::number(n);
        const QByteArray text = QByteArray((n * 7'919) % 17'000, char('A' + n % 26)) + "\r\n";
        project.write("Data/" + name, text);
        expected[name] = text;
    }
    const auto expectSound = [&](const RecordCache::Snapshot& snapshot) {
        EXPECT_EQ(contentOf(snapshot), expected);
        for (const RecordCache::Record& record : *snapshot.records) {
            EXPECT_EQ(record.bytes->constData()[record.bytes->size()], '\0') << record.fileName.toStdString();
            EXPECT_EQ(record.fileName.constData()[record.fileName.size()], u'\0');
        }
        for (const RecordCache::Record& record : *snapshot.records) {
            QByteArray overwritten = *record.bytes;
            overwritten.replace(0, 1, "!");
            QByteArray grown = *record.bytes;
            grown.append("more");
            QString renamed = record.fileName;
            renamed[0] = u'!';
        }
        EXPECT_EQ(contentOf(snapshot), expected);
    };
    {
        auto first = newRun(project);
        expectSound(first->records().check(notCancelled));
        first->records().saveIfChanged();
    }
    expectSound(newRun(project)->records().known());
}

// A damaged, cut or foreign cache file is never taken for the truth: the next run knows
// nothing from it, reads the folder, and writes a sound file again.
TEST_F(RecordCacheTest, ABadCacheFileIsIgnoredAndWrittenAgain)
{
    const QString cacheFile = RecordCache::cacheFilePath(project.path());
    {
        auto first = newRun(project);
        first->records().check(notCancelled);
        first->records().saveIfChanged();
    }
    QFile file(cacheFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray sound = file.readAll();
    file.close();

    TempFolder other;
    other.write("Data/1", "Someone else\r\n");
    QByteArray foreign;
    {
        // The cache of another project, put in this one's place.
        auto elsewhere = newRun(other);
        elsewhere->records().check(notCancelled);
        elsewhere->records().saveIfChanged();
        QFile otherFile(RecordCache::cacheFilePath(other.path()));
        ASSERT_TRUE(otherFile.open(QIODevice::ReadOnly));
        foreign = otherFile.readAll();
    }
    QByteArray flipped = sound;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x20);
    QByteArray longer = sound;
    longer.append('x');

    const std::pair<const char*, QByteArray> damages[] = {
        {"empty", QByteArray()},
        {"cut in the header", sound.left(10)},
        {"cut in the middle", sound.left(sound.size() / 2)},
        {"last byte missing", sound.chopped(1)},
        {"one byte more", longer},
        {"a byte changed", flipped},
        {"another project's", foreign},
        {"garbage", QByteArray(4096, '\xff')},
    };
    for (const auto& [damage, bytes] : damages) {
        SCOPED_TRACE(damage);
        QFile broken(cacheFile);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write(bytes);
        broken.close();

        auto run = newRun(project);
        EXPECT_TRUE(run->records().known().records->empty());
        EXPECT_EQ(contentOf(run->records().check(notCancelled)), onDisk());
        run->records().saveIfChanged();
        EXPECT_EQ(contentOf(newRun(project)->records().known()), onDisk());
    }
}

TEST_F(RecordCacheTest, ACacheFolderThatCannotBeWrittenOnlyCostsSpeed)
{
    // A file where the cache folder should be: nothing can be made below it, whoever
    // runs the test.
    TempFolder home;
    home.write("cache", "not a folder");
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.file("cache")));

    auto run = newRun(project);
    EXPECT_EQ(contentOf(run->records().check(notCancelled)), onDisk());
    run->records().saveIfChanged();
    EXPECT_TRUE(newRun(project)->records().known().records->empty());
    EXPECT_EQ(contentOf(newRun(project)->records().check(notCancelled)), onDisk());

    qputenv("XDG_CACHE_HOME", saved);
}

// Sets the file's modification time back to what it was, as some programs do.
void keepModificationTime(const QString& path, const struct stat& before)
{
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Another program adds, removes and edits record files, also in place within the same
// clock tick as the cache's last look and with the same size and modification time: a
// check shows it, in this run (watched) and in the next one (from the cache file).
TEST_F(RecordCacheTest, ChangesByAnotherProgramAreAlwaysSeen)
{
    auto run = newRun(project);
    run->records().check(notCancelled);
    run->records().saveIfChanged();

    struct stat before;
    ASSERT_EQ(::stat(QFile::encodeName(project.file("Data/2")).constData(), &before), 0);
    {
        // In place: same inode, same size, same modification time.
        QFile edited(project.file("Data/2"));
        ASSERT_TRUE(edited.open(QIODevice::ReadWrite));
        edited.write("Jonas\r\n");
    }
    keepModificationTime(project.file("Data/2"), before);
    project.write("Data/3", "Brown\r\n");
    QFile::remove(project.file("Data/10"));
    project.write("Data/.3.ledora-tmp-abcdef", "a save cut short\r\n");

    const std::map<QString, QByteArray> expected = {
        {"1", "Smith\r\nLondon\r\n"}, {"2", "Jonas\r\n"}, {"3", "Brown\r\n"}};
    EXPECT_EQ(contentOf(newRun(project)->records().check(notCancelled)), expected);
    ASSERT_TRUE(run->records().isWatched());
    EXPECT_EQ(contentOf(run->records().check(notCancelled)), expected);
}

// Record n saved over what it holds now, as the editor saves what it showed.
bool saveOverCurrent(store::Project& project, int n, const QString& text)
{
    store::LoadedText loaded = project.loadRecord(n);
    return project.saveRecord(n, text, loaded).outcome.write.ok;
}

TEST_F(RecordCacheTest, TheProgramsOwnSavesShowWithoutACheck)
{
    const std::shared_ptr<store::Project> run = newRun(project);
    RecordCache& cache = run->records();
    cache.check(notCancelled);

    ASSERT_TRUE(saveOverCurrent(*run, 2, "Jonas\nParis"));
    ASSERT_TRUE(saveOverCurrent(*run, 4, "New"));
    ASSERT_TRUE(run->removeRecord(10));
    ASSERT_TRUE(run->blankRecord(1));

    const std::map<QString, QByteArray> expected = {{"1", ""}, {"2", "Jonas\r\nParis\r\n"}, {"4", "New\r\n"}};
    EXPECT_EQ(contentOf(cache.known()), expected);
    EXPECT_EQ(contentOf(cache.check(notCancelled)), expected);
    // And the cache file has them for the next run.
    cache.saveIfChanged();
    EXPECT_EQ(contentOf(newRun(project)->records().known()), expected);
}

TEST_F(RecordCacheTest, OnlyASaveThatChangesARecordChangesTheVersion)
{
    const std::shared_ptr<store::Project> run = newRun(project);
    RecordCache& cache = run->records();
    const quint64 checked = cache.check(notCancelled).version;

    ASSERT_TRUE(saveOverCurrent(*run, 1, "Smith\nLondon"));
    EXPECT_EQ(cache.known().version, checked);
    ASSERT_TRUE(saveOverCurrent(*run, 1, "Smith\nParis"));
    EXPECT_NE(cache.known().version, checked);
}

TEST_F(RecordCacheTest, LinksAreReadOnlyWhereTheyLeadInsideTheProject)
{
    TempFolder outside;
    outside.write("secret", "secret\r\n");
    project.write("Other/x", "Inside\r\n");
    ASSERT_TRUE(QFile::link("../Other/x", project.file("Data/5")));
    ASSERT_TRUE(QFile::link(outside.file("secret"), project.file("Data/6")));
    QDir(project.path()).mkpath("Data/7"); // a folder is no record file

    std::map<QString, QByteArray> expected = onDisk();
    expected["5"] = "Inside\r\n";
    expected["6"] = "<unreadable>";
    auto run = newRun(project);
    EXPECT_EQ(contentOf(run->records().check(notCancelled)), expected);

    // A link's target may change without a word from Data: every check reads it again.
    project.write("Other/x", "Changed\r\n");
    expected["5"] = "Changed\r\n";
    EXPECT_EQ(contentOf(run->records().check(notCancelled)), expected);
}

// A Data folder that is a link is read where it leads inside the project, and not
// where it leads outside.
TEST(RecordCacheDataLink, ReadOnlyWhereItLeadsInsideTheProject)
{
    TempFolder outside;
    outside.write("Elsewhere/1", "Secret\r\n");
    const std::pair<const char*, QString> targets[] = {
        {"inside", QStringLiteral("Kept")},
        {"outside", outside.file("Elsewhere")},
    };
    for (const auto& [where, target] : targets) {
        SCOPED_TRACE(where);
        TempFolder project;
        project.write("Kept/1", "Inside\r\n");
        ASSERT_TRUE(QFile::link(target, project.file("Data")));

        const std::shared_ptr<store::Project> run = store::Project::open(project.path());
        const std::map<QString, QByteArray> expected = {
            {"1", QByteArray(where) == "inside" ? "Inside\r\n" : "<unreadable>"}};
        EXPECT_EQ(contentOf(run->records().check(notCancelled)), expected);
    }
}

TEST_F(RecordCacheTest, ACancelledCheckChangesNothing)
{
    const std::atomic_bool cancelled = true;
    auto run = newRun(project);
    const RecordCache::Snapshot checked = run->records().check(cancelled);
    EXPECT_TRUE(checked.records->empty());
    EXPECT_FALSE(run->records().isWatched());
    EXPECT_EQ(contentOf(run->records().check(notCancelled)), onDisk());
}

} // namespace
