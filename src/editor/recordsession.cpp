/*
 * Keeps the number of the record shown, which never falls below 1.
 */
#include "editor/recordsession.h"

#include <algorithm>
#include <limits>

namespace editor {

void RecordSession::moveTo(int n)
{
    current_ = std::max(n, 1);
}

void RecordSession::moveBy(int step)
{
    // Summed in qint64 so that INT_MAX plus a step of 1 clamps to INT_MAX instead of wrapping
    // negative.
    current_ = int(std::clamp<qint64>(qint64(current_) + step, 1, std::numeric_limits<int>::max()));
}

bool RecordSession::isEmptyEnd(const QString& recordText, const store::RecordCount& count) const
{
    return recordText.isEmpty() && current_ >= count.lastNumber;
}

} // namespace editor
