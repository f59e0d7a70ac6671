/*
 * Builds a folder package from a program folder holding the language files, help files, documents
 * and a two-record project, and checks its ReadMe and License. It then copies the package
 * elsewhere and deletes everything it was built from. StartedViewer starts the viewer with the
 * copy as its folder. A first run checks the records and the Italian texts and types a new record;
 * a second run, after the first has closed, finds that record kept in the copy.
 */
#include "editor/recordeditor.h"
#include "recordingshell.h"
#include "shell/dialogs.h"
#include "shell/windowregistry.h"
#include "store/copying.h"
#include "store/packagefolder.h"
#include "tempfolder.h"
#include "viewer/viewerstart.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

// A package copied elsewhere runs there on its own: the same records, the language it was
// built with, and what is typed there kept there.

namespace {

const QString resources = QStringLiteral(LEDORA_SOURCE_DIR "/resources/program");

// The viewer started from a package folder, as a user starts its program there.
struct StartedViewer
{
    // Members are built in declaration order, so context already points at desktop and windows
    // when startViewer(context) runs.
    explicit StartedViewer(const QString& folder)
        : context{folder, shell::Program::Viewer, &desktop, &windows, {}}
        , editor(viewer::startViewer(context))
    {
    }
    ~StartedViewer()
    {
        // Closing the editor lets it save what was typed; deferred deletions are then delivered,
        // so no window outlives this object's registry.
        if (editor)
            editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString label(const char* name) const { return editor->findChild<QLabel*>(name)->text(); }
    QPlainTextEdit* recordBox() const { return editor->findChild<QPlainTextEdit*>("Text1"); }

    RecordingShell desktop;
    shell::WindowRegistry windows;
    shell::AppContext context;
    editor::RecordEditor* editor;
};

TEST(ViewerPackage, RunsWhereverItIsCopied)
{
    TempFolder program;
    ASSERT_TRUE(store::copyInto(resources + "/Lang", program.path(), "Lang"));
    ASSERT_TRUE(store::copyInto(resources + "/Help_file", program.path(), "Help_file"));
    for (const char* document : {"ReadMe.txt", "License.txt"})
        ASSERT_TRUE(store::copyInto(resources + "/" + document, program.path(), document));
    program.write("ridediv.ivo", "viewer");
    program.write("Projects/Club/Field.ini", "title=Club\r\nName\r\nTown\r\n");
    program.write("Projects/Club/Data/1", "Smith\r\nRome\r\n");
    program.write("Projects/Club/Data/2", "Jones\r\nParis\r\n");

    const store::PackageResult package =
        store::buildFolderPackage({program.path(), program.file("Projects/Club"), QStringLiteral("Club"),
                                   QStringLiteral("Club"), QStringLiteral("Italiano")});
    ASSERT_TRUE(package.outcome) << package.outcome.error.toStdString();

    // Its ReadMe speaks to the person who receives the database, with the lines of a text
    // file of Windows.
    const QByteArray readMe = program.read("Output/Club/ReadMe.txt");
    EXPECT_TRUE(readMe.contains("Start \"Club\" in this folder")) << readMe.toStdString();
    EXPECT_TRUE(readMe.contains("Help_Italiano.txt"));
    EXPECT_FALSE(readMe.contains("ledora\"")) << "nothing of the designer";
    EXPECT_FALSE(readMe.contains("Help/index.htm"));
    // Equal counts of CR LF and LF mean every line break is CR LF, as in a Windows text file.
    EXPECT_EQ(readMe.count("\r\n"), readMe.count('\n'));
    EXPECT_EQ(program.read("Output/Club/License.txt").count("\r\n"),
              program.read("Output/Club/License.txt").count('\n'));

    TempFolder elsewhere;
    ASSERT_TRUE(store::copyInto(package.packageFolder, elsewhere.path(), "Copy"));
    QDir(program.path()).removeRecursively(); // nothing may refer back to where it was built
    const QString copy = elsewhere.file("Copy");
    shell::DialogScript dialogs;
    {
        // The inner scope closes the first viewer, saving the typed record, before the second
        // starts from the same copy.
        StartedViewer viewer(copy);
        EXPECT_EQ(viewer.editor->windowTitle(), QStringLiteral("Club (Ledora viewer - ledora.org)"));
        QTRY_COMPARE(viewer.label("Label2"), QStringLiteral("/2")); // once Data was read aside
        EXPECT_EQ(viewer.recordBox()->toPlainText(), QStringLiteral("Smith\nRome"));
        EXPECT_EQ(viewer.editor->findChild<QWidget*>("Image14")->toolTip(),
                  QStringLiteral("F1 - Nuovo record"));
        EXPECT_EQ(viewer.editor->findChild<QWidget*>("Image10")->toolTip(),
                  QStringLiteral("Ridimensiona la finestra"));

        // Record 3 lies beyond the two the project had; typing in it creates it, which the second
        // run sees as a count of /3 and as a Data/3 file ending in CR LF.
        viewer.editor->showRecord(3);
        QTest::keyClicks(viewer.recordBox(), QStringLiteral("Brown"));
    }
    StartedViewer again(copy);
    QTRY_COMPARE(again.label("Label2"), QStringLiteral("/3"));
    again.editor->showRecord(3);
    EXPECT_EQ(again.recordBox()->toPlainText(), QStringLiteral("Brown"));
    EXPECT_EQ(elsewhere.read("Copy/Data/3"), "Brown\r\n");
}

} // namespace
