/*
 * Drives the builder window through BuilderFixture: each test opens it on the Shop project, then
 * sets the language combo, the mode buttons or the runtime box, queues dialog answers and presses
 * Go. It then checks the dialogs asked, the files left under Output and what the shell was told to
 * open or run. Folder mode is checked for its exact package. Setup mode is checked for its script
 * and for a compiler that is missing, cannot run or ends in several ways, and on Unix for a real
 * script compiler and a makeself installer run under a separate HOME. Answers are queued before
 * the step that raises the dialog.
 */
#include "keyboardwalk.h"
#include "builderfixture.h"
#include "packaging/exebuilderwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

// The "Compile a Windows Exe File" window from Go to the package in Output.

namespace {

using Kind = shell::DialogRecord::Kind;

#ifdef Q_OS_WIN
const QString programSuffix = QStringLiteral(".exe");
#else
const QString programSuffix;
#endif

// Joins the fixture with gtest's Test so TEST_F bodies reach the fixture's members directly.
class ExeBuilder : public BuilderFixture, public testing::Test
{
protected:
    // Setting the edit text types into the editable combo instead of picking an item, so a name
    // matching no item, or one in another letter case, can be tried.
    void choose(const QString& language) const { control<QComboBox>("Combo1")->setEditText(language); }
    // A hidden Go means the builder has taken its one use for this opening.
    bool goVisible() const { return control("Label5")->isVisible(); }
    // The texts of every dialog, in the order they were asked.
    QList<QString> messages() const
    {
        QList<QString> texts;
        for (const shell::DialogRecord& asked : dialogs.asked())
            texts << asked.text;
        return texts;
    }
};

TEST_F(ExeBuilder, OpensWithEnglishEveryLanguageAndAnEmptyEntry)
{
    open();
    auto* languages = control<QComboBox>("Combo1");
    QStringList items;
    for (int i = 0; i < languages->count(); ++i)
        items << languages->itemText(i);
    // English heads the list and comes again among the languages of the Lang folder, followed by
    // an empty entry.
    EXPECT_EQ(items, QStringList({"English", "English", "Italiano", ""}));
    EXPECT_EQ(languages->currentText(), QStringLiteral("English"));
    EXPECT_TRUE(languages->isEditable());
    EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("Option2")->isChecked());
    // Picture2 is shown only once a build has succeeded, as the folder-mode test checks.
    EXPECT_FALSE(control("Picture2")->isVisible());
    EXPECT_TRUE(goVisible());
    EXPECT_EQ(builder->windowTitle(), QStringLiteral("Compile a Windows Exe File"));
    EXPECT_EQ(builder->objectName(), QStringLiteral("Form16"));
}

TEST_F(ExeBuilder, WorksFromTheKeyboardAlone)
{
    open();
    // A maximum size equal to the current size means the window cannot be resized.
    EXPECT_EQ(builder->maximumSize(), builder->size()) << "nothing in it grows";
    // On Linux a combo box is named by its text; its caption comes as a label relation.
    QAccessibleInterface* languages = QAccessible::queryAccessibleInterface(control<QComboBox>("Combo1"));
    const auto labels = languages->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.at(0).first->text(QAccessible::Name), "Database Language:");
    keyboardwalk::expectKeyboardUsable(builder.get());
}

// A language that names no file stops Go before anything is touched; Go stays for
// another try, and a name in other letter case then passes.
TEST_F(ExeBuilder, ALanguageOfNoFileIsRefusedAndGoStays)
{
    // An earlier package in Output shows whether anything was deleted before the language was
    // refused.
    program.write("Output/Old/kept", "previous package");
    open();
    choose(QStringLiteral("Klingon"));
    dialogs.answerOk();
    go();
    EXPECT_EQ(messages(), QList<QString>({"Language not valid."}));
    EXPECT_EQ(dialogs.asked().at(0).kind, Kind::Information);
    EXPECT_TRUE(goVisible());
    EXPECT_TRUE(program.exists("Output/Old/kept"));

    // "ITALIANO" matches Lang/Italiano regardless of case; Lang.ini records the name as typed, and
    // the earlier package is cleared by the successful build.
    choose(QStringLiteral("ITALIANO"));
    dialogs.answerOk();
    go();
    EXPECT_FALSE(goVisible());
    EXPECT_FALSE(program.exists("Output/Old"));
    EXPECT_EQ(program.read("Output/Shop/Lang.ini"), "ITALIANO\r\n");
}

