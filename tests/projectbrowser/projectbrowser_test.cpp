/*
 * Drives the designer's project browser through its window with Qt Test and checks, with gtest,
 * which signals it sends and which files it writes. The fixture builds a program folder in a
 * temporary folder and writes project folders and Dir.ini into it. openBrowser then creates a
 * fresh browser and routes its projectChosen and closedWithoutProject signals into the chosen and
 * closedWithoutProject fields, which the tests compare. Helpers find controls by object name and
 * act on list rows only once they are laid out, so each test creates its files before calling
 * openBrowser. One table-driven test covers store::isProjectFolder on its own.
 */
#include "designer/projectbrowser.h"
#include "keyboardwalk.h"

#include "recordingshell.h"
#include "shell/dialogs.h"
#include "store/projectfolders.h"
#include "tempfolder.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// What one projectChosen signal carried: the project's folder and the title read from its
// Field.ini.
struct Chosen
{
    QString folder;
    QString title;
};

class ProjectBrowserTest : public ::testing::Test
{
protected:
    QString projects() const { return programFolder.file("Projects"); }
    QString project(const QString& name) const { return programFolder.file("Projects/" + name); }

    // Writes Field.ini and creates an empty Data folder; the default content gives the title Cars,
    // which the unwritable Last.ini test expects.
    void makeProject(const QString& name,
                     const QByteArray& fieldIni = "title=Cars\r\ntsize=12\r\nMake\r\n") const
    {
        programFolder.write("Projects/" + name + "/Field.ini", fieldIni);
        QDir().mkpath(project(name) + "/Data");
    }

    void rememberFolder(const QString& folder) const
    {
        // Dir.ini holds the folder to show on opening as one quoted line ending in CRLF, the same
        // form the browser writes back after a project is chosen.
        programFolder.write("Dir.ini", '"' + folder.toUtf8() + "\"\r\n");
    }

    void openBrowser()
    {
        // Resetting both records lets a test open the browser several times in a loop and check
        // each opening on its own; replacing the unique_ptr destroys the previous browser.
        chosen.reset();
        closedWithoutProject = 0;
        // The recording shell is passed in so tests can read the folders the browser asked the
        // desktop to open from desktop.opened.
        browser = std::make_unique<designer::ProjectBrowser>(
            shell::AppContext{programFolder.path(), shell::Program::Designer, &desktop, nullptr, {}});
        QObject::connect(browser.get(), &designer::ProjectBrowser::projectChosen,
                         [this](const QString& folder, const QString& title) {
                             chosen = Chosen{folder, title};
                         });
        QObject::connect(browser.get(), &designer::ProjectBrowser::closedWithoutProject,
                         [this] { ++closedWithoutProject; });
        browser->show();
    }

    QListView* folderList() const { return browser->findChild<QListView*>("Dir1"); }

    // The row of the folder list that shows entry ("Club", ".."), once it is listed.
    QModelIndex listedEntry(const QString& entry) const
    {
        QModelIndex found;
        // Polls until a row with this text is in the model and has a non-empty rectangle, because
        // rows may only appear after the browser is shown and a row without a rectangle cannot be
        // clicked; a timeout yields an invalid index.
        const bool listed = QTest::qWaitFor([&] {
            const QAbstractItemModel* model = folderList()->model();
            const QModelIndex root = folderList()->rootIndex();
            for (int row = 0; row < model->rowCount(root) && !found.isValid(); ++row) {
                const QModelIndex index = model->index(row, 0, root);
                if (index.data().toString() == entry && !folderList()->visualRect(index).isEmpty())
                    found = index;
            }
            return found.isValid();
        });
        return listed ? found : QModelIndex();
    }

