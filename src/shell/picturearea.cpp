#include "shell/picturearea.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QtEndian>
#include <cstdlib>

namespace shell {

namespace {

// A JPEG ends its last scan with the end-of-image marker; markers never occur inside
// the coded data, so a file without one after its last scan was cut short.
bool isJpegCutShort(QByteArrayView bytes)
{
    const qsizetype lastScan = bytes.lastIndexOf(QByteArrayView("\xFF\xDA"));
    return lastScan < 0 || bytes.indexOf(QByteArrayView("\xFF\xD9"), lastScan) < 0;
}

// An uncompressed BMP holds its rows in full after the offset its header gives.
bool isBmpCutShort(QByteArrayView bytes)
{
    constexpr qsizetype infoHeaderEnd = 34;
    if (bytes.size() < infoHeaderEnd)
        return true;
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.data() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.data() + at); };
    const auto i32 = [&](qsizetype at) { return qFromLittleEndian<qint32>(bytes.data() + at); };
    const quint32 headerSize = u32(14);
    const quint32 compression = u32(30);
    if (headerSize < 40 || (compression != 0 && compression != 3))
        return false; // old or compressed layouts: the decoder is the judge
    const qint64 width = i32(18);
    const qint64 height = std::abs(qint64(i32(22)));
    const qint64 bitsPerPixel = u16(28);
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return qint64(u32(10)) + rowBytes * height > bytes.size();
}

// Qt shows what it read of a damaged file and fills in the rest; a picture cut short
// counts as no picture.
bool isCutShort(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8"))
        return isJpegCutShort(bytes);
    if (bytes.startsWith("BM"))
        return isBmpCutShort(bytes);
    return false;
}

} // namespace

QImage decodePicture(const QByteArray& bytes, QSize largest)
{
    if (isCutShort(bytes))
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && largest.isValid() &&
        (size.width() > largest.width() || size.height() > largest.height()))
        reader.setScaledSize(size.scaled(largest, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

PictureArea::PictureArea(const QString& objectName, Fit fit, QWidget* parent)
    : QFrame(parent)
    , fit_(fit)
{
    setObjectName(objectName);
}

void PictureArea::setUndecodableNotice(const QString& notice)
{
    undecodableNotice_ = notice;
}

bool PictureArea::showPictureFile(const std::optional<QByteArray>& bytes)
{
    clear();
    if (!bytes)
        return false;
    picture_ = decodePicture(*bytes, largestUsefulSize());
    if (picture_.isNull())
        shownNotice_ = undecodableNotice_;
    update();
    return hasPicture();
}

void PictureArea::clear()
{
    picture_ = QImage();
    drawn_ = QPixmap();
    shownNotice_.clear();
    update();
}

// No window grows beyond its screen, so nothing larger is ever drawn.
QSize PictureArea::largestUsefulSize() const
{
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shownOn)
        return {};
    return shownOn->geometry().size() * shownOn->devicePixelRatio();
}

QRect PictureArea::pictureRect() const
{
    const QRect inside = contentsRect();
    if (fit_ == Fit::Stretch)
        return inside;
    // A small picture is not blown up in a preview.
    const bool fits = picture_.width() <= inside.width() && picture_.height() <= inside.height();
    QRect fitted(QPoint(),
                 fits ? picture_.size() : picture_.size().scaled(inside.size(), Qt::KeepAspectRatio));
    fitted.moveCenter(inside.center());
    return fitted;
}

void PictureArea::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (!picture_.isNull()) {
        const QRect target = pictureRect();
        if (target.isEmpty())
            return;
        const QSize devicePixels = target.size() * devicePixelRatio();
        if (drawn_.size() != devicePixels) {
            drawn_ = QPixmap::fromImage(
                picture_.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            drawn_.setDevicePixelRatio(devicePixelRatio());
        }
        painter.drawPixmap(target.topLeft(), drawn_);
    } else if (!shownNotice_.isEmpty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(contentsRect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         shownNotice_);
    }
}

} // namespace shell
