// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/ui/RecordTableModel.h"

#include "refdata/ui/RecordText.h"

namespace velmora::refdata
{

RecordTableModel::RecordTableModel(
    RecordTable table, QStringList headers, std::vector<Qt::Alignment> alignments, QObject* parent)
    : QAbstractTableModel(parent)
    , m_table(std::move(table))
    , m_headers(std::move(headers))
    , m_alignments(std::move(alignments))
{ }

int RecordTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The grid keeps one blank data row under its header when the file is empty.
    return int(std::max<std::size_t>(m_table.rowCount(), 1));
}

int RecordTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_table.columnCount());
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto column = std::size_t(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (std::size_t(index.row()) >= m_table.rowCount())
            return QString();
        return textFromRecordBytes(m_table.cell(std::size_t(index.row()), column));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_alignments[column] | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_headers[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

} // namespace velmora::refdata
