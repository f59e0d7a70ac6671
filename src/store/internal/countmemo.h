#pragma once

#include "store/project.h"

#include <QString>
#include <optional>

namespace store {

// The count of a project's records as last read, kept beside its record cache in the
// user's cache folder, so that the next opening shows it before the first paint rather
// than after listing Data (a second at a million records). It holds only while Data's
// stamp is the one it was read at, and the folders' reading that follows confirms it.
struct RememberedCount
{
    qint64 dataStamp = 0;
    RecordCount count;
    bool operator==(const RememberedCount&) const = default;
};

// nullopt when there is none, or it is damaged.
std::optional<RememberedCount> recallCount(const QString& projectFolder);

// Written only where it differs from what is remembered. Derived data: a memo that
// cannot be written costs speed, nothing else.
void rememberCount(const QString& projectFolder, const RememberedCount& remembered);

} // namespace store
