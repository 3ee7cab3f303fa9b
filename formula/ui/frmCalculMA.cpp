// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula/ui/frmCalculMA.h"

#include "formula/FormulaScanner.h"
#include "toolkit/Controls.h"
#include "toolkit/FormulaBox.h"
#include "toolkit/FormulaReadingText.h"
#include "toolkit/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora::formula
{

using toolkit::fixedText;
using toolkit::FormulaBox;
using toolkit::readingText;
using toolkit::refusedText;

namespace
{

using toolkit::kSubheading;

template <class Box = QLineEdit>
Box* makeTextBox(
    QWidget* parent, const QString& name, const QString& toolTip, const toolkit::TwipsRect& rect)
{
    auto* box = new Box(parent);
    box->setObjectName(name);
    box->setToolTip(toolTip);
    box->setGeometry(toolkit::twipsRect(rect));
    return box;
}

} // namespace

frmCalculMA::frmCalculMA(QWidget* parent)
    : ToolWindow(toolkit::window("frmCalculMA"), parent)
{
    setWindowTitle(QStringLiteral("Calcul de Masse Molaire"));
    setClientSizeTwips(6105, 2835);

    Label1 = toolkit::makeLabel(
        this, { "Label1", "Masse Molaire", { 2235, 120, 1845, 330 }, toolkit::kCalculatorTitle });
    lblFormule = toolkit::makeLabel(
        this, { "lblFormule", "Formule", { 1320, 840, 825, 255 }, kSubheading });
    lblMA = toolkit::makeLabel(
        this, { "lblMA", "Masse Molaire", { 3600, 840, 1500, 255 }, kSubheading });
    txtFormule = makeTextBox<FormulaBox>(this, QStringLiteral("txtFormule"),
        QStringLiteral("Formule dont la masse molaire est à déterminer"), { 480, 1200, 2415, 375 });
    txtMA = makeTextBox(this, QStringLiteral("txtMA"),
        QStringLiteral("Masse molaire de la formule entrée"), { 3360, 1200, 1575, 375 });
    lblGmol = toolkit::makeLabel(
        this, { "lblGmol", "g/mol", { 5040, 1320, 465, 225 }, toolkit::kCaptionBold });
    cmdCalc = toolkit::makeButton(
        this, { "cmdCalc", "Calculer", { 2520, 2040, 1215, 375 }, toolkit::kCaptionBold });

    // How the last formula was read, between "Calculer" and the bottom edge.
    lblLecture = toolkit::makeLabel(this,
        { "lblLecture", "", { 120, 2445, 5865, 375 }, toolkit::kReadingNote,
            Qt::AlignHCenter | Qt::AlignTop });
    lblLecture->setWordWrap(true);

    setTabOrder(cmdCalc, txtFormule);
    setTabOrder(txtFormule, txtMA);
    // "Calculer" comes first in the tab order, but the window is opened to type a formula:
    // the formula box takes the keys at once.
    setFirstControl(txtFormule);
    txtFormule->setFocus();

    connect(cmdCalc, &QPushButton::clicked, this, &frmCalculMA::cmdCalc_Click);
    // Enter in the formula box does what the button does.
    connect(txtFormule, &QLineEdit::returnPressed, cmdCalc, &QPushButton::click);
    connect(txtFormule, &FormulaBox::refused, this, [this](qsizetype length) {
        lblLecture->setText(refusedText(length));
        lblLecture->setToolTip(lblLecture->text());
    });
}

void frmCalculMA::cmdCalc_Click()
{
    const std::string formula = txtFormule->text().toStdString();
    const std::optional<Fixed4> mass = molarMass(formula);
    txtMA->setText(mass ? fixedText(*mass) : QStringLiteral("Dépassement de capacité"));
    // A text longer than the box shows its start, not its end.
    txtMA->setCursorPosition(0);
    // Show the start of a text wider than the box.
    txtMA->setCursorPosition(0);
    const std::optional<Reading> reading = readFormula(formula, Calculator::MolarMass);
    lblLecture->setText(reading ? readingText(*reading) : QString());
    lblLecture->setToolTip(lblLecture->text());
}

} // namespace velmora::formula
