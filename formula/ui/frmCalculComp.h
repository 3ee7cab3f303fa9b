// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formula/MassTable.h"
#include "toolkit/ToolWindow.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::toolkit
{
class FormulaBox;
}

namespace velmora::formula
{

/// "Calcul de Composition Massique": the mass percentage of every element in a formula.
class frmCalculComp : public toolkit::ToolWindow
{
    Q_OBJECT
public:
    explicit frmCalculComp(QWidget* parent = nullptr);

private Q_SLOTS:
    void cmdCalc_Click();

private:
    /// Scans `formula` and writes the percentages into lblresult; a formula of zero mass
    /// (or one too large to compute) leaves them as they are, and the reading line says
    /// that what stands there belongs to the previous formula.
    void Calcul(const QString& formula);
    void showPercentage(std::size_t index, const QString& text);

    QLabel* lbltitre;
    QLabel* lblFormule;
    toolkit::FormulaBox* txtFormule;
    QPushButton* cmdCalc;
    QLabel* lblLecture;
    std::array<QLabel*, kCalculatorElements> lblSymbol {};
    std::array<QLabel*, kCalculatorElements> lblresult {};
    /// Whether lblresult holds the percentages of some earlier formula.
    bool m_percentagesShown = false;
};

} // namespace velmora::formula
