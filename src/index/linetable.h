#pragma once

#include "index/listorder.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <atomic>
#include <vector>

namespace indexing {

// The lines of the record list or of the search results, sorted.
//
// Every line is the start of one record's full line: a search result shows the summary
// only as far as its matching line, and that is always the start of the summary built
// to a later line. So a record's text is kept once, however many results it gives,
// and a record of many matching lines cannot fill the memory with copies.
class LineTable
{
public:
    // Adds a record's full line and returns its index for addLine().
    int addRecord(QString fullLine);
    // A line made of the first length characters of the record's full line.
    void addLine(int record, qsizetype length);
    // A record listed whole.
    void addWholeRecord(QString fullLine);

    // Sorts the lines. Stops when cancelled is set, leaving no lines, and says so.
    bool sort(const std::atomic_bool& cancelled);

    // Takes over the other table's records and lines; both tables are sorted, and so
    // is the result. Stops like sort() when cancelled.
    bool merge(LineTable&& other, const std::atomic_bool& cancelled);

    qsizetype size() const { return qsizetype(lines_.size()); }
    bool isEmpty() const { return lines_.empty(); }
    QStringView line(qsizetype index) const;

private:
    struct LineRef
    {
        int record;
        qsizetype length;
        ListKey key;
    };
    class Order;

    QStringList records_;
    std::vector<LineRef> lines_;
};

} // namespace indexing
