/*
 * Tests the shell functions that open documents and addresses and that start programs.
 * isSafeToOpen decides whether a target, given as a path, a file URL or a web address, may be
 * handed on, and DesktopShell.OpenWithShell is checked to refuse what it rejects.
 * startProgramBeside resolves a relative path against a folder and starts it through a shell
 * object; here that object is a RecordingShell that only records the launches. On Unix, runProgram
 * is checked to report through a callback how a program ended.
 */
#include "recordingshell.h"
#include "shell/shell.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Owner read, write and run only; group and others get nothing.
void makeExecutable(const QString& path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A program folder with one of everything a link or address may point at.
class SafeToOpen : public ::testing::Test
{
protected:
    // All files exist before the cases are built, so their existence and run bits are settled when
    // isSafeToOpen looks at them.
    void SetUp() override
    {
        temp.write("Help/index.htm", "<html></html>");
        temp.write("notes.txt", "text");
        temp.write("photo.JPG", "jpeg");
        temp.write("tool", "#!/bin/sh\n");
        makeExecutable(temp.file("tool"));
        temp.write("start.desktop", "[Desktop Entry]\nExec=xterm\n");
        // install.sh gets no run bit, so it must be refused by its kind rather than its
        // permissions. The mixed-case names below check that case makes no difference.
        temp.write("install.sh", "rm -rf ~\n");
        temp.write("setup.EXE", "MZ");
        temp.write("script.Py", "print()");
        // Nineteen one-letter names, each with an extension the test expects to be refused. The
        // one-letter stem lets the ?.* filter below select exactly these files.
        for (const char* launcher : {"a.url", "b.scf", "c.chm", "d.settingcontent-ms", "e.library-ms",
                                     "f.appref-ms", "g.inf", "h.sct", "i.wsc", "j.xll", "k.diagcab", "l.msc",
                                     "m.cpl", "n.hta", "o.jse", "p.vbe", "q.wsf", "r.ps1", "s.LNK"})
            temp.write(launcher, "opened by Windows as a program");
    }

    TempFolder temp;
};

TEST_F(SafeToOpen, OpensOnlyWebAddressesFoldersAndDocuments)
{
    // Blanks around an address are ignored, and a scheme with no host is refused. A missing file
    // is refused even with a harmless extension, and a file URL is judged like its path.
    const struct
    {
        QString target;
        bool safe;
    } cases[] = {
        {"https://ledora.org", true},
        {"http://example.com/page?x=1", true},
        {"mailto:someone@example.com", true},
        {"ftp://files.example.com/a.zip", true},
        {"  https://ledora.org  ", true},
        {temp.path(), true},
        {temp.file("Help"), true},
        {temp.file("Help/index.htm"), true},
        {temp.file("notes.txt"), true},
        {temp.file("photo.JPG"), true},
        {QUrl::fromLocalFile(temp.file("notes.txt")).toString(), true},
        {temp.file("tool"), false},
        {QUrl::fromLocalFile(temp.file("tool")).toString(), false},
        {temp.file("start.desktop"), false},
        {temp.file("install.sh"), false},
        {temp.file("setup.EXE"), false},
        {temp.file("script.Py"), false},
        {temp.file("missing.txt"), false},
        {"javascript:alert(1)", false},
        {"vbscript:msgbox", false},
        {"smb://server/share", false},
        {"http://", false},
        {"", false},
        {"   ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::isSafeToOpen(c.target), c.safe) << c.target.toStdString();
    // What Windows starts as a program whatever it is called inside.
    const QStringList launchers = QDir(temp.path()).entryList({"?.*"}, QDir::Files);
    // Guards the loop below: with a file missing, fewer names would be checked and the test could
    // still pass.
    ASSERT_EQ(launchers.size(), 19);
    for (const QString& launcher : launchers)
        EXPECT_FALSE(shell::isSafeToOpen(temp.file(launcher))) << launcher.toStdString();
}

TEST_F(SafeToOpen, JudgesALinkByWhatItPointsAt)
{
    // readme.txt has a document's name but is a link to the runnable tool.
    ASSERT_TRUE(QFile::link(temp.file("tool"), temp.file("readme.txt")));
    EXPECT_FALSE(shell::isSafeToOpen(temp.file("readme.txt")));
}

TEST_F(SafeToOpen, TheDesktopShellRefusesWhatIsNotSafe)
{
    shell::DesktopShell desktop;
    // Both targets are refused and OpenWithShell returns false.
    EXPECT_FALSE(desktop.OpenWithShell(temp.file("tool")));
    EXPECT_FALSE(desktop.OpenWithShell("javascript:alert(1)"));
}

TEST(StartProgramBeside, StartsOnlyARunnableProgramThatIsThere)
{
    TempFolder temp;
    // A script with its run bit set. The name alone does not make it runnable; the next file shows
    // that.
    temp.write("Plugin/Colors.exe", "#!/bin/sh\n");
    makeExecutable(temp.file("Plugin/Colors.exe"));
    // Compil32.exe exists but has no run bit, so it must be refused.
    temp.write("Setup/Compil32.exe", "not runnable");
    RecordingShell recorder;

    EXPECT_TRUE(shell::startProgramBeside(recorder, temp.path(), "Plugin/Colors.exe"));
    EXPECT_FALSE(shell::startProgramBeside(recorder, temp.path(), "Setup/Compil32.exe"));
    EXPECT_FALSE(shell::startProgramBeside(recorder, temp.path(), "Plugin/Missing.exe"));
    // A folder is refused as well.
    EXPECT_FALSE(shell::startProgramBeside(recorder, temp.path(), "Plugin"));

    // Only the first call reached the recorder; the refused calls launched nothing.
    ASSERT_EQ(recorder.launched.size(), 1);
    // The recorded program is the absolute path, not the relative name passed in.
    EXPECT_EQ(recorder.launched[0].program, QFileInfo(temp.file("Plugin/Colors.exe")).absoluteFilePath());
    EXPECT_TRUE(recorder.launched[0].arguments.isEmpty());
}

#ifdef Q_OS_UNIX
// The caller hears how the program ended: its exit code, or that it never started.
TEST(RunProgram, ReportsHowTheProgramEnded)
{
    TempFolder temp;
    // The script writes its first two arguments to the file named by the third, then exits with
    // code 3.
    temp.write("tool", "#!/bin/sh\necho \"$1 $2\" > \"$3\"\nexit 3\n");
    makeExecutable(temp.file("tool"));
    temp.write("not-a-program", "text");
    // A program that cannot start reports started as false and exit code -1.
    const struct
    {
        QString program;
        QStringList arguments;
        bool started;
        int exitCode;
    } cases[] = {
        {temp.file("tool"), {"/cc", "a b", temp.file("out")}, true, 3},
        {temp.file("not-a-program"), {}, false, -1},
        {temp.file("missing"), {}, false, -1},
    };
    shell::DesktopShell desktop;
    for (const auto& c : cases) {
        QObject receiver;
        std::optional<shell::ProgramEnd> end;
        desktop.runProgram(c.program, c.arguments, &receiver,
                           [&end](const shell::ProgramEnd& e) { end = e; });
        // runProgram returns at once and reports later through the callback, so the test polls for
        // up to 20 seconds while events are handled.
        QTRY_VERIFY_WITH_TIMEOUT(end.has_value(), 20000);
        EXPECT_EQ(end->started, c.started) << c.program.toStdString();
        EXPECT_EQ(end->exitCode, c.exitCode);
        // succeeded() is false in every case: exit code 3 counts as failure, as does never
        // starting.
        EXPECT_FALSE(end->succeeded());
        // An error text is present exactly when the program did not start.
        EXPECT_EQ(end->error.isEmpty(), c.started);
    }
    // Each argument arrives whole, blanks and all.
    EXPECT_EQ(temp.read("out"), "/cc a b\n");
}

#endif

} // namespace
