/*
 * Starts the viewer from a project folder that is also its program folder, and checks what that
 * start brings. Qt's own dialog texts are translated when the folder carries Qt's file for its
 * language. The folder is opened as the project, with edits saved and the window size written on
 * close. The title comes from Last.ini when Field.ini has none, and the program ends when the
 * editor closes. The fixture writes a titled Field.ini and one record, and builds the context each
 * test starts the viewer with.
 */
#include "editor/recordeditor.h"
#include "recordingshell.h"
#include "shell/dialogs.h"
#include "shell/windowregistry.h"
#include "store/project.h"
#include "store/settings.h"
#include "tempfolder.h"
#include "viewer/viewerstart.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A copy of the viewer lying in a project folder: the folder is the program folder.
class ViewerStart : public testing::Test
{
protected:
    ViewerStart()
    {
        folder.write(QStringLiteral("Field.ini"), "title=Club\r\nbcolor=16777215\r\nName\r\nTown\r\n");
        folder.write(QStringLiteral("Data/1"), "Smith\r\nRome\r\n");
        context = {folder.path(), shell::Program::Viewer, &desktop, &windows, {}};
    }

    TempFolder folder;
    RecordingShell desktop;
    shell::WindowRegistry windows;
    shell::DialogScript dialogs;
    shell::AppContext context;
};

// Message boxes answer in the package's language where Qt has a translation of it: the
// builder puts Qt's own file for that language in the package.
TEST_F(ViewerStart, QtsOwnTextsFollowThePackagesLanguage)
{
    const QString italian =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_it.qm");
    if (!QFileInfo::exists(italian))
        GTEST_SKIP() << "Qt's Italian translation is not installed (qt6-translations-l10n)";
    QFile translation(italian);
    ASSERT_TRUE(translation.open(QIODevice::ReadOnly));
    // The translation goes into the folder's Translations, where the viewer finds Qt's file for
    // the language Lang.ini names.
    folder.write(QStringLiteral("Translations/qtbase_it.qm"), translation.readAll());
    folder.write(QStringLiteral("Lang.ini"), "Italiano\r\n");
    // The untranslated Yes is taken before the viewer starts, for comparison once the viewer is
    // gone.
    const QString yes = QCoreApplication::translate("QPlatformTheme", "&Yes");

    QPointer<editor::RecordEditor> recordEditor = viewer::startViewer(context);
    ASSERT_TRUE(recordEditor);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&S\u00EC"));
    // Deleting the editor must also remove the translator it installed; QPointer becomes null
    // afterwards.
    delete recordEditor;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), yes) << "gone with the viewer";
}

TEST_F(ViewerStart, OpensTheProgramFolderAsTheProjectAndSavesOnClose)
{
    // Last.ini points at another project, yet the viewer still opens its own folder.
    folder.write(QStringLiteral("Last.ini"), "\"/elsewhere/Projects/Old\",\"Old title\"\r\n");
    QPointer<editor::RecordEditor> recordEditor = viewer::startViewer(context);
    ASSERT_TRUE(recordEditor);

    EXPECT_EQ(recordEditor->objectName(), QStringLiteral("Form1"));
    EXPECT_TRUE(recordEditor->isVisible());
    EXPECT_EQ(recordEditor->project()->folder(), folder.path());
    EXPECT_EQ(recordEditor->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("1"));
    EXPECT_TRUE(recordEditor->findChild<QPlainTextEdit*>(QStringLiteral("FIEL"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("Name\nTown\n")));
    auto* recordBox = recordEditor->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    EXPECT_EQ(recordBox->toPlainText(), QStringLiteral("Smith\nRome"));
    EXPECT_EQ(recordEditor->windowTitle(), QStringLiteral("Club (Ledora viewer - ledora.org)"));
    EXPECT_EQ(windows.find<editor::RecordEditor>(), recordEditor);

    // Keys go in at the start of the box, so the saved record reads "J. Smith".
    QTest::keyClicks(recordBox, QStringLiteral("J. "));
    recordEditor->close();

    EXPECT_EQ(folder.read(QStringLiteral("Data/1")), QByteArray("J. Smith\r\nRome\r\n"));
    // Closing also writes the window size, read back here in twips.
    const store::TwipsSize size = store::readStartIni(folder.path());
    EXPECT_EQ(size.width, 9525);
    EXPECT_EQ(size.height, 5940);
    // Closing may delete the editor, so a null QPointer also passes.
    EXPECT_TRUE(recordEditor.isNull() || !recordEditor->isVisible());
}

TEST_F(ViewerStart, TitleOfLastIniShowsWhenFieldIniHasNone)
{
    // Field.ini has no title= line here, so the title comes from the second field of Last.ini.
    folder.write(QStringLiteral("Field.ini"), "Name\r\n");
    folder.write(QStringLiteral("Last.ini"), "\"/elsewhere/Projects/Old\",\"Old title\"\r\n");
    editor::RecordEditor* recordEditor = viewer::startViewer(context);
    EXPECT_EQ(recordEditor->windowTitle(), QStringLiteral("Old title (Ledora viewer - ledora.org)"));
    recordEditor->close();
}

// Closing the record editor ends the program, even while the program would go on
// because other windows are left.
TEST_F(ViewerStart, ClosingTheEditorEndsTheProgram)
{
    QCoreApplication::sendPostedEvents(); // a quit left over from an earlier case must not count
    // With quitting on the last window turned off and another window shown, only the editor's own
    // close can end exec().
    QApplication::setQuitOnLastWindowClosed(false);
    editor::RecordEditor* recordEditor = viewer::startViewer(context);
    QWidget otherWindow;
    otherWindow.show();

    bool stillRunning = false;
    // The close is queued so that it runs once exec() has started the loop.
    QTimer::singleShot(0, recordEditor, &QWidget::close);
    QTimer::singleShot(10000, qApp, [&stillRunning] {
        stillRunning = true; // only a guard against hanging the test run
        QCoreApplication::quit();
    });
    QCoreApplication::exec();

    EXPECT_FALSE(stillRunning);
    // Restored to the default, since the setting outlives this test.
    QApplication::setQuitOnLastWindowClosed(true);
}

} // namespace
