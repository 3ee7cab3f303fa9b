// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/ToolWindow.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::toolkit
{
class FormulaBox;
}

namespace velmora::labcalc
{

/// "Préparation d'une solution": the mass of a solid to weigh, the volume of a commercial
/// solution to take, and a dilution.
class frmSolution : public toolkit::ToolWindow
{
    Q_OBJECT
public:
    explicit frmSolution(QWidget* parent = nullptr);

private Q_SLOTS:
    void cmdCalculer_Click();
    void cboConcUnite_Click();
    void cboVolUnite_Click();

private:
    /// The solid and commercial parts; false when one of their boxes could not be read.
    void calculatePreparation(QStringList& messages);
    void calculateDilution(QStringList& messages);

    QLabel* Label1;
    QGroupBox* fraSolide;
    QLabel* lblFormule;
    toolkit::FormulaBox* txtFormule;
    QLabel* lblLu;
    QLabel* lblConc;
    QLineEdit* txtConc;
    QComboBox* cboConcUnite;
    QLabel* lblVolume;
    QLineEdit* txtVolume;
    QComboBox* cboVolUnite;
    QLabel* lblPureteCaption;
    QLineEdit* txtPurete;
    QLabel* lblMasseMolaireCaption;
    QLabel* lblMasseMolaire;
    QLabel* lblMasseMolaireUnite;
    QLabel* lblQuantiteCaption;
    QLabel* lblQuantite;
    QLabel* lblQuantiteUnite;
    QLabel* lblMasseCaption;
    QLabel* lblMasse;
    QLabel* lblMasseUnite;
    QGroupBox* fraLiquide;
    QLabel* lblTitre;
    QLineEdit* txtTitre;
    QLabel* lblDensite;
    QLineEdit* txtDensite;
    QLabel* lblVolumeCommercialCaption;
    QLabel* lblVolumeCommercial;
    QLabel* lblVolumeCommercialUnite;
    QGroupBox* fraDilution;
    QLabel* lblC1;
    QLineEdit* txtC1;
    QLabel* lblC1Unite;
    QLabel* lblC2;
    QLineEdit* txtC2;
    QLabel* lblC2Unite;
    QLabel* lblV2;
    QLineEdit* txtV2;
    QLabel* lblV2Unite;
    QLabel* lblV1Caption;
    QLabel* lblV1;
    QLabel* lblV1Unite;
    QLabel* lblFacteurCaption;
    QLabel* lblFacteur;
    QLabel* lblMessage;
    QPushButton* cmdCalculer;
    QPushButton* cmdFermer;
};

} // namespace velmora::labcalc
