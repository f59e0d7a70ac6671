#pragma once

#include "index/linetable.h"

#include <QObject>
#include <QString>
#include <memory>

namespace store {
class Project;
}

namespace indexing {

class ScanJob;

// The record list's lines and the search's results of one project, made off the
// window's thread from the project's record cache. A request stands until the next one
// or cancel(): its lines come at once from what the cache knows (also from the cache
// file of an earlier run), again once the cache was checked against the folder if that
// changed anything, and again whenever the project's records change while it stands.
class RecordLines : public QObject
{
    Q_OBJECT
public:
    explicit RecordLines(std::shared_ptr<store::Project> project, QObject* parent = nullptr);
    ~RecordLines() override;

    // One line per record file; a file that cannot be read gets its line with an empty
    // summary. Sorted.
    void list();
    // One line per record line that holds the text (lower-cased on both sides), showing
    // the summary as far as that line; an empty text matches every non-empty line. A
    // file that cannot be read gives nothing. Sorted.
    void search(const QString& text);
    // Makes the project's records ready, checked against the folder, so that the first
    // list or search opens at once. No lines come.
    void prepare();
    // No more lines come until the next request.
    void cancel();

    bool isBusy() const;

signals:
    // The request's lines, all of them, each time they change.
    void linesReady(indexing::LineTable lines);
    // The scan under way is over (whether or not lines came).
    void idle();
    // The scan could not end well: why, as a sentence.
    void failed(const QString& reason);

private:
    enum class Request { None, List, Search, Prepare };
    void run();

    std::shared_ptr<store::Project> project_;
    ScanJob* job_;
    Request request_ = Request::None;
    QString text_;             // of the search
    quint64 shownVersion_ = 0; // of the records the lines given last come from; 0 before any
};

} // namespace indexing
