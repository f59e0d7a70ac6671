#pragma once

#include "index/linetable.h"
#include "store/recordcache.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace indexing {

class RecordTexts;

// What the record list and the search need of a project's records, made once from a
// snapshot of the record cache: the list's lines in list order, each a record and a
// key, its text made from the record when shown; and, at the first search, the text of
// the records that are not plain ASCII lower-cased in one block. A search looks through
// the ASCII records' own bytes ignoring case and through that block, and builds result
// lines for the records that can match alone. Nothing holds a copy of the text.
class RecordIndex
{
public:
    // The index of the snapshot. The last one made is kept and handed out again while
    // the records stay as they were. nullptr when cancelled.
    static std::shared_ptr<const RecordIndex> of(const store::RecordCache::Snapshot& snapshot,
                                                 const std::atomic_bool& cancelled);

    // One line per record file, sorted.
    const LineTable& lines() const { return lines_; }

    // One line per record line that holds the text (lower-cased on both sides), with the
    // summary as far as that line; an empty text matches every non-empty line. Sorted.
    // nullopt when cancelled.
    std::optional<LineTable> search(const QString& text, const std::atomic_bool& cancelled) const;

    // Makes the block a search looks through now rather than at the first search; a
    // cancelled making is begun again by the next. False when cancelled.
    bool prepareSearch(const std::atomic_bool& cancelled) const;

    explicit RecordIndex(std::shared_ptr<const store::RecordCache::Records> records);
    ~RecordIndex();

private:
    bool build(const std::atomic_bool& cancelled);

    std::shared_ptr<const RecordTexts> texts_;
    LineTable lines_;
    mutable std::mutex lowering_; // guards what follows
    mutable bool isLowered_ = false;
    mutable QByteArray lowered_; // the text of each record not in ASCII lower-cased (UTF-8), then "\n"
    mutable std::vector<int> loweredRecords_;  // which records those are, in order
    mutable std::vector<qsizetype> loweredAt_; // where each begins in lowered_, and the end
};

} // namespace indexing
