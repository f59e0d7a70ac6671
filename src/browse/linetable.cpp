/*
 * Keeps each record's full text once in records_ and each list line as a LineRef: a record index,
 * the length of the prefix shown, and a list key. A line is a view of its record's first length
 * characters, so sort and merge move only refs, ordered by before().
 */
#include "browse/linetable.h"

#include <algorithm>

namespace browse {

int LineTable::addRecord(QString fullLine)
{
    records_.append(std::move(fullLine));
    return int(records_.size() - 1);
}

void LineTable::addLine(int record, qsizetype length)
{
    // record must be an index returned by addRecord, and length no more than that record's size.
    lines_.push_back({record, length, listKey(QStringView(records_.at(record)).first(length))});
}

void LineTable::addWholeRecord(QString fullLine)
{
    const qsizetype length = fullLine.size();
    addLine(addRecord(std::move(fullLine)), length);
}

bool LineTable::before(const LineRef& a, const LineRef& b) const
{
    if (const int byKeys = compareListKeys(a.key, b.key))
        return byKeys < 0;
    return listsBefore(QStringView(records_.at(a.record)).first(a.length),
                       QStringView(records_.at(b.record)).first(b.length));
}

void LineTable::sort()
{
    std::sort(lines_.begin(), lines_.end(),
              [this](const LineRef& a, const LineRef& b) { return before(a, b); });
}

void LineTable::merge(LineTable&& other)
{
    // Both tables must already be sorted for std::merge. Other's record indexes shift past this
    // table's, so with 3 records here, its record 0 becomes 3.
    const int offset = int(records_.size());
    records_.append(std::move(other.records_));
    for (LineRef& ref : other.lines_)
        ref.record += offset;
    std::vector<LineRef> merged;
    merged.reserve(lines_.size() + other.lines_.size());
    std::merge(lines_.begin(), lines_.end(), other.lines_.begin(), other.lines_.end(),
               std::back_inserter(merged),
               [this](const LineRef& a, const LineRef& b) { return before(a, b); });
    lines_ = std::move(merged);
    other.lines_.clear();
}

QStringView LineTable::line(qsizetype index) const
{
    const LineRef& ref = lines_[std::size_t(index)];
    return QStringView(records_.at(ref.record)).first(ref.length);
}

} // namespace browse
