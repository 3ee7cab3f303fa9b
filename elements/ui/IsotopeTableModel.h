// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <vector>

namespace velmora::isotopes
{
struct Nuclide;
}

namespace velmora::elements
{

using isotopes::Nuclide;

/// The isotopes of one element as rows of the isotope grid. Each cell gives its text
/// (Qt::DisplayRole) and the value it is sorted by (kSortRole): a number for the numeric
/// columns, nothing for a value the data set does not give.
class IsotopeTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { MassNumber, Mass, Abundance, HalfLife, Decay, Spin, ColumnCount };
    static constexpr int kSortRole = Qt::UserRole;

    explicit IsotopeTableModel(QObject* parent = nullptr);

    /// Shows the nuclides of atomic number `z` (none outside the table).
    void setElement(int z);
    int element() const { return m_z; }
    const Nuclide* nuclideAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int m_z = 0;
    std::vector<const Nuclide*> m_rows;
};

/// Sorts the grid by the numbers of IsotopeTableModel::kSortRole, so that 9 comes before
/// 10, and puts the cells without a value after every value.
class IsotopeSortModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit IsotopeSortModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

} // namespace velmora::elements
