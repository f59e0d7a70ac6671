#pragma once

#include "store/project.h"

#include <QString>

namespace editor {

// Where the editor stands in its project: the record shown.
class RecordSession
{
public:
    int current() const { return current_; }
    // Record numbers run from 1 to the largest int; a move beyond either end stops there.
    void moveTo(int n);
    void moveBy(int step);

    // An empty record box on or past the last record: there is nothing to move past.
    bool isEmptyEnd(const QString& recordText, const store::RecordCount& count) const;

private:
    int current_ = 1;
};

} // namespace editor
