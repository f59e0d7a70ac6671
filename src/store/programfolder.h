#pragma once

#include <QString>
#include <QStringView>

namespace store {

// The program folder holds the programs, their data files, the projects and the
// settings. Installed for every user of a computer (the Debian package puts it in
// /usr/lib/ledora), it is split in two, here and nowhere else:
//
// - what comes with the program (the programs, Lang, Help, Help_file, DeskTop, bg.jpg,
//   w.iss, the viewer packages get, Runtime, Translations, License.txt, ReadMe.txt)
//   stays where it was installed, read-only;
// - what the user makes (Projects, the settings files, Temp.dat, ldr.iss, Output,
//   pictures chosen) goes to a folder of the user's own: $LEDORA_HOME where it is set,
//   ~/Ledora otherwise.
//
// Windows are handed the user's folder as the program folder. Reading what comes with
// the program looks there first and then in the installation, so a user's own copy of
// a data file wins; writing goes to the user's folder only. A program folder that
// scripts/run.sh or `cmake --install` laid out is both at once, as the Windows program's
// folder was.

// The name of the file that marks an installation for every user.
inline constexpr QStringView sharedInstallationMark = u"shared-installation";

// Where the program installed in installFolder keeps the user's work: installFolder
// itself, unless it is marked as installed for every user. That folder is made when it
// is missing.
QString userProgramFolder(const QString& installFolder);

// A file or folder that comes with the program, found as resolvePath finds it: in the
// user's folder when it is there, else beside the running program, else (for a message
// that names it) where it would be in the user's folder.
QString shippedFile(const QString& programFolder, QStringView backslashTail);

} // namespace store
