#pragma once

#include "cli/console.h"

#include <QStringList>

namespace cli {

// ledora export PROJECT [-o FILE] [--bom] [--attachments]: the project as a table
// (csvexport.h), to the file or to standard output.
int runExport(const QStringList& arguments, const QString& programFolder, Console& console);

// ledora import FILE (--into PROJECT | --new TITLE) [--encoding ENC] [--by-position]:
// records from a table (csvimport.h).
int runImport(const QStringList& arguments, const QString& programFolder, Console& console);

} // namespace cli
