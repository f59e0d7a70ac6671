#pragma once

#include "index/scanthreads.h"
#include "recordingshell.h"
#include "recordsfolder.h"
#include "shell/appcontext.h"
#include "shell/twips.h"
#include "store/project.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QListView>
#include <QStringList>
#include <QTest>
#include <QThreadPool>

// A project folder of record files, and what the windows are handed.
class BrowseProject : public RecordsFolder
{
public:
    shell::AppContext context()
    {
        shell::AppContext context;
        context.programFolder = folder();
        context.shell = &shell_;
        return context;
    }

private:
    RecordingShell shell_;
};

// Every line a list view shows, in order.
inline QStringList shownLines(const QListView* list)
{
    QStringList lines;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        lines.append(model->index(row, 0).data().toString());
    return lines;
}

inline QList<int> selectedRows(const QListView* list)
{
    QList<int> rows;
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A size the layout rules give: the window's outer size in twips (frame included, as the
// record editor counts it) less the margin, in pixels.
inline QSize outerLessMargins(QSize clientPixels, QSize marginTwips)
{
    return shell::twipsToPixels(shell::outerTwips(shell::pixelsToTwips(clientPixels)) - marginTwips);
}

// As the mouse does it: a click, then the second press that makes it a double-click.
inline void doubleClickRow(QListView* list, int row)
{
    const QPoint centre = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

// Scans left running by a closed window end on the pool; their results must be gone.
inline void finishAbandonedScans()
{
    indexing::ScanThreads::pool()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