    void doubleClick(const QString& entry) const
    {
        const QModelIndex index = listedEntry(entry);
        // An ASSERT here only returns from this helper, so the calling test keeps running with the
        // failure recorded.
        ASSERT_TRUE(index.isValid()) << entry.toStdString() << " is not listed";
        const QPoint centre = folderList()->visualRect(index).center();
        // A real double-click: press, release, then the double-click itself.
        QTest::mouseClick(folderList()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(folderList()->viewport(), Qt::LeftButton, {}, centre);
    }

    void clickCommand(const char* name) const
    {
        // Commands are labels that react to mouse clicks; a missing one fails the assertion and
        // returns from the helper.
        auto* command = browser->findChild<QLabel*>(name);
        ASSERT_NE(command, nullptr) << name;
        QTest::mouseClick(command, Qt::LeftButton);
    }

    TempFolder programFolder;
    RecordingShell desktop;
    std::unique_ptr<designer::ProjectBrowser> browser;
    std::optional<Chosen> chosen;
    int closedWithoutProject = 0;
};

TEST(IsProjectFolder, TheFirstIniFileIgnoringCaseMustBeFieldIni)
{
    struct Case
    {
        QStringList files;
        bool project;
    };
    const Case cases[] = {
        {{"Field.ini"}, true},
        {{"field.ini"}, true},
        {{"FIELD.INI"}, true},
        {{"abc.ini", "Field.ini"}, false},
        {{}, false},
        {{"a.txt", "Field.ini"}, true},
        {{"Field.ini", "RunPrj.ini"}, true},
        {{"Data.INI", "field.ini"}, false},
        {{"a.ini/", "Field.ini"}, true}, // a folder named a.ini is no file
        {{".a.ini", "Field.ini"}, true}, // hidden files are not listed
        {{"Field.ini.bak"}, false},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        for (const QString& name : c.files) {
            // A trailing slash marks an entry to create as a folder rather than a file.
            if (name.endsWith('/'))
                QDir().mkpath(folder.file(name));
            else
                folder.write(name, "title=x\r\n");
        }
        EXPECT_EQ(store::isProjectFolder(folder.path()), c.project) << c.files.join(", ").toStdString();
    }
}

TEST_F(ProjectBrowserTest, OpensOnTheRememberedFolderOrElseOnProjects)
{
    QDir().mkpath(programFolder.file("Elsewhere"));
    makeProject("Club");
    struct Case
    {
        std::optional<QString> dirIni;
        QString shown;
    };
    // A missing or empty Dir.ini, a folder that no longer exists and a relative path all fall back
    // to Projects; the two existing absolute folders are shown as written.
    const Case cases[] = {
        {std::nullopt, projects()},
        {QString(), projects()},
        {programFolder.file("Deleted meanwhile"), projects()},
        {"relative/folder", projects()},
        {programFolder.file("Elsewhere"), programFolder.file("Elsewhere")},
        // Showing a project's folder on opening is no entry into it.
        {project("Club"), project("Club")},
    };
    for (const Case& c : cases) {
        // Removing Dir.ini first keeps one case's entry from leaking into the next, above all into
        // the no-Dir.ini case.
        QFile::remove(programFolder.file("Dir.ini"));
        if (c.dirIni)
            rememberFolder(*c.dirIni);

        openBrowser();

        EXPECT_EQ(browser->currentFolder(), c.shown) << c.dirIni.value_or("no Dir.ini").toStdString();
        EXPECT_FALSE(chosen);
        EXPECT_TRUE(browser->isVisible());
    }
    // Object name and title are checked once, after the loop, on the last browser opened.
    EXPECT_EQ(browser->objectName(), "Form4");
    EXPECT_EQ(browser->windowTitle(), "Load Project");
}

TEST_F(ProjectBrowserTest, OpeningWithoutProjectsFolderMakesIt)
{
    openBrowser();

    EXPECT_EQ(browser->currentFolder(), projects());
    // Projects is created on disk, not only shown as a path.
    EXPECT_TRUE(QFileInfo(projects()).isDir());
}

TEST_F(ProjectBrowserTest, DoubleClickingAProjectOpensItAndRemembersWhereItLies)
{
    // The two title keys differ in case, so the key is matched without case and the later line
    // supplies the title.
    makeProject("Club", "title=Old name\r\nbcolor=255\r\nTITLE=Club, 2024\r\nName\r\n");
    openBrowser();

    doubleClick("Club");

    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->folder, project("Club"));
    EXPECT_EQ(chosen->title, "Club, 2024"); // the last title line counts
    // Last.ini stores folder and title as two quoted, comma-separated fields; Dir.ini gets
    // Projects, the folder above the project, not the project itself.
    EXPECT_EQ(programFolder.read("Last.ini"), '"' + project("Club").toUtf8() + "\",\"Club, 2024\"\r\n");
    EXPECT_EQ(programFolder.read("Dir.ini"), '"' + projects().toUtf8() + "\"\r\n");
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(closedWithoutProject, 0);
}

