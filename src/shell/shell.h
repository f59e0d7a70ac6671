#pragma once

#include <QString>
#include <QStringList>

namespace shell {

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
};

// The real desktop: QDesktopServices and QProcess::startDetached.
class DesktopShell : public Shell
{
public:
    bool OpenWithShell(const QString& target) override;
    bool startProgram(const QString& program, const QStringList& arguments = {}) override;
};

// True for web addresses, folders and documents; false for programs, scripts,
// launchers and anything that is none of these.
bool isSafeToOpen(const QString& target);

// Starts program folder + relativePath when it exists and is runnable ("Plugin/Colors.exe").
bool startProgramBeside(Shell& shell, const QString& programFolder, const QString& relativePath);

} // namespace shell
