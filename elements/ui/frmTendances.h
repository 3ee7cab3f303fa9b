// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "elements/Trends.h"
#include "toolkit/ToolWindow.h"

#include <QPointer>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;
class QLineEdit;
class QTabWidget;
class QPushButton;

#if VELMORA_HAS_CHARTS
class QChart;
class QChartView;
#endif

namespace velmora::elements
{

class frmData;
class ElementTile;
class ScaleSwatch;

/// "Tendances périodiques": the 118 elements in the periodic table's layout, coloured by
/// a property (or by their state at a temperature), and the property plotted against Z.
/// A click or Enter on a tile opens the element's data sheet.
class frmTendances : public toolkit::ToolWindow
{
    Q_OBJECT
public:
    explicit frmTendances(QWidget* parent = nullptr);
    ~frmTendances() override;

    /// The entry of cboPropriete that colours the table by state at a temperature, after
    /// the ten properties.
    static constexpr int kStateEntry = kPropertyCount;

    /// Atomic number of the element last reached in the table (by click or arrow keys):
    /// 1 when the window opens.
    int selectedElement() const { return m_selected; }

private Q_SLOTS:
    void cboPropriete_Click();
    void chkLog_Click();
    void sldTemperature_Change(int kelvin);
    void txtTemperature_Change();
    void spnZ_Change();
    void tabVues_Click(int index);
    void cmdImage_Click();
    void cmdIsotopes_Click();
    void cmdCopier_Click();

private:
    friend class ElementTile;

    /// The chosen property, or nothing in the state mode.
    std::optional<Property> chosenProperty() const;
    double temperature() const;
    void recolour();
    void colourByProperty(Property property);
    void colourByState();
    void showTemperature();
    void refreshChart();
    void moveFocus(ElementTile* from, int key);
    void makeCurrent(ElementTile* tile);
    void openSheet(int z);

    std::array<ElementTile*, 118> m_tiles {};
    std::array<std::optional<TrendValue>, 118> m_values {};
    ScaleRange m_range;
    bool m_chartStale = true;
    int m_selected = 1;
    QPointer<frmData> m_data;

    QLabel* lblPropriete;
    QComboBox* cboPropriete;
    QCheckBox* chkLog;
    QTabWidget* tabVues;
    QWidget* picTableau;
    QLabel* lblEchelle;
    ScaleSwatch* picEchelle;
    ScaleSwatch* picSansDonnee;
    QLabel* lblSansDonnee;
    QLabel* lblTemperature;
    QSlider* sldTemperature;
    QLineEdit* txtTemperature;
    QLabel* lblCelsius;
    QLabel* lblEtats;
    QLabel* lblZMin;
    QSpinBox* spnZMin;
    QLabel* lblZMax;
    QSpinBox* spnZMax;
    QPushButton* cmdImage;
    QPushButton* cmdCopier;
    QPushButton* cmdIsotopes;
    QPushButton* cmdFermer;
#if VELMORA_HAS_CHARTS
    QChartView* chtPropriete;
    QChart* m_chart;
#else
    /// A build without Qt Charts says so where the plot would be.
    QLabel* chtPropriete;
#endif
};

} // namespace velmora::elements
