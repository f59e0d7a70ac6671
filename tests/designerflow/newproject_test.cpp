/*
 * Drives the main window's new-project command (a0) through scripted dialogs and checks what it
 * makes on disk. NewProjectNames runs one row per typed answer. The queued answers are the title
 * input and, when a refusal is expected, an OK for its message. Each row then states whether a
 * folder is made, under what cleaned name, and which title Field.ini keeps. Two plain tests cover
 * a missing Projects folder, which gets made, and a file standing where the Projects folder
 * belongs, which is reported.
 */
#include "designer/fielddesigner.h"
#include "flowharness.h"
#include "shell/dialogs.h"
#include "store/settings.h"

#include <QPlainTextEdit>
#include <optional>

using designer::FieldDesigner;
using shell::DialogRecord;

namespace {

// None covers both a success and a silent end with nothing made; the row's folder tells which one.
enum class Refusal { None, Taken, Unusable };

struct NameCase
{
    const char* name;
    std::optional<QString> answer; // nullopt: the input box is cancelled
    QString existingProject;       // a project folder there before
    QString folder;                // the folder made; empty when nothing is made
    QByteArray title;              // as Field.ini stores it
    Refusal refusal = Refusal::None;
};

// Lets gtest print a row by its name rather than as raw bytes.
void PrintTo(const NameCase& row, std::ostream* out)
{
    *out << row.name;
}

class NewProjectNames : public FlowTest, public ::testing::WithParamInterface<NameCase>
{
};

QStringList projectFolders(const TempFolder& program)
{
    // Only folder names, without "." and "..", so "nothing is made" can compare the lists before
    // and after.
    return QDir(program.file("Projects")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

TEST_P(NewProjectNames, AreCleanedOrRefusedByTheNewDabaseCommand)
{
    const NameCase& row = GetParam();
    if (!row.existingProject.isEmpty())
        writeProject(row.existingProject, "title=" + row.existingProject.toUtf8() + "\r\n");
    const QStringList before = projectFolders(program);
    startAtMainWindow();
    shell::DialogScript dialogs;
    // Answers are queued before the click, since the input box and any message appear inside it.
    row.answer ? dialogs.answerText(*row.answer) : dialogs.answerCancel();
    if (row.refusal != Refusal::None)
        dialogs.answerOk();

    click(mainWindow(), "a0");

    ASSERT_FALSE(dialogs.asked().isEmpty());
    EXPECT_EQ(dialogs.asked()[0].kind, DialogRecord::Kind::Input);
    EXPECT_EQ(dialogs.asked()[0].text, "Title:");
    EXPECT_EQ(dialogs.asked()[0].caption, "Name for a New Project ");
    EXPECT_EQ(dialogs.asked()[0].defaultText, "");
    // Every dialog shown found an answer waiting.
    EXPECT_EQ(dialogs.unanswered(), 0);

    // An empty folder means the command ended without a project: no folder added, no Last.ini, no
    // designer, and the main window still up.
    if (row.folder.isEmpty()) {
        EXPECT_EQ(projectFolders(program), before) << "nothing is made";
        EXPECT_FALSE(program.exists("Last.ini"));
        EXPECT_EQ(window<FieldDesigner>(), nullptr);
        EXPECT_TRUE(mainWindow()->isVisible());
        const QString taken = "This name project is already exists. Specify a different name";
        const QString unusable = "This name cannot be used as a folder name. Specify a different name";
        switch (row.refusal) {
        case Refusal::None:
            EXPECT_EQ(dialogs.asked().size(), 1) << "no message";
            break;
        case Refusal::Taken:
        case Refusal::Unusable:
            ASSERT_EQ(dialogs.asked().size(), 2);
            EXPECT_EQ(dialogs.asked()[1].kind, DialogRecord::Kind::Information);
            EXPECT_EQ(dialogs.asked()[1].text, row.refusal == Refusal::Taken ? taken : unusable);
            EXPECT_EQ(dialogs.asked()[1].caption, "Ledora");
            break;
        }
        return;
    }

    EXPECT_EQ(dialogs.asked().size(), 1);
    EXPECT_TRUE(projectFolders(program).contains(row.folder))
        << projectFolders(program).join('|').toStdString();
    const QString made = "Projects/" + row.folder;
    // The new Field.ini holds the title in the row's stored form, then fixed default keys and no
    // fields.
    EXPECT_EQ(program.read(made + "/Field.ini"),
              "title=" + row.title +
                  "\r\nbcolor=16777215\r\ntcolor=0\r\nbold=0\r\nitalic=0\r\n"
                  "underline=0\r\ntsize=12\r\n");
    EXPECT_TRUE(program.exists(made + "/Data/1"));
    for (const char* sub : {"Data", "Note", "Eco", "Links", "Img"})
        EXPECT_TRUE(QFileInfo(program.file(made + '/' + sub)).isDir()) << sub;

    const std::optional<store::LastProject> last = store::readLastIni(program.path());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->folder, projectFolder(row.folder));
    // With "My/Shop:2024" this is "My Shop 2024", the folder's name.
    EXPECT_EQ(last->name, row.folder) << "Last.ini names the folder, not the title";

    auto* designer = window<FieldDesigner>();
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(designer->projectFolder(), projectFolder(row.folder));
    // The window shows the title as Field.ini stores it, so the quote row expects two apostrophes
    // in the caption as well.
    EXPECT_EQ(designer->windowTitle().toUtf8(), row.title);
    EXPECT_EQ(control<QPlainTextEdit>(designer, "Text1")->toPlainText(), "")
        << "the first field goes on line 1";
    EXPECT_FALSE(mainWindow()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    DesignerFlow, NewProjectNames,
    ::testing::Values(NameCase{"SeparatorsBecomeBlanks", "My/Shop:2024", {}, "My Shop 2024", "My/Shop:2024"},
                      NameCase{"QuotesBecomeBlanksAndTwoApostrophes",
                               "Say \"Hi\" there",
                               {},
                               "Say  Hi  there",
                               "Say ''Hi'' there"},
                      NameCase{"ATrailingBlankOrDotWindowsWouldDrop", "Shop?", {}, {}, {}, Refusal::Unusable},
                      NameCase{"ATrailingDot", "Shop.", {}, {}, {}, Refusal::Unusable},
                      NameCase{"HtmIsDroppedFromTheFolderOnly", "index.htm", {}, "index", "index.htm"},
                      NameCase{"TakenNameIgnoringCase", "CARS", "cars", {}, {}, Refusal::Taken},
                      NameCase{"LoneBackslash", "\\", {}, {}, {}}, NameCase{"EmptyAnswer", "", {}, {}, {}},
                      NameCase{"Cancelled", std::nullopt, {}, {}, {}},
                      NameCase{"OnlyDots", "...", {}, {}, {}, Refusal::Unusable},
                      NameCase{"OnlyBlanks", "   ", {}, {}, {}, Refusal::Unusable},
                      NameCase{"NothingLeftAfterCleaning", ".htm", {}, {}, {}, Refusal::Unusable},
                      NameCase{"ControlCharacter", "Tab\there", {}, {}, {}, Refusal::Unusable}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST_F(FlowTest, AMissingProjectsFolderIsMadeForTheNewProject)
{
    // With no Projects folder at all, the command makes it along with the project.
    QDir(program.file("Projects")).removeRecursively();
    startAtMainWindow();
    shell::DialogScript dialogs;
    dialogs.answerText("Club");

    click(mainWindow(), "a0");

    EXPECT_TRUE(program.exists("Projects/Club/Field.ini"));
    EXPECT_NE(window<FieldDesigner>(), nullptr);
}

TEST_F(FlowTest, AProjectThatCannotBeMadeIsReportedAndNotOpened)
{
    // A file where the Projects folder belongs: no project folder can be made below it.
    QDir(program.file("Projects")).removeRecursively();
    program.write("Projects", "not a folder");
    startAtMainWindow();
    shell::DialogScript dialogs;
    dialogs.answerText("Club");
    // The second answer is the OK for the warning about the failed creation.
    dialogs.answerOk();

    click(mainWindow(), "a0");

    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[1].kind, DialogRecord::Kind::Warning);
    EXPECT_TRUE(dialogs.asked()[1].text.startsWith("The project could not be created."))
        << dialogs.asked()[1].text.toStdString();
    EXPECT_EQ(window<FieldDesigner>(), nullptr);
    // Nothing is recorded as the last project when creation fails.
    EXPECT_FALSE(program.exists("Last.ini"));
    EXPECT_TRUE(mainWindow()->isVisible());
}

} // namespace
