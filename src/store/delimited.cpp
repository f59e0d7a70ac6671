#include "store/delimited.h"

#include "store/textfile.h"

namespace store {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString formatValue(const DelimitedValue& value)
{
    if (const QString* text = std::get_if<QString>(&value))
        return u'"' + *text + u'"';
    // Invariant form, no thousands separators: 9525, 11.25.
    return QString::number(std::get<double>(value), 'g', 15);
}

// Reads one value starting at `at`, leaving `at` on the comma that ends it or at the
// end of the line.
QString readValue(QStringView line, qsizetype& at)
{
    while (at < line.size() && isBlank(line[at]))
        ++at;
    if (at < line.size() && line[at] == u'"') {
        const qsizetype open = at + 1;
        qsizetype close = line.indexOf(u'"', open);
        if (close < 0)
            close = line.size();
        at = line.indexOf(u',', close);
        if (at < 0)
            at = line.size();
        return line.sliced(open, close - open).toString();
    }
    qsizetype end = line.indexOf(u',', at);
    if (end < 0)
        end = line.size();
    const QStringView value = line.sliced(at, end - at);
    at = end;
    return value.trimmed().toString();
}

} // namespace

QString formatDelimitedLine(const QList<DelimitedValue>& values)
{
    QStringList parts;
    parts.reserve(values.size());
    for (const DelimitedValue& value : values)
        parts.append(formatValue(value));
    return parts.join(u',');
}

QStringList parseDelimitedLine(QStringView line)
{
    QStringList values;
    if (line.trimmed().isEmpty())
        return values;
    qsizetype at = 0;
    while (true) {
        values.append(readValue(line, at));
        if (at >= line.size())
            break;
        ++at; // the comma
    }
    return values;
}

QStringList readDelimitedFile(const QString& folder, QStringView tail)
{
    const QStringList lines = readLines(folder, tail).value_or(QStringList());
    return lines.isEmpty() ? QStringList() : parseDelimitedLine(lines.first());
}

WriteResult writeDelimitedFile(const QString& folder, QStringView tail, const QList<DelimitedValue>& values)
{
    return writeLines(folder, tail, {formatDelimitedLine(values)});
}

} // namespace store
