// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/ui/frmEquation.h"

#include "labcalc/Equation.h"
#include "labcalc/ui/LabcalcText.h"
#include "toolkit/Controls.h"
#include "toolkit/FormulaBox.h"
#include "toolkit/Text.h"

#include <QLabel>
#include <QPushButton>

namespace velmora::labcalc
{

namespace
{

QString messageText(const Balance& balance)
{
    const QString culprit = toolkit::fromUtf8(balance.culprit);
    switch (balance.error) {
    case EquationError::NoArrow:
        return QStringLiteral("Il manque la flèche : séparez les réactifs des produits par =, "
                              "-> ou →.");
    case EquationError::SeveralArrows:
        return QStringLiteral("L'équation a plus d'une flèche : une seule sépare les réactifs "
                              "des produits.");
    case EquationError::EmptySide:
        return QStringLiteral("Un côté de l'équation est vide.");
    case EquationError::EmptySpecies:
        return QStringLiteral("Une espèce est vide dans « %1 » : deux + se suivent. Une charge "
                              "s'écrit après ^, comme Fe^3+.")
            .arg(culprit);
    case EquationError::UnreadableSpecies:
        return QStringLiteral("L'espèce « %1 » ne se lit pas comme une formule.").arg(culprit);
    case EquationError::BadCharge:
        return QStringLiteral("La charge de « %1 » ne se lit pas : écrivez-la après ^, comme "
                              "2+, 3- ou -.")
            .arg(culprit);
    case EquationError::ElementOnOneSide:
        return QStringLiteral("Impossible d'équilibrer : l'élément %1 n'apparaît que d'un côté.")
            .arg(culprit);
    case EquationError::ChargeUnbalanced:
        return QStringLiteral("Impossible d'équilibrer : la charge ne peut pas être égale des "
                              "deux côtés avec ces espèces.");
    case EquationError::ElementsUnbalanced:
        if (culprit.isEmpty())
            return QStringLiteral("Impossible d'équilibrer : les éléments ne peuvent pas l'être "
                                  "tous ensemble.");
        return QStringLiteral("Impossible d'équilibrer : l'élément %1 ne peut pas l'être en "
                              "même temps que les autres.")
            .arg(culprit);
    case EquationError::NotPositive:
        return QStringLiteral("Impossible d'équilibrer tel quel : le seul équilibrage donne à "
                              "« %1 » un coefficient nul ou négatif (cette espèce n'a pas sa "
                              "place de ce côté).")
            .arg(culprit);
    case EquationError::SeveralBalances:
        return QStringLiteral("L'équation admet %1 équilibrages indépendants : il faut une "
                              "espèce ou une contrainte de plus pour n'en garder qu'un.")
            .arg(balance.freedom);
    case EquationError::Overflow:
        return QStringLiteral("Les coefficients dépassent la capacité du calcul exact (entiers "
                              "de 64 bits) : aucun résultat n'est donné.");
    case EquationError::None:
        break;
    }
    return {};
}

} // namespace

frmEquation::frmEquation(QWidget* parent)
    : ToolWindow(toolkit::window("frmEquation"), parent)
{
    setWindowTitle(QStringLiteral("Équilibrer une équation"));
    setClientSizeTwips(9000, 4200);

    Label1 = toolkit::makeLabel(this, QStringLiteral("Label1"),
        QStringLiteral("Équilibrer une équation"), { 120, 120, 8760, 400 },
        toolkit::kCalculatorTitle);
    Label1->setAlignment(Qt::AlignCenter);
    lblEquation
        = makeCaption(this, "lblEquation", QStringLiteral("Équation"), { 240, 720, 1200, 345 });
    txtEquation = new toolkit::FormulaBox(this);
    txtEquation->setObjectName(QStringLiteral("txtEquation"));
    txtEquation->setGeometry(toolkit::twipsRect(1440, 720, 7320, 345));
    txtEquation->setAccessibleName(QStringLiteral("Équation à équilibrer"));
    txtEquation->setToolTip(QStringLiteral("Équation à équilibrer, par exemple Fe + O2 = Fe2O3"));
    lblAide = toolkit::makeLabel(this, QStringLiteral("lblAide"),
        QStringLiteral("Espèces séparées par +, côtés par =, -> ou → ; charge après ^ : Fe^3+, "
                       "SO4^2-, e^-"),
        { 1440, 1110, 7320, 255 }, toolkit::kReadingNote);
    lblAide->setWordWrap(true);
    lblResultatCaption = makeCaption(this, "lblResultatCaption",
        QStringLiteral("Équation équilibrée"), { 240, 1500, 3000, 300 });
    lblResultat = makeResult(
        this, "lblResultat", QStringLiteral("Équation équilibrée"), { 240, 1830, 8520, 600 });
    lblResultat->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblResultat->setWordWrap(true);
    lblMessage = makeMessageLine(this, "lblMessage", { 240, 2520, 8520, 900 });
    cmdEquilibrer = toolkit::makeButton(this, QStringLiteral("cmdEquilibrer"),
        QStringLiteral("Équilibrer"), { 2700, 3660, 1500, 375 });
    cmdFermer = toolkit::makeButton(
        this, QStringLiteral("cmdFermer"), QStringLiteral("Fermer"), { 4800, 3660, 1500, 375 });
    setDefaultButton(cmdEquilibrer);
    setCancelButton(cmdFermer);
    setFirstControl(txtEquation);
    txtEquation->setFocus();

    connect(cmdEquilibrer, &QPushButton::clicked, this, &frmEquation::cmdEquilibrer_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &frmEquation::unload);
    connect(txtEquation, &toolkit::FormulaBox::refused, this,
        [this](qsizetype length) { lblMessage->setText(toolkit::refusedText(length)); });
}

void frmEquation::cmdEquilibrer_Click()
{
    if (txtEquation->text().trimmed().isEmpty()) {
        lblResultat->clear();
        lblMessage->setText(QStringLiteral("La case « Équation » est vide."));
        return;
    }
    const Balance balance = balanceEquation(txtEquation->text().toStdString());
    lblResultat->setText(toolkit::fromUtf8(balancedText(balance)));
    lblMessage->setText(messageText(balance));
}

} // namespace velmora::labcalc
