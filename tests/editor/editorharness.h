#pragma once

#include "editor/keyrepeatguard.h"
#include "editor/recordeditor.h"
#include "recordingshell.h"
#include "shell/appcontext.h"
#include "shell/dialogs.h"
#include "shell/visibletimer.h"
#include "shell/windowregistry.h"
#include "tempfolder.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// One record editor on its own program folder. In ledora the project lies below
// Projects; in vudozur the program folder is the project. Dialogs are answered from the
// script, so nothing ever waits for a person.
class EditorHarness
{
public:
    explicit EditorHarness(shell::Program program = shell::Program::Designer)
        : program_(program)
    {
        project = program == shell::Program::Viewer ? QString() : QStringLiteral("Projects/Club/");
        writeProjectFile(QStringLiteral("Field.ini"), "title=Club\r\nName\r\nTown\r\n");
    }

    void writeProjectFile(const QString& relative, const QByteArray& bytes)
    {
        folder.write(project + relative, bytes);
    }
    QByteArray projectFile(const QString& relative) const { return folder.read(project + relative); }
    bool projectFileExists(const QString& relative) const { return folder.exists(project + relative); }

    void writeRecords(const std::map<int, QByteArray>& records)
    {
        for (const auto& [n, bytes] : records)
            writeProjectFile(QStringLiteral("Data/%1").arg(n), bytes);
    }
    QString projectFolder() const
    {
        return project.isEmpty() ? folder.path() : folder.file(project.chopped(1));
    }

    // Makes the window, shows it and opens the project, as the designer or the viewer does.
    // The counter is waited for: it follows once the folders were read aside.
    editor::RecordEditor* open(const QString& title = QStringLiteral("Handed over"))
    {
        makeWindow();
        QSignalSpy read(editor.get(), &editor::RecordEditor::foldersRead);
        editor->openProject(projectFolder(), title);
        EXPECT_TRUE(read.wait(10000)) << "the folders were never read";
        return editor.get();
    }

    editor::RecordEditor* makeWindow()
    {
        context = {folder.path(), program_, &desktop, &windows, {}};
        editor = std::make_unique<editor::RecordEditor>(context);
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        return editor.get();
    }

    template <typename W = QWidget>
    W* control(const QString& objectName) const
    {
        auto* found = editor->findChild<W*>(objectName);
        EXPECT_NE(found, nullptr) << qPrintable(objectName);
        return found;
    }
    QPlainTextEdit* recordBox() const { return control<QPlainTextEdit>(QStringLiteral("Text1")); }
    QString recordText() const { return recordBox()->toPlainText(); }
    QString label(const QString& objectName) const { return control<QLabel>(objectName)->text(); }
    editor::KeyRepeatGuard* keyGuard() const
    {
        return control<editor::KeyRepeatGuard>(QStringLiteral("Chiave"));
    }

    void click(const QString& objectName) const { QTest::mouseClick(control(objectName), Qt::LeftButton); }
    // Typed where the caret stands.
    void type(const QString& text) const { QTest::keyClicks(recordBox(), text); }
    // Lets the guard's interval pass, after which one command key is taken.
    bool waitForCommandKeys() const
    {
        editor::KeyRepeatGuard* guard = keyGuard();
        if (!guard->isOpen())
            shell::ManualClock::current()->advance(guard->interval());
        return guard->isOpen();
    }

    TempFolder folder;
    QString project; // the project's place inside the program folder, "" or "Projects/Club/"
    RecordingShell desktop;
    shell::WindowRegistry windows;
    shell::DialogScript dialogs;
    shell::AppContext context;
    std::unique_ptr<editor::RecordEditor> editor;

private:
    shell::Program program_;
};

// Presses a command key once the editor's key guard takes command keys again.
inline void pressCommandKey(EditorHarness& harness, Qt::Key key)
{
    ASSERT_TRUE(harness.waitForCommandKeys());
    // The window the key goes to may still be on its way to the front.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), key);
}

// The visible top-level window of that object name, or nullptr.
inline QWidget* openWindow(const char* objectName)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(objectName) && window->isVisible())
            return window;
    }
    return nullptr;
}
