#include "index/linetable.h"

#include "index/textmatch.h"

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
// mostly ordered by their keys; where the keys cannot tell, from where the records' full
// lines part, found once per pair of records: comparing their common start again for
// each of their lines made a record of many results sort in quadratic time.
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
            return lengthOf(a) < lengthOf(b);
        if (a.record < b.record)
            return compareStarts(partingOf(a.record, b.record), lengthOf(a), lengthOf(b)) < 0;
        return compareStarts(partingOf(b.record, a.record), lengthOf(b), lengthOf(a)) > 0;
    }

private:
    const QString& fullLine(int record)
    {
        auto found = fullLines_.find(record);
        if (found == fullLines_.end())
            found = fullLines_.insert(record, table_.source_->lineStart(record, wholeLine));
        return *found;
    }

    qsizetype lengthOf(const LineRef& line)
    {
        return line.length == wholeLine ? fullLine(line.record).size() : line.length;
    }

    const Parting& partingOf(int first, int second)
    {
        const quint64 pair = (quint64(quint32(first)) << 32) | quint32(second);
        auto found = partings_.find(pair);
        if (found == partings_.end())
            found = partings_.insert(pair, indexing::partingOf(fullLine(first), fullLine(second)));
        return *found;
    }

    const LineTable& table_;
    const std::atomic_bool& cancelled_;
    QHash<int, QString> fullLines_; // of the records whose keys tie, made once
    QHash<quint64, Parting> partings_;
};

LineTable::LineTable(std::shared_ptr<const LineSource> source)
    : source_(std::move(source))
{
}

void LineTable::addLine(int record, qsizetype length, QStringView start)
{
    const QStringView known = length == wholeLine ? start : start.first(std::min(length, start.size()));
    lines_.push_back({record, length, listKey(known)});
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
        lines_.clear();
        return false;
    }
    return true;
}

bool LineTable::merge(LineTable&& other, const std::atomic_bool& cancelled)
{
    if (cancelled) {
        lines_.clear();
        other.lines_.clear();
        return false;
    }
    if (lines_.empty())
        source_ = other.source_;
    Q_ASSERT(source_ == other.source_);
    QList<LineRef> merged;
    merged.reserve(lines_.size() + other.lines_.size());
    Order order(*this, cancelled);
    try {
        std::merge(lines_.begin(), lines_.end(), other.lines_.begin(), other.lines_.end(),
                   std::back_inserter(merged),
                   [&order](const LineRef& a, const LineRef& b) { return order(a, b); });
    } catch (const Cancelled&) {
        lines_.clear();
        other.lines_.clear();
        return false;
    }
    lines_ = std::move(merged);
    other.lines_.clear();
    return true;
}

QString LineTable::line(qsizetype index) const
{
    const LineRef& ref = lines_.at(index);
    return source_->lineStart(ref.record, ref.length);
}

QString LineTable::lineStart(qsizetype index, qsizetype length) const
{
    const LineRef& ref = lines_.at(index);
    return source_->lineStart(ref.record, ref.length == wholeLine ? length : std::min(length, ref.length));
}

QString LineTable::label(qsizetype index) const
{
    return source_->label(lines_.at(index).record);
}

std::function<bool(int)> LineSource::mayHoldTest(QStringView) const
{
    return [](int) { return true; };
}

QList<qsizetype> LineTable::linesHolding(const QString& text) const
{
    const TextMatcher matcher(text);
    // The summary joins a record's lines with blanks and trims only blanks, and the label
    // ends in one: a run of the text without blanks stands whole in the label or in one of
    // the record's lines.
    const QString lowered = text.toLower();
    QStringView word;
    for (const QStringView run : QStringView(lowered).tokenize(u' ', Qt::SkipEmptyParts)) {
        if (run.size() > word.size())
            word = run;
    }
    const std::function<bool(int)> mayHold =
        word.isEmpty() ? [](int) { return true; } : source_->mayHoldTest(word);
    QList<qsizetype> holding;
    for (qsizetype index = 0; index < lines_.size(); ++index) {
        if (!mayHold(lines_[index].record))
            continue;
        if (matcher.matches(line(index)))
            holding.append(index);
    }
    return holding;
}

} // namespace indexing
