#include "index/recordindex.h"

#include "index/listline.h"
#include "index/textmatch.h"
#include "store/textcodec.h"
#include "store/textfile.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace indexing {

namespace {

using Records = store::RecordCache::Records;

// A record of hundreds of thousands of lines takes a while on its own, so its lines
// look at the flag too.
constexpr int linesPerLook = 4096;

// Fewer candidates than this are not worth a second thread.
constexpr std::size_t candidatesPerThread = 256;

QString textOf(const store::RecordCache::Record& record)
{
    return record.bytes ? store::decodeText(*record.bytes) : QString();
}

bool isAscii(QByteArrayView bytes)
{
    unsigned char seen = 0;
    for (const char c : bytes)
        seen |= static_cast<unsigned char>(c);
    return seen < 0x80;
}

void appendLowered(QByteArray& lowered, QLatin1StringView asciiText)
{
    const qsizetype start = lowered.size();
    lowered.append(asciiText.data(), asciiText.size());
    char* out = lowered.data() + start;
    for (qsizetype at = 0; at < asciiText.size(); ++at) {
        if (out[at] >= 'A' && out[at] <= 'Z')
            out[at] = char(out[at] - 'A' + 'a');
    }
}

void addMatchingLines(LineTable& table, const QString& fileName, const QString& text,
                      const TextMatcher& matcher, const std::atomic_bool& cancelled)
{
    QString built;
    built.reserve(text.size() + 64);
    std::vector<qsizetype> summaryLengths;
    int sinceLook = 0;
    store::forEachLine(text, [&](QStringView line) {
        if (++sinceLook == linesPerLook) {
            sinceLook = 0;
            if (cancelled.load(std::memory_order_relaxed))
                return false;
        }
        if (line.isEmpty())
            return true;
        appendToSummary(built, line);
        if (matcher.matches(line))
            summaryLengths.push_back(shownSummary(built).size());
        return true;
    });
    if (summaryLengths.empty() || cancelled)
        return;
    // Each result's summary is the start of the one built to the last match.
    const QStringView summary = shownSummary(built).first(summaryLengths.back());
    QString fullLine = listLine(fileName, summary);
    const qsizetype labelLength = fullLine.size() - summary.size();
    const int record = table.addRecord(std::move(fullLine));
    for (const qsizetype length : summaryLengths)
        table.addLine(record, labelLength + length);
}

// Runs work(table, from, to) over [0, count) on this thread and, for enough work, a
// second one, sorts each part and merges them. nullopt when cancelled.
std::optional<LineTable>
buildOnTwoThreads(std::size_t count, std::size_t worthASecond, const std::atomic_bool& cancelled,
                  const std::function<void(LineTable&, std::size_t, std::size_t)>& work)
{
    LineTable parts[2];
    std::exception_ptr failure;
    std::mutex failureLock;
    auto run = [&](int part, std::size_t from, std::size_t to) {
        try {
            work(parts[part], from, to);
            parts[part].sort(cancelled);
        } catch (...) {
            const std::lock_guard lock(failureLock);
            failure = std::current_exception();
        }
    };
    if (count >= worthASecond) {
        const std::size_t half = count / 2;
        std::jthread helper(run, 1, half, count);
        run(0, 0, half);
    } else {
        run(0, 0, count);
    }
    if (failure)
        std::rethrow_exception(failure);
    if (cancelled || !parts[0].merge(std::move(parts[1]), cancelled))
        return std::nullopt;
    return std::move(parts[0]);
}

// Where needle next occurs in haystack from the index on; -1 for nowhere.
qsizetype find(const QByteArray& haystack, qsizetype from, const QByteArray& needle)
{
#ifdef __GLIBC__
    // glibc's memmem is several times as fast as a plain search on a large block.
    const void* found = ::memmem(haystack.constData() + from, std::size_t(haystack.size() - from),
                                 needle.constData(), std::size_t(needle.size()));
    return found ? static_cast<const char*>(found) - haystack.constData() : -1;
#else
    return haystack.indexOf(needle, from);
#endif
}

struct Kept
{
    quint64 version = 0;
    std::shared_ptr<const RecordIndex> index;
};

} // namespace

RecordIndex::RecordIndex(std::shared_ptr<const Records> records)
    : records_(std::move(records))
{
}

std::shared_ptr<const RecordIndex> RecordIndex::of(const store::RecordCache::Snapshot& snapshot,
                                                   const std::atomic_bool& cancelled)
{
    static std::mutex lock;
    static Kept kept;
    {
        const std::lock_guard guard(lock);
        if (kept.version == snapshot.version && kept.index)
            return kept.index;
    }
    auto index = std::make_shared<RecordIndex>(snapshot.records);
    if (!index->build(cancelled))
        return nullptr;
    const std::lock_guard guard(lock);
    kept = {snapshot.version, index};
    return index;
}

