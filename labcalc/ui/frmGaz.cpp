// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/ui/frmGaz.h"

#include "formula/FormulaScanner.h"
#include "labcalc/Gas.h"
#include "labcalc/ui/LabcalcText.h"
#include "toolkit/Controls.h"
#include "toolkit/FormulaBox.h"
#include "toolkit/FormulaReadingText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace velmora::labcalc
{

namespace
{

QString errorText(GasError error)
{
    switch (error) {
    case GasError::PressureNotPositive:
        return QStringLiteral("La pression doit être supérieure à 0.");
    case GasError::VolumeNotPositive:
        return QStringLiteral("Le volume doit être supérieur à 0.");
    case GasError::AmountNotPositive:
        return QStringLiteral("La quantité de matière doit être supérieure à 0.");
    case GasError::TemperatureNotPositive:
        return QStringLiteral("La température doit être au-dessus du zéro absolu (0 K, "
                              "-273,15 °C).");
    case GasError::CovolumeNotNegligible:
        return QStringLiteral("Le volume ne dépasse pas le covolume n × b : les molécules n'y "
                              "tiennent pas.");
    case GasError::NegativeConstant:
        return QStringLiteral("Les constantes a et b ne peuvent pas être négatives.");
    case GasError::NoPhysicalRoot:
        return QStringLiteral("Aucun état physique (grandeurs positives) ne satisfait "
                              "l'équation de van der Waals avec ces valeurs.");
    case GasError::None:
        break;
    }
    return {};
}

constexpr int kCaptionLeft = 240;
constexpr int kBoxLeft = 2280;
constexpr int kBoxWidth = 1800;
constexpr int kUnitLeft = 4140;
constexpr int kOptionLeft = 5340;
constexpr int kRowHeight = 345;

} // namespace

frmGaz::frmGaz(QWidget* parent)
    : ToolWindow(toolkit::window("frmGaz"), parent)
{
    setWindowTitle(QStringLiteral("Gaz"));
    setClientSizeTwips(9000, 6240);

    Label1 = toolkit::makeLabel(this, QStringLiteral("Label1"),
        QStringLiteral("Gaz parfait ou de van der Waals"), { 120, 120, 8760, 400 },
        toolkit::kCalculatorTitle);
    Label1->setAlignment(Qt::AlignCenter);

    auto* unknowns = new QButtonGroup(this);
    auto row = [&](int top, const char* caption, const char* box, const QString& spoken,
                   const char* option, const QString& optionCaption, QLabel*& captionLabel,
                   QLineEdit*& text, QRadioButton*& choice) {
        captionLabel = makeCaption(this, (QByteArray("lbl") + QByteArray(box).mid(3)).constData(),
            QString::fromUtf8(caption),
            { kCaptionLeft, top, kBoxLeft - kCaptionLeft - 60, kRowHeight });
        text = makeBox(this, box, spoken, { kBoxLeft, top, kBoxWidth, kRowHeight });
        choice = makeOption(this, option, optionCaption, { kOptionLeft, top, 2400, kRowHeight });
        unknowns->addButton(choice);
    };
    row(720, "Pression P", "txtP", QStringLiteral("Pression"), "optP", QStringLiteral("Calculer P"),
        lblP, txtP, optP);
    cboPUnite = makeList(this, "cboPUnite", QStringLiteral("Unité de pression"),
        { QStringLiteral("Pa"), QStringLiteral("hPa"), QStringLiteral("kPa"), QStringLiteral("bar"),
            QStringLiteral("atm"), QStringLiteral("mmHg") },
        { kUnitLeft, 720, 1080, kRowHeight });
    setTabOrder(txtP, cboPUnite);
    setTabOrder(cboPUnite, optP);
    row(1170, "Volume V", "txtV", QStringLiteral("Volume"), "optV", QStringLiteral("Calculer V"),
        lblV, txtV, optV);
    cboVUnite = makeList(this, "cboVUnite", QStringLiteral("Unité de volume"),
        { QStringLiteral("L"), QStringLiteral("mL"), QStringLiteral("m³") },
        { kUnitLeft, 1170, 1080, kRowHeight });
    setTabOrder(txtV, cboVUnite);
    setTabOrder(cboVUnite, optV);
    row(1620, "Quantité n", "txtN", QStringLiteral("Quantité de matière, en mol"), "optN",
        QStringLiteral("Calculer n"), lblN, txtN, optN);
    lblNUnite = makeCaption(
        this, "lblNUnite", QStringLiteral("mol"), { kUnitLeft + 60, 1620, 1020, kRowHeight });
    row(2070, "Température T", "txtT", QStringLiteral("Température"), "optT",
        QStringLiteral("Calculer T"), lblT, txtT, optT);
    cboTUnite = makeList(this, "cboTUnite", QStringLiteral("Unité de température"),
        { QStringLiteral("K"), QStringLiteral("°C") }, { kUnitLeft, 2070, 1080, kRowHeight });
    setTabOrder(txtT, cboTUnite);
    setTabOrder(cboTUnite, optT);
    cboPUnite->setCurrentIndex(int(GasPressureUnit::atm));

    // The amount from a weighed mass of a known gas.
    fraMasse = makeFrame(this, "fraMasse",
        QStringLiteral("Quantité à partir d'une masse (facultatif)"), { 120, 2580, 8760, 1110 });
    lblFormuleGaz = makeCaption(fraMasse, "lblFormuleGaz", QStringLiteral("Formule"),
        { kCaptionLeft - 120, 360, 1500, kRowHeight });
    txtFormuleGaz = new toolkit::FormulaBox(fraMasse);
    txtFormuleGaz->setObjectName(QStringLiteral("txtFormuleGaz"));
    txtFormuleGaz->setGeometry(toolkit::twipsRect(kBoxLeft - 120, 360, kBoxWidth, kRowHeight));
    txtFormuleGaz->setAccessibleName(QStringLiteral("Formule du gaz"));
    txtFormuleGaz->setToolTip(QStringLiteral("Formule du gaz, pour sa masse molaire"));
    keepPlainFont(txtFormuleGaz);
    lblMasseGaz = makeCaption(fraMasse, "lblMasseGaz", QStringLiteral("Masse (g)"),
        { kUnitLeft - 120, 360, 1140, kRowHeight });
    txtMasseGaz = makeBox(fraMasse, "txtMasseGaz", QStringLiteral("Masse du gaz, en g"),
        { kOptionLeft - 120, 360, 1800, kRowHeight });
    lblLuGaz = toolkit::makeLabel(fraMasse, QStringLiteral("lblLuGaz"), QString(),
        { kBoxLeft - 120, 750, 6360, 255 }, toolkit::kReadingNote);

    fraVdW = makeFrame(this, "fraVdW", QStringLiteral("Van der Waals (a et b nuls : gaz parfait)"),
        { 120, 3750, 8760, 780 });
    lblA = makeCaption(fraVdW, "lblA", QStringLiteral("a (L²·bar/mol²)"),
        { kCaptionLeft - 120, 330, 1920, kRowHeight });
    txtA = makeBox(fraVdW, "txtA", QStringLiteral("Constante a, en L²·bar/mol²"),
        { kBoxLeft - 120, 330, kBoxWidth, kRowHeight });
    lblB = makeCaption(
        fraVdW, "lblB", QStringLiteral("b (L/mol)"), { kUnitLeft - 120, 330, 1140, kRowHeight });
    txtB = makeBox(fraVdW, "txtB", QStringLiteral("Constante b, en L/mol"),
        { kOptionLeft - 120, 330, kBoxWidth, kRowHeight });
    txtA->setText(QStringLiteral("0"));
    txtB->setText(QStringLiteral("0"));

    lblMessage = makeMessageLine(this, "lblMessage", { 120, 4590, 8760, 1020 });
    cmdCalculer = toolkit::makeButton(
        this, QStringLiteral("cmdCalculer"), QStringLiteral("Calculer"), { 2700, 5700, 1500, 375 });
    cmdFermer = toolkit::makeButton(
        this, QStringLiteral("cmdFermer"), QStringLiteral("Fermer"), { 4800, 5700, 1500, 375 });
    setDefaultButton(cmdCalculer);
    setCancelButton(cmdFermer);

    optV->setChecked(true);
    optInconnue_Click();
    setFirstControl(txtP);
    txtP->setFocus();

    connect(cmdCalculer, &QPushButton::clicked, this, &frmGaz::cmdCalculer_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &frmGaz::unload);
    for (QRadioButton* option : { optP, optV, optN, optT })
        connect(option, &QRadioButton::toggled, this, &frmGaz::optInconnue_Click);
    connect(txtFormuleGaz, &toolkit::FormulaBox::refused, this,
        [this](qsizetype length) { lblMessage->setText(toolkit::refusedText(length)); });
}

QLineEdit* frmGaz::unknownBox() const
{
    if (optP->isChecked())
        return txtP;
    if (optN->isChecked())
        return txtN;
    if (optT->isChecked())
        return txtT;
    return txtV;
}

void frmGaz::optInconnue_Click()
{
    // The unknown's box receives the result: it is not typed in.
    for (QLineEdit* box : { txtP, txtV, txtN, txtT })
        box->setReadOnly(box == unknownBox());
}

void frmGaz::cmdCalculer_Click()
{
    const GasUnknown unknown = optP->isChecked() ? GasUnknown::P
        : optN->isChecked()                      ? GasUnknown::N
        : optT->isChecked()                      ? GasUnknown::T
                                                 : GasUnknown::V;
    QStringList messages;
    GasState state;
    const auto pressureUnit = GasPressureUnit(cboPUnite->currentIndex());
    const auto volumeUnit = GasVolumeUnit(cboVUnite->currentIndex());
    const auto temperatureUnit = TemperatureUnit(cboTUnite->currentIndex());
    bool readable = true;
    auto read = [&](const QLineEdit* box, const QString& caption, double& into) {
        const std::optional<double> value = readBox(box, caption, messages);
        readable = readable && value.has_value();
        if (value)
            into = *value;
    };

    // The molar mass, when a formula is given.
    double molarMass = 0;
    const std::string formulaText = txtFormuleGaz->text().toStdString();
    if (!txtFormuleGaz->text().trimmed().isEmpty()) {
        const auto reading = formula::readFormula(formulaText, formula::Calculator::MolarMass);
        lblLuGaz->setText(reading ? toolkit::readingText(*reading) : QString());
        const auto mass = formula::molarMass(formulaText);
        molarMass = mass ? mass->toDouble() : 0;
    } else {
        lblLuGaz->clear();
    }
    const bool amountFromMass
        = unknown != GasUnknown::N && !txtMasseGaz->text().trimmed().isEmpty();

    if (unknown != GasUnknown::P) {
        read(txtP, QStringLiteral("Pression P"), state.pressure);
        state.pressure = toPascals(state.pressure, pressureUnit);
    }
    if (unknown != GasUnknown::V) {
        read(txtV, QStringLiteral("Volume V"), state.volume);
        state.volume = toCubicMetres(state.volume, volumeUnit);
    }
    if (amountFromMass) {
        double grams = 0;
        read(txtMasseGaz, QStringLiteral("Masse (g)"), grams);
        if (!(molarMass > 0)) {
            messages << QStringLiteral("La formule du gaz ne donne aucune masse molaire : la "
                                       "masse ne peut pas donner la quantité.");
            readable = false;
        } else {
            state.amount = grams / molarMass;
            txtN->setText(numberText(state.amount));
        }
    } else if (unknown != GasUnknown::N) {
        read(txtN, QStringLiteral("Quantité n"), state.amount);
    }
    if (unknown != GasUnknown::T) {
        read(txtT, QStringLiteral("Température T"), state.temperature);
        state.temperature = toKelvin(state.temperature, temperatureUnit);
    }
    read(txtA, QStringLiteral("a"), state.a);
    read(txtB, QStringLiteral("b"), state.b);

    QLineEdit* result = unknownBox();
    result->clear();
    if (!readable) {
        lblMessage->setText(messages.join(QLatin1Char('\n')));
        return;
    }
    const GasSolution solution = solveGas(state, unknown);
    if (solution.error != GasError::None) {
        lblMessage->setText(errorText(solution.error));
        return;
    }
    switch (unknown) {
    case GasUnknown::P:
        result->setText(numberText(fromPascals(solution.value, pressureUnit)));
        break;
    case GasUnknown::V:
        result->setText(numberText(fromCubicMetres(solution.value, volumeUnit)));
        break;
    case GasUnknown::N:
        result->setText(numberText(solution.value));
        if (molarMass > 0)
            txtMasseGaz->setText(numberText(solution.value * molarMass));
        break;
    case GasUnknown::T:
        result->setText(numberText(fromKelvin(solution.value, temperatureUnit)));
        break;
    }
    result->setCursorPosition(0);
    if (solution.roots.size() == 3) {
        // Below the critical temperature the cubic has a liquid's, an unstable and a gas's
        // root; the gas's is written, the others are named.
        const bool volume = unknown == GasUnknown::V;
        auto shown = [&](double root) {
            return volume ? numberText(fromCubicMetres(root, volumeUnit)) + QLatin1Char(' ')
                    + cboVUnite->currentText()
                          : numberText(root) + QStringLiteral(" mol");
        };
        messages << QStringLiteral("Trois solutions à cette température : %1 (liquide), %2 "
                                   "(instable) et %3 (gaz). La solution du gaz est donnée.")
                        .arg(shown(solution.roots[0]), shown(solution.roots[1]),
                            shown(solution.roots[2]));
    }
    lblMessage->setText(messages.join(QLatin1Char('\n')));
}

} // namespace velmora::labcalc
