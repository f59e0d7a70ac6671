#include "store/fieldini.h"

#include "store/numbers.h"
#include "store/paths.h"
#include "store/textfile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace store {

namespace {

// The value after a key, or nullopt when the line does not start with the key
// (compared without regard to case).
std::optional<QStringView> valueOf(QStringView line, QStringView key)
{
    if (!line.startsWith(key, Qt::CaseInsensitive))
        return std::nullopt;
    return line.sliced(key.size());
}

void applyColour(QStringView value, qint64& colour)
{
    const std::optional<double> number = parseNumber(value);
    // Whole numbers in the 32-bit range: RGB values and the negative system colours.
    if (number && *number == std::floor(*number) && *number >= std::numeric_limits<qint32>::min() &&
        *number <= std::numeric_limits<quint32>::max())
        colour = qint64(*number);
}

void applyFlag(QStringView value, bool& flag)
{
    if (value == u"1")
        flag = true;
}

// Zero, a negative or a non-number is a damaged value and leaves the size as it was.
void applyFontSize(QStringView value, double& size)
{
    const std::optional<double> number = parseNumber(value);
    if (number && std::isfinite(*number) && *number > 0)
        size = std::clamp(*number, smallestFontSize, largestFontSize);
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

void applyLine(const QString& line, FieldIni& ini)
{
    if (auto value = valueOf(line, u"title="))
        ini.title = value->toString();
    else if (auto value = valueOf(line, u"bcolor="))
        applyColour(*value, ini.look.background);
    else if (auto value = valueOf(line, u"tcolor="))
        applyColour(*value, ini.look.textColour);
    else if (auto value = valueOf(line, u"bold="))
        applyFlag(*value, ini.look.bold);
    else if (auto value = valueOf(line, u"italic="))
        applyFlag(*value, ini.look.italic);
    else if (auto value = valueOf(line, u"underline="))
        applyFlag(*value, ini.look.underline);
    else if (auto value = valueOf(line, u"tsize="))
        applyFontSize(*value, ini.look.fontSize);
    else
        ini.fields.append(line);
}

} // namespace

FieldIni parseFieldIni(const QStringList& lines, FieldIni start)
{
    for (const QString& line : lines)
        applyLine(line, start);
    return start;
}

FieldIni readFieldIni(const QString& projectFolder, FieldIni start)
{
    const std::optional<QStringList> lines = readLines(projectFolder, u"Field.ini");
    return lines ? parseFieldIni(*lines, std::move(start)) : start;
}

double steppedFontSize(double size, double step)
{
    return std::clamp(size + step, smallestFontSize, largestFontSize);
}

QStringList fieldIniKeyLines(const QString& title, const ProjectLook& look)
{
    return fieldIniKeyLines(title, look, QLocale::system());
}

QStringList fieldIniKeyLines(const QString& title, const ProjectLook& look, const QLocale& locale)
{
    // The title is one line of the file; a line break in it would turn its tail
    // into a field or a key.
    QString oneLineTitle = title;
    oneLineTitle.replace(u'\r', u' ').replace(u'\n', u' ');
    return {
        QStringLiteral("title=") + oneLineTitle,
        QStringLiteral("bcolor=") + QString::number(look.background),
        QStringLiteral("tcolor=") + QString::number(look.textColour),
        QStringLiteral("bold=") + flagText(look.bold),
        QStringLiteral("italic=") + flagText(look.italic),
        QStringLiteral("underline=") + flagText(look.underline),
        QStringLiteral("tsize=") + formatLocaleNumber(look.fontSize, locale),
    };
}

WriteResult writeFieldIni(const QString& projectFolder, const QString& title, const ProjectLook& look,
                          const QString& fieldListText)
{
    const QString keys = fieldIniKeyLines(title, look).join(u"\r\n");
    return writeTextFile(projectFolder, u"Field.ini",
                         keys + QStringLiteral("\r\n") + fieldListText + QStringLiteral("\r\n"));
}

bool fieldIniExists(const QString& projectFolder)
{
    return entryKind(projectFolder, u"Field.ini") == EntryKind::RegularFile;
}

QStringList labelledFields(QStringList fields)
{
    while (!fields.isEmpty() && fields.last().trimmed().isEmpty())
        fields.removeLast();
    return fields;
}

} // namespace store
