#include "store/recordcache.h"

#include "store/changefeed.h"
#include "store/internal/nativefiles.h"
#include "store/internal/packedstrings.h"
#include "store/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QtEndian>
#include <cstring>
#include <thread>

namespace store {

namespace {

// A file changed again within this long of the stamp taken when it was read may show
// the same stamp (file times move in clock ticks; some file systems keep whole
// seconds), so such an entry is read again at the next check.
constexpr qint64 sameTickMarginNs = 3'000'000'000;

constexpr char fileMagic[8] = {'L', 'e', 'd', 'o', 'r', 'a', 'R', 'C'};
constexpr quint32 formatVersion = 1;
constexpr quint8 readableFlag = 1;
constexpr quint8 viaLinkFlag = 2;

using Record = RecordCache::Record;
using Records = RecordCache::Records;

// Versions are unique in the program, across projects, so that whatever is made of a
// version of the records (the list's lines) can be kept by the version alone.
quint64 newVersion()
{
    static std::atomic<quint64> last = 0;
    return ++last;
}

bool isRacy(const Record& record)
{
    return std::max(record.stamp.modifiedNs, record.stamp.changedNs) + sameTickMarginNs > record.readAtNs;
}

// A fast 64-bit checksum over the whole file, to tell a damaged cache from a sound one;
// summed a piece at a time as the file is read or written.
class Checksum
{
public:
    explicit Checksum(qint64 size)
        : hash_(0x9e3779b97f4a7c15ULL ^ quint64(size))
    {
    }

    void add(QByteArrayView bytes)
    {
        const char* data = bytes.data();
        qsizetype left = bytes.size();
        if (pending_ > 0) {
            const qsizetype taken = std::min<qsizetype>(left, 8 - pending_);
            std::memcpy(word_ + pending_, data, std::size_t(taken));
            pending_ += int(taken);
            data += taken;
            left -= taken;
            if (pending_ < 8)
                return;
            mixWord(word_);
            pending_ = 0;
        }
        for (; left >= 8; data += 8, left -= 8)
            mixWord(data);
        std::memcpy(word_, data, std::size_t(left));
        pending_ = int(left);
    }

    // The sum, its last word the bytes left over (none: 0).
    quint64 finish()
    {
        std::memset(word_ + pending_, 0, std::size_t(8 - pending_));
        mixWord(word_);
        pending_ = 0;
        return hash_;
    }

private:
    void mixWord(const char* bytes)
    {
        quint64 word;
        std::memcpy(&word, bytes, 8);
        hash_ = (hash_ ^ word) * 0xff51afd7ed558ccdULL;
        hash_ ^= hash_ >> 32;
    }

    quint64 hash_;
    char word_[8] = {};
    int pending_ = 0;
};

quint64 checksumOf(QByteArrayView bytes)
{
    Checksum sum(bytes.size());
    sum.add(bytes);
    return sum.finish();
}

class Writer
{
public:
    template <typename T>
    void put(T value)
    {
        const T little = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
    }
    void putBytes(QByteArrayView data)
    {
        put(quint32(data.size()));
        bytes.append(data);
    }
    QByteArray bytes;
};

// Reads what Writer wrote from the body of a cache file, a piece at a time, so that
// loading never holds the whole file besides the records made of it; sums the bytes as
// they come. Any read past the end makes it fail, and stay failed.
class Reader
{
public:
    Reader(native::PieceReader& file, qint64 size)
        : file_(file)
        , left_(size)
        , sum_(size)
    {
    }
    template <typename T>
    T get()
    {
        T value{};
        if (!fill(sizeof value))
            return value;
        std::memcpy(&value, buffer_.constData() + at_, sizeof value);
        at_ += qsizetype(sizeof value);
        return qFromLittleEndian(value);
    }
    QByteArray getBytes()
    {
        const std::optional<quint32> size = getSize();
        return size ? getWhole(*size) : QByteArray();
    }
    // Bytes and UTF-8 text packed into blocks, but for the rare long one.
    QByteArray getBytes(PackedBytes& packed)
    {
        const std::optional<quint32> size = getSize();
        if (!size || *size > PackedBytes::packedUpTo)
            return size ? getWhole(*size) : QByteArray();
        const QByteArrayView bytes = take(*size);
        return ok_ ? packed.add(bytes.data(), bytes.size()) : QByteArray();
    }
    QString getText(PackedTexts& packed)
    {
        const std::optional<quint32> size = getSize();
        if (!size || *size > PackedTexts::packedUpTo)
            return size ? QString::fromUtf8(getWhole(*size)) : QString();
        const QByteArrayView bytes = take(*size);
        return ok_ ? packed.addUtf8(bytes) : QString();
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && left_ == 0 && buffered() == 0; }
    // The checksum of the whole body, once it is read.
    quint64 checksum() { return sum_.finish(); }

private:
    static constexpr qsizetype pieceSize = 1 << 20;

