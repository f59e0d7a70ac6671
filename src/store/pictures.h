#pragma once

#include "store/writeresult.h"

#include <QString>

namespace store {

// The settings beside the program that name pictures and picture folders: Theme.ini (the
// desktop picture) and Img.ini (the folder the picture picker showed last). Each holds
// one value on its first line; it is read as that whole line, trimmed, without one pair
// of surrounding quotes, so a path with a comma or a quote in it reads back whole, and
// files written by the Windows program (quoted or not) read as they always did.

// Theme.ini: the value as stored; empty when missing.
QString readThemePicture(const QString& programFolder);
// Writes the value as the file's one plain line.
WriteResult writeThemePicture(const QString& programFolder, const QString& picture);

// Whether a Theme.ini value stands for the program's own desktop picture: empty, or
// "desktop.jpg" in any letter case.
bool namesDefaultDesktopPicture(const QString& value);

// The desktop picture as the preferences window shows it: "desktop.jpg" for the default,
// else the stored path.
QString readDesktopPictureChoice(const QString& programFolder);

// The picture file the desktop backdrop shows: the one Theme.ini names, or the program's
// own DeskTop\DeskTop.jpg.
QString desktopPictureFile(const QString& programFolder);

// The program's folder of desktop pictures, DeskTop.
QString desktopPictureFolder(const QString& programFolder);

// Img.ini: the picker's last folder; empty when missing.
QString readPickerFolder(const QString& programFolder);
// Writes the folder as one quoted value.
WriteResult writePickerFolder(const QString& programFolder, const QString& folder);

// Where the picker starts: Img.ini's folder, or the DeskTop folder when it names none.
// Whether that folder still exists is the picker's to find out.
QString pickerStartFolder(const QString& programFolder);

} // namespace store
