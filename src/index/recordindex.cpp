#include "index/recordindex.h"

#include "index/foldedfind.h"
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

// Fewer records than this are not worth a second thread.
constexpr std::size_t worthASecondThread = 512;

QString textOf(const store::RecordCache::Record& record)
{
    return record.bytes ? store::decodeText(*record.bytes) : QString();
}

void addMatchingLines(LineTable& table, int record, const QString& fileName, const QString& text,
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
    // Each result's summary is the start of the one built to the last match, which is
    // the start of the record's full line.
    const QStringView summary = shownSummary(built).first(summaryLengths.back());
    const QString fullLine = listLine(fileName, summary);
    const qsizetype labelLength = fullLine.size() - summary.size();
    for (const qsizetype length : summaryLengths)
        table.addLine(record, labelLength + length, fullLine);
}

// Runs work(table, from, to) over [0, count) on this thread and, for enough work, a
// second one, sorts each part and merges them. nullopt when cancelled.
std::optional<LineTable>
buildOnTwoThreads(const std::shared_ptr<const LineSource>& source, std::size_t count,
                  std::size_t worthASecond, const std::atomic_bool& cancelled,
                  const std::function<void(LineTable&, std::size_t, std::size_t)>& work)
{
    LineTable parts[2] = {LineTable(source), LineTable(source)};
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

// Whether needle occurs in haystack.
bool contains(QByteArrayView haystack, QByteArrayView needle)
{
#ifdef __GLIBC__
    // glibc's memmem is several times as fast as a plain search.
    return ::memmem(haystack.data(), std::size_t(haystack.size()), needle.data(),
                    std::size_t(needle.size())) != nullptr;
#else
    return haystack.indexOf(needle) >= 0;
#endif
}

struct Kept
{
    quint64 version = 0;
    std::shared_ptr<const RecordIndex> index;
};

} // namespace

// The records' full lines, made when a line is shown or compared.
class RecordTexts final : public LineSource
{
public:
    explicit RecordTexts(std::shared_ptr<const Records> records)
        : records_(std::move(records))
    {
    }

    const Records& records() const { return *records_; }

    QString lineStart(int at, qsizetype length) const override
    {
        const store::RecordCache::Record& record = (*records_)[std::size_t(at)];
        const qsizetype limit = length == LineTable::wholeLine ? noLimit : length;
        if (record.bytes && store::isAscii(*record.bytes)) // the bytes are the characters
            return listLineOfText(record.fileName, QLatin1StringView(*record.bytes), limit);
        return listLineOfText(record.fileName, textOf(record), limit);
    }

    QString label(int at) const override { return labelOf((*records_)[std::size_t(at)].fileName); }

    std::function<bool(int record)> mayHoldTest(QStringView word) const override
    {
        const QString lowered = word.toString();
        const bool asciiWord = store::isAscii(lowered);
        const QByteArray asciiNeedle = asciiWord ? lowered.toLatin1() : QByteArray();
        // The label is the name, a "0" before it for the first nine, then "| ": rare words
        // that could stand across those are left to the line.
        const bool labelMayHoldAny = lowered.contains(u'|') || lowered.startsWith(u'0');
        return [this, lowered, asciiWord, asciiNeedle, labelMayHoldAny](int at) {
            const store::RecordCache::Record& record = (*records_)[std::size_t(at)];
            if (labelMayHoldAny || holdsLowered(record.fileName, lowered))
                return true;
            if (!record.bytes)
                return false;
            if (store::isAscii(*record.bytes)) // lower-cased, it stays ASCII
                return asciiWord && findFolded(*record.bytes, asciiNeedle) >= 0;
            return textOf(record).toLower().contains(lowered);
        };
    }

private:
    static bool holdsLowered(const QString& text, const QString& lowered)
    {
        if (store::isAscii(text) && store::isAscii(lowered))
            return text.contains(lowered, Qt::CaseInsensitive);
        return text.toLower().contains(lowered);
    }

