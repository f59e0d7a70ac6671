#include "store/records.h"

#include "store/internal/nativefiles.h"
#include "store/paths.h"
#include "store/recordcache.h"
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

// The record list's cache learns of the program's own writes as they happen.
WriteResult toldToCache(const QString& projectFolder, int n, WriteResult result)
{
    RecordCache::noteChanged(projectFolder, QString::number(n));
    return result;
}

} // namespace

WriteResult saveRecord(const QString& projectFolder, int n, const QString& text)
{
    // The editor saves the record shown at every move. A file that holds the text already
    // is left as it is: no write, no sync to disk, nothing for the record cache to take
    // in, and a file from the Windows program keeps its bytes and its date.
    const QString stored = text + u'\n';
    if (fileHoldsText(projectFolder, recordTail(n), stored))
        return WriteResult::success();
    return toldToCache(projectFolder, n, writeTextFile(projectFolder, recordTail(n), stored));
}

std::optional<QByteArray> loadRecordBytes(const QString& projectFolder, int n)
{
    return readFileBytes(projectFolder, recordTail(n));
}

QString loadRecord(const QString& projectFolder, int n)
{
    const std::optional<QByteArray> bytes = readFileBytes(projectFolder, recordTail(n));
    return bytes ? recordTextFromBytes(*bytes) : QString();
}

QString recordTextFromBytes(QByteArrayView bytes)
{
    // Plain ASCII, by far the most common record, goes straight from the bytes.
    if (isAscii(bytes))
        return recordText(bytes.data(), bytes.size());
    const QString decoded = decodeText(bytes);
    return recordText(decoded.constData(), decoded.size());
}

EntryKind recordEntryKind(const QString& projectFolder, int n)
{
    return entryKind(projectFolder, recordTail(n));
}

std::optional<qint64> recordFileSize(const QString& projectFolder, int n)
{
    return regularFileSize(projectFolder, recordTail(n));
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

std::optional<qint64> dataFolderStamp(const QString& projectFolder)
{
    return native::folderStamp(dataFolder(projectFolder));
}

QStringList recordFileNames(const QString& projectFolder)
{
    QStringList names;
    native::forEachOrdinaryFile(dataFolder(projectFolder), [&names](QByteArrayView name) {
        names.append(QFile::decodeName(name.toByteArray()));
    });
    return names;
}

WriteResult blankRecord(const QString& projectFolder, int n)
{
    const WriteResult removed = removeRecordFiles(projectFolder, n);
    const WriteResult recreated =
        toldToCache(projectFolder, n, writeFileAtomically(projectFolder, recordTail(n), QByteArray()));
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
    return toldToCache(projectFolder, n, removeRecordFiles(projectFolder, n));
}

} // namespace store
