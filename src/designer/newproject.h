#pragma once

#include "shell/appcontext.h"

#include <QString>
#include <optional>

class QWidget;

namespace designer {

struct NewProject
{
    QString folder;     // full path of the new project folder
    QString folderName; // the cleaned name, which Last.ini records
};

// The "New Dabase" command: asks for a name, refuses one that is taken or makes no
// folder, creates the project and records it in Last.ini. nullopt when nothing was
// made; every refusal has told the user why, except an empty or cancelled answer.
std::optional<NewProject> createNewProject(const shell::AppContext& context, QWidget* parent);

} // namespace designer