TEST_F(ProjectBrowserTest, WorksFromTheKeyboardAlone)
{
    makeProject("Club", "title=Club\r\nName\r\n");
    openBrowser();
    const QModelIndex club = listedEntry("Club");
    ASSERT_TRUE(club.isValid());
    // Top to bottom: the drive, the folder shown, its subfolders, the Go To commands.
    ASSERT_TRUE(keyboardwalk::bringUp(browser.get()));
    browser->findChild<QComboBox*>("Drive1")->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> order = keyboardwalk::tabRound(10);
    const QStringList expected{"Drive1", "CurrentFolder", "Dir1", "Label3", "a2"};
    QStringList names;
    for (const QWidget* control : order)
        names.append(control->objectName());
    EXPECT_EQ(names, expected);
    keyboardwalk::expectKeyboardUsable(browser.get());

    folderList()->setFocus();
    folderList()->setCurrentIndex(club);
    // Return on the current row must act like a double-click and open the project.
    QTest::keyClick(folderList(), Qt::Key_Return);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->folder, project("Club"));
}

TEST_F(ProjectBrowserTest, AProjectWithoutATitleOpensUnderItsFolderName)
{
    // With no title key or an empty one the folder name is used; an empty Field.ini still makes a
    // project, and a title is taken as written, ampersand included.
    const std::pair<QByteArray, QString> cases[] = {
        {"bcolor=0\r\nName\r\nTown\r\n", "Shop"},
        {"title=\r\nName\r\n", "Shop"},
        {"", "Shop"},
        {"tsize=12\r\ntitle=Shop & Co\r\n", "Shop & Co"},
    };
    for (const auto& [fieldIni, title] : cases) {
        // Each case rewrites the same folder's Field.ini and opens a fresh browser.
        makeProject("Shop", fieldIni);
        openBrowser();

        doubleClick("Shop");

        ASSERT_TRUE(chosen) << fieldIni.toStdString();
        EXPECT_EQ(chosen->title, title) << fieldIni.toStdString();
    }
}

TEST_F(ProjectBrowserTest, AnOrdinaryFolderIsOnlyEntered)
{
    // Archive holds a Field.ini, but abc.ini sorts first, so it is an ordinary folder and
    // double-clicking only enters it.
    QDir().mkpath(project("Archive/Old"));
    programFolder.write("Projects/Archive/abc.ini", "x");
    programFolder.write("Projects/Archive/Field.ini", "title=Not first\r\n");
    openBrowser();

    doubleClick("Archive");
    EXPECT_EQ(browser->currentFolder(), project("Archive"));
    doubleClick("Old");
    EXPECT_EQ(browser->currentFolder(), project("Archive/Old"));
    doubleClick("..");
    EXPECT_EQ(browser->currentFolder(), project("Archive"));
    clickCommand("Label3"); // "Database Folder"
    EXPECT_EQ(browser->currentFolder(), projects());

    EXPECT_FALSE(chosen);
    EXPECT_TRUE(browser->isVisible());
    // Moving between folders writes no Last.ini.
    EXPECT_FALSE(programFolder.exists("Last.ini"));
}

