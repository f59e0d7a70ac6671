#pragma once

#include "store/writeresult.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

namespace store {

// The record editor's look as Field.ini stores it. Colours are Windows RGB values
// (red + 256 * green + 65536 * blue).
struct ProjectLook
{
    qint64 background = 16777215;
    qint64 textColour = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double fontSize = 12;
};

// The one range of font sizes: read, shown, stepped by A+ and A- and written. A larger
// size in a file is read as the largest, so A- can step down from it.
inline constexpr double smallestFontSize = 1;
inline constexpr double largestFontSize = 500;
// The size after a step of A+ (+1) or A- (-1), kept within the range.
double steppedFontSize(double size, double step);

struct FieldIni
{
    std::optional<QString> title; // nullopt when no "title=" line was read
    ProjectLook look;
    QStringList fields; // every non-key line, blank lines included, in file order
};

// Applies the lines of a Field.ini to a starting state: keys match without regard to
// case, a later key wins, flags are on only for exactly "1", and a number that does
// not convert leaves the value as it was.
FieldIni parseFieldIni(const QStringList& lines, FieldIni start = {});

// Field.ini is found whatever the case of its name. A missing file gives the starting
// state unchanged.
FieldIni readFieldIni(const QString& projectFolder, FieldIni start = {});

// The seven key lines, then fieldListText (lines separated by "\n", written with
// CR LF), then one more CR LF. Rewrites the existing Field.ini whatever its case.
WriteResult writeFieldIni(const QString& projectFolder, const QString& title, const ProjectLook& look,
                          const QString& fieldListText);

// The seven key lines as written; the font size in the user's number format.
QStringList fieldIniKeyLines(const QString& title, const ProjectLook& look);
QStringList fieldIniKeyLines(const QString& title, const ProjectLook& look, const QLocale& locale);

bool fieldIniExists(const QString& projectFolder);

// The field list up to its last label: the blank lines after it (the file's closing
// line break reads as one) label nothing.
QStringList labelledFields(QStringList fields);

} // namespace store
