#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>

namespace shell {

// A picture decoded to be shown: never larger than `largest` in either direction,
// keeping its proportions, and never needing much more memory than that on the way,
// whatever its size on disk. JPEGs are scaled by their decoder; uncompressed BMPs are
// decoded a band of rows at a time; other formats are decoded whole up to a limit and
// scaled down.
struct DecodedPicture
{
    enum class Problem {
        None,
        NoPicture, // no picture Qt can read, or a JPEG or BMP cut short
        TooLarge,  // a picture, but of a format that cannot be decoded in parts, and too large whole
        Cancelled,
    };
    QImage image;
    Problem problem = Problem::None;
};

// The picture in the bytes; decoded by content (a BMP under a ".jpg" name is a BMP).
// Looks at cancelled between its steps.
DecodedPicture decodePicture(QByteArrayView bytes, QSize largest, const std::atomic_bool& cancelled);

// The picture in the file, read a part at a time, so a huge file costs no more memory
// than the picture shown. Anything but a regular file is no picture.
DecodedPicture decodePictureFile(const QString& path, QSize largest, const std::atomic_bool& cancelled);

} // namespace shell
