// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/ToolWindow.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmora::isotopes
{
struct Nuclide;
}

namespace velmora::labcalc
{

/// "Décroissance radioactive": N = N0 . 2^(-t / T½) solved for any of its members, with
/// the half-lives of the isotope table.
class frmRadio : public toolkit::ToolWindow
{
    Q_OBJECT
public:
    explicit frmRadio(QWidget* parent = nullptr);

private Q_SLOTS:
    void cmdCalculer_Click();
    void cboIsotope_Click();
    void cboQuantite_Click();
    void optInconnue_Click();

private:
    /// The chosen nuclide, or nullptr for "Autre…".
    const isotopes::Nuclide* chosenNuclide() const;
    QLineEdit* unknownBox() const;

    std::vector<const isotopes::Nuclide*> m_nuclides;

    QLabel* Label1;
    QLabel* lblIsotope;
    QComboBox* cboIsotope;
    QLabel* lblDemiVie;
    QLineEdit* txtDemiVie;
    QComboBox* cboDemiVieUnite;
    QRadioButton* optDemiVie;
    QLabel* lblQuantite;
    QComboBox* cboQuantite;
    QLabel* lblN0;
    QLineEdit* txtN0;
    QLabel* lblN0Unite;
    QRadioButton* optN0;
    QLabel* lblN;
    QLineEdit* txtN;
    QLabel* lblNUnite;
    QRadioButton* optN;
    QLabel* lblT;
    QLineEdit* txtT;
    QComboBox* cboTUnite;
    QRadioButton* optT;
    QLabel* lblActiviteCaption;
    QLabel* lblActivite;
    QLabel* lblActiviteUnite;
    QLabel* lblMessage;
    QPushButton* cmdCalculer;
    QPushButton* cmdFermer;
};

} // namespace velmora::labcalc
