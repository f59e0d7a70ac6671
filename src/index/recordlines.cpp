#include "index/recordlines.h"

#include "index/recordindex.h"
#include "index/scanjob.h"
#include "store/changefeed.h"
#include "store/project.h"
#include "store/recordcache.h"

#include <optional>

namespace indexing {

namespace {

using MakeLines = std::function<std::optional<LineTable>(const RecordIndex& index)>;
using Publish = ScanJob::Publish;

// Publishes the lines of what the cache knows at once (unless they are the ones shown,
// or the cache knows nothing of the folder yet), then checks the folder and publishes
// again if that changed anything. A check takes no time once the cache has compared the
// folder whole.
void publishFromCache(store::RecordCache& cache, quint64 shownVersion, const std::atomic_bool& cancelled,
                      const MakeLines& make, const Publish& publish)
{
    const auto publishSnapshot = [&](const store::RecordCache::Snapshot& snapshot) {
        const std::shared_ptr<const RecordIndex> index = RecordIndex::of(snapshot, cancelled);
        if (!index)
            return false;
        std::optional<LineTable> lines = make(*index);
        if (!lines || cancelled)
            return false;
        publish(std::move(*lines), snapshot.version);
        shownVersion = snapshot.version;
        return true;
    };
    if (!cache.isWatched()) {
        const store::RecordCache::Snapshot known = cache.known();
        if (known.coversTheFolder() && known.version != shownVersion && !publishSnapshot(known))
            return;
    }
    const store::RecordCache::Snapshot checked = cache.check(cancelled);
    if (!cancelled && checked.version != shownVersion)
        publishSnapshot(checked);
    // The cache file is written after the lines are out.
    if (!cancelled)
        cache.saveIfChanged();
}

} // namespace

RecordLines::RecordLines(std::shared_ptr<store::Project> project, QObject* parent)
    : QObject(parent)
    , project_(std::move(project))
    , job_(new ScanJob(this))
{
    connect(&project_->changes(), &store::ChangeFeed::changed, this, [this] {
        if (request_ == Request::List || request_ == Request::Search)
            run();
    });
}

RecordLines::~RecordLines() = default;

void RecordLines::list()
{
    request_ = Request::List;
    shownVersion_ = 0;
    run();
}

void RecordLines::search(const QString& text)
{
    request_ = Request::Search;
    text_ = text;
    shownVersion_ = 0;
    run();
}

void RecordLines::prepare()
{
    request_ = Request::Prepare;
    run();
}

void RecordLines::cancel()
{
    request_ = Request::None;
    job_->cancel();
}

bool RecordLines::isBusy() const
{
    return job_->isRunning();
}

void RecordLines::run()
{
    // The scan holds the project, so that a window closing meanwhile leaves it whole.
    std::shared_ptr<store::Project> project = project_;
    ScanJob::Scan scan;
    switch (request_) {
    case Request::None:
        return;
    case Request::Prepare:
        scan = [project](const std::atomic_bool& cancelled, const Publish&) {
            store::RecordCache& cache = project->records();
            // The index of what the cache file knows first, so that a list opened during
            // the check finds it made; a check that finds nothing changed keeps it.
            const store::RecordCache::Snapshot known = cache.known();
            if (known.coversTheFolder() && !RecordIndex::of(known, cancelled))
                return;
            const store::RecordCache::Snapshot snapshot = cache.check(cancelled);
            const std::shared_ptr<const RecordIndex> index =
                cancelled ? nullptr : RecordIndex::of(snapshot, cancelled);
            if (!index)
                return;
            cache.saveIfChanged();
            index->prepareSearch(cancelled);
        };
        break;
    case Request::List:
        scan = [project, shown = shownVersion_](const std::atomic_bool& cancelled, const Publish& publish) {
            publishFromCache(
                project->records(), shown, cancelled,
                [](const RecordIndex& index) { return std::optional<LineTable>(index.lines()); }, publish);
        };
        break;
    case Request::Search:
        scan = [project, shown = shownVersion_, text = text_](const std::atomic_bool& cancelled,
                                                              const Publish& publish) {
            publishFromCache(
                project->records(), shown, cancelled,
                [&](const RecordIndex& index) { return index.search(text, cancelled); }, publish);
        };
        break;
    }
    job_->start(
        std::move(scan),
        [this](LineTable lines, quint64 version) {
            shownVersion_ = version;
            emit linesReady(std::move(lines));
        },
        [this](const QString& failure) {
            if (!failure.isEmpty())
                emit failed(failure);
            emit idle();
        });
}

} // namespace indexing