    qsizetype buffered() const { return buffer_.size() - at_; }

    // The size putBytes wrote before its bytes; nullopt when it runs past the end.
    std::optional<quint32> getSize()
    {
        const quint32 size = get<quint32>();
        if (!ok_ || size > left_ + buffered()) {
            ok_ = false;
            return std::nullopt;
        }
        return size;
    }

    // The next size bytes, in the buffer until the next read.
    QByteArrayView take(qsizetype size)
    {
        if (!fill(size))
            return {};
        const QByteArrayView bytes = QByteArrayView(buffer_).sliced(at_, size);
        at_ += size;
        return bytes;
    }

    // The next size bytes in an array of their own: what is buffered, then the rest
    // straight from the file.
    QByteArray getWhole(qsizetype size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        const qsizetype fromBuffer = std::min<qsizetype>(size, buffered());
        std::memcpy(bytes.data(), buffer_.constData() + at_, std::size_t(fromBuffer));
        at_ += fromBuffer;
        if (fromBuffer < size && !readFile(bytes.data() + fromBuffer, size - fromBuffer))
            return {};
        return bytes;
    }

    bool fill(qsizetype size)
    {
        if (!ok_)
            return false;
        if (buffered() >= size)
            return true;
        buffer_.remove(0, at_);
        at_ = 0;
        const qsizetype wanted = std::min<qint64>(std::max(pieceSize, size - buffer_.size()), left_);
        if (buffer_.size() + wanted < size) {
            ok_ = false;
            return false;
        }
        const qsizetype kept = buffer_.size();
        buffer_.resize(kept + wanted);
        return readFile(buffer_.data() + kept, wanted);
    }

    bool readFile(char* to, qint64 size)
    {
        if (!file_.read(to, size)) {
            ok_ = false;
            return false;
        }
        left_ -= size;
        sum_.add(QByteArrayView(to, size));
        return true;
    }

