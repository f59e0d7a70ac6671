/*
 * Runs the ledora and viewer command lines in-process against memory buffers and checks their exit
 * status, standard output and standard error. runLedora builds a Console over two QBuffers, calls
 * runLedoraCommand and returns the status together with the decoded text. An empty status means no
 * command was given and the windows should start. Projects are laid out in a TempFolder as a
 * program folder holding Projects/<name>/Field.ini and Data files, so conflicts, export, import
 * and print work on real files. Tables of cases pair arguments with the status and the message
 * expected.
 */
#include "cli/commandline.h"

#include "tempfolder.h"

#include <QBuffer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cstring>
#include <gtest/gtest.h>

using namespace cli;

namespace {

// A command line run against buffers instead of the process's output.
struct Finished
{
    // Empty when runLedoraCommand leaves the work to the windows.
    std::optional<int> exit;
    QString out;
    QString err;
};

Finished runLedora(const QStringList& arguments, const QString& programFolder = QString())
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    Console console(out, err);
    Finished run;
    // programFolder tells the command where Projects lies; tests without projects pass an empty
    // one.
    run.exit = runLedoraCommand(arguments, programFolder, console);
    run.out = QString::fromUtf8(out.data());
    run.err = QString::fromUtf8(err.data());
    return run;
}

TEST(CommandLine, HelpVersionAndMistakesAnswerWithoutAWindow)
{
    EXPECT_FALSE(runLedora({}).exit) << "no arguments: the windows start";

    struct Case
    {
        QStringList arguments;
        int exit;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: ledora", ""},
        {{"--version"}, 0, "ledora 0.", ""},
        {{"conflicts", "--help"}, 0, "Usage: ledora conflicts PROJECT", ""},
        {{"--frobnicate"}, 2, "", "unknown option --frobnicate"},
        {{"frobnicate"}, 2, "", "unknown command frobnicate"},
        {{"conflicts"}, 2, "", "conflicts takes one project"},
        {{"conflicts", "a", "b"}, 2, "", "conflicts takes one project"},
        {{"conflicts", "No such project"}, 2, "", "No project is called No such project"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Finished run = runLedora(c.arguments);
        ASSERT_TRUE(run.exit);
        EXPECT_EQ(*run.exit, c.exit);
        // Standard output is checked only at its start and standard error only for a substring, so
        // an empty expected text always matches; for errors, the check below then requires
        // standard output to be empty.
        EXPECT_EQ(run.out.left(qsizetype(std::strlen(c.out))), QString::fromUtf8(c.out))
            << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << run.err.toStdString();
        if (c.exit != 0) {
            EXPECT_TRUE(run.out.isEmpty()) << "standard output carries only data";
        }
    }
}

TEST(CommandLine, ViewerTakesOnlyHelpAndVersion)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    // The third argument names the program, both in the --version output and as the prefix of
    // error messages.
    Console console(out, err, QStringLiteral("vudozur"));
    // With no arguments there is no status and the viewer window starts; a stray argument such as
    // Data is rejected with 2.
    EXPECT_FALSE(runViewerCommand({}, console));
    EXPECT_EQ(runViewerCommand({"--version"}, console), 0);
    EXPECT_TRUE(out.data().startsWith("vudozur 0."));
    EXPECT_EQ(runViewerCommand({"Data"}, console), 2);
    EXPECT_TRUE(err.data().startsWith("vudozur: "));
}

// The project is named by its folder, its folder name under Projects or its title; the
// listing has one line per copy and the exit status says whether there are any.
TEST(CommandLine, ConflictsListsEveryCopyOfAProjectNamedAnyWay)
{
    TempFolder program;
    program.write("Projects/addresses/Field.ini", "title=My Addresses\r\nName\r\n");
    program.write("Projects/addresses/Data/1", "Anna\r\n");
    const QString project = program.file("Projects/addresses");

    // The same project named three ways: its full path, its folder name in other case and its
    // title in other case. With no conflict copies, each answers 0 and prints nothing.
    for (const QString& named : {project, QStringLiteral("ADDRESSES"), QStringLiteral("my addresses")}) {
        const Finished run = runLedora({"conflicts", named}, program.path());
        EXPECT_EQ(run.exit, 0) << named.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }

    program.write("Projects/addresses/Data/1.sync-conflict-20261213-101500-ABCDEFG", "Anna R\r\n");
    program.write("Projects/addresses/Img/1.sync-conflict-20261213-101500-ABCDEFG.jpg", "photo");
    // The sync program's temporary file is not a conflict, so only two lines come out.
    program.write("Projects/addresses/Data/.syncthing.2.tmp", "arriving");
    const Finished run = runLedora({"conflicts", "addresses"}, program.path());
    // Here 1 means conflict copies were found, not that the command failed.
    EXPECT_EQ(run.exit, 1);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
    EXPECT_EQ(lines[0],
              QDir::toNativeSeparators(project + "/Data/1") + "\t" +
                  QDir::toNativeSeparators(project + "/Data/1.sync-conflict-20261213-101500-ABCDEFG"));
    EXPECT_TRUE(lines[1].endsWith("1.sync-conflict-20261213-101500-ABCDEFG.jpg"));
    // The picture's conflict marker sits before .jpg, so the original it is paired with is
    // Img/1.jpg.
    EXPECT_TRUE(lines[1].startsWith(QDir::toNativeSeparators(project + "/Img/1.jpg\t")));
}

