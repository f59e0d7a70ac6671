#include "store/delimited.h"

#include "store/textfile.h"

namespace store {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// A quote inside a text is written twice, so the value reads back whole; the Windows
// program never wrote one there, so its files read as they always did.
QString formatValue(const DelimitedValue& value)
{
    if (const QString* text = std::get_if<QString>(&value))
        return u'"' + QString(*text).replace(u'"', QStringLiteral("\"\"")) + u'"';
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
        QString text;
        qsizetype close = at + 1;
        while (true) {
            const qsizetype quote = line.indexOf(u'"', close);
            if (quote < 0) {
                text += line.sliced(close);
                close = line.size();
                break;
            }
            text += line.sliced(close, quote - close);
            if (quote + 1 < line.size() && line[quote + 1] == u'"') {
                text += u'"';
                close = quote + 2;
                continue;
            }
            close = quote;
            break;
        }
        at = line.indexOf(u',', close);
        if (at < 0)
            at = line.size();
        return text;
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
