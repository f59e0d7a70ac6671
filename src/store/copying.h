#pragma once

#include "store/writeresult.h"

#include <QString>

namespace store {

// Copies a file, or a folder with everything in it, to the name below targetFolder.
// targetFolder is the caller's choice and taken as it stands (missing folders up to it
// are made); below it nothing is written through a link: each file is replaced
// atomically, keeping the source's permissions, run bit included. The source is
// followed when it is itself a link; inside a source folder, a link is copied as what
// it leads to only when that lies inside the source folder, and never into a folder.
// Every file that could not be copied is named in the failure, one per line, and the
// others are still copied.
WriteResult copyInto(const QString& source, const QString& targetFolder, const QString& name);

} // namespace store
