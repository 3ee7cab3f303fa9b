// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "equilibria/Nernst.h"
#include "equilibria/ReferenceTables.h"
#include "toolkit/ToolWindow.h"

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::equilibria
{

/// "Potentiels d'électrode": the Nernst potential of an electrode of a couple of the
/// user's redox table (or typed), and with a second one the cell's e.m.f., its poles,
/// ΔrG and equilibrium constant.
class frmNernst : public toolkit::ToolWindow
{
    Q_OBJECT
public:
    explicit frmNernst(QWidget* parent = nullptr);

private Q_SLOTS:
    void cboCouple_Click();
    void cboCouple2_Click();
    void cmdCalculer_Click();

private:
    // The boxes of one electrode.
    struct Boxes
    {
        QComboBox* couple;
        QLineEdit* e0;
        QLineEdit* n;
        QLineEdit* ox;
        QLineEdit* red;
        QLineEdit* coefOx;
        QLineEdit* coefRed;
        QLineEdit* h;
    };
    void fillFromCouple(const Boxes& boxes, int coupleIndex);
    std::optional<Electrode> readElectrode(const Boxes& boxes, double pH, double temperature);
    QString coupleName(const Boxes& boxes, int number) const;
    void clearResults();
    void refuse(const QString& message, QWidget* box);

    std::vector<RedoxCouple> m_couples;

    QComboBox* cboCouple;
    QLineEdit* txtE0;
    QLineEdit* txtN;
    QLineEdit* txtOx;
    QLineEdit* txtRed;
    QLineEdit* txtCoefOx;
    QLineEdit* txtCoefRed;
    QLineEdit* txtH;
    QComboBox* cboCouple2;
    QLineEdit* txtE02;
    QLineEdit* txtN2;
    QLineEdit* txtOx2;
    QLineEdit* txtRed2;
    QLineEdit* txtCoefOx2;
    QLineEdit* txtCoefRed2;
    QLineEdit* txtH2;
    QLineEdit* txtPHN;
    QLineEdit* txtT;
    QPushButton* cmdCalculer;
    QPushButton* cmdClose;
    QLabel* lblE;
    QLabel* lblE2;
    QLabel* lblFem;
    QLabel* lblCathode;
    QLabel* lblDeltaG;
    QLabel* lblK;

    Boxes m_first;
    Boxes m_second;
};

} // namespace velmora::equilibria