    native::PieceReader& file_;
    qint64 left_; // of the body, not read from the file yet
    Checksum sum_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    bool ok_ = true;
};

QString canonicalFolder(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The name of Data as it stands on disk, whatever its case.
QString dataFolderName(const QString& projectFolder)
{
    const QString data = dataFolder(projectFolder);
    return data.mid(data.lastIndexOf(u'/') + 1);
}

QString withoutTrailingSlash(QString folder)
{
    if (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

Record readRecord(const native::FolderReader& reader, const QString& fileName, bool viaLink)
{
    Record record;
    record.fileName = fileName;
    record.viaLink = viaLink;
    record.readAtNs = native::nowNs();
    FileStamp stamp;
    record.bytes = reader.read(QFile::encodeName(fileName), &stamp);
    if (record.bytes)
        record.stamp = stamp;
    return record;
}

// Whether the file name on disk is this one, without making a string of it for the
// usual names of plain ASCII.
bool isNamed(const QString& fileName, QByteArrayView onDisk)
{
    if (fileName.size() != onDisk.size())
        return fileName == QFile::decodeName(onDisk.toByteArray());
    for (qsizetype at = 0; at < onDisk.size(); ++at) {
        const char16_t unit = fileName[at].unicode();
        if (unit >= 0x80 || static_cast<unsigned char>(onDisk[at]) >= 0x80)
            return fileName == QFile::decodeName(onDisk.toByteArray());
        if (unit != char16_t(onDisk[at]))
            return false;
    }
    return true;
}

bool sameContent(const Record& a, const Record& b)
{
    return a.fileName == b.fileName && a.bytes == b.bytes;
}

} // namespace

RecordCache::RecordCache(const QString& projectFolder, ChangeFeed& feed)
    : projectFolder_(withoutTrailingSlash(projectFolder))
    , cacheFile_(cacheFilePath(projectFolder))
    , feed_(feed)
{
}

RecordCache::~RecordCache() = default;

QString RecordCache::cacheFilePath(const QString& projectFolder)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty())
        return {};
    const QString project = canonicalFolder(projectFolder);
    const QString folder = canonicalFolder(base + QStringLiteral("/records"));
    // Never inside the project: packages and copied folders stay as they were.
    if (folder == project || folder.startsWith(project + u'/'))
        return {};
    const QByteArray key = QCryptographicHash::hash(project.toUtf8(), QCryptographicHash::Sha1).toHex();
    return folder + u'/' + QString::fromLatin1(key) + QStringLiteral(".cache");
}

RecordCache::Snapshot RecordCache::known()
{
    const std::lock_guard lock(lock_);
    if (!loaded_) {
        loaded_ = true;
        current_ = loadFile();
    }
    applyNoted();
    return current_;
}

void RecordCache::applyNoted()
{
    if (noted_.isEmpty())
        return;
    auto records = std::make_shared<Records>();
    records->reserve(current_.records->size() + std::size_t(noted_.size()));
    for (const Record& record : *current_.records) {
        if (!noted_.contains(record.fileName))
            records->push_back(record);
    }
    for (std::optional<Record>& record : noted_) {
        if (record)
            records->push_back(std::move(*record));
    }
    noted_.clear();
    current_ = {records, newVersion(), current_.checked, current_.fromCacheFile};
    dirty_ = true;
}

RecordCache::Snapshot RecordCache::loadFile()
{
    Snapshot snapshot{std::make_shared<const Records>(), newVersion(), false};
    if (cacheFile_.isEmpty())
        return snapshot;
    native::PieceReader file(cacheFile_);
    constexpr qsizetype headerSize = sizeof fileMagic + 4 + 8;
    char header[headerSize];
    if (!file.isOpen() || file.size() < headerSize || !file.read(header, headerSize) ||
        std::memcmp(header, fileMagic, sizeof fileMagic) != 0)
        return snapshot;
    quint32 version;
    quint64 checksum;
    std::memcpy(&version, header + sizeof fileMagic, 4);
    std::memcpy(&checksum, header + sizeof fileMagic + 4, 8);
    if (qFromLittleEndian(version) != formatVersion)
        return snapshot;

    // The records are made as the body is read, and trusted only if its sum is right.
    const qint64 bodySize = file.size() - headerSize;
    Reader reader(file, bodySize);
    if (QString::fromUtf8(reader.getBytes()) != canonicalFolder(projectFolder_))
        return snapshot; // another project's
    const quint32 count = reader.get<quint32>();
    auto records = std::make_shared<Records>();
    records->reserve(std::min<quint32>(count, quint32(bodySize / 40)));
    PackedTexts names;
    PackedBytes texts;
    for (quint32 at = 0; at < count && reader.ok(); ++at) {
        Record record;
        record.fileName = reader.getText(names);
        record.stamp.size = reader.get<qint64>();
        record.stamp.modifiedNs = reader.get<qint64>();
        record.stamp.changedNs = reader.get<qint64>();
        record.stamp.inode = reader.get<quint64>();
        record.readAtNs = reader.get<qint64>();
        const quint8 flags = reader.get<quint8>();
        QByteArray bytes = reader.getBytes(texts);
        if (flags & readableFlag)
            record.bytes = std::move(bytes);
        record.viaLink = flags & viaLinkFlag;
        records->push_back(std::move(record));
    }
    if (!reader.ok() || !reader.atEnd() || reader.checksum() != qFromLittleEndian(checksum))
        return snapshot;
    dirty_ = false;
    snapshot.records = std::move(records);
    snapshot.fromCacheFile = true;
    return snapshot;
}

void RecordCache::saveFile(const Records& records) const
{
    if (cacheFile_.isEmpty())
        return;
    Writer body;
    body.putBytes(canonicalFolder(projectFolder_).toUtf8());
    body.put(quint32(records.size()));
    for (const Record& record : records) {
        body.putBytes(record.fileName.toUtf8());
        body.put(record.stamp.size);
        body.put(record.stamp.modifiedNs);
        body.put(record.stamp.changedNs);
        body.put(record.stamp.inode);
        body.put(record.readAtNs);
        body.put(quint8((record.bytes ? readableFlag : 0) | (record.viaLink ? viaLinkFlag : 0)));
        body.putBytes(record.bytes.value_or(QByteArray()));
    }
    Writer header;
    header.bytes.append(fileMagic, sizeof fileMagic);
    header.put(formatVersion);
    header.put(checksumOf(body.bytes));

    // Derived data: a cache that cannot be written costs speed, nothing else.
    const QFileInfo file(cacheFile_);
    QDir().mkpath(file.path());
    [[maybe_unused]] const native::Outcome written =
        native::replaceDerivedFileBelow(file.path(), {file.fileName()}, header.bytes + body.bytes);
}

RecordCache::Snapshot RecordCache::check(const std::atomic_bool& cancelled)
{
    const std::lock_guard checking(checking_);
    const Snapshot before = known();
    // What the feed told until now is covered by a sweep; what changes during the sweep
    // is told at the next check.
    const std::optional<QSet<QByteArray>> changed = feed_.takeChanges();
    if (watched_ && changed)
        return update(before, *changed, cancelled);
    const Snapshot after = sweep(before, cancelled);
    watched_ = !cancelled;
    return after;
}

RecordCache::Snapshot RecordCache::sweep(const Snapshot& before, const std::atomic_bool& cancelled)
{
    std::optional<std::vector<native::ListedFile>> listed =
        native::listOrdinaryFiles(dataFolder(projectFolder_), cancelled, before.records->size());
    if (cancelled)
        return before;

    // Records stay in the order of the folder's listing, so an unchanged folder matches
    // them one by one; names are looked up only where it does not.
    const Records& known = *before.records;
    const std::vector<native::ListedFile> files =
        std::move(listed).value_or(std::vector<native::ListedFile>());
    bool aligned = files.size() == known.size();
    for (std::size_t at = 0; aligned && at < files.size(); ++at)
        aligned = isNamed(known[at].fileName, files[at].name);
    // Unchanged, the usual case, the records known are kept as they are: no copy of them.
    bool unchanged = aligned;
    for (std::size_t at = 0; unchanged && at < files.size(); ++at) {
        const Record& old = known[at];
        unchanged = old.stamp == files[at].stamp && !old.viaLink && !files[at].viaLink && !isRacy(old);
    }
    if (unchanged) {
        if (const std::optional<Snapshot> same = confirm(before))
            return *same;
    }
    QHash<QString, const Record*> byName;
    if (!aligned) {
        byName.reserve(qsizetype(known.size()));
        for (const Record& record : known)
            byName.insert(record.fileName, &record);
    }

    const native::FolderReader reader(projectFolder_, {dataFolderName(projectFolder_)});
    auto records = std::make_shared<Records>(files.size());
    std::atomic_bool contentChanged = files.size() != known.size();
    std::atomic_bool anythingChanged = bool(contentChanged);
    auto checkRange = [&](std::size_t from, std::size_t to) {
        PackedTexts names;
        PackedBytes texts;
        for (std::size_t at = from; at < to && !cancelled.load(std::memory_order_relaxed); ++at) {
            const native::ListedFile& file = files[at];
            const bool inPlace = aligned || (at < known.size() && isNamed(known[at].fileName, file.name));
            const QString fileName = inPlace ? known[at].fileName : QFile::decodeName(file.name);
            const Record* old = inPlace ? &known[at] : byName.value(fileName);
            if (old && old->stamp == file.stamp && !old->viaLink && !file.viaLink && !isRacy(*old)) {
                (*records)[at] = *old;
                continue;
            }
            Record fresh = readRecord(reader, fileName, file.viaLink);
            if (!inPlace)
                fresh.fileName = names.pack(fresh.fileName);
            if (fresh.bytes)
                fresh.bytes = texts.pack(*fresh.bytes);
            (*records)[at] = std::move(fresh);
            anythingChanged = true;
            if (!old || !sameContent(*old, (*records)[at]))
                contentChanged = true;
        }
    };
    {
        // Reading a whole folder the first time is worth a second core.
        const std::size_t half = files.size() / 2;
        std::thread helper(checkRange, half, files.size());
        checkRange(0, half);
        helper.join();
    }
    if (cancelled)
        return before;
    return replace(std::move(records), contentChanged, anythingChanged);
}

// The folder holds what was known: the records known stay the ones shared (with the
// list's index, say) rather than copied, unless they changed meanwhile.
std::optional<RecordCache::Snapshot> RecordCache::confirm(const Snapshot& before)
{
    const std::lock_guard lock(lock_);
    if (current_.records != before.records)
        return std::nullopt;
    current_.checked = true;
    current_.fromCacheFile = false;
    applyNoted();
    return current_;
}

RecordCache::Snapshot RecordCache::update(const Snapshot& before, const QSet<QByteArray>& changed,
                                          const std::atomic_bool& cancelled)
{
    // What the folder told, and every link, whose target may have changed unseen.
    QSet<QString> names;
    for (const QByteArray& name : changed)
        names.insert(QFile::decodeName(name));
    for (const Record& record : *before.records) {
        if (record.viaLink)
            names.insert(record.fileName);
    }
    if (names.isEmpty())
        return before;

    const QString data = dataFolder(projectFolder_);
    const native::FolderReader reader(projectFolder_, {dataFolderName(projectFolder_)});
    QHash<QString, std::optional<Record>> fresh;
    for (const QString& name : std::as_const(names)) {
        if (cancelled)
            return before;
        const std::optional<native::ListedFile> file = native::ordinaryFile(data, QFile::encodeName(name));
        fresh.insert(name, file ? std::optional(readRecord(reader, name, file->viaLink)) : std::nullopt);
    }

    auto records = std::make_shared<Records>();
    records->reserve(before.records->size() + std::size_t(fresh.size()));
    bool contentChanged = false;
    for (const Record& record : *before.records) {
        const auto found = fresh.find(record.fileName);
        if (found == fresh.end()) {
            records->push_back(record);
            continue;
        }
        if (found->has_value()) {
            contentChanged = contentChanged || !sameContent(record, **found);
            records->push_back(std::move(**found));
        } else {
            contentChanged = true;
        }
        fresh.erase(found);
    }
    for (std::optional<Record>& added : fresh) {
        if (added) {
            records->push_back(std::move(*added));
            contentChanged = true;
        }
    }
    return replace(std::move(records), contentChanged, true);
}

RecordCache::Snapshot RecordCache::replace(std::shared_ptr<Records> records, bool contentChanged,
                                           bool anythingChanged)
{
    const std::lock_guard lock(lock_);
    current_ = {std::move(records), contentChanged ? newVersion() : current_.version, true, false};
    dirty_ = dirty_ || anythingChanged;
    // What the program saved meanwhile comes on top.
    applyNoted();
    return current_;
}

void RecordCache::saveIfChanged()
{
    Snapshot snapshot;
    {
        const std::lock_guard lock(lock_);
        if (!dirty_ || !current_.checked)
            return;
        dirty_ = false;
        snapshot = current_;
    }
    saveFile(*snapshot.records);
}

bool RecordCache::isWatched() const
{
    return watched_;
}

void RecordCache::noteChanged(const QString& fileName)
{
    // Read now, applied when someone next asks: a save costs one small read, not a copy
    // of every record.
    const QString dataName = dataFolderName(projectFolder_);
    Record fresh = readRecord(native::FolderReader(projectFolder_, {dataName}), fileName, false);
    const bool gone = !fresh.bytes && native::entryKindBelow(projectFolder_, {dataName, fileName}) ==
                                          native::EntryKind::Missing;
    const std::lock_guard lock(lock_);
    if (!loaded_)
        return;
    noted_.insert(fileName, gone ? std::nullopt : std::optional(std::move(fresh)));
}

} // namespace store
