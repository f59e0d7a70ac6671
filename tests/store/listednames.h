#pragma once

#include "store/project.h"
#include "store/recordcache.h"

#include <QStringList>
#include <atomic>

// The record files of a project as the record list sees them: every file the project's
// record cache holds after a check, sorted by name.
inline QStringList listedRecordFiles(const QString& projectFolder)
{
    const std::atomic_bool notCancelled = false;
    const std::shared_ptr<store::Project> project = store::Project::open(projectFolder);
    QStringList names;
    for (const store::RecordCache::Record& record : *project->records().check(notCancelled).records)
        names.append(record.fileName);
    names.sort();
    return names;
}
