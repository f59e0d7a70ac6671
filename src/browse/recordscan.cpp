/*
 * Produces the record list's lines and the search's results from a project's record cache, in two
 * forms: one that hands lines to a callback, possibly twice, and one that returns them once the
 * cache was checked against the folder. Both fetch the folder's cache, take a snapshot, build a
 * RecordIndex from it, turn that into lines with a MakeLines function, and then save the cache if
 * it changed. shownVersion keeps the same records from being shown twice. The cancelled flag is
 * tested between the steps, and a cancelled run shows or returns no lines.
 */
#include "browse/recordscan.h"

#include "browse/recordindex.h"
#include "store/recordcache.h"

#include <optional>

namespace browse {

namespace {

using MakeLines = std::function<std::optional<LineTable>(const RecordIndex& index)>;

void showFromCache(const QString& projectFolder, quint64 shownVersion, const std::atomic_bool& cancelled,
                   const MakeLines& make, const ShowLines& show)
{
    const std::shared_ptr<store::RecordCache> cache = store::RecordCache::of(projectFolder);
    // Returns false when the index cannot be built or the lines are not made, including after a
    // cancel. On success it records the version it showed, so that the later check does not show
    // the same snapshot again.
    const auto showSnapshot = [&](const store::RecordCache::Snapshot& snapshot) {
        const std::shared_ptr<const RecordIndex> index = RecordIndex::of(snapshot, cancelled);
        if (!index)
            return false;
        std::optional<LineTable> lines = make(*index);
        if (!lines || cancelled)
            return false;
        show(std::move(*lines), snapshot.version);
        shownVersion = snapshot.version;
        return true;
    };

    // Once the folder is watched a check takes no time, and what shows is right at once.
    // Before, what the cache knows shows at once (a cache that never read the folder
    // knows nothing yet), and again once every file was compared, if anything changed.
    if (!cache->isWatched()) {
        const store::RecordCache::Snapshot known = cache->known();
        // A cache that has never checked the folder and holds no records has nothing worth showing
        // before the check.
        const bool knowsSomething = known.checked || !known.records->empty();
        // If this early showing fails, the run stops here: no check and no save.
        if (knowsSomething && known.version != shownVersion && !showSnapshot(known))
            return;
    }
    const store::RecordCache::Snapshot checked = cache->check(cancelled);
    // For example, if the known snapshot was version 4 and the check also gives 4, nothing is
    // shown a second time.
    if (!cancelled && checked.version != shownVersion)
        showSnapshot(checked);
    // The cache file is written after the lines are out.
    if (!cancelled)
        cache->saveIfChanged();
}

LineTable checked(const QString& projectFolder, const std::atomic_bool& cancelled, const MakeLines& make)
{
    const std::shared_ptr<store::RecordCache> cache = store::RecordCache::of(projectFolder);
    const store::RecordCache::Snapshot snapshot = cache->check(cancelled);
    if (cancelled)
        return {};
    const std::shared_ptr<const RecordIndex> index = RecordIndex::of(snapshot, cancelled);
    if (!index)
        return {};
    // Gives an empty table when make produces none.
    LineTable lines = make(*index).value_or(LineTable());
    cache->saveIfChanged();
    return lines;
}

// Adapts index.lines() to the MakeLines shape that searches also use.
std::optional<LineTable> listOf(const RecordIndex& index)
{
    return index.lines();
}

} // namespace

void listRecords(const QString& projectFolder, quint64 shownVersion, const std::atomic_bool& cancelled,
                 const ShowLines& show)
{
    showFromCache(projectFolder, shownVersion, cancelled, listOf, show);
}

void searchRecords(const QString& projectFolder, const QString& text, quint64 shownVersion,
                   const std::atomic_bool& cancelled, const ShowLines& show)
{
    showFromCache(
        projectFolder, shownVersion, cancelled,
        [&](const RecordIndex& index) { return index.search(text, cancelled); }, show);
}

void prepareRecords(const QString& projectFolder, const std::atomic_bool& cancelled)
{
    const std::shared_ptr<store::RecordCache> cache = store::RecordCache::of(projectFolder);
    const store::RecordCache::Snapshot snapshot = cache->check(cancelled);
    // The cache is saved only when the run was not cancelled and the index could be built from the
    // snapshot.
    if (!cancelled && RecordIndex::of(snapshot, cancelled))
        cache->saveIfChanged();
}

LineTable listRecords(const QString& projectFolder, const std::atomic_bool& cancelled)
{
    return checked(projectFolder, cancelled, listOf);
}

LineTable searchRecords(const QString& projectFolder, const QString& text, const std::atomic_bool& cancelled)
{
    return checked(projectFolder, cancelled,
                   [&](const RecordIndex& index) { return index.search(text, cancelled); });
}

} // namespace browse
