#include "cli/commandline.h"

#include "tempfolder.h"

#include <QBuffer>
#include <cstring>
#include <gtest/gtest.h>

using namespace cli;

namespace {

// A command line run against buffers instead of the process's output.
struct Finished
{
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
    Console console(out, err, QStringLiteral("vudozur"));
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

    for (const QString& named : {project, QStringLiteral("ADDRESSES"), QStringLiteral("my addresses")}) {
        const Finished run = runLedora({"conflicts", named}, program.path());
        EXPECT_EQ(run.exit, 0) << named.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }

    program.write("Projects/addresses/Data/1.sync-conflict-20261213-101500-ABCDEFG", "Anna R\r\n");
    program.write("Projects/addresses/Img/1.sync-conflict-20261213-101500-ABCDEFG.jpg", "photo");
    program.write("Projects/addresses/Data/.syncthing.2.tmp", "arriving");
    const Finished run = runLedora({"conflicts", "addresses"}, program.path());
    EXPECT_EQ(run.exit, 1);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
    EXPECT_EQ(lines[0],
              QDir::toNativeSeparators(project + "/Data/1") + "\t" +
                  QDir::toNativeSeparators(project + "/Data/1.sync-conflict-20261213-101500-ABCDEFG"));
    EXPECT_TRUE(lines[1].endsWith("1.sync-conflict-20261213-101500-ABCDEFG.jpg"));
    EXPECT_TRUE(lines[1].startsWith(QDir::toNativeSeparators(project + "/Img/1.jpg\t")));
}

} // namespace
