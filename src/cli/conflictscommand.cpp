/*
 * Implements ledora conflicts PROJECT. It finds the project from a folder, a name or a title, asks
 * the store for the conflict copies a synchroniser left in it, and prints each copy as the file's
 * path, a tab and the copy's path, both with native separators.
 */
#include "cli/conflictscommand.h"

#include "store/conflicts.h"
#include "store/projectfolders.h"

#include <QDir>

namespace cli {

namespace {

const char* const usage =
    "Usage: ledora conflicts PROJECT\n"
    "\n"
    "Lists the conflict copies a synchroniser (Syncthing, a cloud folder) left in the\n"
    "project, one per line: the file, a tab, its conflict copy. Ledora's record editor\n"
    "shows them side by side and resolves them.\n"
    "\n"
    "Exit status: 0 when there are none, 1 when there are some, 2 on an error.\n";

} // namespace

int runConflicts(const QStringList& arguments, const QString& programFolder, Console& console)
{
    // --help anywhere among the arguments prints the usage instead of running.
    if (arguments.contains(QStringLiteral("--help"))) {
        console.print(QString::fromLatin1(usage));
        return Success;
    }
    // Exactly one argument is accepted, and it must not look like an option.
    if (arguments.size() != 1 || arguments.first().startsWith(u'-'))
        return console.fail(BadUsage,
                            QStringLiteral("conflicts takes one project (see ledora conflicts --help)"));
    const store::FoundProject project = store::findProject(programFolder, arguments.first());
    // An empty folder means findProject found no project, and its error is printed.
    if (project.folder.isEmpty())
        return console.fail(BadUsage, project.error);

    const QList<store::ConflictCopy> copies = store::findConflictCopies(project.folder);
    for (const store::ConflictCopy& copy : copies) {
        console.print(QStringLiteral("%1\t%2\n")
                          .arg(QDir::toNativeSeparators(store::conflictPath(project.folder, copy.fileTail)),
                               QDir::toNativeSeparators(store::conflictPath(project.folder, copy.copyTail))));
    }
    // Exit status 1 means conflict copies exist rather than an error, so a script can tell the two
    // cases apart.
    return copies.isEmpty() ? 0 : 1;
}

} // namespace cli
