// SPDX-License-Identifier: GPL-3.0-or-later
#include "equilibria/ui/frmPH.h"

#include "equilibria/AcidBase.h"
#include "equilibria/ui/EquilibriaText.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Text.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora::equilibria
{

namespace
{

// In the order of SolutionType.
const char* const kTypes[] = {
    "Acide fort",
    "Base forte",
    "Acide faible",
    "Base faible",
    "Mélange acide + base conjuguée",
};

struct FormulaText
{
    const char* name;
    const char* formula;
    const char* condition;
};

// In the order of Approximation.
const FormulaText kFormulas[] = {
    { "acide fort", "pH = −log Ca", "pH ≤ 6,5" },
    { "base forte", "pH = pKe + log Cb", "pH ≥ 7,5" },
    { "acide faible peu dissocié", "pH = ½ (pKa₁ − log Ca)", "pH ≤ pKa₁ − 1 et pH ≤ 6,5" },
    { "base faible peu protonée", "pH = ½ (pKe + pKa + log Cb)", "pH ≥ pKa + 1 et pH ≥ 7,5" },
    { "Henderson-Hasselbalch", "pH = pKa₁ + log (Cb/Ca)", "[H₃O⁺] et [HO⁻] ≤ Ca/10 et Cb/10" },
};

} // namespace

frmPH::frmPH(QWidget* parent)
    : ToolWindow(toolkit::window("frmPH"), parent)
    , m_pairs(userAcidPairs())
{
    setWindowTitle(QStringLiteral("pH d'une solution"));

    cboCouple = makeList(this, "cboCouple", QStringLiteral("Couple acide / base"));
    cboCouple->addItems(pairCaptions(m_pairs));
    txtPKa1 = makeBox(this, "txtPKa1", QStringLiteral("pKa1"));
    txtPKa2 = makeBox(this, "txtPKa2", QStringLiteral("pKa2 (polyacide)"));
    txtPKa3 = makeBox(this, "txtPKa3", QStringLiteral("pKa3 (polyacide)"));
    cboType = makeList(this, "cboType", QStringLiteral("Nature de la solution"));
    for (const char* type : kTypes)
        cboType->addItem(QString::fromUtf8(type));
    txtCa = makeBox(this, "txtCa", QStringLiteral("Concentration de l'acide Ca (mol/L)"));
    txtCb = makeBox(this, "txtCb", QStringLiteral("Concentration de la base Cb (mol/L)"));
    cmdCalculer = makeCommand(this, "cmdCalculer", QStringLiteral("Calculer"));
    cmdClose = makeCommand(this, "cmdClose", QStringLiteral("Fermer"));

    auto* grid = new QGridLayout;
    grid->addWidget(makeCaption(this, "lblCouple", QStringLiteral("&Couple :"), cboCouple), 0, 0);
    grid->addWidget(cboCouple, 0, 1, 1, 3);
    grid->addWidget(makeCaption(this, "lblPKa", QStringLiteral("p&Ka :"), txtPKa1), 1, 0);
    grid->addWidget(txtPKa1, 1, 1);
    grid->addWidget(txtPKa2, 1, 2);
    grid->addWidget(txtPKa3, 1, 3);
    grid->addWidget(makeCaption(this, "lblType", QStringLiteral("&Solution :"), cboType), 2, 0);
    grid->addWidget(cboType, 2, 1, 1, 3);
    grid->addWidget(makeCaption(this, "lblCa", QStringLiteral("C&a (mol/L) :"), txtCa), 3, 0);
    grid->addWidget(txtCa, 3, 1);
    grid->addWidget(makeCaption(this, "lblCb", QStringLiteral("C&b (mol/L) :"), txtCb), 3, 2);
    grid->addWidget(txtCb, 3, 3);

    lblConditions = new QLabel(QStringLiteral("À 25 °C, pKe = %1").arg(fixedText(kPKe, 2)), this);
    lblConditions->setObjectName(QStringLiteral("lblConditions"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblConditions);
    buttons->addStretch();
    buttons->addWidget(cmdCalculer);
    buttons->addWidget(cmdClose);

    lblPH = makeResult(this, "lblPH", 1, QStringLiteral("pH"));
    QFont big = lblPH->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    lblPH->setFont(big);
    lblPH->setMinimumHeight(QFontMetrics(big).lineSpacing() + 4);
    lblMethode = makeResult(this, "lblMethode", 2, QStringLiteral("Méthode de calcul"));
    lblApprox = makeResult(this, "lblApprox", 3, QStringLiteral("Formule usuelle"));
    lblEspeces = makeResult(this, "lblEspeces", 2, QStringLiteral("Espèces"));
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("linResultats"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(line);
    layout->addWidget(lblPH);
    layout->addWidget(lblMethode);
    layout->addWidget(lblApprox);
    layout->addWidget(lblEspeces);
    layout->addStretch();
    for (QLabel* label : { lblMethode, lblApprox, lblEspeces })
        label->setFixedWidth(520);
    setFixedSize(layout->sizeHint());

    setDefaultButton(cmdCalculer);
    setCancelButton(cmdClose);
    setFirstControl(cboCouple);

    connect(cboCouple, &QComboBox::currentIndexChanged, this, &frmPH::cboCouple_Click);
    connect(cboType, &QComboBox::currentIndexChanged, this, &frmPH::cboType_Click);
    connect(cmdCalculer, &QPushButton::clicked, this, &frmPH::cmdCalculer_Click);
    connect(cmdClose, &QPushButton::clicked, this, &ToolWindow::unload);
    for (QLineEdit* box : { txtPKa1, txtPKa2, txtPKa3, txtCa, txtCb })
        connect(box, &QLineEdit::textEdited, this, &frmPH::clearResults);

    cboType->setCurrentIndex(int(SolutionType::WeakAcid));
    cboType_Click();
    cboCouple_Click();
}

void frmPH::cboCouple_Click()
{
    const auto index = std::size_t(cboCouple->currentIndex());
    const bool fromTable = index < m_pairs.size();
    QLineEdit* boxes[] = { txtPKa1, txtPKa2, txtPKa3 };
    for (QLineEdit* box : boxes) {
        box->clear();
        box->setReadOnly(fromTable);
    }
    if (fromTable) {
        const std::vector<double> pKa = aciditiesFrom(m_pairs, index);
        if (pKa.empty()) // its pKa is no number: shown as stored, refused on Calculer
            txtPKa1->setText(toolkit::fromUtf8(m_pairs[index].pKaText));
        for (std::size_t i = 0; i < pKa.size(); ++i)
            boxes[i]->setText(fixedText(pKa[i], 2));
    }
    clearResults();
}

void frmPH::cboType_Click()
{
    const auto type = SolutionType(cboType->currentIndex());
    const bool weak = type != SolutionType::StrongAcid && type != SolutionType::StrongBase;
    for (QWidget* control :
        std::initializer_list<QWidget*> { cboCouple, txtPKa1, txtPKa2, txtPKa3 })
        control->setEnabled(weak);
    txtCa->setEnabled(usesAcidConcentration(type));
    txtCb->setEnabled(usesBaseConcentration(type));
    clearResults();
}

void frmPH::clearResults()
{
    for (QLabel* label : { lblPH, lblMethode, lblApprox, lblEspeces })
        label->clear();
}

void frmPH::refuse(const QString& message, QWidget* box)
{
    clearResults();
    toolkit::MsgBox(this, message, toolkit::kStyleOkInformation, windowTitle());
    box->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
}

void frmPH::cmdCalculer_Click()
{
    const auto type = SolutionType(cboType->currentIndex());
    const bool weak = type != SolutionType::StrongAcid && type != SolutionType::StrongBase;
    std::vector<double> pKa;
    if (weak) {
        QLineEdit* boxes[] = { txtPKa1, txtPKa2, txtPKa3 };
        for (int i = 0; i < 3; ++i) {
            if (i > 0 && boxes[i]->text().trimmed().isEmpty()) {
                // pKa3 without pKa2 would be a gap in the acidities.
                if (i == 1 && !txtPKa3->text().trimmed().isEmpty())
                    return refuse(QStringLiteral("Tapez le pKa2 avant le pKa3."), txtPKa2);
                break;
            }
            const std::optional<double> value = numberIn(boxes[i]);
            if (!value)
                return refuse(
                    QStringLiteral("Le pKa%1 doit être un nombre, par exemple 4,76.").arg(i + 1),
                    boxes[i]->isReadOnly() ? static_cast<QWidget*>(cboCouple) : boxes[i]);
            pKa.push_back(*value);
        }
    }
    double concentrations[2] = { 0.0, 0.0 };
    QLineEdit* concentrationBoxes[2] = { txtCa, txtCb };
    const bool used[2] = { usesAcidConcentration(type), usesBaseConcentration(type) };
    for (int i = 0; i < 2; ++i) {
        if (!used[i])
            continue;
        const std::optional<double> value = numberIn(concentrationBoxes[i]);
        if (!value || *value < kMinConcentration || *value > kMaxConcentration)
            return refuse(
                QStringLiteral("%1 : %2").arg(i == 0 ? QStringLiteral("Ca") : QStringLiteral("Cb"),
                    acidBaseErrorText(AcidBaseError::Concentration)),
                concentrationBoxes[i]);
        concentrations[i] = *value;
    }

    const PHCalculation result = solutionPH(type, pKa, concentrations[0], concentrations[1]);
    if (result.error != AcidBaseError::None)
        return refuse(
            acidBaseErrorText(result.error), weak ? static_cast<QWidget*>(txtPKa1) : cboType);

    lblPH->setText(QStringLiteral("pH = %1").arg(fixedText(result.exact.pH, 2)));
    lblMethode->setText(
        QStringLiteral("Calcul exact (bilan des charges, conservation de la matière et "
                       "produit ionique de l'eau, résolu numériquement à 10⁻¹² près) : "
                       "[H₃O⁺] = %1 mol/L.")
            .arg(scientificText(result.exact.h, 4)));
    const FormulaText& formula = kFormulas[int(result.approximation)];
    lblApprox->setText(
        QStringLiteral("Formule usuelle, %1 : %2 = %3. Condition de validité (%4) : %5.")
            .arg(QString::fromUtf8(formula.name), QString::fromUtf8(formula.formula),
                fixedText(result.approximatePH, 2), QString::fromUtf8(formula.condition),
                result.approximationHolds ? QStringLiteral("vérifiée")
                                          : QStringLiteral("non vérifiée, la formule ne "
                                                           "s'applique pas")));
    if (!weak) {
        lblEspeces->setText(type == SolutionType::StrongAcid
                ? QStringLiteral("Acide fort : entièrement dissocié en H₃O⁺.")
                : QStringLiteral("Base forte : entièrement dissociée en HO⁻."));
        return;
    }
    const auto index = std::size_t(cboCouple->currentIndex());
    std::vector<std::string> forms
        = index < m_pairs.size() ? formsFrom(m_pairs, index, pKa.size()) : genericForms(pKa.size());
    if (forms.size() != result.exact.fractions.size())
        forms = genericForms(pKa.size());
    QStringList shares;
    for (std::size_t i = 0; i < forms.size(); ++i)
        shares << QStringLiteral("%1 : %2 %")
                      .arg(toolkit::fromUtf8(forms[i]),
                          fixedText(100.0 * result.exact.fractions[i], 2));
    lblEspeces->setText(QStringLiteral("Espèces : ") + shares.join(QStringLiteral(" ; ")));
}

} // namespace velmora::equilibria
