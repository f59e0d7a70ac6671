/*
 * Builds, in a temporary folder, the program folder the exe builder reads, and opens the builder
 * window on one of its projects with a recording shell and scripted dialogs, so a test can press
 * Go and inspect what lands on disk. The constructor writes every file first. open() then makes a
 * fresh window through the shared context, control() and go() reach its widgets by object name,
 * and contentOf() lists a folder for exact comparison. The program folder is declared before the
 * context, which reads its path in its initializer. The builder is declared last, so it is
 * destroyed first, before the shell and registry the context points at.
 */
#pragma once

#include "packaging/exebuilderwindow.h"
#include "recordingshell.h"
#include "shell/appcontext.h"
#include "shell/dialogs.h"
#include "shell/windowregistry.h"
#include "tempfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <memory>

// ledora's program folder as the builder reads it: the viewer under its stored name, two
// languages with their help, the documents, the setup template, and a project "Shop"
// with a record, a note, a photo and a Run flag.
class BuilderFixture
{
public:
    BuilderFixture()
    {
        program.write("ridediv.ivo", "#!/bin/sh\necho viewer\n");
        // Owner read, write and execute bits mark the viewer runnable, so a package test can check
        // that its copy under the database's name is still executable.
        QFile::setPermissions(program.file("ridediv.ivo"), QFile::ReadOwner | QFile::WriteOwner |
                                                               QFile::ExeOwner | QFile::ReadUser |
                                                               QFile::ExeUser);
        program.write("Lang/English", "F1 - New Record\r\n");
        program.write("Lang/Italiano", "F1 - Nuovo record\r\n");
        program.write("Help_file/Help_English.txt", "help\r\n");
        program.write("Help_file/Help_Italiano.txt", "aiuto\r\n");
        program.write("Translations/qtbase_it.qm", "Qt in Italian");
        program.write("ReadMe.txt", "read me\r\n");
        program.write("License.txt", "licence\r\n");
        // The template's bracketed fields are filled by setup mode: for the Shop project the
        // Windows test expects AppName=Shop, OutputDir=<native program path>\Output,
        // OutputBaseFilename=Shop, Source "Shop\Shop.exe" and Help "Help_English.txt".
        program.write("w.iss",
                      "[Setup]\r\nAppName=[titolo]\r\n\r\nOutputDir=[app.path]\\Output\r\n"
                      "OutputBaseFilename=[titolo_file]\r\nSource: \"[navig]\"; Help: \"Help.txt\"\r\n");
        program.write("Projects/Shop/Field.ini", "title=Shop\r\nName\r\n");
        program.write("Projects/Shop/Data/1", "Smith\r\n");
        program.write("Projects/Shop/Note/1", "note\r\n");
        program.write("Projects/Shop/Img/1.jpg", "jpeg");
        // The package must leave this file out while the project keeps it, so folder mode can be
        // told to copy the project selectively.
        program.write("Projects/Shop/RunPrj.ini", "\"1\"\r\n");
    }

    QString projectFolder() const { return program.file("Projects/Shop"); }

    // The builder window on a project of the program folder, as the field designer opens it.
    packaging::ExeBuilderWindow* open(const QString& title = QStringLiteral("Shop"),
                                      const QString& project = QStringLiteral("Projects/Shop"))
    {
        // Each call makes a new window and replaces any earlier one, which the unique_ptr destroys
        // on assignment.
        builder = std::make_unique<packaging::ExeBuilderWindow>(context);
        builder->open(program.file(project), title);
        return builder.get();
    }
    template <typename W = QWidget>
    W* control(const char* objectName) const
    {
        // findChild searches all descendants of the window and returns null when no child has that
        // name and type W.
        return builder->findChild<W*>(QString::fromLatin1(objectName));
    }
    // Go is the widget named Label5, pressed by a left click at its centre.
    void go() const { QTest::mouseClick(control("Label5"), Qt::LeftButton); }

    QString doneMessage(const QString& tail) const
    {
        // tail is what follows Output/ in the shown path, for example "You DataBase Name" gives
        // <program>/Output/You DataBase Name in native separators.
        return QStringLiteral(
                   "Done. Operation Successfully Completed. \r\n\r\nNow open the Windows Explorer for "
                   "the Database Folder (Path: ") +
               QDir::toNativeSeparators(program.path() + QStringLiteral("/Output/") + tail) +
               QStringLiteral(").");
    }

    // Every file below the folder, relative and sorted; folders end in "/".
    QStringList contentOf(const QString& relative) const
    {
        QStringList found;
        const QString root = program.file(relative);
        // Hidden and system entries are included so no file the builder leaves behind is missed,
        // and NoDotAndDotDot keeps . and .. out.
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QString name = QDir(root).relativeFilePath(it.filePath());
            // The trailing slash keeps an empty folder in the list and tells it apart from a file
            // of the same name.
            found << (it.fileInfo().isDir() ? name + u'/' : name);
        }
        // QDirIterator gives no defined order, so the list is sorted before it is compared.
        std::sort(found.begin(), found.end());
        return found;
    }

    TempFolder program;
    RecordingShell desktop;
    shell::WindowRegistry windows;
    shell::DialogScript dialogs;
    // The context takes the temporary folder as the program folder, runs as the Designer, and
    // sends every desktop request to the recording shell.
    shell::AppContext context{program.path(), shell::Program::Designer, &desktop, &windows, {}};
    std::unique_ptr<packaging::ExeBuilderWindow> builder;
};
