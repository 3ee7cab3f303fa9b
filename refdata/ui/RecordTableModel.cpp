// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/ui/RecordTableModel.h"

#include "refdata/ui/RecordText.h"

#include <cstdint>
#include <vector>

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

void RecordTableModel::sort(int column, Qt::SortOrder order)
{
    sort(column, order, Progress {});
}

bool RecordTableModel::sort(int column, Qt::SortOrder order, const Progress& progress)
{
    if (column < 0 || std::size_t(column) >= m_table.columnCount())
        return false;
    // Worked out first, while the view still shows (and may repaint) the old rows.
    auto listing
        = m_table.orderByColumn(std::size_t(column), order == Qt::DescendingOrder, progress);
    if (!listing)
        return false;

    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes (the current cell, the selection) stay on their record.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> records;
    records.reserve(std::size_t(before.size()));
    for (const QModelIndex& index : before)
        records.push_back(std::size_t(index.row()) < m_table.rowCount()
                ? m_table.recordNumber(std::size_t(index.row()))
                : 0);

    m_table.setOrder(std::move(*listing));

    // The new row of each record, in one array: 4 bytes a record, where a hash table of
    // ten million entries took longer than the sort.
    std::vector<std::uint32_t> rowOfRecord;
    if (!before.isEmpty()) {
        rowOfRecord.resize(m_table.rowCount());
        for (std::size_t row = 0; row < m_table.rowCount(); ++row)
            rowOfRecord[m_table.recordNumber(row) - 1] = std::uint32_t(row);
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const std::size_t record = records[std::size_t(i)];
        const int row = record != 0 ? int(rowOfRecord[record - 1]) : before[i].row();
        after << index(row, before[i].column());
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return true;
}

} // namespace velmora::refdata
