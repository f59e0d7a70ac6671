#pragma once

#include "index/linetable.h"

#include <QAbstractListModel>

namespace browse {

// Shows a LineTable in a list view: one model reset however many lines, where a sorted
// list box would insert them one by one.
class LineModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setLines(indexing::LineTable lines);
    void clear();

    // The whole line.
    QString line(int row) const;
    // The line as shown: a huge one cut to shownLineLength, made without the rest of it.
    QString shownLine(int row) const;
    // The label of the line's record: "07| ".
    QString label(int row) const;
    // The records the lines show, each once, in the order of their first line.
    QList<int> records() const;
    // The rows whose line holds the text (LineTable::linesHolding).
    QList<int> rowsHolding(const QString& text) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    indexing::LineTable lines_;
};

} // namespace browse
