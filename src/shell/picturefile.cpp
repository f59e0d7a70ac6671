#include "shell/picturefile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace shell {

namespace {

using Problem = DecodedPicture::Problem;

// What a picture of a format decoded whole may take (a 7000 x 7000 PNG takes 196 MB).
constexpr int wholeDecodeLimitMegabytes = 256;
// What one band of a BMP may take.
constexpr qint64 bandBytes = 16 * 1024 * 1024;

quint16 u16(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}
quint32 u32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}
qint32 i32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<qint32>(bytes.data() + at);
}

constexpr qint64 scanChunk = 256 * 1024;

// Where the marker last occurs in the device, read backwards a chunk at a time; -1 when
// nowhere.
qint64 lastMarker(QIODevice& device, QByteArrayView marker)
{
    for (qint64 end = device.size(); end > 0;) {
        const qint64 start = std::max<qint64>(0, end - scanChunk);
        // The chunk reaches one byte past `end`, so a marker across the seam is found.
        const qint64 length = std::min(device.size(), end + 1) - start;
        if (!device.seek(start))
            return -1;
        const QByteArray chunk = device.read(length);
        if (const qsizetype at = chunk.lastIndexOf(marker); at >= 0)
            return start + at;
        end = start;
    }
    return -1;
}

// Whether the marker occurs in the device from `from` on, read a chunk at a time.
bool hasMarkerFrom(QIODevice& device, QByteArrayView marker, qint64 from)
{
    for (qint64 start = from; start < device.size(); start += scanChunk) {
        if (!device.seek(start))
            return false;
        if (device.read(scanChunk + marker.size() - 1).contains(marker))
            return true;
    }
    return false;
}

// A JPEG ends its last scan with the end-of-image marker; markers never occur inside
// the coded data, so a file without one after its last scan was cut short.
bool isJpegCutShort(QIODevice& device)
{
    const qint64 lastScan = lastMarker(device, "\xFF\xDA");
    return lastScan < 0 || !hasMarkerFrom(device, "\xFF\xD9", lastScan);
}

// The layout of an uncompressed BMP (the Windows program's own kind): its rows lie in
// full after the offset its header gives, one after the other.
struct BmpLayout
{
    QByteArray header; // everything before the rows: headers, colour masks, palette
    qint64 width = 0;
    qint64 height = 0; // as the header gives it: below zero, the rows run top down
    qint64 rowBytes = 0;

    qint64 rows() const { return std::abs(height); }
    qint64 dataOffset() const { return header.size(); }
};

constexpr qsizetype bmpInfoHeaderEnd = 34;
// Far beyond any real header with its palette.
constexpr qint64 largestBmpHeader = 64 * 1024;

std::optional<BmpLayout> uncompressedBmp(QIODevice& device)
{
    if (!device.seek(0))
        return std::nullopt;
    const QByteArray start = device.read(bmpInfoHeaderEnd);
    if (start.size() < bmpInfoHeaderEnd || !start.startsWith("BM"))
        return std::nullopt;
    const quint32 headerSize = u32(start, 14);
    const quint32 compression = u32(start, 30);
    const qint64 dataOffset = u32(start, 10);
    if (headerSize < 40 || (compression != 0 && compression != 3) || dataOffset < bmpInfoHeaderEnd ||
        dataOffset > largestBmpHeader)
        return std::nullopt; // old or compressed layouts: the decoder is the judge
    BmpLayout layout;
    layout.width = i32(start, 18);
    layout.height = i32(start, 22);
    layout.rowBytes = (layout.width * u16(start, 28) + 31) / 32 * 4;
    if (layout.width <= 0 || layout.height == 0 || !device.seek(0))
        return std::nullopt;
    layout.header = device.read(dataOffset);
    if (layout.header.size() != dataOffset)
        return std::nullopt;
    return layout;
}

bool isBmpCutShort(QIODevice& device)
{
    if (device.size() < bmpInfoHeaderEnd)
        return true;
    const std::optional<BmpLayout> layout = uncompressedBmp(device);
    return layout && layout->dataOffset() + layout->rowBytes * layout->rows() > device.size();
}

// Qt shows what it read of a damaged file and fills in the rest; a picture cut short
// counts as no picture.
bool isCutShort(QIODevice& device)
{
    if (!device.seek(0))
        return true;
    const QByteArray start = device.read(2);
    if (start == "\xFF\xD8")
        return isJpegCutShort(device);
    if (start == "BM")
        return isBmpCutShort(device);
    return false;
}

