/*
 * Decides whether a target may be handed to the desktop and carries out the Shell interface's
 * requests. isSafeToOpen sorts a trimmed target into a local path without a scheme, a file URL or
 * a web address, and refuses local paths that are missing, carry a program's suffix or are
 * executable, directly or through a link. DesktopShell::OpenWithShell runs that check, turns a
 * bare path into an absolute file URL and passes it to QDesktopServices; openOrTell adds a warning
 * box when it fails. runProgram owns a heap QProcess that frees itself once it has reported, while
 * startProgram starts programs detached.
 */
#include "shell/shell.h"

#include "shell/dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace shell {

namespace {

// Launchers, installers and scripts that a desktop would run rather than show. The run
// bit catches the rest on Linux; this list catches them where it is missing (Windows,
// removable disks, downloads).
bool isProgramSuffix(const QString& suffix)
{
    // Only the last suffix counts and case is ignored, so "Setup.EXE" and "notes.txt.sh" are both
    // refused.
    static const QSet<QString> programSuffixes = {
        // Linux and macOS
        "desktop", "sh", "bash", "zsh", "csh", "ksh", "fish", "run", "bin", "appimage", "py", "pyw", "pl",
        "rb", "php", "jar", "jnlp", "command", "tool", "app", "deb", "rpm", "apk", "snap", "flatpakref",
        "out", "elf",
        // Windows: programs, installers, scripts, and the shortcuts and shell files that start them
        "exe", "com", "bat", "cmd", "msi", "msp", "scr", "pif", "lnk", "url", "scf", "cpl", "msc", "hta",
        "reg", "js", "jse", "vbs", "vbe", "wsf", "wsh", "wsc", "sct", "ps1", "psm1", "chm", "inf", "xll",
        "diagcab", "settingcontent-ms", "library-ms", "appref-ms", "application"};
    return programSuffixes.contains(suffix.toLower());
}

// A mailto needs an address in its path, and http, https and ftp need a host, so a bare "http:" is
// refused; every other scheme is refused.
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    const bool web =
        scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp");
    return web && !url.host().isEmpty();
}

// A single letter before the colon is a Windows drive ("C:\..."), not a scheme.
bool hasScheme(const QString& target)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch();
}

// A folder always passes and a missing path always fails; a link named "notes" that points at
// "run.sh" fails on its target's suffix.
bool isSafeLocalPath(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    if (info.isDir())
        return true;
    // A link is judged by what it points at, and by its own name as a desktop would.
    const QFileInfo target(info.canonicalFilePath());
    return !isProgramSuffix(info.suffix()) && !isProgramSuffix(target.suffix()) && !target.isExecutable();
}

} // namespace

// Trimming first keeps leading spaces from hiding a scheme.
bool isSafeToOpen(const QString& target)
{
    const QString trimmed = target.trimmed();
    if (trimmed.isEmpty())
        return false;
    if (!hasScheme(trimmed))
        return isSafeLocalPath(trimmed);
    const QUrl url(trimmed);
    if (!url.isValid())
        return false;
    if (url.isLocalFile())
        return isSafeLocalPath(url.toLocalFile());
    return isWebAddress(url);
}

bool DesktopShell::OpenWithShell(const QString& target)
{
    if (!isSafeToOpen(target))
        return false;
    // A bare path is made absolute against the current directory, since a file URL needs a full
    // path.
    const QString trimmed = target.trimmed();
    const QUrl url =
        hasScheme(trimmed) ? QUrl(trimmed) : QUrl::fromLocalFile(QFileInfo(trimmed).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

bool openOrTell(Shell& shell, const QString& target, QWidget* parent)
{
    if (shell.OpenWithShell(target))
        return true;
    // This also runs when the target was refused as a program, not only when no application opened
    // it.
    const bool local = !hasScheme(target.trimmed());
    showWarning(parent, QObject::tr("No program on this system could open %1. Install a %2, or open it "
                                    "yourself.")
                            .arg(local ? QDir::toNativeSeparators(target) : target,
                                 local ? QObject::tr("file manager or a program for such files")
                                       : QObject::tr("web browser")));
    return false;
}

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

void Shell::runProgram(const QString&, const QStringList&, QObject*,
                       std::function<void(const ProgramEnd&)> finished)
{
    // The callback runs at once, before this returns, as a failed start with exit code -1.
    finished({false, false, -1, QStringLiteral("No program can be run here.")});
}

// The process outlives a receiver that goes away: a program half done is never killed.
void DesktopShell::runProgram(const QString& program, const QStringList& arguments, QObject* receiver,
                              std::function<void(const ProgramEnd&)> finished)
{
    // The process has no parent, so the receiver's end does not end it; the QPointer turns null
    // then, and the callback is skipped.
    auto* process = new QProcess;
    const QPointer<QObject> stillThere(receiver);
    auto report = [process, stillThere, finished = std::move(finished)](const ProgramEnd& end) {
        process->deleteLater();
        if (stillThere)
            finished(end);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, report](int exitCode, QProcess::ExitStatus status) {
                         const bool crashed = status == QProcess::CrashExit;
                         // Only a crash carries error text; a normal exit with a nonzero code
                         // leaves it empty.
                         report({true, crashed, exitCode, crashed ? process->errorString() : QString()});
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, report](QProcess::ProcessError error) {
                         // A failed start emits no finished signal, so without this the callback
                         // would never run.
                         if (error == QProcess::FailedToStart)
                             report({false, false, -1, process->errorString()});
                     });
    // Output is discarded, so nothing piles up for a process no one reads.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(program, arguments);
}

bool startProgramBeside(Shell& shell, const QString& programFolder, const QString& relativePath)
{
    // Must be a regular, runnable file; it is started by its absolute path with no arguments.
    const QFileInfo program(QDir(programFolder).filePath(relativePath));
    if (!program.isFile() || !program.isExecutable())
        return false;
    return shell.startProgram(program.absoluteFilePath());
}

} // namespace shell
