#pragma once

#include <QString>
#include <QStringView>

namespace store {

// Joins a folder and a tail written with backslashes ("\\Data\\") using "/" (Qt's
// separator on every platform). The folder is taken without a trailing separator.
QString joinPath(const QString& folder, QStringView backslashTail);

// The path of a fixed item below a folder, tail written with backslashes ("\\Data\\3").
// Windows wrote these folders without regard to letter case, so each name of the tail
// is found whatever its case (DATA, note, FIELD.INI) and the existing entry is used; a
// name that does not exist keeps the spelling given, so it is made in that spelling.
// The folder itself is taken as it stands.
QString resolvePath(const QString& folder, QStringView backslashTail);

// The program folder's own items, looked up as resolvePath does.
QString projectsFolder(const QString& programFolder);
QString programFile(const QString& programFolder,
                    QStringView backslashTail); // "Start.ini", "Help\\index.htm"

// A project's Data folder.
QString dataFolder(const QString& projectFolder);

// A project's items as tails below the project folder; n is the record number.
QString recordTail(int n);
QString noteTail(int n);
QString economyTail(int n);
QString linksTail(int n);
QString imageTail(int n);
QString photoGeometryTail(int n); // "Img\\n.ini": where record n's photo window stood

} // namespace store
