#pragma once

#include "cli/console.h"

#include <QStringList>

namespace cli {

// ledora conflicts PROJECT: the conflict copies a synchroniser left in the project, one
// per line as the file and its copy, tab between. Exit 0 when there are none, 1 when
// there are some, 2 when the project cannot be found or the usage is wrong.
int runConflicts(const QStringList& arguments, const QString& programFolder, Console& console);

} // namespace cli
