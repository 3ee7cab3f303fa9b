// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/ui/IsotopeTableModel.h"

#include "elements/ui/IsotopeText.h"
#include "isotopes/Isotopes.h"
#include "toolkit/Text.h"

#include <limits>

namespace velmora::elements
{

IsotopeTableModel::IsotopeTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

void IsotopeTableModel::setElement(int z)
{
    // Resetting around the refill tells attached views and the sort proxy that every row changed;
    // rows keep the order isotopes::nuclides() yields them in, and a z with no nuclide leaves the
    // grid empty.
    beginResetModel();
    m_z = z;
    m_rows.clear();
    // m_rows holds pointers into the storage nuclides() returns, so that storage must outlive the
    // rows shown.
    for (const Nuclide& nuclide : isotopes::nuclides())
        if (nuclide.atomicNumber == z)
            m_rows.push_back(&nuclide);
    endResetModel();
}

const Nuclide* IsotopeTableModel::nuclideAt(int row) const
{
    // The sign is checked before the cast to std::size_t, so a negative row gives nullptr instead
    // of a huge index.
    return row >= 0 && std::size_t(row) < m_rows.size() ? m_rows[std::size_t(row)] : nullptr;
}

int IsotopeTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int IsotopeTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant IsotopeTableModel::data(const QModelIndex& index, int role) const
{
    // An invalid index or a row past the end yields an empty QVariant for every role.
    const Nuclide* nuclide = index.isValid() ? nuclideAt(index.row()) : nullptr;
    if (!nuclide)
        return {};
    const auto column = Column(index.column());
    if (role == Qt::DisplayRole) {
        switch (column) {
        case MassNumber:
            return nuclide->massNumber;
        case Mass:
            return massText(*nuclide);
        case Abundance:
            return abundanceText(*nuclide);
        case HalfLife:
            return halfLifeText(*nuclide);
        case Decay:
            return decayText(*nuclide);
        case Spin:
            return toolkit::fromUtf8(nuclide->spinParity);
        case ColumnCount:
            break;
        }
    } else if (role == kSortRole) {
        switch (column) {
        case MassNumber:
            // Cast to double because an int would fall to the text comparison, where « 10 » sorts
            // before « 9 ».
            return double(nuclide->massNumber);
        case Mass:
            return nuclide->atomicMass;
        case Abundance:
            return nuclide->abundance ? QVariant(*nuclide->abundance) : QVariant();
        case HalfLife:
            // A stable nuclide outlives any radioactive one; an unknown one has no place.
            if (nuclide->halfLife)
                return *nuclide->halfLife;
            // A stable nuclide sorts as +infinity, after every known half-life; an unstable one
            // without a half-life sorts as missing.
            return nuclide->stability == isotopes::Stability::Stable
                ? QVariant(std::numeric_limits<double>::infinity())
                : QVariant();
        case Decay:
        case Spin: {
            // Decay and Spin sort by their displayed text; an empty text counts as missing.
            const QString text = data(index, Qt::DisplayRole).toString();
            return text.isEmpty() ? QVariant() : QVariant(text);
        }
        case ColumnCount:
            break;
        }
    } else if (role == Qt::TextAlignmentRole) {
        // Text columns are aligned left, numeric ones right.
        return QVariant::fromValue(column == Decay || column == Spin
                ? Qt::AlignLeft | Qt::AlignVCenter
                : Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant IsotopeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // One row per Column in enum order: the header text, then its tooltip.
    static const char* const kHeaders[ColumnCount][2] = {
        { "A", "Nombre de masse A (protons et neutrons)" },
        { "Masse (u)", "Masse exacte du nucléide, en unités de masse atomique" },
        { "Abondance (%)", "Abondance naturelle, en pourcentage des atomes de l'élément" },
        { "Demi-vie", "Demi-vie (s, min, h, j, a ; l'année vaut 365,25 jours) ou « stable »" },
        { "Désintégration",
            "Modes de désintégration : α, β−, β+, capture électronique (CE), "
            "avec leur part quand elle est connue" },
        { "Spin", "Spin et parité du noyau dans son état fondamental" },
    };
    // Sections outside the enum get nothing, which also keeps the array index in range.
    if (section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(kHeaders[section][0]);
    if (role == Qt::ToolTipRole)
        return QString::fromUtf8(kHeaders[section][1]);
    return {};
}

IsotopeSortModel::IsotopeSortModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // The proxy reads kSortRole instead of the display text.
    setSortRole(IsotopeTableModel::kSortRole);
}

bool IsotopeSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    if (!a.isValid() || !b.isValid()) {
        // Missing values last, among themselves in the order of mass numbers.
        if (a.isValid() != b.isValid())
            return a.isValid();
        // left.row() and right.row() are source rows, so cells missing on both sides keep the
        // model's own order.
        return left.row() < right.row();
    }
    // Two doubles compare as numbers; any other pair, such as Decay or Spin text, by the locale's
    // collation.
    if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double)
        return a.toDouble() < b.toDouble();
    return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
}

} // namespace velmora::elements
