// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/ToolWindow.h"

#include <QHash>
#include <QtGlobal>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

#if VELMORA_HAS_CHARTS
QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QScatterSeries;
class QValueAxis;
QT_END_NAMESPACE
#endif

namespace velmora::isotopes
{
struct Nuclide;
}

namespace velmora::elements
{

class IsotopeSortModel;
class IsotopeTableModel;
using isotopes::Nuclide;

/// "Isotopes": the isotopes of an element in a sortable grid (mass, abundance, half-life,
/// decay, spin) and every nuclide of the data set on the chart of nuclides (N against Z),
/// coloured by its half-life.
class frmIsotopes : public toolkit::ToolWindow
{
    Q_OBJECT
public:
    explicit frmIsotopes(QWidget* parent = nullptr);

    /// Shows element `atomicNumber` (1 to 118) as if the user had chosen it in the list;
    /// another number changes nothing.
    void showElement(int atomicNumber);

    /// The bands of half-life the chart colours, by powers of ten of the seconds: below
    /// 10^kFirstBandExponent, then one band every kBandWidth decades, the last open above.
    static constexpr int kBandCount = 9;
    static constexpr int kFirstBandExponent = -6;
    static constexpr int kBandWidth = 3;

private Q_SLOTS:
    void cboElement_Click();

private:
    /// What the chart's tooltip says of a nuclide.
    QString nuclideTip(const Nuclide& nuclide) const;
    void buildChart();
    void highlightElement(int z);

    IsotopeTableModel* m_model;
    IsotopeSortModel* m_sorted;

    QLabel* lblElement;
    QComboBox* cboElement;
    QLabel* lblIsotopes;
    QTableView* grdIsotopes;
    QLabel* lblMasse;
    QLabel* lblSource;
    /// The chart's key (with Qt Charts only).
    QLabel* lblLegende = nullptr;
    QPushButton* cmdFermer;
#if VELMORA_HAS_CHARTS
    QChartView* chtNucleides;

    QChart* m_chart;
    QValueAxis* m_axisN;
    QValueAxis* m_axisZ;
    /// One series per colour: the half-life bands, then the stable and the unknown ones.
    std::array<QScatterSeries*, kBandCount + 2> m_bands {};
    QScatterSeries* m_highlight = nullptr;
    /// Nuclide of each point of the chart, by (N, Z).
    QHash<quint32, const Nuclide*> m_byPoint;
#else
    /// A build without Qt Charts says so where the chart would be.
    QLabel* chtNucleides;
#endif
};

} // namespace velmora::elements
