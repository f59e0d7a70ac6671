#pragma once

#include "store/writeresult.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace store {

// A record's photo lives in the project's Img folder as n.jpg: a byte-for-byte copy of
// the file the user chose, JPEG or BMP whatever its name says. Beside it, n.ini keeps
// where the photo window stood: one delimited line of top, left, width and height in
// twips, written bare ("1440,2160,5250,3915").

// The photo's file, to be decoded where it lies (a photo may be far larger than anything
// worth reading whole); empty when the record has none.
QString photoFile(const QString& projectFolder, int n);

// Copies the picture at picturePath over record n's photo. Atomic: a copy that fails
// leaves the earlier photo whole. A missing Img folder is made.
WriteResult attachPhoto(const QString& projectFolder, int n, const QString& picturePath);

// Deletes the photo and its window geometry; files that are not there are no failure.
WriteResult deletePhoto(const QString& projectFolder, int n);

// The stored geometry; a value that is missing, not a number or impossible (a size of
// zero or less, anything beyond any screen) is nullopt.
struct PhotoGeometry
{
    std::optional<double> top;
    std::optional<double> left;
    std::optional<double> width;
    std::optional<double> height;

    friend bool operator==(const PhotoGeometry&, const PhotoGeometry&) = default;
};
PhotoGeometry readPhotoGeometry(const QString& projectFolder, int n);

struct WindowTwips
{
    double top = 0;
    double left = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const WindowTwips&, const WindowTwips&) = default;
};
WriteResult writePhotoGeometry(const QString& projectFolder, int n, const WindowTwips& geometry);
WriteResult removePhotoGeometry(const QString& projectFolder, int n);

} // namespace store
