#include "linetable.h"

#include "listorder.h"

#include <algorithm>

namespace browse {

int LineTable::addRecord(QString fullLine)
{
    records_.append(std::move(fullLine));
    return int(records_.size() - 1);
}

void LineTable::addLine(int record, qsizetype length)
{
    lines_.push_back({record, length});
}

void LineTable::addWholeRecord(QString fullLine)
{
    const qsizetype length = fullLine.size();
    addLine(addRecord(std::move(fullLine)), length);
}

void LineTable::append(LineTable&& other)
{
    const int offset = int(records_.size());
    records_.append(std::move(other.records_));
    lines_.reserve(lines_.size() + other.lines_.size());
    for (const LineRef& ref : other.lines_)
        lines_.push_back({ref.record + offset, ref.length});
    other.lines_.clear();
}

void LineTable::sort()
{
    const QStringList& records = records_;
    std::sort(lines_.begin(), lines_.end(), [&records](const LineRef& a, const LineRef& b) {
        return listsBefore(QStringView(records.at(a.record)).first(a.length),
                           QStringView(records.at(b.record)).first(b.length));
    });
}

QStringView LineTable::line(qsizetype index) const
{
    const LineRef& ref = lines_[std::size_t(index)];
    return QStringView(records_.at(ref.record)).first(ref.length);
}

} // namespace browse
