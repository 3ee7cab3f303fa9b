// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "solvents/Miscibility.h"
#include "toolkit/ToolWindow.h"

#include <array>
#include <string_view>

class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace velmora::solvents
{

/// "Miscibilité de certains solvants": pick one solvent, read beside each of the 31 others
/// whether the two mix.
class frmMiscibilite : public toolkit::ToolWindow
{
    Q_OBJECT
public:
    explicit frmMiscibilite(QWidget* parent = nullptr);

private Q_SLOTS:
    void cbo_solvant_Click();
    void cmdClose_Click();

private:
    void Cherche_Miscibilite(const QString& name);
    void Aff_Miscibilite(std::string_view row);

    QLabel* lbl_solvtest = nullptr;
    QComboBox* cbo_solvant = nullptr;
    QLabel* lbl_solvant = nullptr;
    std::array<QLabel*, kSolventCount> m_names {};
    std::array<QLabel*, kSolventCount> lblresult {};
    QPushButton* cmdClose = nullptr;
};

} // namespace velmora::solvents
