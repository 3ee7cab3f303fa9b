// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/ToolWindow.h"

class QComboBox;
class QLabel;
class QScrollArea;

namespace velmora::solvents
{

/// "Préparation": how to make a family of organic compounds (Fonction 1) from another
/// (Fonction 2). Writes no screen code and has no button of its own.
class frmPrepa : public toolkit::ToolWindow
{
    Q_OBJECT
public:
    explicit frmPrepa(QWidget* parent = nullptr);

    /// Shows the method for the pair in the method label.
    void Aff_Meth_Prepa(const QString& function1, const QString& function2);

protected:
    void Form_Unload() override;

private Q_SLOTS:
    void cboFct1_Click();
    void cboFct2_Click();

private:
    QLabel* lblTitle = nullptr;
    QLabel* lblFct1 = nullptr;
    QLabel* lblFct2 = nullptr;
    QComboBox* cboFct1 = nullptr;
    QComboBox* cboFct2 = nullptr;
    QLabel* lblPrepa = nullptr;
    QScrollArea* m_methodArea = nullptr;
    QLabel* lblPrepa2 = nullptr;
};

} // namespace velmora::solvents
