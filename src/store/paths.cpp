/*
 * Builds paths below a folder from tails written with backslashes, so that files written on
 * Windows are found on file systems where letter case matters. joinPath only swaps the separators
 * and joins the two parts. resolvePath walks the tail one name at a time, and each name is looked
 * up in the path built so far, so a folder found in another case is used for the names below it.
 * The Tail helpers give record-numbered tails for resolvePath and its callers to expand.
 */
#include "store/paths.h"

#include <QDir>
#include <QFileInfo>

namespace store {

namespace {

// Digits and punctuation read the same in every case: such a name needs no search.
bool hasCasedLetters(QStringView name)
{
    for (const QChar c : name) {
        // A character with distinct lower and upper forms is a cased letter: 'a' is one, '3' is
        // not.
        if (c.toLower() != c.toUpper())
            return true;
    }
    return false;
}

// The entry of the folder that has this name in some letter case, or the name itself.
QString entryNamed(const QString& folder, const QString& name)
{
    // The exact spelling is tried first, so the folder is listed only when that misses; isSymLink
    // also counts a dangling link as present, which exists() alone would not.
    if (!hasCasedLetters(name) || QFileInfo(folder + u'/' + name).exists() ||
        QFileInfo(folder + u'/' + name).isSymLink())
        return name;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        // When several entries differ only by case, the first one in listing order wins.
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

} // namespace

QString joinPath(const QString& folder, QStringView backslashTail)
{
    QString tail = backslashTail.toString();
    tail.replace(u'\\', u'/');
    QString joined = folder;
    // For example, "a/" with "\\Data" and "a" with "Data" both give "a/Data".
    if (joined.endsWith(u'/'))
        joined.chop(1);
    if (!tail.startsWith(u'/'))
        joined += u'/';
    return joined + tail;
}

QString resolvePath(const QString& folder, QStringView backslashTail)
{
    QString path = folder;
    if (path.endsWith(u'/') && path.size() > 1)
        path.chop(1);
    // SkipEmptyParts drops leading, doubled and trailing backslashes, so "\\Data\\3" walks "Data"
    // and then "3".
    for (const QStringView name : backslashTail.split(u'\\', Qt::SkipEmptyParts))
        path += u'/' + entryNamed(path, name.toString());
    return path;
}

QString projectsFolder(const QString& programFolder)
{
    return resolvePath(programFolder, u"Projects");
}

QString programFile(const QString& programFolder, QStringView backslashTail)
{
    return resolvePath(programFolder, backslashTail);
}

QString dataFolder(const QString& projectFolder)
{
    return resolvePath(projectFolder, u"Data");
}

QString recordTail(int n)
{
    // For example, recordTail(12) is "Data\\12", read below the project folder.
    return QStringLiteral("Data\\") + QString::number(n);
}

QString noteTail(int n)
{
    return QStringLiteral("Note\\") + QString::number(n);
}

QString economyTail(int n)
{
    return QStringLiteral("Eco\\") + QString::number(n);
}

QString linksTail(int n)
{
    return QStringLiteral("Links\\") + QString::number(n);
}

QString imageTail(int n)
{
    return QStringLiteral("Img\\") + QString::number(n) + QStringLiteral(".jpg");
}

QString photoGeometryTail(int n)
{
    return QStringLiteral("Img\\") + QString::number(n) + QStringLiteral(".ini");
}

} // namespace store
