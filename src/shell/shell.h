#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QWidget;

namespace shell {

// How a program that was run to its end finished.
struct ProgramEnd
{
    bool started = false; // false: the system could not start it
    bool crashed = false;
    int exitCode = -1;
    QString error; // the system's words when it did not start or crashed
    bool succeeded() const { return started && !crashed && exitCode == 0; }
};

// Everything that leaves the program goes through here: opening a web address, a
// document or a folder with the desktop, and starting another program. Tests use a
// recording fake.
class Shell
{
public:
    virtual ~Shell() = default;

    // Opens a web address (http, https, mailto, ftp), a folder or a document with the
    // desktop's default application. Never starts a program: an executable file or a
    // launcher is refused. Returns whether the desktop accepted the request.
    virtual bool OpenWithShell(const QString& target) = 0;

    // Starts a program without waiting, with an argument list (never a command string).
    virtual bool startProgram(const QString& program, const QStringList& arguments = {}) = 0;

    // Starts a program with an argument list and calls finished once it has ended (or
    // could not start), on this thread, while receiver still exists. Nothing waits. A
    // shell that runs no programs reports that it could not start one.
    virtual void runProgram(const QString& program, const QStringList& arguments, QObject* receiver,
                            std::function<void(const ProgramEnd&)> finished);
};

// The real desktop: QDesktopServices and QProcess::startDetached.
class DesktopShell : public Shell
{
public:
    bool OpenWithShell(const QString& target) override;
    bool startProgram(const QString& program, const QStringList& arguments = {}) override;
    void runProgram(const QString& program, const QStringList& arguments, QObject* receiver,
                    std::function<void(const ProgramEnd&)> finished) override;
};

// True for web addresses, folders and documents; false for programs, scripts,
// launchers and anything that is none of these.
bool isSafeToOpen(const QString& target);

// Opens the target as OpenWithShell does; where no program on this system can open it,
// the user is told so in a message box, not only on the terminal.
bool openOrTell(Shell& shell, const QString& target, QWidget* parent);

// Starts program folder + relativePath when it exists and is runnable ("Plugin/Colors.exe").
bool startProgramBeside(Shell& shell, const QString& programFolder, const QString& relativePath);

} // namespace shell
