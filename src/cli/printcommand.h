#pragma once

#include "cli/console.h"

#include <QStringList>

namespace cli {

// ledora print PROJECT --pdf FILE [--records FIRST-LAST]: the records as the print
// preview prints them (recordprinter.h), into a PDF. Needs a QGuiApplication.
int runPrint(const QStringList& arguments, const QString& programFolder, Console& console);

} // namespace cli
