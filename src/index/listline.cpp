#include "index/listline.h"

#include "store/textfile.h"

#include <algorithm>

namespace indexing {

namespace {

constexpr QStringView joinBlanks = u"   ";

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The value the name starts with, read as the Windows program read it: its leading
// digits, 0 when there are none. Only "is it 9 or less" matters, so long digit runs
// need no conversion.
bool numericValueIsAtMostNine(QStringView fileName)
{
    qsizetype at = 0;
    while (at < fileName.size() && fileName[at] == u'0')
        ++at;
    qsizetype digits = 0;
    while (at + digits < fileName.size() && isDigit(fileName[at + digits]))
        ++digits;
    return digits <= 1;
}

void chopTrailingBlanks(QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    text.truncate(end);
}

void removeLeadingBlanks(QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    if (start > 0)
        text.remove(0, start);
}

} // namespace

void appendToSummary(QString& built, QStringView recordLine)
{
    if (recordLine.isEmpty())
        return;
    chopTrailingBlanks(built);
    removeLeadingBlanks(built);
    built += joinBlanks;
    built += recordLine;
}

QStringView shownSummary(QStringView built)
{
    qsizetype start = 0;
    qsizetype end = built.size();
    while (start < end && built[start] == u' ')
        ++start;
    while (end > start && built[end - 1] == u' ')
        --end;
    return built.sliced(start, end - start);
}

QString listLine(QStringView fileName, QStringView summary)
{
    QString line;
    line.reserve(fileName.size() + 3 + summary.size());
    if (numericValueIsAtMostNine(fileName))
        line += u'0';
    line += fileName;
    line += u"| ";
    line += summary;
    return line;
}

namespace {

// The line of a record file's text, or its first limit characters (all of it when
// shorter; noLimit for all of it). Only as many of the text's lines are read as settle
// the limit: once the trimmed line is that long, later lines only add at its end.
template <typename Text>
QString lineOfText(QStringView fileName, Text text, qsizetype limit)
{
    QString line;
    if (limit == noLimit) {
        // Each line adds at most three blanks and loses its line end.
        qsizetype lineEnds = 0;
        for (qsizetype at = 0; at < text.size(); ++at) {
            const char16_t c = QChar(text[at]).unicode();
            lineEnds += c == u'\r' || c == u'\n';
        }
        line.reserve(fileName.size() + 3 + text.size() + 3 * (lineEnds + 1));
    }
    if (numericValueIsAtMostNine(fileName))
        line += u'0';
    line += fileName;
    line += u"| ";
    const qsizetype summaryStart = line.size();
    const auto trimSummary = [&line, summaryStart] {
        qsizetype end = line.size();
        while (end > summaryStart && line.at(end - 1) == u' ')
            --end;
        line.truncate(end);
        qsizetype start = summaryStart;
        while (start < line.size() && line.at(start) == u' ')
            ++start;
        if (start > summaryStart)
            line.remove(summaryStart, start - summaryStart);
    };
    store::forEachLine(text, [&](Text recordLine) {
        // As appendToSummary, on the part after the label.
        if (recordLine.isEmpty())
            return true;
        trimSummary();
        if (limit != noLimit && line.size() >= limit)
            return false;
        const qsizetype kept = line.size();
        line += joinBlanks;
        if (limit != noLimit && recordLine.size() > limit) {
            // A huge line's start settles the limit unless it ends in blanks that a
            // later line would trim away; then the line is taken whole after all.
            line += recordLine.first(limit);
            trimSummary();
            if (line.size() >= limit)
                return false;
            line.truncate(kept);
            line += joinBlanks;
        }
        line += recordLine;
        return true;
    });
    trimSummary();
    if (limit != noLimit && line.size() > limit)
        line.truncate(limit);
    return line;
}

} // namespace

QString listLineOfText(QStringView fileName, QStringView text, qsizetype limit)
{
    return lineOfText(fileName, text, limit);
}

QString listLineOfText(QStringView fileName, QLatin1StringView text, qsizetype limit)
{
    return lineOfText(fileName, text, limit);
}

QString labelOf(QStringView fileName)
{
    return listLine(fileName, {});
}

std::optional<int> recordNumberOfLine(QStringView line)
{
    QStringView number = line.left(line.indexOf(u'|'));
    while (number.startsWith(u'0'))
        number = number.sliced(1);
    bool converted = false;
    const int n = number.toInt(&converted);
    const bool onlyDigits = std::all_of(number.begin(), number.end(), isDigit);
    if (!converted || !onlyDigits || n < 1)
        return std::nullopt;
    return n;
}

} // namespace indexing
