/*
 * Runs the real designer flow over a fresh temporary program folder for each test, with a
 * recording shell in place of the desktop and a window registry the tests search. The flow, the
 * context and the registry all work on that one TempFolder. The destructor closes the record and
 * designer window groups, drops the flow and flushes deferred deletes, in that order, so no window
 * outlives the objects it was built on.
 */
#pragma once

#include "designer/designerflow.h"
#include "designer/mainwindow.h"
#include "recordingshell.h"
#include "shell/appcontext.h"
#include "shell/windowregistry.h"
#include "store/paths.h"
#include "tempfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// ledora's windows on a temporary program folder with an empty Projects folder, the
// desktop recorded instead of used.
class FlowTest : public ::testing::Test
{
protected:
    FlowTest() { QDir().mkpath(program.file("Projects")); }

    ~FlowTest() override
    {
        windows.closeGroup(shell::WindowRegistry::Group::Record);
        windows.closeGroup(shell::WindowRegistry::Group::Designer);
        flow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    designer::MainWindow* startAtMainWindow()
    {
        flow->openMainWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(mainWindow()));
        return mainWindow();
    }
    designer::MainWindow* mainWindow() const { return flow->mainWindow(); }

    // The open window of a kind; closed windows are gone first.
    template <typename W>
    W* window() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return windows.find<W>();
    }

    template <typename W = QWidget>
    static W* control(const QWidget* window, const char* objectName)
    {
        // A null window or a missing control gives nullptr and a non-fatal failure naming the
        // control, so callers must still check the result.
        auto* found = window ? window->findChild<W*>(QString::fromLatin1(objectName)) : nullptr;
        EXPECT_NE(found, nullptr) << objectName;
        return found;
    }
    static void click(const QWidget* window, const char* objectName)
    {
        if (auto* target = control(window, objectName))
            QTest::mouseClick(target, Qt::LeftButton);
    }

    QString projectFolder(const QString& name) const
    {
        // The separator is a backslash, so "Shop" gives the Projects folder joined with "\Shop",
        // the form tests compare with projectFolder() and Last.ini.
        return store::joinPath(store::projectsFolder(program.path()), u'\\' + name);
    }
    void writeProject(const QString& name, const QByteArray& fieldIni) const
    {
        program.write("Projects/" + name + "/Field.ini", fieldIni);
        // Each written project also gets an empty first record file.
        program.write("Projects/" + name + "/Data/1", {});
    }

    TempFolder program;
    RecordingShell desktop;
    shell::WindowRegistry windows;
    // Members are built in declaration order, so program, desktop and windows exist before context
    // takes the path and their addresses, and context exists before flow.
    shell::AppContext context{program.path(), shell::Program::Designer, &desktop, &windows, {}};
    std::unique_ptr<designer::DesignerFlow> flow = std::make_unique<designer::DesignerFlow>(context);
};
