#pragma once

#include "store/writeresult.h"

#include <QString>
#include <optional>

namespace store {

// Window sizes are kept in twips.
struct TwipsSize
{
    int width = 9525;
    int height = 5940;
};

struct LastProject
{
    QString folder; // full path of the project folder
    QString name;   // folder name or title, as the writer chose
};

// Start.ini: the record editor's size; Ledorix.ini: the field designer's size.
// Empty values and missing files give 9525 x 5940.
TwipsSize readStartIni(const QString& settingsFolder);
WriteResult writeStartIni(const QString& settingsFolder, TwipsSize size);
TwipsSize readLedorixIni(const QString& programFolder);
WriteResult writeLedorixIni(const QString& programFolder, TwipsSize size);

// Last.ini; nullopt when the file is missing or names no folder. Paths are stored with
// the platform's separators and handed out with "/".
std::optional<LastProject> readLastIni(const QString& programFolder);
WriteResult writeLastIni(const QString& programFolder, const LastProject& last);

// Dir.ini: the project browser's folder; empty when missing.
QString readDirIni(const QString& programFolder);
WriteResult writeDirIni(const QString& programFolder, const QString& folder);

// RunPrj.ini in the project folder: true only for "1".
bool readRunFlag(const QString& projectFolder);
WriteResult writeRunFlag(const QString& projectFolder, bool run);

} // namespace store
