#pragma once

#include "index/scanthreads.h"
#include "recordingshell.h"
#include "shell/appcontext.h"
#include "shell/twips.h"
#include "store/project.h"
#include "tempfolder.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QListView>
#include <QStringList>
#include <QTest>
#include <QThreadPool>

// A project folder of record files written byte for byte, and what the windows are
// handed.
class BrowseProject
{
public:
    QString folder() const { return temp_.path(); }

    void writeRecord(const QString& fileName, const QByteArray& bytes) const
    {
        temp_.write(QStringLiteral("Data/") + fileName, bytes);
    }

    // Records "1".."count", each "Name n", "Town n % 10" in CR LF lines.
    void writeNumberedRecords(int count) const
    {
        for (int n = 1; n <= count; ++n)
            writeRecord(QString::number(n),
                        QStringLiteral("Name %1\r\nTown %2\r\n").arg(n).arg(n % 10).toUtf8());
    }

    QString dataPath(const QString& fileName) const { return temp_.file(QStringLiteral("Data/") + fileName); }

    shell::AppContext context()
    {
        shell::AppContext context;
        context.programFolder = temp_.path();
        context.shell = &shell_;
        return context;
    }

private:
    TempFolder temp_;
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
