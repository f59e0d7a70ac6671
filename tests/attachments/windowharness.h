#pragma once

#include "attachments/opensonrecord.h"
#include "recordingshell.h"
#include "shell/appcontext.h"
#include "shell/dialogs.h"
#include "shell/recordlook.h"
#include "shell/windowregistry.h"
#include "store/project.h"
#include "tempfolder.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// One record window on a project folder of its own, opened as the record editor opens
// it. Dialogs are answered from the script; the desktop only records what it was asked.
class WindowHarness
{
public:
    explicit WindowHarness(shell::Program program = shell::Program::Designer,
                           std::shared_ptr<const store::LanguageTable> language = {})
        : context{folder.path(), program, &desktop, &windows, std::move(language)}
    {
    }

    // A window the test left open goes with it, so no later test meets it.
    ~WindowHarness()
    {
        windows.closeGroup(shell::WindowRegistry::Group::Record);
        deleteRecordWindows();
    }

    static void deleteRecordWindows()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (dynamic_cast<attachments::OpensOnRecord*>(window))
                delete window;
        }
    }

    template <typename W>
    W* open(int n = 1, const shell::RecordLook& look = {})
    {
        W* window =
            windows.obtain<W>(shell::WindowRegistry::Group::Record, [this] { return new W(context); });
        window->open(project(), n, look);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    // The project the windows open on, shared as the editor shares it.
    std::shared_ptr<store::Project> project()
    {
        if (!project_)
            project_ = store::Project::open(folder.path());
        return project_;
    }

    template <typename W>
    bool isOpen() const
    {
        return windows.find<W>() != nullptr;
    }

    template <typename C = QWidget>
    static C* control(QWidget* window, const QString& objectName)
    {
        auto* found = window->findChild<C*>(objectName);
        EXPECT_NE(found, nullptr) << qPrintable(objectName);
        return found;
    }

    // A key read at window level, sent where the focus is.
    static void press(QWidget* window, Qt::Key key)
    {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, key);
    }

    static void click(QWidget* window, const QString& objectName)
    {
        QTest::mouseClick(control(window, objectName), Qt::LeftButton);
    }

    TempFolder folder;
    RecordingShell desktop;
    shell::WindowRegistry windows;
    shell::DialogScript dialogs;
    shell::AppContext context;

private:
    std::shared_ptr<store::Project> project_;
};
