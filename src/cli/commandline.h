#pragma once

#include "cli/console.h"

#include <QStringList>
#include <optional>

namespace cli {

// What ledora's command line asks for (the arguments after the program's name): a command
// run here, whose exit status comes back, or nothing, and the windows start.
std::optional<int> runLedoraCommand(const QStringList& arguments, const QString& programFolder,
                                    Console& console);

// The same for the viewer, which takes only --help and --version.
std::optional<int> runViewerCommand(const QStringList& arguments, Console& console);

// For main(): runs the command of argv, if any, on the process's standard output and
// error. Nothing is asked of the windows here; main starts them when this gives nullopt.
std::optional<int> runFromMain(bool viewer, int argc, char** argv);

} // namespace cli