// Go serves once per opening: after an empty name it is gone, and Output is as it was.
TEST_F(ExeBuilder, AnEmptyNameIsAskedForAndGoIsGone)
{
    program.write("Output/Old/kept", "previous package");
    // An empty title is what makes the builder ask for a name.
    open(QString());
    dialogs.answerOk();
    go();
    EXPECT_EQ(messages(), QList<QString>({"Before, insert a name for your Database"}));
    EXPECT_EQ(dialogs.asked().at(0).kind, Kind::Information);
    // Go is hidden although nothing was built, so a second press is impossible until the window is
    // opened again.
    EXPECT_FALSE(goVisible());
    EXPECT_FALSE(control("Picture2")->isVisible());
    EXPECT_TRUE(program.exists("Output/Old/kept"));
    EXPECT_EQ(contentOf("Output"), QStringList({"Old/", "Old/kept"}));
}

// The package holds the project without RunPrj.ini, the viewer under the database's
// name, the language and its help, the documents and the runtime; the package before it
// is gone.
TEST(ExeBuilderRuns, FolderModeLeavesExactlyThePackage)
{
    // Each case gives the title and typed language, then the expected package folder, language
    // file, help file, source in Lang and Qt translation.
    const struct
    {
        const char* title;
        const char* typed;
        const char* folder;
        const char* languageFile;
        const char* helpFile;
        const char* languageSource;
        const char* qtTranslation; // Qt's own texts in that language, or nullptr
    } cases[] = {
        {"Shop", "italiano", "Shop", "italiano", "Help_Italiano.txt", "Italiano", "qtbase_it.qm"},
        {"My/Shop:2024", "", "My Shop 2024", "English", "Help_English.txt", "English", nullptr},
    };
    for (const auto& c : cases) {
        // A fresh fixture per case gives each build its own temporary program folder and dialog
        // script.
        BuilderFixture fixture;
        fixture.program.write("Output/Old/kept", "previous package");
        // A Runtime folder in the program folder is what the package copies as its runtime.
        fixture.program.write("Runtime/lib/libQt6Core.so.6", "library");
        fixture.open(QString::fromLatin1(c.title));
        fixture.control<QComboBox>("Combo1")->setEditText(QString::fromLatin1(c.typed));
        fixture.dialogs.answerOk();
        fixture.go();

        const QString n = QString::fromLatin1(c.folder);
        const QString language = QString::fromLatin1(c.languageFile);
        // In the second case the title "My/Shop:2024" becomes the folder "My Shop 2024", with the
        // slash and colon turned into spaces, and the empty language reads English.
        QStringList expected = {n + "/",
                                n + "/" + n + programSuffix,
                                n + "/Data/",
                                n + "/Data/1",
                                n + "/Field.ini",
                                n + "/" + QString::fromLatin1(c.helpFile),
                                n + "/Img/",
                                n + "/Img/1.jpg",
                                n + "/Lang.ini",
                                n + "/License.txt",
                                n + "/Note/",
                                n + "/Note/1",
                                n + "/ReadMe.txt",
                                n + "/Runtime/",
                                n + "/Runtime/lib/",
                                n + "/Runtime/lib/libQt6Core.so.6",
                                n + "/" + language};
        // Only Italian has a Qt translation beside the program, so only that case expects a
        // Translations folder.
        if (c.qtTranslation)
            expected << n + "/Translations/" << n + "/Translations/" + QString::fromLatin1(c.qtTranslation);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(fixture.contentOf("Output"), expected) << c.title;
        EXPECT_EQ(fixture.program.read("Output/" + n + "/Lang.ini"), language.toLatin1() + "\r\n");
        EXPECT_EQ(fixture.program.read("Output/" + n + "/" + language),
                  fixture.program.read("Lang/" + QString::fromLatin1(c.languageSource)));
        EXPECT_TRUE(QFileInfo(fixture.program.file("Output/" + n + "/" + n + programSuffix)).isExecutable());
        EXPECT_EQ(fixture.program.read("Output/" + n + "/" + n + programSuffix),
                  fixture.program.read("ridediv.ivo"));
        EXPECT_EQ(fixture.control<QComboBox>("Combo1")->currentText(), QString::fromLatin1(c.languageFile))
            << "an empty choice reads English";

        ASSERT_EQ(fixture.dialogs.asked().size(), 1);
        // The success text always names "You DataBase Name", not the package folder, so both cases
        // compare against the same message.
        EXPECT_EQ(fixture.dialogs.asked().at(0).text,
                  fixture.doneMessage(QStringLiteral("You DataBase Name")));
        EXPECT_EQ(fixture.desktop.opened, QStringList({fixture.program.file("Output")}));
        EXPECT_TRUE(fixture.control("Picture2")->isVisible());
        // The project itself is left as it was, and the earlier package is in the trash.
        EXPECT_TRUE(fixture.program.exists("Projects/Shop/RunPrj.ini"));
        // The earlier package is expected under Trash/files in the generic data location, still
        // named Old.
        EXPECT_TRUE(QFileInfo::exists(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                      "/Trash/files/Old/kept"));
    }
}

