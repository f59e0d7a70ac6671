/*
 * Keeps each record's photo and its window geometry as two files in the project's Img folder,
 * using the tails from paths and the file helpers it includes. The photo's bytes are copied
 * unchanged. The geometry is a delimited line whose fields are checked one by one, so one bad
 * value leaves the others usable.
 */
#include "store/photos.h"

#include "store/delimited.h"
#include "store/numbers.h"
#include "store/paths.h"
#include "store/textfile.h"

#include <QDir>
#include <cmath>

namespace store {

namespace {

// Far beyond any screen, in either direction.
constexpr double largestTwips = 1'000'000;

// A value passes only when it parses, is finite and lies within largestTwips in either direction:
// "-500" passes, "2000000" does not.
std::optional<double> positionValue(const QString& text)
{
    const std::optional<double> number = parseNumber(text);
    if (!number || !std::isfinite(*number) || std::abs(*number) > largestTwips)
        return std::nullopt;
    return number;
}

std::optional<double> sizeValue(const QString& text)
{
    const std::optional<double> number = positionValue(text);
    // A size must also be above zero, so "0" or "-10" gives nullopt.
    if (!number || *number <= 0)
        return std::nullopt;
    return number;
}

} // namespace

QString photoFile(const QString& projectFolder, int n)
{
    // Only a regular file counts, so a folder named n.jpg yields an empty path.
    if (entryKind(projectFolder, imageTail(n)) != EntryKind::RegularFile)
        return {};
    return resolvePath(projectFolder, imageTail(n));
}

WriteResult attachPhoto(const QString& projectFolder, int n, const QString& picturePath)
{
    // The whole picture is read into memory before anything is written, so a failed read leaves
    // the old photo untouched.
    const std::optional<QByteArray> picture = readFileBytes(picturePath);
    if (!picture) {
        return WriteResult::failure(QStringLiteral("Could not read %1: it is missing, not a file, or not "
                                                   "readable")
                                        .arg(QDir::toNativeSeparators(picturePath)));
    }
    return writeFileAtomically(projectFolder, imageTail(n), *picture);
}

WriteResult deletePhoto(const QString& projectFolder, int n)
{
    const WriteResult photo = removeFile(projectFolder, imageTail(n));
    const WriteResult geometry = removePhotoGeometry(projectFolder, n);
    // Both removals are always tried. A failure to remove the photo is reported first; otherwise
    // the geometry's result is returned.
    return photo ? geometry : photo;
}

PhotoGeometry readPhotoGeometry(const QString& projectFolder, int n)
{
    const QStringList values = readDelimitedFile(projectFolder, photoGeometryTail(n));
    // Fields are read in the order they are written: top, left, width, height. QStringList::value
    // gives an empty string past the end, so a short line does not fail as a whole.
    return {positionValue(values.value(0)), positionValue(values.value(1)), sizeValue(values.value(2)),
            sizeValue(values.value(3))};
}

WriteResult writePhotoGeometry(const QString& projectFolder, int n, const WindowTwips& geometry)
{
    return writeDelimitedFile(projectFolder, photoGeometryTail(n),
                              {geometry.top, geometry.left, geometry.width, geometry.height});
}

WriteResult removePhotoGeometry(const QString& projectFolder, int n)
{
    return removeFile(projectFolder, photoGeometryTail(n));
}

} // namespace store
