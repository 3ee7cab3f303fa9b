// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "equilibria/ReferenceTables.h"
#include "toolkit/ToolWindow.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::equilibria
{

/// "pH d'une solution": the exact pH of a strong or weak acid or base, or of a buffer,
/// beside the textbook formula, from a pair of the user's pKa table or typed pKa.
class frmPH : public toolkit::ToolWindow
{
    Q_OBJECT
public:
    explicit frmPH(QWidget* parent = nullptr);

private Q_SLOTS:
    void cboCouple_Click();
    void cboType_Click();
    void cmdCalculer_Click();

private:
    void clearResults();
    void refuse(const QString& message, QWidget* box);

    std::vector<AcidPair> m_pairs;

    QComboBox* cboCouple;
    QLineEdit* txtPKa1;
    QLineEdit* txtPKa2;
    QLineEdit* txtPKa3;
    QComboBox* cboType;
    QLineEdit* txtCa;
    QLineEdit* txtCb;
    QPushButton* cmdCalculer;
    QPushButton* cmdClose;
    QLabel* lblConditions;
    QLabel* lblPH;
    QLabel* lblMethode;
    QLabel* lblApprox;
    QLabel* lblEspeces;
};

} // namespace velmora::equilibria