// Where there is no trash, the builder names what it would delete and asks first.
// For recipients who have Qt 6, the package leaves out the libraries.
TEST(ExeBuilderRuns, APackageWithoutTheQtLibrariesForRecipientsWhoHaveThem)
{
    BuilderFixture fixture;
    fixture.program.write("Runtime/lib/libQt6Core.so.6", "library");
    fixture.open();
    // The runtime box is checked with isVisibleTo because the window itself is never shown; the
    // next test confirms it is hidden when no Runtime folder exists.
    auto* withRuntime = fixture.control<QCheckBox>("WithRuntime");
    ASSERT_TRUE(withRuntime->isVisibleTo(fixture.builder.get()));
    withRuntime->setChecked(false);
    fixture.dialogs.answerOk();
    fixture.go();
    EXPECT_TRUE(fixture.program.exists("Output/Shop/Field.ini"));
    EXPECT_FALSE(fixture.program.exists("Output/Shop/Runtime"));
}

TEST_F(ExeBuilder, WithoutARuntimeThereIsNothingToLeaveOut)
{
    open();
    EXPECT_FALSE(control<QCheckBox>("WithRuntime")->isVisibleTo(builder.get()));
}

TEST(ExeBuilderRuns, WithoutATrashTheEarlierPackageIsDeletedOnlyWhenTheUserAgrees)
{
    TempFolder noTrash;
    noTrash.write("data", "a file where the user's data folder should be");
    // Pointing XDG_DATA_HOME at a regular file leaves no place where a trash folder could be made;
    // the old value is put back after both rounds.
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(noTrash.file("data")));
    for (const bool agree : {false, true}) {
        BuilderFixture fixture;
        // A file added inside the earlier Shop package survives only when the user refuses the
        // deletion.
        fixture.program.write("Output/Shop/Data/7", "added in place\r\n");
        fixture.open(QStringLiteral("Shop"));
        // Agreeing takes Yes for the question and Ok for the success message that follows;
        // refusing needs only No, and nothing is built.
        if (agree) {
            fixture.dialogs.answerYes();
            fixture.dialogs.answerOk();
        } else {
            fixture.dialogs.answerNo();
        }
        fixture.go();

        ASSERT_GE(fixture.dialogs.asked().size(), 1);
        EXPECT_EQ(fixture.dialogs.asked()[0].kind, shell::DialogRecord::Kind::Question);
        EXPECT_TRUE(fixture.dialogs.asked()[0].text.contains(QStringLiteral("Shop")));
        EXPECT_EQ(fixture.program.exists("Output/Shop/Data/7"), !agree);
        EXPECT_EQ(fixture.program.exists("Output/Shop/Field.ini"), agree) << "built only when agreed";
        // Zero unanswered answers means every queued answer was used, so no expected dialog was
        // skipped.
        EXPECT_EQ(fixture.dialogs.unanswered(), 0);
    }
    qputenv("XDG_DATA_HOME", savedDataHome);
}

