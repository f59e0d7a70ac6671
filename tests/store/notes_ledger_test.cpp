/*
 * Runs the same checks on notes, kept in Note, and ledgers, kept in Eco, through a table of their
 * read, load and save functions. Saves go through the load-then-save pair a window uses, so each
 * case also covers the comparison with what was loaded. The tests pin the exact bytes on disk:
 * CRLF line ends, a closing line break, no file for empty text, an untouched file when nothing
 * changed, case-insensitive folder lookup, and old content kept when a write fails.
 */
#include "store/ledger.h"
#include "store/notes.h"

#include "tempfolder.h"
#include "writefailure.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace store;

namespace {

// A note and a ledger are stored alike; every case runs on both.
struct AttachedFile
{
    const char* folder;
    std::function<QString(const QString&, int)> read;
    std::function<LoadedText(const QString&, int)> load;
    std::function<SaveOutcome(const QString&, int, const QString&, LoadedText&)> saveOver;

    // Saved over what the file holds now, as a window saves what it opened.
    WriteResult save(const QString& project, int n, const QString& text) const
    {
        LoadedText loaded = load(project, n);
        // Only the WriteResult is kept; tests that need the written flag call saveOver directly.
        return saveOver(project, n, text, loaded).write;
    }
};

const AttachedFile attachedFiles[] = {
    {"Note", readNote, loadNote, saveNote},
    {"Eco", readLedger, loadLedger, saveLedger},
};

// For example, the Note kind and 12 give "Note/12", relative to the project.
QString fileOf(const AttachedFile& kind, int n)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(kind.folder)).arg(n);
}

TEST(NotesAndLedgers, SaveAndReadAreExactInverses)
{
    const struct
    {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("Bought in spring\nServiced yearly"), "Bought in spring\r\nServiced yearly\r\n"},
        {QStringLiteral("ends with an empty line\n"), "ends with an empty line\r\n\r\n"},
        {QStringLiteral("\n"), "\r\n\r\n"},
        {QStringLiteral("Città"), "Citt\xE0\r\n"},
        {QStringLiteral("Łódź"), "\xC5\x81\xC3\xB3"
                                 "d\xC5\xBA\r\n"},
    };
    for (const AttachedFile& kind : attachedFiles) {
        TempFolder project;
        for (const auto& c : cases) {
            // One project serves all cases, so each case overwrites the file 12 that the previous
            // case left.
            ASSERT_TRUE(kind.save(project.path(), 12, c.text)) << kind.folder;
            // Each line ends in CRLF and one more CRLF closes the text, so a text ending in a
            // newline gets an empty last line: "\n" becomes two CRLFs, and reading drops the
            // closing one.
            EXPECT_EQ(project.read(fileOf(kind, 12)), c.bytes) << kind.folder << " " << c.text.toStdString();
            EXPECT_EQ(kind.read(project.path(), 12), c.text) << kind.folder << " " << c.text.toStdString();
        }
    }
}

TEST(NotesAndLedgers, AnEmptyTextRemovesTheFileAndNoFileIsAnEmptyText)
{
    for (const AttachedFile& kind : attachedFiles) {
        TempFolder project;
        project.write(fileOf(kind, 3), "old\r\n");
        // Saving an empty text removes the file, a missing file reads back as empty text, and
        // removing again still succeeds.
        ASSERT_TRUE(kind.save(project.path(), 3, QString())) << kind.folder;
        EXPECT_FALSE(project.exists(fileOf(kind, 3))) << kind.folder;
        EXPECT_EQ(kind.read(project.path(), 3), QString()) << kind.folder;
        EXPECT_TRUE(kind.save(project.path(), 3, QString())) << kind.folder << ": nothing to remove";

        // A folder standing where the file would be is no note of ours: shown read-only
        // and left alone.
        project.write(fileOf(kind, 4) + QStringLiteral("/inside"), "x");
        // A folder in the file's place loads as NotAFile; both an empty and a non-empty save
        // succeed while the folder and its content stay.
        EXPECT_EQ(kind.load(project.path(), 4).access, Access::NotAFile);
        EXPECT_TRUE(kind.save(project.path(), 4, QString())) << kind.folder;
        EXPECT_TRUE(kind.save(project.path(), 4, QStringLiteral("typed"))) << kind.folder;
        EXPECT_TRUE(project.exists(fileOf(kind, 4) + QStringLiteral("/inside"))) << kind.folder;
    }
}

