#include "browse/linemodel.h"

#include "browse/listline.h"

namespace browse {

void LineModel::setLines(LineTable lines)
{
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

void LineModel::clear()
{
    setLines(LineTable());
}

QStringView LineModel::line(int row) const
{
    return lines_.line(row);
}

int LineModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(lines_.size());
}

QVariant LineModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return shownLine(lines_.line(index.row()));
}

} // namespace browse
