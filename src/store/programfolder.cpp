/*
 * Decides where the user's work goes and where shipped files are read from. The user's folder
 * replaces the install folder only when the marker file is present. shippedFile prefers the user's
 * copy, then the running program's folder.
 */
#include "store/programfolder.h"

#include "store/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace store {

QString userProgramFolder(const QString& installFolder)
{
    if (!QFileInfo::exists(joinPath(installFolder, sharedInstallationMark)))
        return installFolder;
    const QString home = qEnvironmentVariable("LEDORA_HOME");
    const QString folder =
        QDir::cleanPath(home.isEmpty() ? QDir::home().filePath(QStringLiteral("Ledora")) : home);
    QDir().mkpath(folder);
    return folder;
}

QString shippedFile(const QString& programFolder, QStringView backslashTail)
{
    const QString own = resolvePath(programFolder, backslashTail);
    // Without a QCoreApplication there is no program folder to ask, so the user's path is returned
    // as it is.
    if (QFileInfo::exists(own) || !QCoreApplication::instance())
        return own;
    const QString installed = resolvePath(QCoreApplication::applicationDirPath(), backslashTail);
    return QFileInfo::exists(installed) ? installed : own;
}

} // namespace store