// A step that fails stops the build and says what failed; it never reports success.
TEST(ExeBuilderRuns, AFailedStepIsReportedByName)
{
    // breakIt damages the fresh fixture before the window opens, and named is text the single
    // warning must contain.
    const struct
    {
        const char* name;
        void (*breakIt)(BuilderFixture&);
        const char* named;
        const char* project; // relative to the program folder
    } cases[] = {
        {"no viewer", [](BuilderFixture& f) { QFile::remove(f.program.file("ridediv.ivo")); }, "ridediv.ivo",
         "Projects/Shop"},
        {"no help", [](BuilderFixture& f) { QFile::remove(f.program.file("Help_file/Help_English.txt")); },
         "Help_English.txt", "Projects/Shop"},
        {"no licence", [](BuilderFixture& f) { QFile::remove(f.program.file("License.txt")); }, "License.txt",
         "Projects/Shop"},
        {"no project", [](BuilderFixture& f) { QDir(f.program.file("Projects/Shop")).removeRecursively(); },
         "Shop", "Projects/Shop"},
        {"project in Output",
         [](BuilderFixture& f) { QDir().rename(f.program.file("Projects"), f.program.file("Output")); },
         "Output", "Output/Shop"},
    };
    for (const auto& c : cases) {
        BuilderFixture fixture;
        c.breakIt(fixture);
        fixture.open(QStringLiteral("Shop"), QString::fromLatin1(c.project));
        fixture.dialogs.answerOk();
        fixture.go();

        // Exactly one dialog: the warning, with no success message after it and nothing opened on
        // the desktop.
        ASSERT_EQ(fixture.dialogs.asked().size(), 1) << c.name;
        const shell::DialogRecord& asked = fixture.dialogs.asked().at(0);
        EXPECT_EQ(asked.kind, Kind::Warning) << c.name;
        EXPECT_TRUE(asked.text.contains(QString::fromLatin1(c.named)))
            << c.name << ": " << asked.text.toStdString();
        EXPECT_FALSE(asked.text.contains(QStringLiteral("Successfully"))) << c.name;
        EXPECT_TRUE(fixture.desktop.opened.isEmpty()) << c.name;
    }
    // The project that lay in Output is still there.
    BuilderFixture kept;
    QDir().rename(kept.program.file("Projects"), kept.program.file("Output"));
    kept.open(QStringLiteral("Shop"), QStringLiteral("Output/Shop"));
    kept.dialogs.answerOk();
    kept.go();
    EXPECT_EQ(kept.program.read("Output/Shop/Data/1"), "Smith\r\n");
}

