#pragma once

#include "shell/appcontext.h"

namespace editor {
class RecordEditor;
}

namespace viewer {

// The viewer runs the one project that lies in its own program folder: it loads the
// language that Lang.ini names, opens the record editor on that folder, and closing the
// editor ends the program. Last.ini, when present, gives the title shown until Field.ini
// supplies its own.
editor::RecordEditor* startViewer(shell::AppContext context);

// A package made for a system without Qt carries the Qt plugins the viewer loads in
// Runtime/plugins beside it; a viewer copied alone onto a system with Qt uses the
// system's. Called before the application object is made, which loads the platform
// plugin.
void useQtPluginsBesideTheProgram();

} // namespace viewer
