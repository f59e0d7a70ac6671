#include "index/linetable.h"

#include <QHash>
#include <algorithm>

namespace indexing {

namespace {

// Thrown out of a sort or a merge when the flag is set; it never leaves this file.
struct Cancelled
{
};

} // namespace

// The list order of two lines, cheap whatever the lines' length. Lines of one record
// are starts of the same text, so the shorter comes first. Lines of two records are
// ordered from where the records' full lines part, found once per pair of records:
// comparing their common start again for each of their lines made a record of many
// results sort in quadratic time.
class LineTable::Order
{
public:
    Order(const LineTable& table, const std::atomic_bool& cancelled)
        : table_(table)
        , cancelled_(cancelled)
    {
    }

    bool operator()(const LineRef& a, const LineRef& b)
    {
        if (cancelled_.load(std::memory_order_relaxed))
            throw Cancelled();
        if (const int byKeys = compareListKeys(a.key, b.key))
            return byKeys < 0;
        if (a.record == b.record)
            return a.length < b.length;
        if (a.record < b.record)
            return compareStarts(partingOf(a.record, b.record), a.length, b.length) < 0;
        return compareStarts(partingOf(b.record, a.record), b.length, a.length) > 0;
    }

private:
    const Parting& partingOf(int first, int second)
    {
        const quint64 pair = (quint64(quint32(first)) << 32) | quint32(second);
        auto found = partings_.find(pair);
        if (found == partings_.end())
            found = partings_.insert(
                pair, indexing::partingOf(table_.records_.at(first), table_.records_.at(second)));
        return *found;
    }

    const LineTable& table_;
    const std::atomic_bool& cancelled_;
    QHash<quint64, Parting> partings_;
};

int LineTable::addRecord(QString fullLine)
{
    records_.append(std::move(fullLine));
    return int(records_.size() - 1);
}

void LineTable::addLine(int record, qsizetype length)
{
    lines_.push_back({record, length, listKey(QStringView(records_.at(record)).first(length))});
}

void LineTable::addWholeRecord(QString fullLine)
{
    const qsizetype length = fullLine.size();
    addLine(addRecord(std::move(fullLine)), length);
}

bool LineTable::sort(const std::atomic_bool& cancelled)
{
    Order order(*this, cancelled);
    try {
        // The results of one record come in order already.
        if (std::is_sorted(lines_.begin(), lines_.end(),
                           [&order](const LineRef& a, const LineRef& b) { return order(a, b); }))
            return true;
        std::sort(lines_.begin(), lines_.end(),
                  [&order](const LineRef& a, const LineRef& b) { return order(a, b); });
    } catch (const Cancelled&) {
        *this = LineTable();
        return false;
    }
    return true;
}

bool LineTable::merge(LineTable&& other, const std::atomic_bool& cancelled)
{
    const int offset = int(records_.size());
    records_.append(std::move(other.records_));
    for (LineRef& ref : other.lines_)
        ref.record += offset;
    std::vector<LineRef> merged;
    merged.reserve(lines_.size() + other.lines_.size());
    Order order(*this, cancelled);
    try {
        std::merge(lines_.begin(), lines_.end(), other.lines_.begin(), other.lines_.end(),
                   std::back_inserter(merged),
                   [&order](const LineRef& a, const LineRef& b) { return order(a, b); });
    } catch (const Cancelled&) {
        *this = LineTable();
        other = LineTable();
        return false;
    }
    lines_ = std::move(merged);
    other.lines_.clear();
    return true;
}

QStringView LineTable::line(qsizetype index) const
{
    const LineRef& ref = lines_[std::size_t(index)];
    return QStringView(records_.at(ref.record)).first(ref.length);
}

} // namespace indexing
