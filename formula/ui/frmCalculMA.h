// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/ToolWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::toolkit
{
class FormulaBox;
}

namespace velmora::formula
{

/// "Calcul de Masse Molaire": the molar mass of a typed formula.
class frmCalculMA : public toolkit::ToolWindow
{
    Q_OBJECT
public:
    explicit frmCalculMA(QWidget* parent = nullptr);

private Q_SLOTS:
    void cmdCalc_Click();

private:
    QLabel* Label1;
    QLabel* lblFormule;
    QLabel* lblMA;
    toolkit::FormulaBox* txtFormule;
    QLineEdit* txtMA;
    QLabel* lblGmol;
    QPushButton* cmdCalc;
    QLabel* lblLecture;
};

} // namespace velmora::formula
