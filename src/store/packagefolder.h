#pragma once

#include "store/package.h"
#include "store/writeresult.h"

#include <QString>
#include <optional>

namespace store {

// One executable database to build from a project.
struct PackageRequest
{
    QString programFolder; // ledora's: the viewer, the language and help files, Output
    QString projectFolder;
    QString title;       // the database's title, as its ReadMe names it
    QString packageName; // the package folder's name, safe as a folder name
    QString language;    // a file of the Lang folder (or "English" when it has none)
    // How the earlier contents of Output go.
    Disposal disposal = Disposal::ToTrash;
};

struct PackageResult
{
    WriteResult outcome;
    // What the trash refused when Output was emptied; nothing was built.
    QStringList notTrashed;
    QString packageFolder;
    QString programName; // the packaged viewer's file name
};

// Empties Output (package.h, emptyOutputFolder) and lays out the package folder there:
// a copy of the project without RunPrj.ini, the viewer under the package's name, the
// language file and Lang.ini naming it, the help file of that language, Qt's own
// translation of that language where the program folder has one, ReadMe.txt,
// License.txt, and the Runtime folder when the program folder has one (the libraries the
// viewer needs beyond the system). Every step is checked; the first that fails stops the
// build and is named.
PackageResult buildFolderPackage(const PackageRequest& request);

// Setup mode: ldr.iss is written from w.iss, then the compiler beside the program makes
// Output/<package>.exe from the package folder, which then goes.
QString setupScriptPath(const QString& programFolder);
// The setup compiler beside the program: its path when it can be run; else nullopt, and
// why not (missing, or there but no program that can be run) in `why`.
std::optional<QString> setupCompiler(const QString& programFolder, QString* why);
// Where the setup compiler puts the setup program (as w.iss tells it), and whether it
// made one there.
QString setupProgramPath(const QString& programFolder, const QString& packageName);
bool setupProgramWasMade(const QString& programFolder, const QString& packageName);

// Where a package of this name lies in Output.
QString packageFolderPath(const QString& programFolder, const QString& packageName);

// The product's web site, as setup programs name it.
QString productSite();

} // namespace store
