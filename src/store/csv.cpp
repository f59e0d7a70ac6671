/*
 * Writes and reads comma-separated values. appendCsvValue builds a row, quoting a value where
 * needed. CsvReader parses a device in 64 KiB chunks with a byte-by-byte state machine that tracks
 * quotes, the current line and the size of the row. The reader keeps only the unread tail of its
 * buffer plus the next chunk, and counts every byte it consumes for position(). detectCsvSeparator
 * picks the separator from a header line before a reader is made for it.
 */
#include "store/csv.h"

#include <QIODevice>

namespace store {

namespace {

constexpr qint64 chunkSize = 1 << 16;

bool needsQuotes(const QString& value, char separator)
{
    // An empty value needs no quotes here; appendCsvValue writes "" for it only when asked to.
    if (value.isEmpty())
        return false;
    if (value.front() == u' ' || value.back() == u' ')
        return true;
    for (const QChar c : value) {
        if (c == u'"' || c == u'\r' || c == u'\n' || c == QLatin1Char(separator))
            return true;
    }
    return false;
}

QString lineText(qint64 line)
{
    return QStringLiteral("line %1").arg(line);
}

} // namespace

void appendCsvValue(QByteArray& row, const QString& value, bool first, char separator, bool quoted)
{
    if (!first)
        row += separator;
    if (!needsQuotes(value, separator)) {
        if (value.isEmpty() && quoted)
            row += "\"\"";
        else
            row += value.toUtf8();
        return;
    }
    row += '"';
    // Quotes inside are doubled after encoding, so a"b is written as "a""b".
    QByteArray bytes = value.toUtf8();
    bytes.replace("\"", "\"\"");
    row += bytes;
    row += '"';
}

CsvReader::CsvReader(QIODevice& in, char separator, qint64 longestRow)
    : in_(in)
    , separator_(separator)
    , longestRow_(longestRow)
{
}

// Keeps the unread part of the buffer and adds the next chunk; false at the end.
bool CsvReader::fill()
{
    if (ended_)
        return false;
    // Dropping the consumed bytes before appending keeps the buffer at one chunk plus the unread
    // tail; at_ is reset because it indexed the old buffer.
    buffer_.remove(0, at_);
    at_ = 0;
    const QByteArray more = in_.read(chunkSize);
    if (more.isEmpty()) {
        ended_ = true;
        return false;
    }
    buffer_ += more;
    return true;
}

CsvReader::Next CsvReader::fail(const QString& why)
{
    error_ = why;
    return Next::Error;
}

CsvReader::Next CsvReader::next(CsvRow& row)
{
    row.values.clear();
    row.quoted.clear();
    // A row's line is the one it begins on; line_ also advances over line breaks inside quotes, so
    // one row can span several lines.
    row.line = line_;
    // End comes only when no byte is left before a row starts, so a file ending in a line break
    // gives End after its last row rather than a blank row, and an empty file gives End at once.
    if (at_ >= buffer_.size() && !fill())
        return Next::End;

    QByteArray value;
    bool inQuotes = false;
    bool wasQuoted = false;
    bool afterQuote = false; // a closing quote was read: only a separator or row end may follow
    qint64 quoteLine = line_;
    qint64 rowBytes = 0;
    // Moves the value into the row, records whether it stood in quotes, and resets the quote state
    // for the next value.
    const auto endValue = [&] {
        row.values.append(std::exchange(value, {}));
        row.quoted.append(wasQuoted);
        wasQuoted = afterQuote = false;
    };

    for (;;) {
        // At the end of input the pending value closes the row, so a last row without a line break
        // is still returned; a quote still open is instead an error naming the line it opened on.
        if (at_ >= buffer_.size() && !fill()) {
            if (inQuotes)
                return fail(QStringLiteral("A quote opened on %1 is never closed.").arg(lineText(quoteLine)));
            endValue();
            return Next::Row;
        }
        const char c = buffer_[at_++];
        ++consumed_;
        // rowBytes counts each byte of this row, including the second quote of a doubled pair, but
        // not the LF skipped after a CR; the limit is shown in MB by shifting right 20 bits.
        if (++rowBytes > longestRow_)
            return fail(QStringLiteral("The row on %1 is longer than %2 MB; this is no table of records.")
                            .arg(lineText(row.line))
                            .arg(longestRow_ >> 20));
        if (c == '\0')
            return fail(
                QStringLiteral("There is a NUL byte on %1: this is no text file.").arg(lineText(line_)));
        if (inQuotes) {
            // A quote inside quotes is either the first of a doubled pair, giving one literal
            // quote, or the closing quote; the byte that decides may lie in the next chunk, so
            // fill is tried first.
            if (c == '"') {
                if (at_ >= buffer_.size())
                    fill();
                if (at_ < buffer_.size() && buffer_[at_] == '"') {
                    value += '"';
                    ++at_;
                    ++consumed_;
                    ++rowBytes;
                } else {
                    inQuotes = false;
                    afterQuote = true;
                }
            } else {
                // Line breaks inside quotes stay in the value as they are, CR included, and still
                // count as lines.
                if (c == '\n')
                    ++line_;
                value += c;
            }
            continue;
        }
        if (c == separator_) {
            endValue();
        } else if (c == '\n' || c == '\r') {
            // CR LF is one row end, and a lone CR also ends a row.
            if (c == '\r') {
                if (at_ >= buffer_.size())
                    fill();
                if (at_ < buffer_.size() && buffer_[at_] == '\n') {
                    ++at_;
                    ++consumed_;
                }
            }
            ++line_;
            endValue();
            return Next::Row;
        } else if (afterQuote) {
            return fail(QStringLiteral("On %1 a quoted value is followed by more text; write a quote inside "
                                       "a value twice (\"\").")
                            .arg(lineText(line_)));
        } else if (c == '"' && value.isEmpty() && !wasQuoted) {
            inQuotes = wasQuoted = true;
            quoteLine = line_;
        } else {
            value += c;
        }
    }
}

char detectCsvSeparator(const QByteArray& headerLine)
{
    qsizetype commas = 0;
    qsizetype semicolons = 0;
    bool inQuotes = false;
    // Each quote flips the in-quotes state, so separators inside quoted names are not counted; a
    // doubled quote flips it twice and leaves it as it was.
    for (const char c : headerLine) {
        if (c == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && c == ',')
            ++commas;
        else if (!inQuotes && c == ';')
            ++semicolons;
    }
    // A tie, none of either included, gives a comma.
    return semicolons > commas ? ';' : ',';
}

} // namespace store
