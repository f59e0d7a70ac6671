#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

namespace store {

// Comma-separated values as RFC 4180 has them: a value holding the separator, a quote,
// a line break or a blank at either end goes in double quotes, a quote inside written
// twice. Rows end with CR LF.

// Appends one value to a row being built (with the separator first, unless it is the
// row's first value). quoted writes an empty value as "" rather than as nothing, so a
// reader can tell an empty value given from one left out.
void appendCsvValue(QByteArray& row, const QString& value, bool first, char separator = ',',
                    bool quoted = false);

// One row as read: its values as the file's bytes (not yet decoded), whether each stood
// in quotes, and the line it began on (1 for the first).
struct CsvRow
{
    QList<QByteArray> values;
    QList<bool> quoted;
    qint64 line = 0;
};

// Reads rows from a device one at a time, holding no more than one row. It accepts LF
// as well as CR LF row ends and takes the separator it is given.
class CsvReader
{
public:
    // A row longer than longestRow bytes is an error (a binary file, a runaway quote),
    // so a huge line never fills memory.
    CsvReader(QIODevice& in, char separator, qint64 longestRow);

    enum class Next { Row, End, Error };
    Next next(CsvRow& row);

    // Why the last next() gave Error, naming the line: an unterminated quote, a NUL byte,
    // text after a closing quote, a row too long.
    QString error() const { return error_; }
    // The bytes read so far, for progress.
    qint64 position() const { return consumed_; }

private:
    bool fill();
    Next fail(const QString& why);

    QIODevice& in_;
    char separator_;
    qint64 longestRow_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    qint64 consumed_ = 0;
    qint64 line_ = 1;
    bool ended_ = false;
    QString error_;
};

// The separator a header line uses: a semicolon when it holds more of them than commas
// outside quotes, a comma otherwise.
char detectCsvSeparator(const QByteArray& headerLine);

} // namespace store
