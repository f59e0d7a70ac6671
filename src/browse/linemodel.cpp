/*
 * Presents an indexing::LineTable as a flat, read-only Qt list model. setLines replaces the whole
 * table inside one model reset, and every other method reads rows straight from the stored table,
 * so a row number is the table's line index.
 */
#include "browse/linemodel.h"

#include "index/listline.h"
#include "shell/fonts.h"

namespace browse {

// The move happens between begin and end so that attached views drop their indexes and cached row
// count before the table changes under them.
void LineModel::setLines(indexing::LineTable lines)
{
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

void LineModel::clear()
{
    setLines(indexing::LineTable());
}

QString LineModel::line(int row) const
{
    return lines_.line(row);
}

QString LineModel::shownLine(int row) const
{
    return lines_.lineStart(row, indexing::shownLineLength);
}

QString LineModel::label(int row) const
{
    return lines_.label(row);
}

QList<int> LineModel::records() const
{
    QList<int> records;
    QSet<int> seen;
    for (qsizetype row = 0; row < lines_.size(); ++row) {
        // Lines whose label yields no record number are skipped, and the seen set keeps the order
        // of first appearance, so labels for records 3, 1, 3 give [3, 1].
        const std::optional<int> n = indexing::recordNumberOfLine(lines_.label(row));
        if (n && !seen.contains(*n)) {
            seen.insert(*n);
            records.append(*n);
        }
    }
    return records;
}

int LineModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(lines_.size());
}

QVariant LineModel::data(const QModelIndex& index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::FontRole) ||
        !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == Qt::FontRole) {
        // The list's own font, drawn without shaping where the line needs none, as the
        // record box draws it (and so with the same font, already loaded).
        if (shell::needsShaping(shownLine(index.row())))
            return {};
        QFont unshaped;
        unshaped.setStyleStrategy(QFont::PreferNoShaping);
        return unshaped;
    }
    return shownLine(index.row());
}

QList<int> LineModel::rowsHolding(const QString& text) const
{
    QList<int> rows;
    for (const qsizetype line : lines_.linesHolding(text))
        rows.append(int(line));
    return rows;
}

} // namespace browse
