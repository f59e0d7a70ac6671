/*
 * Reads and writes small delimited settings files whose values are picked by position: two window
 * sizes, the last opened project, the browser's folder and a per-project run flag. A missing file
 * or position gives an empty string through value(), and each reader turns that into its default.
 * Sizes are range-checked and rounded before use. Paths are stored with the platform's separators
 * and converted back to "/" when read.
 */
#include "store/settings.h"

#include "store/delimited.h"
#include "store/numbers.h"
#include "store/paths.h"

#include <QDir>
#include <cmath>

namespace store {

namespace {

constexpr int defaultWidth = 9525;
constexpr int defaultHeight = 5940;
// Far beyond any screen; keeps a damaged file from asking for an absurd window.
constexpr double largestTwips = 1'000'000;

// An empty, non-numeric or impossible value counts as missing.
int twipsOrDefault(const QString& value, int fallback)
{
    const std::optional<double> number = parseNumber(value);
    // A failed parse, a value below 1 or one above largestTwips falls back. For example, "0.4"
    // gives the fallback, while "1234.6" passes and lround makes it 1235.
    if (!number || *number < 1 || *number > largestTwips)
        return fallback;
    return int(std::lround(*number));
}

TwipsSize readSizeFile(const QString& folder, QStringView name)
{
    const QStringList values = readDelimitedFile(folder, name);
    // Width and height fall back independently, so a file holding only a width keeps it and gets
    // the default height.
    return {twipsOrDefault(values.value(0), defaultWidth), twipsOrDefault(values.value(1), defaultHeight)};
}

WriteResult writeSizeFile(const QString& folder, QStringView name, TwipsSize size)
{
    return writeDelimitedFile(folder, name, {double(size.width), double(size.height)});
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString qtPath(const QString& path)
{
    return QDir::fromNativeSeparators(path);
}

} // namespace

TwipsSize readStartIni(const QString& settingsFolder)
{
    return readSizeFile(settingsFolder, u"Start.ini");
}

WriteResult writeStartIni(const QString& settingsFolder, TwipsSize size)
{
    return writeSizeFile(settingsFolder, u"Start.ini", size);
}

TwipsSize readLedorixIni(const QString& programFolder)
{
    return readSizeFile(programFolder, u"Ledorix.ini");
}

WriteResult writeLedorixIni(const QString& programFolder, TwipsSize size)
{
    return writeSizeFile(programFolder, u"Ledorix.ini", size);
}

std::optional<LastProject> readLastIni(const QString& programFolder)
{
    const QStringList values = readDelimitedFile(programFolder, u"Last.ini");
    const QString folder = values.value(0);
    // An empty folder yields nullopt even when a name is present in the second position.
    if (folder.isEmpty())
        return std::nullopt;
    return LastProject{qtPath(folder), values.value(1)};
}

WriteResult writeLastIni(const QString& programFolder, const LastProject& last)
{
    return writeDelimitedFile(programFolder, u"Last.ini", {nativePath(last.folder), last.name});
}

QString readDirIni(const QString& programFolder)
{
    return qtPath(readDelimitedFile(programFolder, u"Dir.ini").value(0));
}

WriteResult writeDirIni(const QString& programFolder, const QString& folder)
{
    return writeDelimitedFile(programFolder, u"Dir.ini", {nativePath(folder)});
}

bool readRunFlag(const QString& projectFolder)
{
    // Anything but exactly "1", including a missing file, reads as false.
    return readDelimitedFile(projectFolder, u"RunPrj.ini").value(0) == u"1";
}

WriteResult writeRunFlag(const QString& projectFolder, bool run)
{
    return writeDelimitedFile(projectFolder, u"RunPrj.ini",
                              {run ? QStringLiteral("1") : QStringLiteral("0")});
}

} // namespace store
