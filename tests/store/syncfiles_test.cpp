/*
 * Checks how conflict copies left by a file synchroniser are recognised, named and traced to their
 * date and device. A copy is named base.sync-conflict-YYYYMMDD-HHMMSS, then an optional device id,
 * then the base's extension; removing that marker gives the original. It also checks that such
 * copies, and the synchroniser's own files, are never counted or listed as records.
 */
#include "store/records.h"
#include "store/syncfiles.h"

#include "listednames.h"
#include "tempfolder.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace store;

namespace {

TEST(SyncFiles, ConflictCopiesAreToldApartFromTheirFiles)
{
    const struct
    {
        const char* name;
        // Names that must be rejected have a seven-digit date, a device id of three or eight
        // characters, or nothing before the marker.
        const char* original; // "" when the name is no conflict copy
    } cases[] = {
        {"6.sync-conflict-20261213-101500-ABCDEFG", "6"},
        {"6.sync-conflict-20261213-101500", "6"}, // older synchronisers name no device
        {"3.sync-conflict-20261213-101500-ABCDEFG.jpg", "3.jpg"},
        {"Field.sync-conflict-20261213-101500-ZZZ2345.ini", "Field.ini"},
        {"6", ""},
        {"6.sync-conflict-2026121-101500-ABCDEFG", ""},
        {"6.sync-conflict-20261213-101500-ABC", ""},
        {"6.sync-conflict-20261213-101500-ABCDEFGH", ""},
        {".sync-conflict-20261213-101500-ABCDEFG", ""},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        // The two functions must agree: a name is a copy exactly when it has an original.
        EXPECT_EQ(isConflictCopyName(name), *c.original != '\0') << c.name;
        EXPECT_EQ(conflictCopyOriginal(name), QString::fromLatin1(c.original)) << c.name;
    }
}

TEST(SyncFiles, ACopyMadeHereIsNamedAsSyncthingNamesThem)
{
    const QDateTime when(QDate(2026, 12, 13), QTime(10, 15, 0));
    EXPECT_EQ(conflictCopyName(QStringLiteral("6"), when, QStringLiteral("ABCDEFG")),
              QStringLiteral("6.sync-conflict-20261213-101500-ABCDEFG"));
    // The marker goes before the extension, so .jpg stays at the end.
    EXPECT_EQ(conflictCopyName(QStringLiteral("6.jpg"), when, QStringLiteral("ABCDEFG")),
              QStringLiteral("6.sync-conflict-20261213-101500-ABCDEFG.jpg"));
    // A name made with this machine's device id must parse back, whatever the current time.
    const QString made = conflictCopyName(QStringLiteral("12"), QDateTime::currentDateTime(), thisDevice());
    EXPECT_TRUE(isConflictCopyName(made)) << made.toStdString();
    EXPECT_EQ(conflictCopyOriginal(made), QStringLiteral("12"));

    const std::optional<ConflictCopyOrigin> origin =
        conflictCopyOrigin(QStringLiteral("6.sync-conflict-20261213-101500-ABCDEFG.jpg"));
    ASSERT_TRUE(origin);
    EXPECT_EQ(origin->when, when);
    EXPECT_EQ(origin->device, QStringLiteral("ABCDEFG"));
    // Without a device part the copy still parses, with an empty device.
    EXPECT_TRUE(conflictCopyOrigin(QStringLiteral("6.sync-conflict-20261213-101500"))->device.isEmpty());
    EXPECT_FALSE(conflictCopyOrigin(QStringLiteral("6")));
}

// What synchronisers leave in Data is never counted or listed as a record.
TEST(SyncFiles, SynchronisersFilesAreNoRecords)
{
    TempFolder project;
    // Only 1 and 2 are records. The conflict copy, the temporary, marker and lock files are
    // skipped by both the scan and the listing, and they do not raise highestNumber.
    for (const char* name : {"1", "2", "2.sync-conflict-20261213-101500-ABCDEFG", "~syncthing~3.tmp",
                             ".syncthing.4.tmp", ".stfolder", ".stignore", ".~lock.1#"})
        project.write(QStringLiteral("Data/") + name, "x\r\n");
    const RecordFolderInfo info = scanRecords(project.path());
    EXPECT_EQ(info.count, 2);
    EXPECT_EQ(info.highestNumber, 2);
    const QStringList names = listedRecordFiles(project.path());
    EXPECT_EQ(names, QStringList({"1", "2"}));
}

} // namespace
