#pragma once

#include "store/package.h"
#include "store/writeresult.h"

#include <QString>
#include <QStringList>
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
    // With the program folder's Runtime (the libraries the viewer needs where Qt 6 is
    // not installed), or without, for recipients who have Qt 6.
    bool withRuntime = true;
};

// Whether the program folder has a Runtime a package may carry.
bool hasViewerRuntime(const QString& programFolder);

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
// License.txt, and the Runtime folder when the program folder has one and the request
// wants it (the libraries the viewer needs beyond the system). Every step is checked; the first that fails
// stops the build and is named.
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

// Setup mode where no Windows setup compiler is beside the program (on Linux): one
// self-extracting file made by makeself from the package folder, Output/<package>.run.
// Run by the recipient, it copies the database into their home folder
// (~/.local/share/ledora-databases/<package>), adds a launcher to the desktop's menu and
// an uninstaller beside the database, and never writes over a database installed there
// before. The package folder stays in Output.
bool hasWindowsSetupCompiler(const QString& programFolder);

struct SelfExtractingSetup
{
    QString program; // makeself
    QStringList arguments;
    QString setupProgram; // what it makes
};
// Writes the installer into the package folder and says how to run makeself; nullopt,
// and why in `why`, when makeself is not installed or the installer cannot be written.
std::optional<SelfExtractingSetup> prepareSelfExtractingSetup(const QString& programFolder,
                                                              const QString& packageName,
                                                              const QString& programName,
                                                              const QString& title, QString* why);

// Once makeself has ended: the installer leaves the package folder, which is then as
// folder mode leaves it.
WriteResult removeSelfExtractingInstaller(const QString& programFolder, const QString& packageName);

// Where a package of this name lies in Output.
QString packageFolderPath(const QString& programFolder, const QString& packageName);

// The product's web site, as setup programs name it.
QString productSite();

} // namespace store
