#include "store/records.h"

#include "store/internal/nativefiles.h"
#include "store/internal/versionedfile.h"
#include "store/paths.h"
#include "store/textcodec.h"
#include "store/textfile.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <limits>
#include <optional>

namespace store {

namespace {

char16_t unitOf(char byte)
{
    return static_cast<unsigned char>(byte);
}

char16_t unitOf(QChar c)
{
    return c.unicode();
}

// One pass over the text: every line end becomes "\n" and the one line end that
// closes a record file is dropped.
template <typename Unit>
QString recordText(const Unit* units, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype at = 0; at < size; ++at) {
        const char16_t c = unitOf(units[at]);
        if (c == u'\r') {
            *out++ = u'\n';
            if (at + 1 < size && unitOf(units[at + 1]) == u'\n')
                ++at;
        } else {
            *out++ = c;
        }
    }
    text.truncate(out - text.constData());
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// Far beyond any typed record. Lines count too, and so does the longest line: a
// megabyte of empty lines takes the record box seconds to lay out, ten thousand lines
// about 25 ms, and one line of 128 KiB about 40 ms (bench/editor, --long-records).
constexpr qint64 largestShownRecordBytes = 1024 * 1024;
constexpr qsizetype largestShownRecordLines = 10'000;
constexpr qsizetype longestShownRecordLine = 128 * 1024;

// Whether the record box lays the record out quickly: CR LF, a lone LF and a lone CR
// each end one line.
bool fitsTheRecordBox(QByteArrayView bytes)
{
    qsizetype lines = 0;
    qsizetype lineStart = 0;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c != '\n' && c != '\r')
            continue;
        if (at - lineStart > longestShownRecordLine || ++lines > largestShownRecordLines)
            return false;
        if (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')
            ++at;
        lineStart = at + 1;
    }
    return bytes.size() - lineStart <= longestShownRecordLine;
}

// Record files are named by the number as written: digits, no leading zero.
std::optional<int> recordNumberOf(QByteArrayView name)
{
    if (name.isEmpty() || name.front() == '0')
        return std::nullopt;
    qint64 number = 0;
    for (const char c : name) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
        if (number > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return int(number);
}

// Deletes the record's Data, Note and Eco files in that order, going on after a
// failure; reports every file that stayed, one per line.
WriteResult removeRecordFiles(const QString& projectFolder, int n)
{
    QStringList failures;
    for (const QString& tail : {recordTail(n), noteTail(n), economyTail(n)}) {
        if (const WriteResult removed = removeFile(projectFolder, tail); !removed)
            failures.append(removed.error);
    }
    return failures.isEmpty() ? WriteResult::success() : WriteResult::failure(failures.join(u'\n'));
}

} // namespace

LoadedText loadRecord(const QString& projectFolder, int n)
{
    LoadedText loaded = versioned::read(projectFolder, recordTail(n), largestShownRecordBytes);
    if (!loaded.version)
        return loaded;
    if (!fitsTheRecordBox(*loaded.version)) {
        loaded.access = Access::TooLarge;
        loaded.version.reset();
        return loaded;
    }
    loaded.text = recordTextFromBytes(*loaded.version);
    return loaded;
}

SaveOutcome saveRecord(const QString& projectFolder, int n, const QString& text, LoadedText& loaded)
{
    if (!loaded.isEditable() || (text == loaded.text && loaded.version))
        return {};
    // Nothing typed into a record that had no file: it is made, as paging past the last
    // record makes records, but a file that came meanwhile is left as it is.
    if (text == loaded.text && entryKind(projectFolder, recordTail(n)) != EntryKind::Missing)
        return {};
    SaveOutcome outcome = versioned::put(projectFolder, recordTail(n),
                                         encodeText(withCrLfLineEnds(text + u'\n')), loaded.version);
    if (outcome)
        loaded.text = text;
    return outcome;
}

QString recordTextFromBytes(QByteArrayView bytes)
{
    // Plain ASCII, by far the most common record, goes straight from the bytes.
    if (isAscii(bytes))
        return recordText(bytes.data(), bytes.size());
    const QString decoded = decodeText(bytes);
    return recordText(decoded.constData(), decoded.size());
}

bool recordExists(const QString& projectFolder, int n)
{
    return entryKind(projectFolder, recordTail(n)) != EntryKind::Missing;
}

RecordFolderInfo scanRecords(const QString& projectFolder)
{
    RecordFolderInfo info;
    native::forEachOrdinaryFile(dataFolder(projectFolder), [&info](QByteArrayView name) {
        ++info.count;
        info.highestNumber = std::max(info.highestNumber, recordNumberOf(name).value_or(0));
    });
    return info;
}

QList<int> recordNumbers(const QString& projectFolder)
{
    QList<int> numbers;
    native::forEachOrdinaryFile(dataFolder(projectFolder), [&numbers](QByteArrayView name) {
        if (const std::optional<int> n = recordNumberOf(name))
            numbers.append(*n);
    });
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::optional<qint64> dataFolderStamp(const QString& projectFolder)
{
    return native::folderStamp(dataFolder(projectFolder));
}

WriteResult blankRecord(const QString& projectFolder, int n)
{
    const WriteResult removed = removeRecordFiles(projectFolder, n);
    const WriteResult recreated = writeFileAtomically(projectFolder, recordTail(n), QByteArray());
    if (removed && recreated)
        return WriteResult::success();
    QStringList failures;
    for (const WriteResult& step : {removed, recreated}) {
        if (!step)
            failures.append(step.error);
    }
    return WriteResult::failure(failures.join(u'\n'));
}

WriteResult removeRecord(const QString& projectFolder, int n)
{
    return removeRecordFiles(projectFolder, n);
}

} // namespace store
