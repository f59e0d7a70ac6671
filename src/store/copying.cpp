/*
 * Copies a file or a folder tree below a target folder by walking the source recursively. copyInto
 * checks its inputs, makes the target folder and starts a Copy walker at the source. The walker
 * turns each folder into a made folder and each file into a native copy, addressing every entry by
 * its chain of names below targetFolder. Failures are gathered instead of stopping the walk, so
 * one file that fails leaves the others copied, and the result names every failure, one per line.
 */
#include "store/copying.h"

#include "store/internal/nativefiles.h"

#include <QDir>
#include <QFileInfo>

namespace store {

namespace {

// State that entry and folder share during one walk: the root that links are checked against, the
// folder every name chain is relative to, and the failures so far.
struct Copy
{
    QString sourceRoot; // where the source leads, links resolved
    QString targetFolder;
    QStringList failures;

    void fail(const QString& what, const QString& reason)
    {
        failures.append(QStringLiteral("Could not copy %1: %2").arg(QDir::toNativeSeparators(what), reason));
    }

    // names is the path below targetFolder as a list, e.g. {"Backup", "Data", "6"}. isTop is true
    // only for the entry copyInto starts from, so a link given as the source is followed wherever
    // it leads.
    void entry(const QFileInfo& source, const QStringList& names, bool isTop)
    {
        if (source.isSymLink() && !isTop) {
            const QString target = source.canonicalFilePath();
            // The slash after the root keeps a sibling such as "/a/bc" from passing for the root
            // "/a/b"; an empty canonical path means the link leads nowhere.
            if (target.isEmpty() || !target.startsWith(sourceRoot + u'/'))
                return fail(source.filePath(), QStringLiteral("it is a link that leads outside the folder"));
            if (QFileInfo(target).isDir())
                return fail(source.filePath(), QStringLiteral("it is a link to a folder"));
        }
        if (source.isDir())
            return folder(source, names);
        const native::Outcome copied = native::copyFileBelow(source.absoluteFilePath(), targetFolder, names);
        if (!copied.ok)
            fail(source.filePath(), copied.reason);
    }

    // The folder is made before its children are listed so they have somewhere to go; when it
    // cannot be made, nothing below it is tried and only the folder is named as failed.
    void folder(const QFileInfo& source, const QStringList& names)
    {
        const native::Outcome made = native::makeFolderBelow(targetFolder, names);
        if (!made.ok)
            return fail(source.filePath(), made.reason);
        const QFileInfoList entries =
            QDir(source.absoluteFilePath())
                .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& child : entries)
            entry(child, names + QStringList{child.fileName()}, false);
    }
};

} // namespace

WriteResult copyInto(const QString& source, const QString& targetFolder, const QString& name)
{
    const QFileInfo from(source);
    if (source.isEmpty() || !from.exists())
        return WriteResult::failure(
            QStringLiteral("Could not copy %1: it does not exist").arg(QDir::toNativeSeparators(source)));
    // name must be one path component: a slash, "." or ".." would place the copy somewhere other
    // than one name below targetFolder.
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u".." ||
        !QDir().mkpath(targetFolder))
        return WriteResult::failure(
            QStringLiteral("Could not copy %1 to %2")
                .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(targetFolder + u'/' + name)));
    // The root is the canonical path, so the check in entry compares resolved paths on both sides.
    Copy copy{from.canonicalFilePath(), targetFolder, {}};
    copy.entry(from, {name}, true);
    return copy.failures.isEmpty() ? WriteResult::success() : WriteResult::failure(copy.failures.join(u'\n'));
}

} // namespace store
