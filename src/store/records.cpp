#include "records.h"

#include "paths.h"
#include "textcodec.h"
#include "textfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>
#include <functional>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif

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

bool isRecordNumberName(QStringView name, int& number)
{
    // Record files are named by the number as written: digits, no leading zero.
    if (name.isEmpty() || name.front() == u'0')
        return false;
    bool ok = false;
    number = name.toInt(&ok);
    return ok && std::all_of(name.begin(), name.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

#ifdef Q_OS_UNIX
bool isOrdinaryFile(const QByteArray& folder, const dirent& entry)
{
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    // A link counts when it leads to a file, as it does for QDir::Files.
    struct stat target;
    const QByteArray path = folder + '/' + entry.d_name;
    return ::stat(path.constData(), &target) == 0 && S_ISREG(target.st_mode);
}

// readdir with the entry type it already carries: no stat per file, which matters in a
// Data folder of 100,000 records scanned on every page step.
void forEachOrdinaryFile(const QString& folder, const std::function<void(QStringView)>& visit)
{
    const QByteArray encodedFolder = QFile::encodeName(folder);
    DIR* directory = ::opendir(encodedFolder.constData());
    if (!directory)
        return;
    while (const dirent* entry = ::readdir(directory)) {
        if (entry->d_name[0] == '.' || !isOrdinaryFile(encodedFolder, *entry))
            continue;
        visit(QFile::decodeName(entry->d_name));
    }
    ::closedir(directory);
}
#else
void forEachOrdinaryFile(const QString& folder, const std::function<void(QStringView)>& visit)
{
    QDirIterator entries(folder, QDir::Files);
    while (entries.hasNext()) {
        entries.next();
        visit(entries.fileName());
    }
}
#endif

WriteResult removeIfPresent(const QString& path)
{
    QFile file(path);
    if (file.remove() || !file.exists())
        return WriteResult::success();
    return WriteResult::failure(
        QStringLiteral("Could not delete %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

// Deletes the record's Data, Note and Eco files in that order, going on after a
// failure; reports the first one.
WriteResult removeRecordFiles(const QString& projectFolder, int n)
{
    WriteResult outcome;
    for (const QString& path :
         {recordFile(projectFolder, n), noteFile(projectFolder, n), economyFile(projectFolder, n)}) {
        const WriteResult removed = removeIfPresent(path);
        if (outcome && !removed)
            outcome = removed;
    }
    return outcome;
}

} // namespace

WriteResult saveRecord(const QString& projectFolder, int n, const QString& text)
{
    return writeTextFile(recordFile(projectFolder, n), text + u'\n');
}

QString loadRecord(const QString& projectFolder, int n)
{
    const std::optional<QByteArray> bytes = readFileBytes(recordFile(projectFolder, n));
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

RecordFolderInfo scanRecords(const QString& projectFolder)
{
    RecordFolderInfo info;
    forEachOrdinaryFile(dataFolder(projectFolder), [&info](QStringView name) {
        ++info.count;
        int number = 0;
        if (isRecordNumberName(name, number))
            info.highestNumber = std::max(info.highestNumber, number);
    });
    return info;
}

QStringList recordFileNames(const QString& projectFolder)
{
    QStringList names;
    forEachOrdinaryFile(dataFolder(projectFolder),
                        [&names](QStringView name) { names.append(name.toString()); });
    return names;
}

WriteResult blankRecord(const QString& projectFolder, int n)
{
    const WriteResult removed = removeRecordFiles(projectFolder, n);
    const WriteResult recreated = writeFileAtomically(recordFile(projectFolder, n), QByteArray());
    return removed ? recreated : removed;
}

WriteResult removeRecord(const QString& projectFolder, int n)
{
    return removeRecordFiles(projectFolder, n);
}

} // namespace store
