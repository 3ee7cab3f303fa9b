// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/ui/frmSolution.h"

#include "formula/FormulaScanner.h"
#include "labcalc/Solution.h"
#include "labcalc/ui/LabcalcText.h"
#include "toolkit/Controls.h"
#include "toolkit/FormulaBox.h"
#include "toolkit/FormulaReadingText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora::labcalc
{

namespace
{

QString errorText(SolutionError error)
{
    switch (error) {
    case SolutionError::ConcentrationNotPositive:
        return QStringLiteral("La concentration doit être supérieure à 0.");
    case SolutionError::VolumeNotPositive:
        return QStringLiteral("Le volume doit être supérieur à 0.");
    case SolutionError::PurityOutOfRange:
        return QStringLiteral("La pureté doit être supérieure à 0 et au plus égale à 100 %.");
    case SolutionError::NoMolarMass:
        return QStringLiteral("La formule ne donne aucune masse molaire : une concentration en "
                              "mol/L ou en mmol/L en a besoin.");
    case SolutionError::TitreOutOfRange:
        return QStringLiteral("Le titre doit être supérieur à 0 et au plus égal à 100 %.");
    case SolutionError::DensityNotPositive:
        return QStringLiteral("La densité doit être supérieure à 0.");
    case SolutionError::StockNotPositive:
        return QStringLiteral("La concentration de la solution mère doit être supérieure à 0.");
    case SolutionError::TargetAboveStock:
        return QStringLiteral("Une dilution ne rend pas une solution plus concentrée : C2 "
                              "dépasse C1.");
    case SolutionError::None:
        break;
    }
    return {};
}

bool anyText(std::initializer_list<const QLineEdit*> boxes)
{
    for (const QLineEdit* box : boxes)
        if (!box->text().trimmed().isEmpty())
            return true;
    return false;
}

constexpr int kCaptionLeft = 240;
constexpr int kBoxLeft = 2160;
constexpr int kBoxWidth = 1440;
constexpr int kUnitLeft = 3660;
constexpr int kResultCaptionLeft = 4860;
constexpr int kResultLeft = 6600;
constexpr int kResultWidth = 1320;
constexpr int kResultUnitLeft = 7980;
constexpr int kRowHeight = 345;

} // namespace

frmSolution::frmSolution(QWidget* parent)
    : ToolWindow(toolkit::window("frmSolution"), parent)
{
    setWindowTitle(QStringLiteral("Préparation d'une solution"));
    setClientSizeTwips(9000, 7740);

    Label1 = toolkit::makeLabel(this, QStringLiteral("Label1"),
        QStringLiteral("Préparation d'une solution"), { 120, 120, 8760, 400 },
        toolkit::kCalculatorTitle);
    Label1->setAlignment(Qt::AlignCenter);

    // A solid dissolved to a target concentration and volume.
    fraSolide = makeFrame(
        this, "fraSolide", QStringLiteral("Solide à dissoudre"), { 120, 600, 8760, 2460 });
    lblFormule = makeCaption(fraSolide, "lblFormule", QStringLiteral("Formule"),
        { kCaptionLeft, 360, 1800, kRowHeight });
    txtFormule = new toolkit::FormulaBox(fraSolide);
    txtFormule->setObjectName(QStringLiteral("txtFormule"));
    txtFormule->setGeometry(toolkit::twipsRect(kBoxLeft, 360, 2880, kRowHeight));
    txtFormule->setAccessibleName(QStringLiteral("Formule du soluté"));
    txtFormule->setToolTip(QStringLiteral("Formule du soluté, lue comme pour la masse molaire"));
    keepPlainFont(txtFormule);
    lblLu = toolkit::makeLabel(fraSolide, QStringLiteral("lblLu"), QString(),
        { kBoxLeft, 720, 6360, 255 }, toolkit::kReadingNote);
    lblConc = makeCaption(fraSolide, "lblConc", QStringLiteral("Concentration"),
        { kCaptionLeft, 1080, 1800, kRowHeight });
    txtConc = makeBox(fraSolide, "txtConc", QStringLiteral("Concentration voulue"),
        { kBoxLeft, 1080, kBoxWidth, kRowHeight });
    cboConcUnite = makeList(fraSolide, "cboConcUnite", QStringLiteral("Unité de concentration"),
        { QStringLiteral("mol/L"), QStringLiteral("mmol/L"), QStringLiteral("g/L"),
            QStringLiteral("mg/L") },
        { kUnitLeft, 1080, 1080, kRowHeight });
    lblVolume = makeCaption(
        fraSolide, "lblVolume", QStringLiteral("Volume"), { kCaptionLeft, 1500, 1800, kRowHeight });
    txtVolume = makeBox(fraSolide, "txtVolume", QStringLiteral("Volume de solution"),
        { kBoxLeft, 1500, kBoxWidth, kRowHeight });
    cboVolUnite = makeList(fraSolide, "cboVolUnite", QStringLiteral("Unité de volume"),
        { QStringLiteral("mL"), QStringLiteral("L") }, { kUnitLeft, 1500, 1080, kRowHeight });
    lblPureteCaption = makeCaption(fraSolide, "lblPureteCaption", QStringLiteral("Pureté (%)"),
        { kCaptionLeft, 1920, 1800, kRowHeight });
    txtPurete = makeBox(fraSolide, "txtPurete", QStringLiteral("Pureté du solide, en %"),
        { kBoxLeft, 1920, kBoxWidth, kRowHeight });
    txtPurete->setText(QStringLiteral("100"));

    auto resultRow = [&](QWidget* frame, int top, const char* name, const QString& caption,
                         const QString& unit, QLabel*& captionLabel, QLabel*& result,
                         QLabel*& unitLabel) {
        const QByteArray base(name);
        captionLabel = makeCaption(frame, (base + "Caption").constData(), caption,
            { kResultCaptionLeft, top, kResultLeft - kResultCaptionLeft - 60, kRowHeight });
        result = makeResult(frame, name, caption, { kResultLeft, top, kResultWidth, kRowHeight });
        unitLabel = makeCaption(frame, (base + "Unite").constData(), unit,
            { kResultUnitLeft, top, 8700 - kResultUnitLeft, kRowHeight });
    };
    resultRow(fraSolide, 1080, "lblMasseMolaire", QStringLiteral("Masse molaire"),
        QStringLiteral("g/mol"), lblMasseMolaireCaption, lblMasseMolaire, lblMasseMolaireUnite);
    resultRow(fraSolide, 1500, "lblQuantite", QStringLiteral("Quantité"), QStringLiteral("mol"),
        lblQuantiteCaption, lblQuantite, lblQuantiteUnite);
    resultRow(fraSolide, 1920, "lblMasse", QStringLiteral("Masse à peser"), QStringLiteral("g"),
        lblMasseCaption, lblMasse, lblMasseUnite);

    // The same target made from a commercial solution.
    fraLiquide = makeFrame(this, "fraLiquide",
        QStringLiteral("Solution commerciale (même formule, même cible)"),
        { 120, 3120, 8760, 1260 });
    lblTitre = makeCaption(fraLiquide, "lblTitre", QStringLiteral("Titre (% massique)"),
        { kCaptionLeft, 360, 1860, kRowHeight });
    txtTitre = makeBox(fraLiquide, "txtTitre", QStringLiteral("Titre massique, en %"),
        { kBoxLeft, 360, kBoxWidth, kRowHeight });
    lblDensite = makeCaption(fraLiquide, "lblDensite", QStringLiteral("Densité"),
        { kCaptionLeft, 780, 1800, kRowHeight });
    txtDensite = makeBox(fraLiquide, "txtDensite", QStringLiteral("Densité de la solution"),
        { kBoxLeft, 780, kBoxWidth, kRowHeight });
    resultRow(fraLiquide, 360, "lblVolumeCommercial", QStringLiteral("Volume à prélever"),
        QStringLiteral("mL"), lblVolumeCommercialCaption, lblVolumeCommercial,
        lblVolumeCommercialUnite);

    // A stock diluted; concentrations and volumes in the units chosen above.
    fraDilution = makeFrame(this, "fraDilution",
        QStringLiteral("Dilution (unités choisies plus haut)"), { 120, 4440, 8760, 1680 });
    auto inputRow = [&](int top, const char* caption, const char* name, const QString& spoken,
                        QLabel*& captionLabel, QLineEdit*& box, QLabel*& unitLabel) {
        const QByteArray base = QByteArray("lbl") + QByteArray(name).mid(3);
        captionLabel = makeCaption(fraDilution, base.constData(), QString::fromUtf8(caption),
            { kCaptionLeft, top, 1860, kRowHeight });
        box = makeBox(fraDilution, name, spoken, { kBoxLeft, top, kBoxWidth, kRowHeight });
        unitLabel = makeCaption(fraDilution, (base + "Unite").constData(), QString(),
            { kUnitLeft, top, 1080, kRowHeight });
    };
    inputRow(360, "Solution mère C1", "txtC1", QStringLiteral("Concentration de la solution mère"),
        lblC1, txtC1, lblC1Unite);
    inputRow(780, "Solution fille C2", "txtC2",
        QStringLiteral("Concentration voulue après dilution"), lblC2, txtC2, lblC2Unite);
    inputRow(1200, "Volume final V2", "txtV2", QStringLiteral("Volume de solution diluée"), lblV2,
        txtV2, lblV2Unite);
    resultRow(fraDilution, 360, "lblV1", QStringLiteral("Mère à prélever"), QString(), lblV1Caption,
        lblV1, lblV1Unite);
    QLabel* noUnit = nullptr;
    resultRow(fraDilution, 780, "lblFacteur", QStringLiteral("Facteur de dilution"), QString(),
        lblFacteurCaption, lblFacteur, noUnit);

    lblMessage = makeMessageLine(this, "lblMessage", { 120, 6180, 8760, 900 });
    cmdCalculer = toolkit::makeButton(
        this, QStringLiteral("cmdCalculer"), QStringLiteral("Calculer"), { 2700, 7200, 1500, 375 });
    cmdFermer = toolkit::makeButton(
        this, QStringLiteral("cmdFermer"), QStringLiteral("Fermer"), { 4800, 7200, 1500, 375 });
    setDefaultButton(cmdCalculer);
    setCancelButton(cmdFermer);
    setFirstControl(txtFormule);
    txtFormule->setFocus();

    connect(cmdCalculer, &QPushButton::clicked, this, &frmSolution::cmdCalculer_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &frmSolution::unload);
    connect(cboConcUnite, &QComboBox::currentIndexChanged, this, &frmSolution::cboConcUnite_Click);
    connect(cboVolUnite, &QComboBox::currentIndexChanged, this, &frmSolution::cboVolUnite_Click);
    connect(txtFormule, &toolkit::FormulaBox::refused, this,
        [this](qsizetype length) { lblMessage->setText(toolkit::refusedText(length)); });
    cboConcUnite_Click();
    cboVolUnite_Click();
}

void frmSolution::cboConcUnite_Click()
{
    lblC1Unite->setText(cboConcUnite->currentText());
    lblC2Unite->setText(cboConcUnite->currentText());
    // Results shown in the former unit would now read wrong.
    for (QLabel* result : { lblQuantite, lblMasse, lblVolumeCommercial, lblV1, lblFacteur })
        result->clear();
}

void frmSolution::cboVolUnite_Click()
{
    lblV2Unite->setText(cboVolUnite->currentText());
    lblV1Unite->setText(cboVolUnite->currentText());
    for (QLabel* result : { lblQuantite, lblMasse, lblVolumeCommercial, lblV1, lblFacteur })
        result->clear();
}

void frmSolution::cmdCalculer_Click()
{
    for (QLabel* result :
        { lblMasseMolaire, lblQuantite, lblMasse, lblVolumeCommercial, lblV1, lblFacteur })
        result->clear();
    QStringList messages;
    const bool preparation = anyText({ txtFormule, txtConc, txtVolume, txtTitre, txtDensite });
    const bool dilution = anyText({ txtC1, txtC2, txtV2 });
    if (preparation)
        calculatePreparation(messages);
    else
        lblLu->clear();
    if (dilution)
        calculateDilution(messages);
    if (!preparation && !dilution)
        messages << QStringLiteral("Rien à calculer : remplissez le solide à dissoudre, la "
                                   "solution commerciale ou la dilution.");
    lblMessage->setText(messages.join(QLatin1Char('\n')));
}

void frmSolution::calculatePreparation(QStringList& messages)
{
    const std::string formulaText = txtFormule->text().toStdString();
    const std::optional<formula::Reading> reading
        = formula::readFormula(formulaText, formula::Calculator::MolarMass);
    lblLu->setText(reading ? toolkit::readingText(*reading) : QString());
    lblLu->setToolTip(lblLu->text());
    const std::optional<numbers::Fixed4> mass = formula::molarMass(formulaText);
    if (!mass) {
        messages << QStringLiteral("La formule donne une masse molaire trop grande pour être "
                                   "calculée.");
        return;
    }
    const double molarMass = mass->toDouble();
    if (molarMass > 0)
        lblMasseMolaire->setText(numberText(molarMass));

    const std::optional<double> concentration
        = readBox(txtConc, QStringLiteral("Concentration"), messages);
    const std::optional<double> volume = readBox(txtVolume, QStringLiteral("Volume"), messages);
    const std::optional<double> purity = readBox(txtPurete, QStringLiteral("Pureté"), messages);
    const bool commercial = anyText({ txtTitre, txtDensite });
    std::optional<double> titre, density;
    if (commercial) {
        titre = readBox(txtTitre, QStringLiteral("Titre"), messages);
        density = readBox(txtDensite, QStringLiteral("Densité"), messages);
    }
    if (!concentration || !volume || !purity)
        return;

    const Target target { *concentration, ConcentrationUnit(cboConcUnite->currentIndex()), *volume,
        VolumeUnit(cboVolUnite->currentIndex()) };
    const Weighing weighing = weighSolid(target, molarMass, *purity);
    if (weighing.error != SolutionError::None) {
        messages << errorText(weighing.error);
        return;
    }
    lblQuantite->setText(
        weighing.solute.amount ? numberText(*weighing.solute.amount) : QStringLiteral("—"));
    lblMasse->setText(numberText(weighing.massToWeigh));
    if (!commercial || !titre || !density)
        return;
    const Measure measure = measureCommercial(target, molarMass, *titre, *density);
    if (measure.error != SolutionError::None)
        messages << errorText(measure.error);
    else
        lblVolumeCommercial->setText(numberText(measure.volume));
}

void frmSolution::calculateDilution(QStringList& messages)
{
    const std::optional<double> stock
        = readBox(txtC1, QStringLiteral("Solution mère C1"), messages);
    const std::optional<double> diluted
        = readBox(txtC2, QStringLiteral("Solution fille C2"), messages);
    const std::optional<double> volume
        = readBox(txtV2, QStringLiteral("Volume final V2"), messages);
    if (!stock || !diluted || !volume)
        return;
    const Dilution dilution = dilute(*stock, *diluted, *volume);
    if (dilution.error != SolutionError::None) {
        messages << errorText(dilution.error);
        return;
    }
    lblV1->setText(numberText(dilution.stockVolume));
    lblFacteur->setText(numberText(dilution.factor));
}

} // namespace velmora::labcalc
