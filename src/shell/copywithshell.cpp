#include "shell/copywithshell.h"

#include "store/copying.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

namespace {

// The path with every existing part resolved, so that links and ".." cannot hide where
// it lies.
QString resolvedPath(const QString& path)
{
    const QFileInfo info(path);
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    return parent.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : parent + u'/' + info.fileName();
}

bool isInsideFolder(const QString& path, const QString& folder)
{
    const QString resolvedFolder = QFileInfo(folder).canonicalFilePath();
    const QString resolved = resolvedPath(path);
    return resolved == resolvedFolder || resolved.startsWith(resolvedFolder + u'/');
}

} // namespace

store::WriteResult CopyWithShell(const QString& source, const QString& destination)
{
    const QFileInfo from(source);
    const QFileInfo to(destination);
    const QString target =
        to.isDir() && !to.isSymLink() ? QDir(destination).filePath(from.fileName()) : destination;
    // A folder copied into itself would never end.
    if (from.isDir() && isInsideFolder(target, source)) {
        return store::WriteResult::failure(
            QStringLiteral("Could not copy %1 into itself").arg(QDir::toNativeSeparators(source)));
    }
    const QFileInfo targetInfo(target);
    return store::copyInto(source, targetInfo.absolutePath(), targetInfo.fileName());
}

} // namespace shell
