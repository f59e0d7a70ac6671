/*
 * Manages project folders under a Projects folder: it cleans and checks folder names so a project
 * can still be copied to Windows, recognises a project by its first .ini file, finds a project by
 * path, folder name or title, and creates a new project's folders and files. It also removes
 * leftover temporaries when a project opens. completeRename works out a new folder name from the
 * title change, refuses any name another entry already has, renames the folder and writes
 * Last.ini.
 */
#include "store/projectfolders.h"

#include "store/fieldini.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace store {

namespace {

// Windows refuses these in a name; a project must stay copyable there.
bool isRefusedByWindows(QChar c)
{
    // Besides the listed characters, which include both path separators, every code below 0x20 is
    // refused.
    return QStringView(u"\\/:*?\"<>|").contains(c) || c.unicode() < 0x20;
}

// CON, NUL, COM1... name devices on Windows, with any extension and in any case.
bool isReservedByWindows(const QString& name)
{
    static const QStringList reserved = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                         "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                         "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    // The stem is the text before the first dot, trimmed, so "com1.txt" and "Con .log" both match.
    const QString stem = name.section(u'.', 0, 0).trimmed();
    return reserved.contains(stem, Qt::CaseInsensitive);
}

// Called after a make has failed; the checks run in this order, so an existing folder is reported
// ahead of any problem with its parent.
QString folderFailure(const QString& folder)
{
    const QFileInfo target(folder);
    const QFileInfo parent(target.absolutePath());
    QString reason;
    if (target.isDir())
        reason = QStringLiteral("it already exists");
    else if (target.exists())
        reason = QStringLiteral("a file has that name");
    else if (!parent.isDir())
        reason = QStringLiteral("the folder above it is missing");
    else if (!parent.isWritable())
        reason = QStringLiteral("the folder above it is read-only");
    else
        reason = QStringLiteral("the system refused it");
    return QStringLiteral("Could not create the folder %1: %2").arg(QDir::toNativeSeparators(folder), reason);
}

WriteResult makeFolder(const QString& folder)
{
    // mkdir makes only the last level, so the parent must already exist.
    return QDir().mkdir(folder) ? WriteResult::success() : WriteResult::failure(folderFailure(folder));
}

// The Projects folder is part of an installation but may have been deleted.
WriteResult ensureFolderExists(const QString& folder)
{
    // mkpath also makes missing parents and succeeds when the folder is already there.
    return QDir().mkpath(folder) ? WriteResult::success() : WriteResult::failure(folderFailure(folder));
}

bool otherEntryHasName(const QString& parent, const QString& name, const QString& except)
{
    // Hidden and system entries, and files as well as folders, all count, so none of them can be
    // overwritten by a rename.
    const QStringList entries =
        QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(entries.begin(), entries.end(), [&](const QString& entry) {
        // Skipping except lets a folder be renamed to a name that differs from its own only in
        // case.
        return entry != except && entry.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// The folder name a rename gives, or an empty string when the folder keeps its name.
QString renamedFolderName(const QString& name, const QString& oldTitle, const QString& newTitle)
{
    // Example: name "Summer Trip", old title "Trip", new title "Walk" gives "summer walk". Every
    // occurrence is replaced, and the whole name ends up lower-cased.
    const QString oldKey = oldTitle.toLower();
    const QString lowerName = name.toLower();
    // An empty old title would match anywhere, so it never renames.
    if (oldKey.isEmpty() || !lowerName.contains(oldKey))
        return QString();
    QString renamed = lowerName;
    renamed.replace(oldKey, newTitle.toLower());
    // A result identical to the old name, compared with case, also means no rename.
    return (isUnusableFolderName(renamed) || renamed == name) ? QString() : renamed;
}

} // namespace

QString storedTitle(const QString& typed)
{
    QString title = typed;
    // Example: Say "hi" is stored as Say ''hi''.
    return title.replace(u'"', QStringLiteral("''"));
}

QString cleanFolderName(const QString& typed)
{
    QString name = typed;
    // Every exact ".htm" is removed, even inside ".html": "a.html" becomes "al".
    name.remove(QStringLiteral(".htm"), Qt::CaseSensitive);
    // Characters are blanked rather than dropped, so the result can end in a blank, which
    // isUnusableFolderName refuses.
    for (const QChar c : QStringView(u"!|/?<>\\*,:\""))
        name.replace(c, u' ');
    return name;
}

bool isUnusableFolderName(const QString& folderName)
{
    // all_of is true for an empty name, so an empty name counts as unusable.
    const bool onlyBlanksOrDots =
        std::all_of(folderName.begin(), folderName.end(), [](QChar c) { return c == u' ' || c == u'.'; });
    const bool hasControl = std::any_of(folderName.begin(), folderName.end(),
                                        [](QChar c) { return c.category() == QChar::Other_Control; });
    const bool hasRefused = std::any_of(folderName.begin(), folderName.end(), isRefusedByWindows);
    // Windows drops a trailing blank or dot from a name, so such a folder cannot be copied
    // there, nor reached once it is.
    const bool endsBadly = folderName.endsWith(u' ') || folderName.endsWith(u'.');
    return onlyBlanksOrDots || hasControl || hasRefused || endsBadly || isReservedByWindows(folderName);
}

bool isProjectFolder(const QString& folder)
{
    const QStringList iniFiles =
        QDir(folder).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    return !iniFiles.isEmpty() && iniFiles.first().compare(u"field.ini", Qt::CaseInsensitive) == 0;
}

FoundProject findProject(const QString& programFolder, const QString& named)
{
    if (named.trimmed().isEmpty())
        return {QString(), QStringLiteral("No project was named.")};
    // An existing folder path is taken as given and is never looked up by name.
    if (QFileInfo(named).isDir()) {
        if (isProjectFolder(named))
            return {QFileInfo(named).absoluteFilePath(), QString()};
        return {QString(), QStringLiteral("%1 is a folder but no project: it has no Field.ini.")
                               .arg(QDir::toNativeSeparators(named))};
    }
    const QDir projects(projectsFolder(programFolder));
    const QStringList folders =
        projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // Folder names are tried in a first pass and titles only in a second, so a folder-name match
    // wins over another project's title. Within a pass, the first folder in case-insensitive order
    // wins.
    for (const bool byTitle : {false, true}) {
        for (const QString& name : folders) {
            const QString folder = projects.filePath(name);
            if (!isProjectFolder(folder))
                continue;
            const QString candidate = byTitle ? projectTitle(folder) : name;
            if (candidate.compare(named, Qt::CaseInsensitive) == 0)
                return {folder, QString()};
        }
    }
    return {QString(), QStringLiteral("No project is called %1: name a project folder, or the title of a "
                                      "project in %2.")
                           .arg(named, QDir::toNativeSeparators(projects.path()))};
}

QString projectTitle(const QString& projectFolder)
{
    const std::optional<QString> title = readFieldIni(projectFolder).title;
    // A missing or empty title falls back to the folder name.
    return title && !title->isEmpty() ? *title : folderNameOf(projectFolder);
}

QString folderNameOf(const QString& folder)
{
    // cleanPath drops a trailing separator, which would otherwise leave an empty name.
    return QFileInfo(QDir::cleanPath(folder)).fileName();
}

QString ensureProjectsFolder(const QString& programFolder)
{
    const QString projects = projectsFolder(programFolder);
    // mkpath succeeds when the folder exists already.
    return QDir().mkpath(projects) ? projects : QString();
}

QString newProjectFolder(const QString& programFolder, const QString& folderName)
{
    return resolvePath(projectsFolder(programFolder), folderName);
}

bool projectNameTaken(const QString& programFolder, const QString& folderName)
{
    const QStringList projects =
        QDir(projectsFolder(programFolder)).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    return std::any_of(projects.begin(), projects.end(), [&](const QString& project) {
        return project.compare(folderName, Qt::CaseInsensitive) == 0;
    });
}

WriteResult createProjectSkeleton(const QString& projectFolder, const QString& title)
{
    // The parent, Projects, is made first in case it was deleted.
    if (WriteResult projects = ensureFolderExists(QFileInfo(projectFolder).absolutePath()); !projects)
        return projects;
    // mkdir refuses an existing folder, so an existing project is never overwritten.
    if (WriteResult made = makeFolder(projectFolder); !made)
        return made;
    // A failure here leaves the folders already made in place.
    for (const char16_t* sub : {u"Data", u"Note", u"Eco", u"Links", u"Img"}) {
        if (WriteResult made = makeFolder(joinPath(projectFolder, sub)); !made)
            return made;
    }
    const QStringList fieldIni = fieldIniKeyLines(storedTitle(title), ProjectLook());
    if (WriteResult written = writeLines(projectFolder, u"Field.ini", fieldIni); !written)
        return written;
    // Record 1 is written as an empty file, last of all.
    return writeFileAtomically(projectFolder, recordTail(1), QByteArray());
}

void removeLeftoversOfCutSaves(const QString& projectFolder)
{
    // The project folder and each of its five subfolders are swept alike.
    removeStaleTemporaries(projectFolder);
    for (const char16_t* sub : {u"Data", u"Note", u"Eco", u"Links", u"Img"})
        removeStaleTemporaries(resolvePath(projectFolder, sub));
}

RenameResult completeRename(const QString& programFolder, const QString& projectFolder,
                            const QString& oldTitle, const QString& newTitle)
{
    // Cleaning the path first keeps a trailing separator from emptying fileName.
    const QFileInfo project(QDir::cleanPath(projectFolder));
    const QString parent = project.path();
    const QString name = project.fileName();
    RenameResult result;
    // Starts as the old folder, so any refusal or failed rename returns it unchanged.
    result.folder = projectFolder;
    const QString newName = renamedFolderName(name, oldTitle, newTitle);
    // Never onto another project, not even one whose name differs only in case.
    if (!newName.isEmpty() && !otherEntryHasName(parent, newName, name) &&
        QDir(parent).rename(name, newName)) {
        result.folder = joinPath(parent, u'\\' + newName);
        result.renamed = true;
    }
    // Last.ini is written whether or not the folder was renamed, and its outcome is returned apart
    // from renamed.
    result.lastIni = writeLastIni(programFolder, {result.folder, newTitle});
    return result;
}

} // namespace store
