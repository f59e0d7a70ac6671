#include "browse/recordscan.h"

#include "browse/listline.h"
#include "browse/textmatch.h"
#include "store/paths.h"
#include "store/records.h"
#include "store/textcodec.h"
#include "store/textfile.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace browse {

namespace {

// Enough files per hand-out that the workers rarely meet at the counter, few enough
// that they finish together.
constexpr qsizetype filesPerChunk = 256;

int workerCount()
{
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

// Reads every record file once, spread over one worker per core, and hands each file's
// name and text (nullopt when it cannot be read) to addLines, which adds that record's
// lines to the worker's own table. Each worker sorts its table; the sorted tables are
// merged at the end.
template <typename AddLines>
LineTable scanRecordFiles(const QString& projectFolder, const std::atomic_bool& cancelled, AddLines addLines)
{
    const QStringList names = store::recordFileNames(projectFolder);
    const store::RecordFileReader reader(projectFolder);

    std::vector<LineTable> tables(static_cast<std::size_t>(workerCount()));
    std::atomic<qsizetype> nextChunk = 0;
    std::exception_ptr failure;
    std::mutex failureLock;
    // Every step looks at the flag, the sort too: a cancelled scan of a huge record
    // must not keep the processor busy after its window closed.
    auto work = [&](LineTable& table) {
        try {
            for (;;) {
                const qsizetype start = nextChunk.fetch_add(filesPerChunk);
                if (start >= names.size())
                    break;
                const qsizetype end = std::min(start + filesPerChunk, names.size());
                for (qsizetype at = start; at < end; ++at) {
                    if (cancelled)
                        return;
                    const std::optional<QByteArray> bytes = reader.read(names[at]);
                    addLines(table, names[at],
                             bytes ? std::optional(store::decodeText(*bytes)) : std::nullopt, cancelled);
                }
            }
            table.sort(cancelled);
        } catch (...) {
            const std::lock_guard lock(failureLock);
            failure = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t worker = 1; worker < tables.size(); ++worker)
            helpers.emplace_back(work, std::ref(tables[worker]));
        work(tables.front());
    }
    if (failure)
        std::rethrow_exception(failure);

    LineTable all;
    for (LineTable& table : tables) {
        if (cancelled || !all.merge(std::move(table), cancelled))
            return LineTable();
    }
    return all;
}

// A record of hundreds of thousands of lines takes a while on its own, so its lines
// look at the flag too.
constexpr int linesPerLook = 4096;

void addRecordLine(LineTable& table, const QString& fileName, const std::optional<QString>& text,
                   const std::atomic_bool&)
{
    QString built;
    if (text) {
        // Room for the text and the joins of a usual record, so it is built in one block.
        built.reserve(text->size() + 64);
        store::forEachLine(*text, [&built](QStringView line) {
            appendToSummary(built, line);
            return true;
        });
    }
    table.addWholeRecord(listLine(fileName, shownSummary(built)));
}

void addMatchingLines(LineTable& table, const QString& fileName, const std::optional<QString>& text,
                      const TextMatcher& matcher, const std::atomic_bool& cancelled)
{
    if (!text || !matcher.mayMatch(*text))
        return;
    QString built;
    built.reserve(text->size() + 64);
    std::vector<qsizetype> summaryLengths;
    int sinceLook = 0;
    store::forEachLine(*text, [&](QStringView line) {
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

} // namespace

LineTable listRecords(const QString& projectFolder, const std::atomic_bool& cancelled)
{
    return scanRecordFiles(projectFolder, cancelled, addRecordLine);
}

LineTable searchRecords(const QString& projectFolder, const QString& text, const std::atomic_bool& cancelled)
{
    const TextMatcher matcher(text);
    return scanRecordFiles(projectFolder, cancelled,
                           [&matcher](LineTable& table, const QString& fileName,
                                      const std::optional<QString>& lines,
                                      const std::atomic_bool& cancelled) {
                               addMatchingLines(table, fileName, lines, matcher, cancelled);
                           });
}

} // namespace browse
