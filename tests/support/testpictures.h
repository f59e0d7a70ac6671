#pragma once

#include "shell/picturearea.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QTest>

// Pictures made on the spot, one colour all over, in the bytes of a file.
inline QByteArray pictureBytes(QSize size, const QColor& colour, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

inline QByteArray jpegBytes(QSize size, const QColor& colour)
{
    return pictureBytes(size, colour, "JPEG");
}

inline QByteArray bmpBytes(QSize size, const QColor& colour)
{
    return pictureBytes(size, colour, "BMP");
}

// A grey JPEG far larger than any screen, cheap to make: a one-bit picture is written
// a row at a time.
inline QByteArray hugeJpegBytes(QSize size)
{
    QImage image(size, QImage::Format_Mono);
    image.fill(1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 50);
    return bytes;
}

// JPEG and BMP colours come back within a few steps of what was written.
inline bool isNear(const QColor& shown, const QColor& expected, int tolerance = 12)
{
    return std::abs(shown.red() - expected.red()) <= tolerance &&
           std::abs(shown.green() - expected.green()) <= tolerance &&
           std::abs(shown.blue() - expected.blue()) <= tolerance;
}

// Waits until the area has decoded the picture it was asked for last (it decodes off the
// window's thread).
inline bool pictureSettled(const shell::PictureArea* area)
{
    return area && QTest::qWaitFor([area] { return !area->isLoading(); });
}
