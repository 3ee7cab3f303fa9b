// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "equilibria/ReferenceTables.h"
#include "equilibria/Titration.h"
#include "toolkit/ToolWindow.h"

#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

#if VELMORA_HAS_CHARTS
QT_BEGIN_NAMESPACE
class QAbstractSeries;
class QChart;
class QChartView;
class QLineSeries;
class QScatterSeries;
class QValueAxis;
QT_END_NAMESPACE
#endif

namespace velmora::equilibria
{

/// "Courbe de titrage": the exact curve pH = f(V) of an acid titrated by a strong base or
/// a base by a strong acid, its equivalence points, and measured points drawn over it
/// with their equivalence by the derivative method.
class frmTitrage : public toolkit::ToolWindow
{
    Q_OBJECT
public:
    explicit frmTitrage(QWidget* parent = nullptr);

    /// The number of points of the computed curve.
    static constexpr int kCurvePoints = 1001;

private Q_SLOTS:
    void cboCouple_Click();
    void cmdTracer_Click();
    void cmdCopier_Click();
    void cmdImage_Click();
    void grdMesures_Change();
    void mnuColler_Click();
    void mnuEffacer_Click();

private:
    std::optional<Titration> readTitration(double& maxVolume);
    void clearResults();
    void refuse(const QString& message, QWidget* box);
    void applyPalette();
    bool saveImage(const QString& fileName);
    void fitAxes();

    std::vector<AcidPair> m_pairs;
    std::vector<CurvePoint> m_curve;
    double m_maxVolume = 20.0; ///< of the last curve drawn, mL

    QComboBox* cboTitrage;
    QComboBox* cboCouple;
    QLineEdit* txtPKa1;
    QLineEdit* txtPKa2;
    QLineEdit* txtPKa3;
    QLineEdit* txtC;
    QLineEdit* txtV;
    QLineEdit* txtCt;
    QLineEdit* txtVmax;
    QPushButton* cmdTracer;
    QPushButton* cmdCopier;
    QPushButton* cmdImage;
    QPushButton* cmdClose;
    QLabel* lblEspece;
    QLabel* lblVeq;
    QLabel* lblPHeq;
    QLabel* lblPHdemi;
    QTableWidget* grdMesures;
    QAction* mnuColler;
    QAction* mnuEffacer;
    QLabel* lblVeqMesure;
#if VELMORA_HAS_CHARTS
    QChartView* chtTitrage;

    QChart* m_chart;
    QValueAxis* m_axisX;
    QValueAxis* m_axisY;
    QLineSeries* m_computed;
    QScatterSeries* m_measured;
    std::vector<QAbstractSeries*> m_marks;
#else
    /// A build without Qt Charts says so where the curve would be.
    QLabel* chtTitrage;
#endif
};

} // namespace velmora::equilibria