// Files of the Windows program keep their bytes, and their date, when the text is
// saved unchanged; even bytes that happen to read as UTF-8 stay as they were.
TEST(NotesAndLedgers, AnUnchangedTextLeavesTheFileUntouched)
{
    const QByteArray windowsFiles[] = {"Citt\xE0\r\nSecond line\r\n\r\n", "\xC3\xA9t\xC3\xA9\r\n",
                                       "written elsewhere\nwith LF only\n"};
    for (const AttachedFile& kind : attachedFiles) {
        for (const QByteArray& bytes : windowsFiles) {
            TempFolder project;
            project.write(fileOf(kind, 7), bytes);
            // Ageing the file makes any rewrite show as a changed date.
            ASSERT_TRUE(ageFolder(project.file(fileOf(kind, 7))));
            const QDateTime before = QFileInfo(project.file(fileOf(kind, 7))).lastModified();

            LoadedText loaded = kind.load(project.path(), 7);
            // Saving back the loaded text must keep the exact bytes and the date, whatever line
            // ends the file used.
            ASSERT_TRUE(kind.saveOver(project.path(), 7, loaded.text, loaded)) << kind.folder;
            EXPECT_EQ(project.read(fileOf(kind, 7)), bytes) << kind.folder;
            EXPECT_EQ(QFileInfo(project.file(fileOf(kind, 7))).lastModified(), before) << kind.folder;

            // One added character must change the bytes, which shows that saves are not skipped
            // across the board.
            ASSERT_TRUE(kind.save(project.path(), 7, kind.read(project.path(), 7) + u'x')) << kind.folder;
            EXPECT_NE(project.read(fileOf(kind, 7)), bytes) << kind.folder;
        }
    }
}

TEST(NotesAndLedgers, TheFolderIsFoundWhateverItsCaseAndMadeWhenMissing)
{
    for (const AttachedFile& kind : attachedFiles) {
        TempFolder project;
        // The first save creates the missing Note or Eco folder.
        ASSERT_TRUE(kind.save(project.path(), 1, QStringLiteral("first"))) << kind.folder;
        EXPECT_EQ(project.read(fileOf(kind, 1)), "first\r\n") << kind.folder;

        TempFolder windowsCopy;
        const QString upper = QString::fromLatin1(kind.folder).toUpper();
        windowsCopy.write(upper + QStringLiteral("/2"), "from Windows\r\n");
        EXPECT_EQ(kind.read(windowsCopy.path(), 2), QStringLiteral("from Windows")) << kind.folder;
        ASSERT_TRUE(kind.save(windowsCopy.path(), 2, QStringLiteral("changed"))) << kind.folder;
        EXPECT_EQ(windowsCopy.read(upper + QStringLiteral("/2")), "changed\r\n") << kind.folder;
        // The uppercase folder is reused, so the copy still holds exactly one folder.
        EXPECT_EQ(QDir(windowsCopy.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{upper});
    }
}

TEST(NotesAndLedgers, AFailedSaveSaysWhichFileAndKeepsTheOldOne)
{
    const std::vector<FailingWrite> ways = failingWrites();
    if (ways.empty())
        GTEST_SKIP() << "no way to make a write fail on this platform";
    for (const AttachedFile& kind : attachedFiles) {
        for (const FailingWrite& way : ways) {
            TempFolder project;
            project.write(fileOf(kind, 5), "old\r\n");
            WriteResult result;
            // Each way makes writes in the kind's folder fail while the save runs; the error must
            // give the file's native path, and the old bytes must stay.
            way.run(project.file(kind.folder),
                    [&] { result = kind.save(project.path(), 5, QStringLiteral("new")); });
            EXPECT_FALSE(result) << kind.folder << " " << way.name;
            EXPECT_TRUE(result.error.contains(QDir::toNativeSeparators(project.file(fileOf(kind, 5)))))
                << result.error.toStdString();
            EXPECT_EQ(project.read(fileOf(kind, 5)), "old\r\n") << kind.folder << " " << way.name;
        }
    }
}

// What could not be read is never written over: the Note folder replaced by a file
// (as a careless copy leaves it), and later a folder again with the real note in it.
TEST(NotesAndLedgers, AFileThatCouldNotBeReadIsNeverWrittenOver)
{
    for (const AttachedFile& kind : attachedFiles) {
        TempFolder project;
        project.write(kind.folder, "not a folder");
        LoadedText loaded = kind.load(project.path(), 2);
        EXPECT_FALSE(loaded.isEditable()) << kind.folder;
        // The load fails because a file has taken the folder's name, and it gives a reason.
        EXPECT_FALSE(loaded.reason.isEmpty());

        ASSERT_TRUE(QFile::remove(project.file(kind.folder)));
        project.write(fileOf(kind, 2), "the real note\r\n");
        // The LoadedText from the failed load is not editable, so the save reports success yet
        // writes nothing over the note that has appeared since.
        EXPECT_TRUE(kind.saveOver(project.path(), 2, QStringLiteral(" more"), loaded)) << kind.folder;
        EXPECT_EQ(project.read(fileOf(kind, 2)), "the real note\r\n") << kind.folder;
    }
}

TEST(Ledger, AnOpenLedgerIsWrittenEvenWhenEmpty)
{
    TempFolder project;
    LoadedText loaded = loadLedger(project.path(), 9);
    // Unlike a save of empty text, writeLedger keeps a file holding one CRLF, which reads back as
    // empty text.
    ASSERT_TRUE(writeLedger(project.path(), 9, QString(), loaded));
    EXPECT_EQ(project.read("Eco/9"), "\r\n");
    EXPECT_EQ(readLedger(project.path(), 9), QString());
    // With the same LoadedText and unchanged text, the second call succeeds without writing.
    const SaveOutcome again = writeLedger(project.path(), 9, QString(), loaded);
    EXPECT_TRUE(again && !again.written) << "written again only when it changed";
}

} // namespace
