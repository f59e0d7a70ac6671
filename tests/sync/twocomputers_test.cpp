#include "store/conflicts.h"
#include "store/project.h"
#include "store/records.h"
#include "syncthingpeer.h"
#include "tempfolder.h"

#include <QDir>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

using namespace store;

namespace {

constexpr int waitMs = 90000;

// One computer: its copy of the project, and its synchroniser.
struct Computer
{
    TempFolder project;
    SyncthingPeer syncthing;

    QString record(int n) const { return loadRecord(project.path(), n).text; }
    QList<ConflictCopy> conflicts() const { return conflictCopiesOf(project.path(), 1); }

    // The record's text and every conflict copy's, as one set: what a user could still get back.
    QSet<QString> versionsOfRecord1() const
    {
        QSet<QString> versions{record(1)};
        for (const ConflictCopy& copy : conflicts())
            versions.insert(readConflictText(project.path(), copy.copyTail).value_or(QString()));
        return versions;
    }

    // Changes record 1 as the record editor does: loaded, typed over, saved.
    void change(const QString& text)
    {
        const std::shared_ptr<Project> open = Project::open(project.path());
        LoadedText loaded = open->loadRecord(1);
        ASSERT_TRUE(open->saveRecord(1, text, loaded).outcome);
    }
};

QString dataOf(const Computer& computer)
{
    QStringList files;
    const QDir data(computer.project.file(QStringLiteral("Data")));
    for (const QString& name : data.entryList(QDir::Files | QDir::Hidden))
        files.append(name + QStringLiteral(": ") +
                     QString::fromUtf8(computer.project.read("Data/" + name)).simplified());
    return files.join(u'\n');
}

QString logs(const Computer& laptop, const Computer& desktop)
{
    return QStringLiteral(
               "laptop's Data:\n%1\ndesktop's Data:\n%2\nlaptop's syncthing:\n%3\ndesktop's syncthing:\n%4")
        .arg(dataOf(laptop), dataOf(desktop), laptop.syncthing.logTail(), desktop.syncthing.logTail());
}

// A laptop and a desktop share a project. Both change record 1 while they cannot reach
// each other; once they can, Syncthing keeps one text and renames the other, Ledora finds
// that copy on both computers without counting it, and keeping both on the desktop
// reaches the laptop with both texts as records and no copy left.
TEST(TwoComputers, ARecordChangedOnBothIsFoundAndResolvedWithNothingLost)
{
    if (SyncthingPeer::program().isEmpty())
        GTEST_SKIP() << "syncthing is not installed (apt-get install syncthing)";
    Computer laptop;
    Computer desktop;
    ASSERT_TRUE(laptop.syncthing.generate()) << laptop.syncthing.why().toStdString();
    ASSERT_TRUE(desktop.syncthing.generate()) << desktop.syncthing.why().toStdString();
    laptop.syncthing.share(laptop.project.path(), desktop.syncthing);
    desktop.syncthing.share(desktop.project.path(), laptop.syncthing);
    for (Computer* computer : {&laptop, &desktop})
        ASSERT_TRUE(QDir(computer->project.path()).mkpath(QStringLiteral(".stfolder")));
    laptop.project.write("Field.ini", "title=Friends\r\nName\r\nTown\r\n");
    laptop.project.write("Data/1", "Anna\r\nRome\r\n");

    ASSERT_TRUE(laptop.syncthing.start());
    ASSERT_TRUE(desktop.syncthing.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.record(1) == u"Anna\nRome"; }, waitMs))
        << logs(laptop, desktop).toStdString();

    // Apart, each changes the same record.
    laptop.syncthing.stop();
    desktop.syncthing.stop();
    laptop.change(QStringLiteral("Anna\nParis"));
    desktop.change(QStringLiteral("Anna\nLondon"));
    const QSet<QString> both{QStringLiteral("Anna\nParis"), QStringLiteral("Anna\nLondon")};

    ASSERT_TRUE(laptop.syncthing.start());
    ASSERT_TRUE(desktop.syncthing.start());
    const auto settledWithCopy = [&] {
        return laptop.conflicts().size() == 1 && desktop.conflicts().size() == 1 &&
               laptop.versionsOfRecord1() == both && desktop.versionsOfRecord1() == both;
    };
    ASSERT_TRUE(QTest::qWaitFor(settledWithCopy, waitMs)) << logs(laptop, desktop).toStdString();
    for (const Computer* computer : {&laptop, &desktop}) {
        EXPECT_EQ(scanRecords(computer->project.path()).count, 1) << "a conflict copy is no record";
        EXPECT_EQ(Project::open(computer->project.path())->conflictsOf(1).size(), 1);
    }

    const std::shared_ptr<Project> onDesktop = Project::open(desktop.project.path());
    const Resolved resolved =
        onDesktop->resolveConflict(onDesktop->conflictsOf(1).first(), Resolution::KeepBoth);
    ASSERT_TRUE(resolved.write) << resolved.write.error.toStdString();
    ASSERT_EQ(resolved.newRecord, 2);

    const auto resolvedEverywhere = [&] {
        return laptop.conflicts().isEmpty() && QSet<QString>{laptop.record(1), laptop.record(2)} == both;
    };
    ASSERT_TRUE(QTest::qWaitFor(resolvedEverywhere, waitMs)) << logs(laptop, desktop).toStdString();
    EXPECT_EQ(QSet<QString>({desktop.record(1), desktop.record(2)}), both);
    EXPECT_EQ(laptop.record(1), desktop.record(1));
    EXPECT_EQ(scanRecords(laptop.project.path()).count, 2);
}

} // namespace