    std::shared_ptr<const Records> records_;
};

RecordIndex::RecordIndex(std::shared_ptr<const Records> records)
    : texts_(std::make_shared<RecordTexts>(std::move(records)))
{
}

RecordIndex::~RecordIndex() = default;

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
    // A line's key needs its first characters alone; the rest is made when shown.
    std::optional<LineTable> lines = buildOnTwoThreads(
        texts_, texts_->records().size(), worthASecondThread, cancelled,
        [&](LineTable& table, std::size_t from, std::size_t to) {
            for (std::size_t at = from; at < to; ++at) {
                if ((at & 255) == 0 && cancelled.load(std::memory_order_relaxed))
                    return;
                table.addLine(int(at), LineTable::wholeLine, texts_->lineStart(int(at), listKeyLength));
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
    const Records& records = texts_->records();
    // Each half lowers its records into a block of its own; the blocks are joined after.
    // An ASCII record needs no lowered copy: the search folds its bytes as it goes.
    QByteArray lowered[2];
    std::vector<int> which[2];
    std::vector<qsizetype> starts[2];
    const auto lowerRange = [&](int part, std::size_t from, std::size_t to) {
        for (std::size_t at = from; at < to; ++at) {
            if ((at & 255) == 0 && cancelled.load(std::memory_order_relaxed))
                return;
            const store::RecordCache::Record& record = records[at];
            if (!record.bytes || store::isAscii(*record.bytes))
                continue;
            which[part].push_back(int(at));
            starts[part].push_back(lowered[part].size());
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
    const std::size_t half = records.size() >= worthASecondThread ? records.size() / 2 : records.size();
    {
        std::jthread helper(run, 1, half, records.size());
        run(0, 0, half);
    }
    if (failure)
        std::rethrow_exception(failure);
    if (cancelled)
        return false;
    lowered_ = std::move(lowered[0]);
    loweredRecords_ = std::move(which[0]);
    loweredAt_ = std::move(starts[0]);
    const qsizetype offset = lowered_.size();
    lowered_.append(lowered[1]);
    loweredRecords_.insert(loweredRecords_.end(), which[1].begin(), which[1].end());
    for (const qsizetype start : starts[1])
        loweredAt_.push_back(offset + start);
    loweredAt_.push_back(lowered_.size());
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
    if (!needle.isEmpty() && !prepareSearch(cancelled))
        return std::nullopt;
    // A lower-cased ASCII text cannot hold a needle that is not ASCII.
    const bool asciiNeedle = store::isAscii(needle);
    // A match inside a line is a match in the lowered text; the lines decide after.
    const auto canMatch = [&](const store::RecordCache::Record& record, std::size_t& nextLowered,
                              std::size_t at) {
        if (nextLowered < loweredRecords_.size() && std::size_t(loweredRecords_[nextLowered]) == at) {
            const std::size_t lowered = nextLowered++;
            return contains(QByteArrayView(lowered_).sliced(loweredAt_[lowered],
                                                            loweredAt_[lowered + 1] - loweredAt_[lowered]),
                            needle);
        }
        return asciiNeedle && findFolded(*record.bytes, needle) >= 0;
    };
    const Records& records = texts_->records();
    return buildOnTwoThreads(
        texts_, records.size(), worthASecondThread, cancelled,
        [&](LineTable& table, std::size_t from, std::size_t to) {
            std::size_t nextLowered =
                std::size_t(std::lower_bound(loweredRecords_.begin(), loweredRecords_.end(), int(from)) -
                            loweredRecords_.begin());
            for (std::size_t at = from; at < to; ++at) {
                if ((at & 255) == 0 && cancelled.load(std::memory_order_relaxed))
                    return;
                const store::RecordCache::Record& record = records[at];
                if (record.bytes && (needle.isEmpty() || canMatch(record, nextLowered, at)))
                    addMatchingLines(table, int(at), record.fileName, textOf(record), matcher, cancelled);
            }
        });
}

} // namespace indexing
