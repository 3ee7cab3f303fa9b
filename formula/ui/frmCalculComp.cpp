// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula/ui/frmCalculComp.h"

#include "formula/FormulaScanner.h"
#include "toolkit/Controls.h"
#include "toolkit/FormulaBox.h"
#include "toolkit/FormulaReadingText.h"
#include "toolkit/Twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace velmora::formula
{

using toolkit::fixedText;
using toolkit::FormulaBox;
using toolkit::readingText;
using toolkit::refusedText;

namespace
{

constexpr toolkit::FontSpec kSymbolFont = toolkit::kHeadingRegular;
constexpr toolkit::FontSpec kResultFont = toolkit::kHeading;

// Seven columns of 15 elements in atomic-number order.
constexpr int kRowsPerColumn = 15;
constexpr int kGridTop = 2640;
constexpr int kRowHeight = 360;
constexpr std::array<int, 7> kSymbolLeft = { 360, 1560, 2880, 4200, 5520, 6840, 8160 };
constexpr std::array<int, 7> kResultLeft = { 795, 1995, 3315, 4635, 5940, 7275, 8595 };

} // namespace

frmCalculComp::frmCalculComp(QWidget* parent)
    : ToolWindow(toolkit::window("frmCalculComp"), parent)
{
    setWindowTitle(QStringLiteral("Calcul de Composition Massique"));
    setClientSizeTwips(9585, 8040);

    lbltitre = toolkit::makeLabel(this,
        { "lbltitre", "Composition Massique en pourcentage", { 2640, 240, 4740, 330 },
            toolkit::kCalculatorTitle });
    lblFormule = toolkit::makeLabel(
        this, { "lblFormule", "Formule", { 4425, 840, 825, 255 }, toolkit::kSubheading });
    txtFormule = new FormulaBox(this);
    txtFormule->setObjectName(QStringLiteral("txtFormule"));
    txtFormule->setToolTip(QStringLiteral("Formule dont la composition est à déterminer"));
    txtFormule->setGeometry(toolkit::twipsRect(3645, 1200, 2415, 375));
    cmdCalc = toolkit::makeButton(
        this, { "cmdCalc", "Calculer", { 4200, 1800, 1215, 375 }, toolkit::kCaptionBold });

    // How the last formula was read, between "Calculer" and the table.
    lblLecture = toolkit::makeLabel(this,
        { "lblLecture", "", { 360, 2205, 8865, 390 }, toolkit::kReadingNote,
            Qt::AlignHCenter | Qt::AlignTop });
    lblLecture->setWordWrap(true);

    for (int z = 1; z <= kCalculatorElements; ++z) {
        const auto index = static_cast<std::size_t>(z - 1);
        const auto column = index / kRowsPerColumn;
        const int top = kGridTop + kRowHeight * static_cast<int>(index % kRowsPerColumn);
        const QString symbol = QString::fromLatin1(symbolByAtomicNumber(z));
        lblSymbol[index] = toolkit::makeLabel(this, QStringLiteral("lbl") + symbol,
            symbol + QStringLiteral(" :"), { kSymbolLeft[column], top }, kSymbolFont);
        lblresult[index] = toolkit::makeLabel(this, QStringLiteral("lblresult_%1").arg(index),
            QString(), { kResultLeft[column], top }, kResultFont);
    }

    setTabOrder(txtFormule, cmdCalc);
    txtFormule->setFocus();

    connect(cmdCalc, &QPushButton::clicked, this, &frmCalculComp::cmdCalc_Click);
    // Enter in the formula box does what the button does.
    connect(txtFormule, &QLineEdit::returnPressed, cmdCalc, &QPushButton::click);
    connect(txtFormule, &FormulaBox::refused, this, [this](qsizetype length) {
        lblLecture->setText(refusedText(length));
        lblLecture->setToolTip(lblLecture->text());
    });
}

void frmCalculComp::cmdCalc_Click()
{
    Calcul(txtFormule->text());
}

void frmCalculComp::Calcul(const QString& formula)
{
    const std::string text = formula.toStdString();
    const std::optional<Reading> reading = readFormula(text, Calculator::Composition);
    const std::optional<Composition> composition = massComposition(text);
    const bool overflow = !composition;
    const bool ownPercentages = !overflow && composition->totalMass.raw() != 0;

    // With no percentages of its own the formula leaves the table as it was: say so
    // first, so that the previous percentages are never read as this formula's.
    QString line;
    if (!ownPercentages) {
        line = overflow ? QStringLiteral("Dépassement de capacité")
                        : QStringLiteral("Aucune masse reconnue");
        line += m_percentagesShown
            ? QStringLiteral(" : les pourcentages affichés sont ceux de la formule précédente.")
            : QStringLiteral(".");
        if (reading)
            line += QLatin1Char(' ');
    }
    if (reading)
        line += readingText(*reading);
    lblLecture->setText(line);
    lblLecture->setToolTip(lblLecture->text());

    if (!ownPercentages)
        return;
    const auto percentages = massPercentages(*composition);
    for (std::size_t i = 0; i < lblresult.size(); ++i)
        showPercentage(i, fixedText(percentages[i]));
    m_percentagesShown = true;
}

void frmCalculComp::showPercentage(std::size_t index, const QString& text)
{
    // A value such as "41.2652" in the designed 12 pt bold is wider than the room
    // before the next column: it starts just clear of its symbol and takes a smaller
    // size when it must, so that no value runs into its neighbour.
    constexpr int kGap = 3;
    const auto column = index / kRowsPerColumn;
    const int roomEnd
        = column + 1 < kSymbolLeft.size() ? toolkit::twips(kSymbolLeft[column + 1]) : width();
    QLabel* label = lblresult[index];
    const int left = std::max(
        toolkit::twips(kResultLeft[column]), lblSymbol[index]->geometry().right() + kGap);
    QFont font = toolkit::designFont(kResultFont);
    while (
        font.pointSizeF() > 7 && QFontMetrics(font).horizontalAdvance(text) > roomEnd - kGap - left)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
    label->setText(text);
    label->adjustSize();
    label->move(left, label->y());
}

} // namespace velmora::formula
