#pragma once

#include "store/writeresult.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace store {

// What the executable-database builder reads from the program folder and writes below
// its Output folder.

// The languages on offer: the files of the program folder's Lang folder, by name,
// alphabetically without regard to case.
QStringList languageNames(const QString& programFolder);

// The language a choice names: "English" for an empty choice, the choice as typed when it
// equals one of the languages without regard to case, nullopt when it matches none.
std::optional<QString> chosenLanguage(const QString& choice, const QStringList& languages);

// The package folder's name: the project title made safe as a new project's folder name
// is made. Empty when the title gives no usable folder name.
QString packageFolderName(const QString& title);

// The packaged viewer's name: the package name, with ".exe" on Windows. Where that name is
// taken, in any letter case, by one of namesInPackage or by a file the viewer keeps in its
// folder (a project called "Data" has a Data folder; one called "English" meets its
// language file), ".run" is added so nothing is overwritten or mistaken for the viewer's
// own files.
QString packagedProgramName(const QString& packageName, const QStringList& namesInPackage);

// The Output folder below the program folder, whatever its case.
QString outputFolder(const QString& programFolder);

// How what lies in Output goes when a build makes room: a package used in place there
// (records added in its Data) must not be lost without a word.
enum class Disposal {
    ToTrash, // into the desktop's trash, from where the user can take it back
    Delete,  // for good; the user agreed to it
};

struct [[nodiscard]] OutputEmptied
{
    WriteResult result;
    // With ToTrash: what the trash refused (a system without one), left in place.
    QStringList notTrashed;
};

// Empties Output, and makes it when it is missing. Nothing outside it is ever touched: a
// link in it goes as a link, and an Output that is itself a link is replaced by a folder.
// A failure names what could not be removed or made.
OutputEmptied emptyOutputFolder(const QString& programFolder, Disposal disposal);

// Deletes one entry of Output, links as links: the package folder a build has just made,
// once its setup program is made from it.
WriteResult removeFromOutput(const QString& programFolder, const QString& name);

// True when path is Output or lies inside it: emptying Output would delete it.
bool liesInOutputFolder(const QString& programFolder, const QString& path);

// The package's ReadMe.txt: it speaks to the person who received the database, who starts
// the program named after it and reads the help file of its language.
struct PackageReadMe
{
    QString title;
    QString programName;
    QString helpFileName;
    QString site; // where Ledora is found
};
WriteResult writePackageReadMe(const QString& packageFolder, const PackageReadMe& readMe);

// Lang.ini in the package: the language name as its one line.
WriteResult writeLanguageChoice(const QString& packageFolder, const QString& language);

// The values the setup-script markers stand for.
struct SetupScriptValues
{
    QString name;          // [titolo_file], [titolo], [appub]; also in [navig]
    QString site;          // [sito]
    QString programFolder; // [app.path], as the system writes paths, no trailing separator
    QString language;      // "Help.txt" becomes "Help_" + language + ".txt"
};

// One template line with every marker replaced, case-sensitively and everywhere it
// occurs. The line is read once from left to right, so a name that itself holds a marker
// is never replaced a second time.
QString replaceSetupMarkers(QStringView line, const SetupScriptValues& values);

// Writes ldr.iss in the program folder from the template w.iss there, line for line with
// the markers replaced, empty lines kept. Windows-1252 when every character fits, else
// UTF-8 with a byte-order mark, the form in which the setup compiler reads UTF-8.
WriteResult writeSetupScript(const QString& programFolder, const SetupScriptValues& values);

} // namespace store
