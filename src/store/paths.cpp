#include "store/paths.h"

#include <QDir>
#include <QFileInfo>

namespace store {

QString joinPath(const QString& folder, QStringView backslashTail)
{
    QString tail = backslashTail.toString();
    tail.replace(u'\\', u'/');
    QString joined = folder;
    if (joined.endsWith(u'/'))
        joined.chop(1);
    if (!tail.startsWith(u'/'))
        joined += u'/';
    return joined + tail;
}

QString findEntryIgnoringCase(const QString& folder, const QString& name)
{
    const QString exact = joinPath(folder, u'\\' + name);
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return joinPath(folder, u'\\' + entry);
    }
    return exact;
}

QString projectsFolder(const QString& programFolder)
{
    return joinPath(programFolder, u"\\Projects");
}

QString programFile(const QString& programFolder, const QString& name)
{
    return joinPath(programFolder, u'\\' + name);
}

QString fieldIniPath(const QString& projectFolder)
{
    return findEntryIgnoringCase(projectFolder, QStringLiteral("Field.ini"));
}

QString dataFolder(const QString& projectFolder)
{
    return joinPath(projectFolder, u"\\Data");
}

QString recordFile(const QString& projectFolder, int n)
{
    return joinPath(projectFolder, QStringLiteral("\\Data\\") + QString::number(n));
}

QString noteFile(const QString& projectFolder, int n)
{
    return joinPath(projectFolder, QStringLiteral("\\Note\\") + QString::number(n));
}

QString economyFile(const QString& projectFolder, int n)
{
    return joinPath(projectFolder, QStringLiteral("\\Eco\\") + QString::number(n));
}

QString linksFile(const QString& projectFolder, int n)
{
    return joinPath(projectFolder, QStringLiteral("\\Links\\") + QString::number(n));
}

QString imageFile(const QString& projectFolder, int n)
{
    return joinPath(projectFolder, QStringLiteral("\\Img\\") + QString::number(n) + QStringLiteral(".jpg"));
}

} // namespace store
