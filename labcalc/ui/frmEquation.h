// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/ToolWindow.h"

class QLabel;
class QPushButton;

namespace velmora::toolkit
{
class FormulaBox;
}

namespace velmora::labcalc
{

/// "Équilibrer une équation": the smallest whole coefficients of a typed equation.
class frmEquation : public toolkit::ToolWindow
{
    Q_OBJECT
public:
    explicit frmEquation(QWidget* parent = nullptr);

private Q_SLOTS:
    void cmdEquilibrer_Click();

private:
    QLabel* Label1;
    QLabel* lblEquation;
    toolkit::FormulaBox* txtEquation;
    QLabel* lblAide;
    QLabel* lblResultatCaption;
    QLabel* lblResultat;
    QLabel* lblMessage;
    QPushButton* cmdEquilibrer;
    QPushButton* cmdFermer;
};

} // namespace velmora::labcalc