#ifdef Q_OS_WIN
TEST_F(ExeBuilder, SetupModeWritesTheScriptAndSaysWhenNoCompilerIsThere)
{
    open();
    control<QRadioButton>("Option2")->setChecked(true);
    dialogs.answerOk();
    go();

    // The program path in native separators and UTF-8, as setup mode writes it into the OutputDir
    // line of ldr.iss.
    const QByteArray a = QDir::toNativeSeparators(program.path()).toUtf8();
    EXPECT_EQ(program.read("ldr.iss"),
              "[Setup]\r\nAppName=Shop\r\n\r\nOutputDir=" + a +
                  "\\Output\r\nOutputBaseFilename=Shop\r\nSource: \"Shop\\Shop.exe\"; "
                  "Help: \"Help_English.txt\"\r\n");
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_TRUE(dialogs.asked().at(0).text.contains(QStringLiteral("No setup program was made")));
    EXPECT_TRUE(dialogs.asked().at(0).text.contains(QStringLiteral("not beside the program")));
    EXPECT_TRUE(dialogs.asked().at(0).text.contains(QDir::toNativeSeparators(program.file("Output/Shop"))));
    EXPECT_TRUE(program.exists("Output/Shop/Field.ini"));
    EXPECT_EQ(desktop.opened, QStringList({program.file("Output")}));
    EXPECT_TRUE(desktop.runs.isEmpty());
}
#else
// Where no Windows setup compiler is beside the program, setup mode needs makeself, and
// says how to get it.
TEST_F(ExeBuilder, SetupModeSaysToInstallMakeselfWhereItIsMissing)
{
    // PATH is set to a folder that does not exist, so makeself cannot be found; it is put back
    // right after Go so later tests are unaffected.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(program.file("no-programs-here")));
    open();
    control<QRadioButton>("Option2")->setChecked(true);
    dialogs.answerOk();
    go();
    qputenv("PATH", path);

    ASSERT_EQ(dialogs.asked().size(), 1);
    const QString told = dialogs.asked().at(0).text;
    EXPECT_TRUE(told.contains("No setup program was made")) << told.toStdString();
    EXPECT_TRUE(told.contains("apt-get install makeself")) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(program.file("Output/Shop"))));
    EXPECT_TRUE(program.exists("Output/Shop/Field.ini"));
    EXPECT_TRUE(desktop.runs.isEmpty());
}
#endif

