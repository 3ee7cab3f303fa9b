// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/ui/frmRadio.h"

#include "isotopes/Isotopes.h"
#include "labcalc/Decay.h"
#include "labcalc/ui/LabcalcText.h"
#include "toolkit/Controls.h"
#include "toolkit/Text.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace velmora::labcalc
{

namespace
{

QString errorText(DecayError error)
{
    switch (error) {
    case DecayError::InitialNotPositive:
        return QStringLiteral("La quantité initiale N0 doit être supérieure à 0.");
    case DecayError::RemainingNotPositive:
        return QStringLiteral("La quantité restante N doit être supérieure à 0.");
    case DecayError::TimeNegative:
        return QStringLiteral("La durée t ne peut pas être négative.");
    case DecayError::HalfLifeNotPositive:
        return QStringLiteral("La demi-vie doit être supérieure à 0.");
    case DecayError::RemainingAboveInitial:
        return QStringLiteral("La quantité restante N dépasse la quantité initiale N0 : une "
                              "décroissance ne fait pas apparaître de noyaux.");
    case DecayError::NoDecay:
        return QStringLiteral("Sans décroissance (N égale N0, ou t nulle), la demi-vie ne peut "
                              "pas être calculée.");
    case DecayError::OutOfRange:
        return QStringLiteral("Le résultat est trop grand pour être calculé.");
    case DecayError::None:
        break;
    }
    return {};
}

const QStringList& timeUnits()
{
    static const QStringList units { QStringLiteral("s"), QStringLiteral("min"),
        QStringLiteral("h"), QStringLiteral("j"), QStringLiteral("a") };
    return units;
}

constexpr int kCaptionLeft = 240;
constexpr int kBoxLeft = 2400;
constexpr int kBoxWidth = 1800;
constexpr int kUnitLeft = 4260;
constexpr int kOptionLeft = 5460;
constexpr int kRowHeight = 345;

} // namespace

frmRadio::frmRadio(QWidget* parent)
    : ToolWindow(toolkit::window("frmRadio"), parent)
    , m_nuclides(radioactiveNuclides())
{
    setWindowTitle(QStringLiteral("Décroissance radioactive"));
    setClientSizeTwips(9000, 5820);

    Label1 = toolkit::makeLabel(this, QStringLiteral("Label1"),
        QStringLiteral("Décroissance radioactive"), { 120, 120, 8760, 400 },
        toolkit::kCalculatorTitle);
    Label1->setAlignment(Qt::AlignCenter);

    // "Autre…" first, then each radioactive nuclide with its half-life.
    QStringList choices { QStringLiteral("Autre…") };
    for (const isotopes::Nuclide* nuclide : m_nuclides) {
        const TimeUnit unit = readableTimeUnit(*nuclide->halfLife);
        choices << QStringLiteral("%1-%2 (%3 %4)")
                       .arg(toolkit::fromUtf8(nuclide->symbol))
                       .arg(nuclide->massNumber)
                       .arg(numberText(*nuclide->halfLife / secondsPer(unit)),
                           timeUnits().at(int(unit)));
    }
    lblIsotope = makeCaption(
        this, "lblIsotope", QStringLiteral("Isotope"), { kCaptionLeft, 720, 2100, kRowHeight });
    cboIsotope = makeList(this, "cboIsotope", QStringLiteral("Isotope et sa demi-vie"), choices,
        { kBoxLeft, 720, 3000, kRowHeight });
    cboIsotope->setMaxVisibleItems(20);

    auto* unknowns = new QButtonGroup(this);
    auto option = [&](const char* name, const QString& caption, int top) {
        QRadioButton* choice
            = makeOption(this, name, caption, { kOptionLeft, top, 2700, kRowHeight });
        unknowns->addButton(choice);
        return choice;
    };
    lblDemiVie = makeCaption(this, "lblDemiVie", QStringLiteral("Demi-vie T½"),
        { kCaptionLeft, 1170, 2100, kRowHeight });
    txtDemiVie = makeBox(
        this, "txtDemiVie", QStringLiteral("Demi-vie"), { kBoxLeft, 1170, kBoxWidth, kRowHeight });
    cboDemiVieUnite = makeList(this, "cboDemiVieUnite", QStringLiteral("Unité de la demi-vie"),
        timeUnits(), { kUnitLeft, 1170, 900, kRowHeight });
    optDemiVie = option("optDemiVie", QStringLiteral("Calculer T½"), 1170);

    lblQuantite = makeCaption(this, "lblQuantite", QStringLiteral("Quantités en"),
        { kCaptionLeft, 1620, 2100, kRowHeight });
    cboQuantite = makeList(this, "cboQuantite", QStringLiteral("Unité des quantités N0 et N"),
        { QStringLiteral("atomes"), QStringLiteral("mol"), QStringLiteral("g"),
            QStringLiteral("Bq") },
        { kBoxLeft, 1620, kBoxWidth, kRowHeight });

    lblN0 = makeCaption(this, "lblN0", QStringLiteral("Quantité initiale N0"),
        { kCaptionLeft, 2070, 2100, kRowHeight });
    txtN0 = makeBox(this, "txtN0", QStringLiteral("Quantité initiale N0"),
        { kBoxLeft, 2070, kBoxWidth, kRowHeight });
    lblN0Unite = makeCaption(this, "lblN0Unite", QString(), { kUnitLeft, 2070, 1080, kRowHeight });
    optN0 = option("optN0", QStringLiteral("Calculer N0"), 2070);
    lblN = makeCaption(this, "lblN", QStringLiteral("Quantité restante N"),
        { kCaptionLeft, 2520, 2100, kRowHeight });
    txtN = makeBox(this, "txtN", QStringLiteral("Quantité restante N"),
        { kBoxLeft, 2520, kBoxWidth, kRowHeight });
    lblNUnite = makeCaption(this, "lblNUnite", QString(), { kUnitLeft, 2520, 1080, kRowHeight });
    optN = option("optN", QStringLiteral("Calculer N"), 2520);
    lblT = makeCaption(
        this, "lblT", QStringLiteral("Durée t"), { kCaptionLeft, 2970, 2100, kRowHeight });
    txtT = makeBox(
        this, "txtT", QStringLiteral("Durée t"), { kBoxLeft, 2970, kBoxWidth, kRowHeight });
    cboTUnite = makeList(this, "cboTUnite", QStringLiteral("Unité de la durée"), timeUnits(),
        { kUnitLeft, 2970, 900, kRowHeight });
    optT = option("optT", QStringLiteral("Calculer t"), 2970);

    lblActiviteCaption = makeCaption(this, "lblActiviteCaption", QStringLiteral("Activité de N"),
        { kCaptionLeft, 3480, 2100, kRowHeight });
    lblActivite = makeResult(this, "lblActivite", QStringLiteral("Activité de la quantité N"),
        { kBoxLeft, 3480, kBoxWidth, kRowHeight });
    lblActiviteUnite = makeCaption(
        this, "lblActiviteUnite", QStringLiteral("Bq"), { kUnitLeft, 3480, 900, kRowHeight });

    lblMessage = makeMessageLine(this, "lblMessage", { 120, 3960, 8760, 1200 });
    cmdCalculer = toolkit::makeButton(
        this, QStringLiteral("cmdCalculer"), QStringLiteral("Calculer"), { 2700, 5280, 1500, 375 });
    cmdFermer = toolkit::makeButton(
        this, QStringLiteral("cmdFermer"), QStringLiteral("Fermer"), { 4800, 5280, 1500, 375 });
    setDefaultButton(cmdCalculer);
    setCancelButton(cmdFermer);

    // Opens on carbon 14, the isotope of every dating exercise.
    const auto carbon
        = std::find(m_nuclides.begin(), m_nuclides.end(), isotopes::findNuclide(6, 14));
    cboIsotope->setCurrentIndex(
        carbon == m_nuclides.end() ? 0 : int(carbon - m_nuclides.begin()) + 1);
    cboTUnite->setCurrentIndex(int(TimeUnit::a));
    optN->setChecked(true);
    cboIsotope_Click();
    cboQuantite_Click();
    optInconnue_Click();
    setFirstControl(cboIsotope);
    cboIsotope->setFocus();

    connect(cmdCalculer, &QPushButton::clicked, this, &frmRadio::cmdCalculer_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &frmRadio::unload);
    connect(cboIsotope, &QComboBox::currentIndexChanged, this, &frmRadio::cboIsotope_Click);
    connect(cboQuantite, &QComboBox::currentIndexChanged, this, &frmRadio::cboQuantite_Click);
    for (QRadioButton* choice : { optDemiVie, optN0, optN, optT })
        connect(choice, &QRadioButton::toggled, this, &frmRadio::optInconnue_Click);
}

const isotopes::Nuclide* frmRadio::chosenNuclide() const
{
    const int index = cboIsotope->currentIndex();
    return index >= 1 && index <= int(m_nuclides.size()) ? m_nuclides[std::size_t(index - 1)]
                                                         : nullptr;
}

QLineEdit* frmRadio::unknownBox() const
{
    if (optN0->isChecked())
        return txtN0;
    if (optT->isChecked())
        return txtT;
    if (optDemiVie->isChecked())
        return txtDemiVie;
    return txtN;
}

void frmRadio::cboIsotope_Click()
{
    const isotopes::Nuclide* nuclide = chosenNuclide();
    // A known isotope brings its half-life; "Autre…" lets the user type one, or find it.
    txtDemiVie->setEnabled(!nuclide);
    cboDemiVieUnite->setEnabled(!nuclide);
    optDemiVie->setEnabled(!nuclide);
    if (nuclide) {
        if (optDemiVie->isChecked())
            optN->setChecked(true);
        const TimeUnit unit = readableTimeUnit(*nuclide->halfLife);
        cboDemiVieUnite->setCurrentIndex(int(unit));
        txtDemiVie->setText(numberText(*nuclide->halfLife / secondsPer(unit)));
    } else {
        txtDemiVie->clear();
    }
    lblActivite->clear();
}

void frmRadio::cboQuantite_Click()
{
    lblN0Unite->setText(cboQuantite->currentText());
    lblNUnite->setText(cboQuantite->currentText());
    lblActivite->clear();
}

void frmRadio::optInconnue_Click()
{
    for (QLineEdit* box : { txtDemiVie, txtN0, txtN, txtT })
        box->setReadOnly(box == unknownBox());
}

void frmRadio::cmdCalculer_Click()
{
    const DecayUnknown unknown = optN0->isChecked() ? DecayUnknown::N0
        : optT->isChecked()                         ? DecayUnknown::T
        : optDemiVie->isChecked()                   ? DecayUnknown::HalfLife
                                                    : DecayUnknown::N;
    const isotopes::Nuclide* nuclide = chosenNuclide();
    const auto timeUnit = TimeUnit(cboTUnite->currentIndex());
    const auto halfLifeUnit = TimeUnit(cboDemiVieUnite->currentIndex());
    QStringList messages;
    bool readable = true;
    auto read = [&](const QLineEdit* box, const QString& caption, double& into) {
        const std::optional<double> value = readBox(box, caption, messages);
        readable = readable && value.has_value();
        if (value)
            into = *value;
    };
    DecayState state;
    if (nuclide) {
        state.halfLife = *nuclide->halfLife;
    } else if (unknown != DecayUnknown::HalfLife) {
        read(txtDemiVie, QStringLiteral("Demi-vie T½"), state.halfLife);
        state.halfLife *= secondsPer(halfLifeUnit);
    }
    if (unknown != DecayUnknown::N0)
        read(txtN0, QStringLiteral("Quantité initiale N0"), state.initial);
    if (unknown != DecayUnknown::N)
        read(txtN, QStringLiteral("Quantité restante N"), state.remaining);
    if (unknown != DecayUnknown::T) {
        read(txtT, QStringLiteral("Durée t"), state.time);
        state.time *= secondsPer(timeUnit);
    }
    QLineEdit* result = unknownBox();
    result->clear();
    lblActivite->clear();
    if (!readable) {
        lblMessage->setText(messages.join(QLatin1Char('\n')));
        return;
    }
    const DecaySolution solution = solveDecay(state, unknown);
    if (solution.error != DecayError::None) {
        lblMessage->setText(errorText(solution.error));
        return;
    }
    switch (unknown) {
    case DecayUnknown::N0:
        state.initial = solution.value;
        result->setText(numberText(solution.value));
        break;
    case DecayUnknown::N:
        state.remaining = solution.value;
        result->setText(numberText(solution.value));
        break;
    case DecayUnknown::T:
        result->setText(numberText(solution.value / secondsPer(timeUnit)));
        break;
    case DecayUnknown::HalfLife:
        state.halfLife = solution.value;
        result->setText(numberText(solution.value / secondsPer(halfLifeUnit)));
        break;
    }
    result->setCursorPosition(0);
    const std::optional<double> becquerels = activity(state.remaining,
        AmountUnit(cboQuantite->currentIndex()), state.halfLife, nuclide ? nuclide->atomicMass : 0);
    lblActivite->setText(becquerels ? numberText(*becquerels) : QStringLiteral("—"));
    lblMessage->clear();
}

} // namespace velmora::labcalc