// The folder shown on opening may be the program's own current folder; the first
// folder the user enters afterwards is examined all the same.
TEST_F(ProjectBrowserTest, TheFirstFolderEnteredAfterOpeningIsExamined)
{
    makeProject("Club");
    QDir().mkpath(projects());
    rememberFolder(projects());
    const QString previous = QDir::currentPath();
    // Projects becomes the process's current folder before opening; the previous one is restored
    // after the click even if doubleClick failed its assertion, so later tests are unaffected.
    QDir::setCurrent(projects());
    openBrowser();

    doubleClick("Club");
    QDir::setCurrent(previous);

    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->folder, project("Club"));
}

TEST_F(ProjectBrowserTest, EscapeClosesWithoutAProjectAndTheNextOpeningShowsTheFolderAbove)
{
    openBrowser();
    browser->activateWindow();
    // The window must be active for the Escape key to reach the list.
    ASSERT_TRUE(QTest::qWaitForWindowActive(browser.get()));
    folderList()->setFocus();

    QTest::keyClick(folderList(), Qt::Key_Escape);
    EXPECT_FALSE(browser->isVisible());
    browser->close(); // closing twice tells nobody twice

    EXPECT_EQ(closedWithoutProject, 1);
    EXPECT_FALSE(chosen);
    openBrowser();
    // Closing from Projects stored the folder above it, which is the program folder itself.
    EXPECT_EQ(browser->currentFolder(), programFolder.path());
}

// Closing remembers the folder above without examining it, so closing inside a
// project's folder never opens that project.
TEST_F(ProjectBrowserTest, ClosingNeverOpensTheProjectAbove)
{
    makeProject("Club");
    // The browser opens on Club/Data, so closing writes Club, a project folder, to Dir.ini without
    // choosing it.
    rememberFolder(project("Club/Data"));
    openBrowser();

    browser->close();

    EXPECT_FALSE(chosen);
    EXPECT_EQ(closedWithoutProject, 1);
    EXPECT_EQ(programFolder.read("Dir.ini"), '"' + project("Club").toUtf8() + "\"\r\n");
    EXPECT_FALSE(programFolder.exists("Last.ini"));
}

TEST_F(ProjectBrowserTest, ExplorerOpensTheShownFolderWhole)
{
    // A path with a space checks that the whole path reaches the shell as one entry.
    const QString folder = programFolder.file("My Projects/Two words");
    QDir().mkpath(folder);
    rememberFolder(folder);
    openBrowser();

    clickCommand("a2");

    EXPECT_EQ(desktop.opened, QStringList{folder});
    // Opening the folder in the shell leaves the browser open.
    EXPECT_TRUE(browser->isVisible());
}

TEST_F(ProjectBrowserTest, ChoosingADriveEntersIt)
{
    openBrowser();
    auto* drives = browser->findChild<QComboBox*>("Drive1");
    ASSERT_NE(drives, nullptr);
    const int root = drives->findData(QDir::rootPath());
    ASSERT_GE(root, 0);
    // Home must follow root directly in the drive box, so one Down key moves from root to home.
    ASSERT_EQ(drives->findData(QDir::homePath()), root + 1);
    drives->setCurrentIndex(root);
    drives->setFocus();

    // Each arrow key changes the combo's current item, and the browser must enter that folder at
    // once.
    QTest::keyClick(drives, Qt::Key_Down);
    EXPECT_EQ(browser->currentFolder(), QDir::homePath());
    QTest::keyClick(drives, Qt::Key_Up);
    EXPECT_EQ(browser->currentFolder(), QDir::rootPath());
}

TEST_F(ProjectBrowserTest, ALastIniThatCannotBeWrittenIsReportedAndTheProjectStillOpens)
{
    makeProject("Club");
    QDir().mkpath(programFolder.file("Last.ini")); // a folder where the file should go
    shell::DialogScript dialogs;
    dialogs.answerOk();
    openBrowser();

    doubleClick("Club");

    // Exactly one warning naming Last.ini, and the project is still chosen with the default title
    // Cars.
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].kind, shell::DialogRecord::Kind::Warning);
    EXPECT_TRUE(dialogs.asked()[0].text.contains("Last.ini"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->title, "Cars");
}

} // namespace
