// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/RecordTable.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace velmora::refdata
{

/// The records of one file as grid rows, in the table's sorted order. The cells hold the
/// fields as stored, padding included. An empty file shows one blank row.
class RecordTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    RecordTableModel(RecordTable table, QStringList headers, std::vector<Qt::Alignment> alignments,
        QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    /// Lists the records by one column (RecordTable::sortByColumn); the selection follows
    /// its records.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    /// The same, reporting to `progress`; false, with the rows as they were, when it stops
    /// the work. The view sees no change of layout until the new listing is whole.
    bool sort(int column, Qt::SortOrder order, const Progress& progress);

    const RecordTable& table() const { return m_table; }

private:
    RecordTable m_table;
    QStringList m_headers;
    std::vector<Qt::Alignment> m_alignments;
};

} // namespace velmora::refdata