// A compiler that is there but cannot be run is told as such, not as missing.
TEST_F(ExeBuilder, SetupModeSaysWhyACompilerThatIsThereCannotRun)
{
    // The compiler file exists but has no execute bit, so the message must say it may not be run
    // rather than that it is absent.
    program.write("Setup/Compil32.exe", "not marked as a program");
    QFile::setPermissions(program.file("Setup/Compil32.exe"), QFile::ReadOwner | QFile::WriteOwner);
    open();
    control<QRadioButton>("Option2")->setChecked(true);
    dialogs.answerOk();
    go();

    ASSERT_EQ(dialogs.asked().size(), 1);
    const QString told = dialogs.asked().at(0).text;
    EXPECT_TRUE(told.contains(QStringLiteral("may not be run"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("not beside the program")));
    EXPECT_TRUE(desktop.runs.isEmpty());
}

// The compiler is waited for; only a setup program it made is delivered, alone in Output.
TEST(ExeBuilderRuns, SetupModeWaitsForTheCompilerAndTakesItsSetupProgram)
{
    // Each case gives the end the recorded run reports, whether Output/Shop.exe exists by then,
    // whether it is delivered alone, and text the single dialog must contain.
    const struct
    {
        const char* name;
        shell::ProgramEnd end;
        bool madeSetupProgram;
        bool delivered;
        const char* said;
    } cases[] = {
        {"made", {true, false, 0, {}}, true, true, "Done. Operation Successfully Completed."},
        {"did not start", {false, false, -1, "exec format error"}, false, false, "could not be started"},
        {"failed", {true, false, 2, {}}, false, false, "ended with code 2"},
        {"crashed", {true, true, 0, "crashed"}, true, false, "ended with code 0"},
    };
    for (const auto& c : cases) {
        BuilderFixture fixture;
        // The recording shell only records the run, so this script is never executed and its
        // content does not matter.
        fixture.program.write("Setup/Compil32.exe", "#!/bin/sh\n");
        QFile::setPermissions(fixture.program.file("Setup/Compil32.exe"), QFile::ReadOwner | QFile::ExeOwner);
        fixture.open();
        fixture.control<QRadioButton>("Option2")->setChecked(true);
        // No answer is queued before Go, because nothing is asked while the compiler run is
        // pending.
        fixture.go();

        ASSERT_EQ(fixture.desktop.runs.size(), 1) << c.name;
        const RecordingShell::Run& run = fixture.desktop.runs.at(0);
        EXPECT_EQ(run.program, fixture.program.file("Setup/Compil32.exe"));
        EXPECT_EQ(run.arguments,
                  QStringList({"/cc", QDir::toNativeSeparators(fixture.program.file("ldr.iss"))}));
        EXPECT_TRUE(fixture.dialogs.asked().isEmpty()) << "nothing is said while the compiler runs";
        EXPECT_TRUE(fixture.desktop.opened.isEmpty());

        // The setup program is written before the run is finished, as if the compiler had made it.
        if (c.madeSetupProgram)
            fixture.program.write("Output/Shop.exe", "setup program");
        fixture.dialogs.answerOk();
        // Finishing the recorded run hands the end to the builder's callback, which then shows its
        // one dialog and opens Output.
        run.finish(c.end);

        ASSERT_EQ(fixture.dialogs.asked().size(), 1) << c.name;
        EXPECT_TRUE(fixture.dialogs.asked().at(0).text.contains(QString::fromLatin1(c.said)))
            << c.name << ": " << fixture.dialogs.asked().at(0).text.toStdString();
        EXPECT_EQ(fixture.desktop.opened, QStringList({fixture.program.file("Output")}));
        // Only a delivered setup program replaces the folder package, leaving Shop.exe alone in
        // Output; in every other case, including the crash that did write Shop.exe, the folder
        // package stays.
        if (c.delivered) {
            EXPECT_EQ(fixture.dialogs.asked().at(0).text,
                      fixture.doneMessage(QStringLiteral("You DataBase Name.exe")));
            EXPECT_EQ(fixture.contentOf("Output"), QStringList({"Shop.exe"}));
        } else {
            EXPECT_TRUE(fixture.program.exists("Output/Shop/Field.ini")) << c.name;
        }
    }
}

#ifdef Q_OS_UNIX
// Runs programs for real and records the rest.
class RunningShell : public RecordingShell
{
public:
    // Program runs go to the real desktop shell, while opened folders are still recorded by the
    // base class.
    void runProgram(const QString& program, const QStringList& arguments, QObject* receiver,
                    std::function<void(const shell::ProgramEnd&)> finished) override
    {
        desktop.runProgram(program, arguments, receiver, std::move(finished));
    }
    shell::DesktopShell desktop;
};

// A stand-in compiler that writes the setup program where ldr.iss tells it to, a moment
// after it was started.
TEST_F(ExeBuilder, SetupModeWithAStandInCompiler)
{
    // The script accepts only /cc, reads OutputDir and OutputBaseFilename from the script it is
    // given, turning backslashes into slashes, requires the folder package's Field.ini, and copies
    // the script as the setup program; otherwise it exits with 9 or 8.
    program.write("Setup/Compil32.exe",
                  "#!/bin/sh\n"
                  "[ \"$1\" = /cc ] || exit 9\n"
                  "dir=$(sed -n 's/^OutputDir=//p' \"$2\" | tr -d '\\r' | tr '\\\\' /)\n"
                  "base=$(sed -n 's/^OutputBaseFilename=//p' \"$2\" | tr -d '\\r')\n"
                  "[ -f \"$dir/$base/Field.ini\" ] || exit 8\n"
                  "cp \"$2\" \"$dir/$base.exe\"\n");
    QFile::setPermissions(program.file("Setup/Compil32.exe"), QFile::ReadOwner | QFile::ExeOwner);
    RunningShell running;
    // The shell is swapped before open so the new window runs programs through it.
    context.shell = &running;
    open();
    control<QRadioButton>("Option2")->setChecked(true);
    dialogs.answerOk();
    go();

    // QTRY keeps the event loop turning for up to 20 seconds so the process end can reach the
    // builder and its dialog can appear.
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.asked().size(), 1, 20000);
    EXPECT_EQ(dialogs.asked().at(0).text, doneMessage(QStringLiteral("You DataBase Name.exe")));
    EXPECT_EQ(contentOf("Output"), QStringList({"Shop.exe"}));
    EXPECT_EQ(program.read("Output/Shop.exe"), program.read("ldr.iss"));
    EXPECT_EQ(running.opened, QStringList({program.file("Output")}));
}

