/*
 * Keeps a project's record count in a one-line memo file beside the record cache, so that it can
 * be recalled on the next opening. recallCount reads and checks that line. rememberCount reads the
 * memo first and writes only when the stored value differs, using the derived-file writer, which
 * skips the disk sync. A memo is accepted only with exactly five space-separated fields, the
 * expected tag, non-negative numbers and a checksum that matches the first four fields rebuilt
 * from the parsed values.
 */
#include "store/internal/countmemo.h"

#include "store/internal/nativefiles.h"
#include "store/recordcache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace store {

namespace {

// One line: the tag, then Data's stamp, the count, the last number and a checksum of
// what comes before it.
constexpr QByteArrayView tag = "LedoraCount1";

QString memoPath(const QString& projectFolder)
{
    // An empty cache path gives no memo path, and both callers then do nothing.
    QString path = RecordCache::cacheFilePath(projectFolder);
    if (path.isEmpty())
        return {};
    // Swaps the text after the cache path's last dot for "count" in the same folder, so "p.cache"
    // becomes "p.count".
    path.truncate(path.lastIndexOf(u'.'));
    return path + QStringLiteral(".count");
}

QByteArray withoutChecksum(const RememberedCount& remembered)
{
    return tag.toByteArray() + ' ' + QByteArray::number(remembered.dataStamp) + ' ' +
           QByteArray::number(remembered.count.records) + ' ' +
           QByteArray::number(remembered.count.lastNumber);
}

// The count the memo at path holds; nullopt when there is none, or it is damaged.
std::optional<RememberedCount> readMemo(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 256 bytes are read, and any whitespace around the line is trimmed before it is split
    // on single spaces.
    const QList<QByteArray> fields = file.read(256).trimmed().split(' ');
    if (fields.size() != 5 || fields[0] != tag)
        return std::nullopt;
    bool ok[4] = {};
    RememberedCount remembered;
    remembered.dataStamp = fields[1].toLongLong(&ok[0]);
    remembered.count.records = fields[2].toInt(&ok[1]);
    remembered.count.lastNumber = fields[3].toInt(&ok[2]);
    const uint checksum = fields[4].toUInt(&ok[3]);
    // The checksum is recomputed from the numbers as parsed, so the text must match the way
    // withoutChecksum writes them.
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || remembered.count.records < 0 ||
        remembered.count.lastNumber < 0 || checksum != qChecksum(withoutChecksum(remembered)))
        return std::nullopt;
    return remembered;
}

} // namespace

std::optional<RememberedCount> recallCount(const QString& projectFolder)
{
    return readMemo(memoPath(projectFolder));
}

void rememberCount(const QString& projectFolder, const RememberedCount& remembered)
{
    const QString path = memoPath(projectFolder);
    // Reading first spares a rewrite when the same count is remembered again.
    if (path.isEmpty() || readMemo(path) == remembered)
        return;
    const QByteArray line = withoutChecksum(remembered);
    const QFileInfo file(path);
    QDir().mkpath(file.path());
    // The outcome is ignored, so a failed write leaves the previous memo or none for the next
    // recall.
    [[maybe_unused]] const native::Outcome written = native::replaceDerivedFileBelow(
        file.path(), {file.fileName()}, line + ' ' + QByteArray::number(qChecksum(line)) + '\n');
}

} // namespace store