QSize fitted(QSize size, QSize largest)
{
    if (!largest.isValid() || (size.width() <= largest.width() && size.height() <= largest.height()))
        return size;
    return size.scaled(largest, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The rows [from, to) of the picture, counted from the top, as a BMP of their own: the
// header as it stands with the height of the band, and the band's rows.
QImage bmpBand(QIODevice& device, const BmpLayout& layout, qint64 from, qint64 to)
{
    const qint64 rows = to - from;
    const qint64 firstStored = layout.height > 0 ? layout.rows() - to : from;
    QByteArray band = layout.header;
    qToLittleEndian<qint32>(qint32(layout.height > 0 ? rows : -rows), band.data() + 22);
    qToLittleEndian<quint32>(quint32(rows * layout.rowBytes), band.data() + 34);
    qToLittleEndian<quint32>(quint32(layout.dataOffset() + rows * layout.rowBytes), band.data() + 2);
    if (!device.seek(layout.dataOffset() + firstStored * layout.rowBytes))
        return {};
    band.append(device.read(rows * layout.rowBytes));
    return QImage::fromData(band, "BMP");
}

// The picture scaled to `target`, decoded a band of rows at a time: each band of the
// picture becomes its share of the target's rows.
DecodedPicture decodeBmpInBands(QIODevice& device, const BmpLayout& layout, QSize target,
                                const std::atomic_bool& cancelled)
{
    const qint64 rowsPerBand = bandBytes / std::max<qint64>(layout.width * 4, 1);
    if (rowsPerBand < 1)
        return {{}, Problem::TooLarge};
    const qint64 targetRowsPerBand = std::max<qint64>(1, rowsPerBand * target.height() / layout.rows());
    QImage picture(target, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (qint64 top = 0; top < target.height(); top += targetRowsPerBand) {
        if (cancelled)
            return {{}, Problem::Cancelled};
        const qint64 bottom = std::min<qint64>(top + targetRowsPerBand, target.height());
        const qint64 from = top * layout.rows() / target.height();
        const qint64 to = std::max(from + 1, bottom * layout.rows() / target.height());
        const QImage band = bmpBand(device, layout, from, to);
        if (band.isNull())
            return {{}, Problem::NoPicture};
        painter.drawImage(QPoint(0, int(top)), band.scaled(target.width(), int(bottom - top),
                                                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return {picture, Problem::None};
}

void allowWholeDecodes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QImageReader::setAllocationLimit(
            std::max(QImageReader::allocationLimit(), wholeDecodeLimitMegabytes));
    });
}

// Decodes what the device holds; the device is read in parts, never whole.
DecodedPicture decode(QIODevice& device, QSize largest, const std::atomic_bool& cancelled)
{
    if (device.size() == 0 || isCutShort(device) || !device.seek(0))
        return {{}, Problem::NoPicture};
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        return {{}, Problem::NoPicture};
    const QSize target = fitted(size, largest);
    if (target != size && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        reader.setScaledSize(target);
        QImage image = reader.read();
        return {image, image.isNull() ? Problem::NoPicture : Problem::None};
    }
    if (target != size) {
        if (const std::optional<BmpLayout> bmp = uncompressedBmp(device))
            return decodeBmpInBands(device, *bmp, target, cancelled);
        if (!device.seek(0))
            return {{}, Problem::NoPicture};
    }
    if (qint64(size.width()) * size.height() * 4 > qint64(wholeDecodeLimitMegabytes) * 1024 * 1024)
        return {{}, Problem::TooLarge};
    allowWholeDecodes();
    QImage image = reader.read();
    if (image.isNull())
        return {{}, Problem::NoPicture};
    if (cancelled)
        return {{}, Problem::Cancelled};
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return {image, Problem::None};
}

} // namespace

DecodedPicture decodePicture(QByteArrayView bytes, QSize largest, const std::atomic_bool& cancelled)
{
    QBuffer buffer;
    buffer.setData(bytes.toByteArray());
    if (!buffer.open(QIODevice::ReadOnly))
        return {{}, Problem::NoPicture};
    return decode(buffer, largest, cancelled);
}

DecodedPicture decodePictureFile(const QString& path, QSize largest, const std::atomic_bool& cancelled)
{
    // A pipe or a device under a picture's name would hang the reader, or never end.
    if (!QFileInfo(path).isFile())
        return {{}, Problem::NoPicture};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, Problem::NoPicture};
    return decode(file, largest, cancelled);
}

} // namespace shell
