#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace indexing {

// The shape of a line in the record list and in the search results:
// the record file's name (with one "0" in front when its numeric value is 9 or less),
// "| ", then the record's summary.

// One step of the summary rule: an empty line is skipped; any other line is appended
// after trimming what was built so far and three blanks. Only blanks are trimmed, so a
// tab typed in a record stays visible.
void appendToSummary(QString& built, QStringView recordLine);

// The summary as shown: what was built, with leading and trailing blanks removed.
QStringView shownSummary(QStringView built);

// The line of a record file with this summary.
QString listLine(QStringView fileName, QStringView summary);

// The whole line of a record file's text (lines ended by CR LF, LF or CR), built in
// place in one string: one allocation per record, however many lines. With a limit,
// its first limit characters (all of it when shorter), reading only as many of the
// text's lines as that takes, however huge the text.
inline constexpr qsizetype noLimit = -1;
QString listLineOfText(QStringView fileName, QStringView text, qsizetype limit = noLimit);
// The same for a text of Latin-1 characters (the bytes of an ASCII file), which needs
// no string of its own first.
QString listLineOfText(QStringView fileName, QLatin1StringView text, qsizetype limit = noLimit);

// The start of a record file's line as far as its summary: "07| ".
QString labelOf(QStringView fileName);

// The record a line stands for: the number before "|" with its leading zeros removed
// ("07| ..." gives 7). nullopt when that is no record number.
std::optional<int> recordNumberOfLine(QStringView line);

// A line of a huge record (a 20 MB file on one line) is cut to this many characters on
// screen and in tooltips, so drawing it never stalls the window; matching still sees
// the whole line.
inline constexpr qsizetype shownLineLength = 2000;

} // namespace indexing
