#pragma once

#include "index/listorder.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <atomic>
#include <functional>
#include <memory>

namespace indexing {

// Where the lines of a table come from: each record's full line, made when asked, so
// that no line is kept as a string of its own.
class LineSource
{
public:
    virtual ~LineSource() = default;
    // The first length characters of the record's full line; all of it for wholeLine
    // or when it is shorter.
    virtual QString lineStart(int record, qsizetype length) const = 0;
    // The start of the record's full line as far as its summary: "07| ".
    virtual QString label(int record) const = 0;
    // A test of whether a record's full line may hold the word (lower-cased, without
    // blanks): false only where it surely does not, so that a find need not make every
    // line. This source cannot tell.
    virtual std::function<bool(int record)> mayHoldTest(QStringView word) const;
};

// The lines of the record list or of the search results, sorted.
//
// Every line is the start of one record's full line: a search result shows the summary
// only as far as its matching line, and that is always the start of the summary built
// to a later line. So a line is a record and a length, its text made by the source
// when shown, and a record of many matching lines cannot fill the memory with copies.
class LineTable
{
public:
    static constexpr qsizetype wholeLine = -1;

    LineTable() = default;
    explicit LineTable(std::shared_ptr<const LineSource> source);

    // A line of the first length characters of the record's full line (wholeLine: all
    // of it). start is the start of that line, as far as it is known (at least as far
    // as the line or ListKey reaches), so that sorting rarely asks the source.
    void addLine(int record, qsizetype length, QStringView start);

    // Sorts the lines. Stops when cancelled is set, leaving no lines, and says so.
    bool sort(const std::atomic_bool& cancelled);

    // Takes over the other table's lines, of the same source; both tables are sorted,
    // and so is the result. Stops like sort() when cancelled.
    bool merge(LineTable&& other, const std::atomic_bool& cancelled);

    qsizetype size() const { return lines_.size(); }
    bool isEmpty() const { return lines_.empty(); }
    QString line(qsizetype index) const;
    // The line's first length characters, however long the line: cheap on a huge one.
    QString lineStart(qsizetype index, qsizetype length) const;
    // The label of the line's record: "07| ".
    QString label(qsizetype index) const;

    // The lines that hold the text, by TextMatcher's rule, in order. A line is made only
    // where its record may hold the text's longest run without blanks (any occurrence in
    // a line lies in its label or in one of the record's lines).
    QList<qsizetype> linesHolding(const QString& text) const;

private:
    struct LineRef
    {
        int record;
        qsizetype length;
        ListKey key;
    };
    class Order;

    std::shared_ptr<const LineSource> source_;
    QList<LineRef> lines_; // shared by the copies handed to windows until one changes
};

} // namespace indexing
