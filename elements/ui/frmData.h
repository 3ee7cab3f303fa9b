// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "elements/ElementTable.h"
#include "toolkit/ToolWindow.h"

#include <QPointer>

class QEventLoop;
class QLabel;
class QPushButton;

namespace velmora::elements
{

/// "Données": the data sheet of one element, a modal top-level window. The periodic
/// table fills its value labels (Affichage) and shows it with showModal().
class frmData : public toolkit::ToolWindow
{
    Q_OBJECT
public:
    /// `owner` keeps the sheet above it; the sheet is still a window of its own.
    explicit frmData(QWidget* owner = nullptr);

    /// Writes one value as stored: plain text, sized to it (the discovery label keeps its
    /// fixed, wrapping size and starts a new line at each carriage return).
    void setValue(QLabel* label, const QString& text);

    /// The label that shows `field`.
    QLabel* valueLabel(Field field) const;

    /// Shows the sheet modal and returns once the user has closed it.
    void showModal();

    // Value labels, filled by the periodic table in field order.
    QLabel* lbl_aSym = nullptr;
    QLabel* lbl_aNom = nullptr;
    QLabel* lbl_dec = nullptr;
    QLabel* lbl_aNA = nullptr;
    QLabel* lbl_aMA = nullptr;
    QLabel* lbl_aAI = nullptr;
    QLabel* lbl_aPaul = nullptr;
    QLabel* lbl_aStruct = nullptr;
    QLabel* lbl_aEO = nullptr;
    QLabel* lbl_aRA = nullptr;
    QLabel* lbl_aRC = nullptr;
    QLabel* lbl_aRI = nullptr;
    QLabel* lbl_aRI2 = nullptr;
    QLabel* lbl_aEM = nullptr;
    QLabel* lbl_aCC = nullptr;
    QLabel* lbl_aMV = nullptr;
    QLabel* lbl_aSC = nullptr;
    QLabel* lbl_aTF = nullptr;
    QLabel* lbl_aTE = nullptr;
    QLabel* lbl_aPR = nullptr;
    QLabel* lbl_aPR2 = nullptr;

protected:
    void Form_Unload() override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private Q_SLOTS:
    void cmdImp_Click();

private:
    QPushButton* cmdImp = nullptr;
    QPointer<QEventLoop> m_modalLoop;
};

} // namespace velmora::elements
