#pragma once

#include "store/writeresult.h"

#include <QString>

namespace store {

// The title as stored: every double quote becomes two apostrophes.
QString storedTitle(const QString& typed);

// The folder name made from a typed name: ".htm" removed (exact case), then each of
// ! | / ? < > \ * , : and " replaced by a blank.
QString cleanFolderName(const QString& typed);

// True when the name cannot be a folder here or once the project is copied to Windows:
// empty, only blanks or dots, control characters, a character Windows refuses
// (\ / : * ? " < > |, the separators among them), a blank or a dot at the end, or a name
// Windows keeps for a device (CON, NUL, COM1..., with any extension).
bool isUnusableFolderName(const QString& folderName);

// A folder is a project when the first of its *.ini files, in name order and without
// regard to case, is Field.ini: an abc.ini beside Field.ini means it is none.
bool isProjectFolder(const QString& folder);

// The project a person names on the command line: a project folder's path, or the
// folder name or title of a project under Projects (letter case aside). The folder, or
// why there is none.
struct FoundProject
{
    QString folder;
    QString error;
};
FoundProject findProject(const QString& programFolder, const QString& named);

// The title a project opens under: the title in its Field.ini, or the folder's own
// name when there is none (or it is empty).
QString projectTitle(const QString& projectFolder);
// The folder's own name, the last part of its path.
QString folderNameOf(const QString& folder);

// The Projects folder, made when it is missing; empty when it cannot be made.
QString ensureProjectsFolder(const QString& programFolder);
// The folder a new project of this (usable) folder name goes into, below Projects.
QString newProjectFolder(const QString& programFolder, const QString& folderName);

// True when a project folder of this name exists, compared without regard to case.
bool projectNameTaken(const QString& programFolder, const QString& folderName);

// The folder, its Data, Note, Eco, Links and Img folders, the new-project Field.ini
// (title as storedTitle gives it) and an empty record 1. A missing Projects folder is
// made; an existing project folder is refused, never overwritten. Stops at the first
// failure and returns it.
WriteResult createProjectSkeleton(const QString& projectFolder, const QString& title);

// Removes what saves cut short by a crash left in the project folder and its record and
// attachment folders; called when a project opens.
void removeLeftoversOfCutSaves(const QString& projectFolder);

// Renames a project after a new title: the last part of the folder path, lower-cased
// with the old title (lower-cased) replaced by the new one (lower-cased). The parent
// path is kept as it is. When the old title does not occur in the folder name, a
// folder of the new name exists already (in any case) or the new name is unusable,
// nothing is renamed and the old folder is kept. Writes Last.ini with the folder and new title
// and returns the folder to reopen.
struct [[nodiscard]] RenameResult
{
    QString folder; // the project folder after the rename (the old one when it failed)
    bool renamed = false;
    WriteResult lastIni; // the outcome of writing Last.ini
};
RenameResult completeRename(const QString& programFolder, const QString& projectFolder,
                            const QString& oldTitle, const QString& newTitle);

} // namespace store
