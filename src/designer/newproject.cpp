#include "designer/newproject.h"

#include "shell/dialogs.h"
#include "store/projectfolders.h"
#include "store/settings.h"

namespace designer {

namespace {

const QString takenMessage = QStringLiteral("This name project is already exists. Specify a different name");
const QString unusableMessage =
    QStringLiteral("This name cannot be used as a folder name. Specify a different name");

// Empty, cancelled and a lone backslash end the command without a word.
std::optional<QString> askProjectName(QWidget* parent)
{
    const std::optional<QString> typed =
        shell::askText(parent, QStringLiteral("Title:"), QStringLiteral("Name for a New Project "));
    if (!typed || typed->isEmpty() || *typed == QStringLiteral("\\"))
        return std::nullopt;
    return typed;
}

} // namespace

std::optional<NewProject> createNewProject(const shell::AppContext& context, QWidget* parent)
{
    const std::optional<QString> typed = askProjectName(parent);
    if (!typed)
        return std::nullopt;

    const QString folderName = store::cleanFolderName(*typed);
    if (store::isUnusableFolderName(folderName)) {
        shell::showInformation(parent, unusableMessage);
        return std::nullopt;
    }
    if (store::projectNameTaken(context.programFolder, folderName)) {
        shell::showInformation(parent, takenMessage);
        return std::nullopt;
    }

    const QString folder = store::newProjectFolder(context.programFolder, folderName);
    // The skeleton stores the title with each double quote as two apostrophes, and makes a
    // missing Projects folder.
    if (const store::WriteResult made = store::createProjectSkeleton(folder, *typed); !made) {
        shell::showWarning(parent, QStringLiteral("The project could not be created.\n%1").arg(made.error));
        return std::nullopt;
    }
    // Without Last.ini only "Reload Last Database" misses the project; it opens anyway.
    [[maybe_unused]] const store::WriteResult remembered =
        store::writeLastIni(context.programFolder, {folder, folderName});
    return NewProject{folder, folderName};
}

} // namespace designer
