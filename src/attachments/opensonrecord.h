#pragma once

#include "shell/recordlook.h"

#include <memory>

namespace store {
class Project;
}

namespace attachments {

// What the record editor opens over itself for the record it shows (the notes, the
// ledger, the links, the photo): each is opened on the project and the record, in the
// record box's look. A window that is open already only comes to the front.
class OpensOnRecord
{
public:
    virtual ~OpensOnRecord() = default;
    virtual void open(std::shared_ptr<store::Project> project, int n, const shell::RecordLook& look) = 0;
};

} // namespace attachments