bool RecordIndex::build(const std::atomic_bool& cancelled)
{
    const Records& records = *records_;
    std::optional<LineTable> lines = buildOnTwoThreads(
        records.size(), 2 * candidatesPerThread, cancelled,
        [&](LineTable& table, std::size_t from, std::size_t to) {
            for (std::size_t at = from; at < to; ++at) {
                if ((at & 255) == 0 && cancelled.load(std::memory_order_relaxed))
                    return;
                const store::RecordCache::Record& record = records[at];
                if (record.bytes && isAscii(*record.bytes)) // the bytes are the characters
                    table.addWholeRecord(listLineOfText(record.fileName, QLatin1StringView(*record.bytes)));
                else
                    table.addWholeRecord(listLineOfText(record.fileName, textOf(record)));
            }
        });
    if (!lines)
        return false;
    lines_ = std::move(*lines);
    return true;
}

bool RecordIndex::prepareSearch(const std::atomic_bool& cancelled) const
{
    const std::lock_guard guard(lowering_);
    if (isLowered_)
        return true;
    const Records& records = *records_;
    // Each half lowers its records into a block of its own; the blocks are joined after.
    QByteArray lowered[2];
    std::vector<qsizetype> starts[2];
    const auto lowerRange = [&](int part, std::size_t from, std::size_t to) {
        starts[part].reserve(to - from);
        for (std::size_t at = from; at < to; ++at) {
            if ((at & 255) == 0 && cancelled.load(std::memory_order_relaxed))
                return;
            const store::RecordCache::Record& record = records[at];
            starts[part].push_back(lowered[part].size());
            if (record.bytes && isAscii(*record.bytes))
                appendLowered(lowered[part], QLatin1StringView(*record.bytes));
            else
                lowered[part].append(textOf(record).toLower().toUtf8());
            lowered[part].append('\n');
        }
    };
    // Out of memory on either thread is told as buildOnTwoThreads tells it.
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto run = [&](int part, std::size_t from, std::size_t to) {
        try {
            lowerRange(part, from, to);
        } catch (...) {
            const std::lock_guard lock(failureLock);
            failure = std::current_exception();
        }
    };
    const std::size_t half = records.size() >= 2 * candidatesPerThread ? records.size() / 2 : records.size();
    {
        std::jthread helper(run, 1, half, records.size());
        run(0, 0, half);
    }
    if (failure)
        std::rethrow_exception(failure);
    if (cancelled)
        return false;
    lowered_ = std::move(lowered[0]);
    starts_ = std::move(starts[0]);
    const qsizetype offset = lowered_.size();
    lowered_.append(lowered[1]);
    for (const qsizetype start : starts[1])
        starts_.push_back(offset + start);
    starts_.push_back(lowered_.size());
    isLowered_ = true;
    return true;
}

std::optional<LineTable> RecordIndex::search(const QString& text, const std::atomic_bool& cancelled) const
{
    const TextMatcher matcher(text);
    const QByteArray needle = text.toLower().toUtf8();
    // A record line never holds a line end.
    if (needle.contains('\r') || needle.contains('\n'))
        return LineTable();

    const Records& records = *records_;
    std::vector<std::size_t> candidates;
    if (needle.isEmpty()) {
        for (std::size_t at = 0; at < records.size(); ++at) {
            if (records[at].bytes)
                candidates.push_back(at);
        }
    } else {
        if (!prepareSearch(cancelled))
            return std::nullopt;
        // A match inside a line is a match in the lowered text; the lines decide after.
        qsizetype from = 0;
        while (!cancelled.load(std::memory_order_relaxed)) {
            const qsizetype found = find(lowered_, from, needle);
            if (found < 0)
                break;
            const auto next = std::upper_bound(starts_.begin(), starts_.end(), found);
            candidates.push_back(std::size_t(next - starts_.begin()) - 1);
            from = *next;
        }
    }
    if (cancelled)
        return std::nullopt;
    return buildOnTwoThreads(
        candidates.size(), candidatesPerThread, cancelled,
        [&](LineTable& table, std::size_t from, std::size_t to) {
            for (std::size_t at = from; at < to && !cancelled.load(std::memory_order_relaxed); ++at) {
                const store::RecordCache::Record& record = records[candidates[at]];
                addMatchingLines(table, record.fileName, textOf(record), matcher, cancelled);
            }
        });
}

} // namespace indexing