// A project out to a file and back in as a new one, through the command line, with the
// mistakes a person makes on the way.
TEST(CommandLine, ExportAndImportRoundTripThroughFiles)
{
    TempFolder program;
    program.write("Projects/friends/Field.ini", "title=Friends\r\nName:\r\nTown:\r\n");
    program.write("Projects/friends/Data/1", "Anna\r\nRoma\r\n");
    program.write("Projects/friends/Data/2", "Bruno, Jr.\r\n");

    const Finished toStdout = runLedora({"export", "friends"}, program.path());
    EXPECT_EQ(toStdout.exit, 0) << toStdout.err.toStdString();
    // The header takes the labels without their colons. Record 2 has one line, so Town is empty,
    // and its name is quoted because it holds a comma. Every line ends in CR LF.
    EXPECT_EQ(toStdout.out, "Record,Name,Town\r\n1,Anna,Roma\r\n2,\"Bruno, Jr.\",\r\n");
    EXPECT_TRUE(toStdout.err.isEmpty());

    const QString table = program.file("friends.csv");
    // "Friends" matches the title; -o writes to the file instead, and --bom adds the byte order
    // mark checked below.
    const Finished toFile = runLedora({"export", "Friends", "-o", table, "--bom"}, program.path());
    EXPECT_EQ(toFile.exit, 0);
    EXPECT_TRUE(toFile.out.isEmpty()) << "a file asked for: nothing on standard output";
    EXPECT_TRUE(program.read("friends.csv").startsWith("\xEF\xBB\xBFRecord,Name,Town\r\n"));

    // --new creates a folder under the given title and adds both CSV rows as records.
    const Finished imported = runLedora({"import", table, "--new", "Friends again"}, program.path());
    EXPECT_EQ(imported.exit, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.err.contains("2 records added")) << imported.err.toStdString();
    EXPECT_EQ(program.read("Projects/Friends again/Data/2"), "Bruno, Jr.\r\n");

    const Finished appended = runLedora({"import", table, "--into", "friends again"}, program.path());
    EXPECT_EQ(appended.exit, 0) << appended.err.toStdString();
    // --into appends after records 1 and 2, so Anna's row becomes record 3; the project is found
    // by its title in lower case.
    EXPECT_EQ(program.read("Projects/Friends again/Data/3"), "Anna\r\nRoma\r\n");

    struct Case
    {
        QStringList arguments;
        int exit;
        const char* err;
    };
    const Case mistakes[] = {
        {{"import", table}, 2, "import needs either --into PROJECT or --new TITLE"},
        {{"import", table, "--into", "friends", "--new", "x"}, 2, "either --into"},
        {{"import", table, "--new", "x", "--encoding", "latin-9"}, 2, "utf-8 or windows-1252"},
        {{"import", table, "--new", "Friends again"}, 1, "exists already"},
        {{"import", program.file("missing.csv"), "--new", "Other"}, 1, "could not be opened"},
        {{"export"}, 2, "export takes one project"},
        {{"export", "friends", "-o"}, 2, "-o needs a value"},
        {{"export", "nobody"}, 1, "No project is called nobody"},
    };
    for (const Case& c : mistakes) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Finished run = runLedora(c.arguments, program.path());
        EXPECT_EQ(run.exit, c.exit);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // The import into Other failed on a missing file and must leave no project folder behind.
    EXPECT_FALSE(program.exists("Projects/Other"));
}

// The PDF holds every record's text, its labels apart from its values, in any script.
TEST(CommandLine, PrintMakesAPdfOfTheRecords)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (apt-get install poppler-utils)";
    TempFolder program;
    program.write("Projects/friends/Field.ini", "title=Friends\r\nName:\r\nTown:\r\n");
    program.write("Projects/friends/Data/1", "Anna\r\nRoma\r\n");
    // Record 2's name is a non-Latin UTF-8 string, and only record 2 has a note.
    program.write("Projects/friends/Data/2", "\xCE\x9D\xCE\xAF\xCE\xBA\xCE\xB7\r\nAthina\r\n");
    program.write("Projects/friends/Data/3", "Carla\r\nMilano\r\n");
    program.write("Projects/friends/Note/2", "met in Crete\r\n");
    const QString pdf = program.file("friends.pdf");

    const Finished printed =
        runLedora({"print", "friends", "--pdf", pdf, "--records", "2-3"}, program.path());
    ASSERT_EQ(printed.exit, 0) << printed.err.toStdString();
    EXPECT_TRUE(printed.out.isEmpty());
    QProcess toText;
    // -layout keeps each label and its value on one line, which the Name: Carla expression relies
    // on.
    toText.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(toText.waitForFinished(30000));
    const QString text = QString::fromUtf8(toText.readAllStandardOutput());
    for (const char* expected : {"Record 2", "Athina", "met in Crete", "Record 3", "Carla", "Milano"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("\xCE\x9D\xCE\xAF\xCE\xBA\xCE\xB7")))
        << "Greek, from a font that has it";
    EXPECT_TRUE(QRegularExpression("Name:\\s+Carla").match(text).hasMatch()) << "label and value apart";
    EXPECT_FALSE(text.contains("Anna")) << "record 1 is outside the range";

    // Missing --pdf and a reversed range 3-2 are refused with 2; a range past the last record,
    // 7-9, answers 1.
    EXPECT_EQ(runLedora({"print", "friends"}, program.path()).exit, 2);
    EXPECT_EQ(runLedora({"print", "friends", "--pdf", pdf, "--records", "3-2"}, program.path()).exit, 2);
    EXPECT_EQ(runLedora({"print", "friends", "--pdf", pdf, "--records", "7-9"}, program.path()).exit, 1);
}

} // namespace
