// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/ToolWindow.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmora::toolkit
{
class FormulaBox;
}

namespace velmora::labcalc
{

/// "Gaz": the pressure, volume, amount or temperature of a gas, ideal or van der Waals.
class frmGaz : public toolkit::ToolWindow
{
    Q_OBJECT
public:
    explicit frmGaz(QWidget* parent = nullptr);

private Q_SLOTS:
    void cmdCalculer_Click();
    void optInconnue_Click();

private:
    QLineEdit* unknownBox() const;

    QLabel* Label1;
    QLabel* lblP;
    QLineEdit* txtP;
    QComboBox* cboPUnite;
    QRadioButton* optP;
    QLabel* lblV;
    QLineEdit* txtV;
    QComboBox* cboVUnite;
    QRadioButton* optV;
    QLabel* lblN;
    QLineEdit* txtN;
    QLabel* lblNUnite;
    QRadioButton* optN;
    QLabel* lblT;
    QLineEdit* txtT;
    QComboBox* cboTUnite;
    QRadioButton* optT;
    QGroupBox* fraMasse;
    QLabel* lblFormuleGaz;
    toolkit::FormulaBox* txtFormuleGaz;
    QLabel* lblMasseGaz;
    QLineEdit* txtMasseGaz;
    QLabel* lblLuGaz;
    QGroupBox* fraVdW;
    QLabel* lblA;
    QLineEdit* txtA;
    QLabel* lblB;
    QLineEdit* txtB;
    QLabel* lblMessage;
    QPushButton* cmdCalculer;
    QPushButton* cmdFermer;
};

} // namespace velmora::labcalc
