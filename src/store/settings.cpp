#include "store/settings.h"

#include "store/delimited.h"
#include "store/numbers.h"
#include "store/paths.h"
#include "store/textfile.h"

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
    if (!number || *number < 1 || *number > largestTwips)
        return fallback;
    return int(std::lround(*number));
}

TwipsSize readSizeFile(const QString& path)
{
    const QStringList values = readDelimitedFile(path);
    return {twipsOrDefault(values.value(0), defaultWidth), twipsOrDefault(values.value(1), defaultHeight)};
}

WriteResult writeSizeFile(const QString& path, TwipsSize size)
{
    return writeDelimitedFile(path, {double(size.width), double(size.height)});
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
    return readSizeFile(programFile(settingsFolder, QStringLiteral("Start.ini")));
}

WriteResult writeStartIni(const QString& settingsFolder, TwipsSize size)
{
    return writeSizeFile(programFile(settingsFolder, QStringLiteral("Start.ini")), size);
}

TwipsSize readLedorixIni(const QString& programFolder)
{
    return readSizeFile(programFile(programFolder, QStringLiteral("Ledorix.ini")));
}

WriteResult writeLedorixIni(const QString& programFolder, TwipsSize size)
{
    return writeSizeFile(programFile(programFolder, QStringLiteral("Ledorix.ini")), size);
}

std::optional<LastProject> readLastIni(const QString& programFolder)
{
    const QStringList values = readDelimitedFile(programFile(programFolder, QStringLiteral("Last.ini")));
    const QString folder = values.value(0);
    if (folder.isEmpty())
        return std::nullopt;
    return LastProject{qtPath(folder), values.value(1)};
}

WriteResult writeLastIni(const QString& programFolder, const LastProject& last)
{
    return writeDelimitedFile(programFile(programFolder, QStringLiteral("Last.ini")),
                              {nativePath(last.folder), last.name});
}

QString readDirIni(const QString& programFolder)
{
    return qtPath(readDelimitedFile(programFile(programFolder, QStringLiteral("Dir.ini"))).value(0));
}

WriteResult writeDirIni(const QString& programFolder, const QString& folder)
{
    return writeDelimitedFile(programFile(programFolder, QStringLiteral("Dir.ini")), {nativePath(folder)});
}

bool readRunFlag(const QString& projectFolder)
{
    return readDelimitedFile(joinPath(projectFolder, u"\\RunPrj.ini")).value(0) == u"1";
}

WriteResult writeRunFlag(const QString& projectFolder, bool run)
{
    return writeDelimitedFile(joinPath(projectFolder, u"\\RunPrj.ini"),
                              {run ? QStringLiteral("1") : QStringLiteral("0")});
}

QString readThemePicture(const QString& programFolder)
{
    const QStringList lines =
        readLines(programFile(programFolder, QStringLiteral("Theme.ini"))).value_or(QStringList());
    QString value = lines.value(0).trimmed();
    if (value.startsWith(u'"')) {
        value.remove(0, 1);
        if (value.endsWith(u'"'))
            value.chop(1);
    }
    return qtPath(value);
}

WriteResult writeThemePicture(const QString& programFolder, const QString& picture)
{
    return writeLines(programFile(programFolder, QStringLiteral("Theme.ini")), {nativePath(picture)});
}

} // namespace store
