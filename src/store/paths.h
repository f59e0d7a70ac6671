#pragma once

#include <QString>
#include <QStringView>

namespace store {

// Joins a folder and a tail written with backslashes ("\\Data\\") using "/" (Qt's
// separator on every platform). The folder is taken without a trailing separator.
QString joinPath(const QString& folder, QStringView backslashTail);

// Looks a name up in a folder without regard to case; returns the existing entry's
// path, or folder + "/" + name when there is no such entry.
QString findEntryIgnoringCase(const QString& folder, const QString& name);

// The program folder's own items.
QString projectsFolder(const QString& programFolder);
QString programFile(const QString& programFolder, const QString& name); // "Start.ini", "bg.jpg", ...

// A project's items; n is the record number.
QString fieldIniPath(const QString& projectFolder); // existing Field.ini in any case, else "Field.ini"
QString dataFolder(const QString& projectFolder);
QString recordFile(const QString& projectFolder, int n);
QString noteFile(const QString& projectFolder, int n);
QString economyFile(const QString& projectFolder, int n);
QString linksFile(const QString& projectFolder, int n);
QString imageFile(const QString& projectFolder, int n);

} // namespace store
