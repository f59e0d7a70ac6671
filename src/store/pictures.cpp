/*
 * Reads and writes Theme.ini and Img.ini, the two one-line settings files beside the program.
 * Their values become the desktop picture and the picker's start folder. Every read goes through
 * singleValue. Writes store native separators. An empty or default Theme.ini value falls back to
 * the shipped DeskTop picture, found through shippedFile.
 */
#include "store/pictures.h"

#include "store/paths.h"
#include "store/programfolder.h"
#include "store/textfile.h"

#include <QDir>

namespace store {

namespace {

constexpr QStringView themeIni = u"Theme.ini";
constexpr QStringView pickerIni = u"Img.ini";

QString singleValue(const QString& folder, QStringView tail)
{
    // A missing or unreadable file gives no lines, and so an empty value.
    const QStringList lines = readLines(folder, tail).value_or(QStringList());
    QString value = lines.value(0).trimmed();
    // Only a leading quote starts the stripping; a closing quote is removed only if present, so
    // "C:\a b" and "C:\a b (with only the opening quote) read alike.
    if (value.startsWith(u'"')) {
        value.remove(0, 1);
        if (value.endsWith(u'"'))
            value.chop(1);
    }
    return QDir::fromNativeSeparators(value);
}

} // namespace

QString readThemePicture(const QString& programFolder)
{
    return singleValue(programFolder, themeIni);
}

WriteResult writeThemePicture(const QString& programFolder, const QString& picture)
{
    // Theme.ini is written bare, while Img.ini below is quoted; singleValue reads both forms.
    return writeLines(programFolder, themeIni, {QDir::toNativeSeparators(picture)});
}

bool namesDefaultDesktopPicture(const QString& value)
{
    return value.isEmpty() || value.compare(u"desktop.jpg", Qt::CaseInsensitive) == 0;
}

QString readDesktopPictureChoice(const QString& programFolder)
{
    const QString stored = readThemePicture(programFolder);
    // An empty or default value shows as "desktop.jpg" whatever case it was stored in.
    return namesDefaultDesktopPicture(stored) ? QStringLiteral("desktop.jpg") : stored;
}

QString desktopPictureFile(const QString& programFolder)
{
    const QString stored = readThemePicture(programFolder);
    return namesDefaultDesktopPicture(stored) ? shippedFile(programFolder, u"DeskTop\\DeskTop.jpg") : stored;
}

QString desktopPictureFolder(const QString& programFolder)
{
    return shippedFile(programFolder, u"DeskTop");
}

QString readPickerFolder(const QString& programFolder)
{
    return singleValue(programFolder, pickerIni);
}

WriteResult writePickerFolder(const QString& programFolder, const QString& folder)
{
    return writeLines(programFolder, pickerIni, {u'"' + QDir::toNativeSeparators(folder) + u'"'});
}

QString pickerStartFolder(const QString& programFolder)
{
    const QString remembered = readPickerFolder(programFolder);
    // An empty Img.ini value starts the picker in the shipped DeskTop folder.
    return remembered.isEmpty() ? desktopPictureFolder(programFolder) : remembered;
}

} // namespace store
