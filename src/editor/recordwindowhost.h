#pragma once

#include "shell/recordlook.h"

#include <memory>

class QWidget;

namespace store {
class Project;
}

namespace editor {

// What the opener of the record-level windows needs of the window they open from (the
// record editor): the project and the record it shows in its look, showing another
// record, its command keys, and the window itself, which the list and the search stand
// in for and the windows of one record open over.
class RecordWindowHost
{
public:
    virtual ~RecordWindowHost() = default;

    virtual std::shared_ptr<store::Project> project() const = 0;
    virtual int currentRecord() const = 0;
    virtual shell::RecordLook recordLook() const = 0;
    // Shows record n; the caller has saved the record shown before, or does not need it.
    virtual void showRecord(int n) = 0;
    // Accept command keys again; no command keys while another window has the keyboard.
    virtual void startKeyGuard() = 0;
    virtual void stopKeyGuard() = 0;
    virtual QWidget& hostWindow() = 0;
};

} // namespace editor
