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

// What the record list and the search need of a project's records, made once from a
// snapshot of the record cache: the list's lines in list order, and, at the first search,
// every record's text lower-cased in one block, so that a search finds the records that
// can match in one pass over it and builds result lines for those alone. The list does
// not wait for the block, nor holds its memory.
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

private:
    bool build(const std::atomic_bool& cancelled);

    std::shared_ptr<const store::RecordCache::Records> records_;
    LineTable lines_;
    mutable std::mutex lowering_; // guards what follows
    mutable bool isLowered_ = false;
    mutable QByteArray lowered_;            // each record's text lower-cased (UTF-8), then "\n"
    mutable std::vector<qsizetype> starts_; // where each record's text begins in lowered_, and the end
};

} // namespace indexing
