#include "browse/recordscan.h"

#include "browse/listline.h"
#include "browse/textmatch.h"
#include "store/paths.h"
#include "store/records.h"
#include "store/textcodec.h"
#include "store/textfile.h"

#include <QDir>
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
    // Names are joined as they stand: on Linux a backslash in a name is no separator.
    const QDir data(store::dataFolder(projectFolder));

    std::vector<LineTable> tables(static_cast<std::size_t>(workerCount()));
    std::atomic<qsizetype> nextChunk = 0;
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&](LineTable& table) {
        try {
            for (;;) {
                const qsizetype start = nextChunk.fetch_add(filesPerChunk);
                if (cancelled)
                    return;
                if (start >= names.size())
                    break;
                const qsizetype end = std::min(start + filesPerChunk, names.size());
                for (qsizetype at = start; at < end; ++at) {
                    const std::optional<QByteArray> bytes = store::readFileBytes(data.filePath(names[at]));
                    addLines(table, names[at],
                             bytes ? std::optional(store::decodeText(*bytes)) : std::nullopt);
                }
            }
            table.sort();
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
    if (cancelled)
        return all;
    for (LineTable& table : tables)
        all.merge(std::move(table));
    return all;
}

void addRecordLine(LineTable& table, const QString& fileName, const std::optional<QString>& text)
{
    QString built;
    if (text) {
        // Room for the text and the joins of a usual record, so it is built in one block.
        built.reserve(text->size() + 64);
        for (const QString& line : store::splitLines(*text))
            appendToSummary(built, line);
    }
    table.addWholeRecord(listLine(fileName, shownSummary(built)));
}

void addMatchingLines(LineTable& table, const QString& fileName, const std::optional<QString>& text,
                      const TextMatcher& matcher)
{
    if (!text || !matcher.mayMatch(*text))
        return;
    QString built;
    std::vector<qsizetype> summaryLengths;
    for (const QString& line : store::splitLines(*text)) {
        if (line.isEmpty())
            continue;
        appendToSummary(built, line);
        if (matcher.matches(line))
            summaryLengths.push_back(shownSummary(built).size());
    }
    if (summaryLengths.empty())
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
    return scanRecordFiles(
        projectFolder, cancelled,
        [&matcher](LineTable& table, const QString& fileName, const std::optional<QString>& lines) {
            addMatchingLines(table, fileName, lines, matcher);
        });
}

} // namespace browse