// Runs a file with HOME in the test's own folder; the exit code.
int runAsRecipient(const QString& file, const QStringList& arguments, const QString& home)
{
    // HOME is replaced and XDG_DATA_HOME removed, so the installer resolves its data folder to
    // home/.local/share; a process that does not exit normally gives -1.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.remove("XDG_DATA_HOME");
    process.setProcessEnvironment(environment);
    process.start(file, arguments);
    process.waitForFinished(60000);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The self-extracting setup program for real: made with makeself, run by a recipient
// it installs the database and a launcher, keeps an earlier installation whole, and
// its uninstaller takes both away.
TEST_F(ExeBuilder, SetupModeMakesASelfExtractingInstallerThatInstallsForTheUser)
{
    // The test needs a real makeself and is skipped when none is on PATH.
    if (QStandardPaths::findExecutable("makeself").isEmpty())
        GTEST_SKIP() << "makeself is not installed (apt-get install makeself)";
    RunningShell running;
    context.shell = &running;
    open();
    control<QRadioButton>("Option2")->setChecked(true);
    dialogs.answerOk();
    go();
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.asked().size(), 1, 60000);
    EXPECT_TRUE(dialogs.asked().at(0).text.startsWith("Done. The setup program"))
        << dialogs.asked().at(0).text.toStdString();
    const QStringList output = contentOf("Output");
    // Setup mode keeps the folder package beside Shop.run, without the install script that went
    // into the installer.
    EXPECT_TRUE(output.contains("Shop.run"));
    EXPECT_TRUE(output.contains("Shop/Field.ini")) << "the folder package stays";
    EXPECT_FALSE(output.contains("Shop/ledora-install.sh")) << "as folder mode leaves it";
    ASSERT_TRUE(QFileInfo(program.file("Output/Shop.run")).isExecutable());

    const QString home = program.file("home");
    QDir().mkpath(home);
    // The first install must succeed and leave the data, an executable viewer named Shop and a
    // launcher whose Exec line quotes that viewer's path.
    ASSERT_EQ(runAsRecipient(program.file("Output/Shop.run"), {}, home), 0);
    const QString installed = home + "/.local/share/ledora-databases/Shop";
    EXPECT_EQ(program.read("home/.local/share/ledora-databases/Shop/Data/1"), "Smith\r\n");
    EXPECT_TRUE(QFileInfo(installed + "/Shop").isExecutable());
    EXPECT_FALSE(QFileInfo::exists(installed + "/ledora-install.sh"));
    const QByteArray launcher = program.read("home/.local/share/applications/ledora-database-Shop.desktop");
    EXPECT_TRUE(launcher.contains("Exec=\"" + installed.toUtf8() + "/Shop\"")) << launcher.toStdString();
    EXPECT_TRUE(launcher.contains("Name=Shop\n"));

    program.write("home/.local/share/ledora-databases/Shop/Data/2", "typed by the recipient\r\n");
    // A second install over an existing one must fail and leave the recipient's added record
    // untouched.
    EXPECT_NE(runAsRecipient(program.file("Output/Shop.run"), {}, home), 0) << "installed already";
    EXPECT_EQ(program.read("home/.local/share/ledora-databases/Shop/Data/2"), "typed by the recipient\r\n");

    // The installed uninstall.sh must remove both the installation folder and the launcher.
    ASSERT_EQ(runAsRecipient(installed + "/uninstall.sh", {}, home), 0);
    EXPECT_FALSE(QFileInfo::exists(installed));
    EXPECT_FALSE(QFileInfo::exists(home + "/.local/share/applications/ledora-database-Shop.desktop"));
}
#endif

} // namespace
