#include "shell/copywithshell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace shell {

namespace {

bool copyEntry(const QFileInfo& source, const QString& target);

// Written beside the target under a temporary name and renamed over it at the end, so
// an old file is either fully replaced or left as it was.
bool copyFile(const QFileInfo& source, const QString& target)
{
    QFile in(source.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 chunkSize = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(chunkSize);
        if (chunk.isEmpty() && in.error() != QFile::NoError)
            return false;
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return out.commit() && QFile::setPermissions(target, source.permissions());
}

// A linked folder is copied as a link: following it could lead back into itself.
bool copyFolderLink(const QFileInfo& source, const QString& target)
{
    const QFileInfo existing(target);
    if (existing.isSymLink() && !QFile::remove(target))
        return false;
    return QFile::link(source.symLinkTarget(), target);
}

bool copyFolder(const QFileInfo& source, const QString& target)
{
    if (!QDir().mkpath(target))
        return false;
    bool copiedAll = true;
    const QDir folder(source.absoluteFilePath());
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        copiedAll = copyEntry(entry, QDir(target).filePath(entry.fileName())) && copiedAll;
    return QFile::setPermissions(target, source.permissions()) && copiedAll;
}

bool copyEntry(const QFileInfo& source, const QString& target)
{
    if (source.isDir())
        return source.isSymLink() ? copyFolderLink(source, target) : copyFolder(source, target);
    return copyFile(source, target);
}

// The path with every existing part resolved, so that links and ".." cannot hide where
// it lies.
QString resolvedPath(const QString& path)
{
    const QFileInfo info(path);
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    return parent.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                            : parent + QLatin1Char('/') + info.fileName();
}

bool isInsideFolder(const QString& path, const QString& folder)
{
    return resolvedPath(path).startsWith(QFileInfo(folder).canonicalFilePath() + QLatin1Char('/'));
}

} // namespace

bool CopyWithShell(const QString& source, const QString& destination)
{
    const QFileInfo from(source);
    if (source.isEmpty() || destination.isEmpty() || !from.exists())
        return false;
    const QFileInfo to(destination);
    const QString target = to.isDir() ? QDir(destination).filePath(from.fileName()) : destination;
    // A folder copied into itself would never end.
    if (from.isDir() && isInsideFolder(target, source))
        return false;
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    return copyEntry(from, target);
}

} // namespace shell
