// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/ui/frmData.h"

#include "toolkit/Controls.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Printer.h"
#include "toolkit/Twips.h"

#include <QEventLoop>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace velmora::elements
{

namespace
{

using toolkit::kSmallBold;
using toolkit::kSmallRegular;
using toolkit::kSubheading;

/// The labels of one field: where its value is shown and the caption before it (none for
/// the second ionic radius, the second potential and the discovery text).
struct FieldLabels
{
    QLabel* frmData::*value;
    toolkit::ControlRow valueRow;
    toolkit::ControlRow captionRow;
};

// One row per field, in field order (row i shows Field i). The designed captions carry no
// units: each value tells its unit and meaning in its tooltip.
// clang-format off
constexpr std::array<FieldLabels, kFieldCount> kFields { {
    { &frmData::lbl_aSym,
        { "lbl_aSym", "", { 1125, 810 },  kSubheading, {},
            "Symbole chimique de l'élément" },
        { "lbl_Symbole", "Symbole :",                      { 240,  840 },  kSmallRegular } },
    { &frmData::lbl_aNom,
        { "lbl_aNom", "", { 5385, 810 },  kSubheading, {},
            "Nom français de l'élément" },
        { "lbl_Nom",     "Nom :",                          { 4800, 840 },  kSmallRegular } },
    { &frmData::lbl_aNA,
        { "lbl_aNA", "", { 1725, 2040 }, kSmallBold, {},
            "Numéro atomique Z : nombre de protons du noyau" },
        { "lbl_NA",      "Numéro Atomique :",              { 240,  2040 }, kSmallRegular } },
    { &frmData::lbl_aMA,
        { "lbl_aMA", "", { 1620, 2340 }, kSmallBold, {},
            "Masse atomique en g/mol ; entre parenthèses, nombre de masse de l'isotope "
            "de référence d'un élément sans isotope stable" },
        { "lbl_MA",      "Masse Atomique :",               { 240,  2340 }, kSmallRegular } },
    { &frmData::lbl_aAI,
        { "lbl_aAI", "", { 2040, 2640 }, kSmallBold, {},
            "Nombres de masse des isotopes naturels, du plus abondant au moins abondant ; "
            "« + » : cet isotope forme au moins 98,5 % de l'élément naturel ; "
            "« ... » : d'autres suivent" },
        { "lbl_AI",      "Abondance Isotopique :",         { 240,  2640 }, kSmallRegular } },
    { &frmData::lbl_aPaul,
        { "lbl_aPaul", "", { 2025, 2940 }, kSmallBold, {},
            "Electronégativité sur l'échelle de Pauling (sans unité)" },
        { "lbl_Pauling", "Electronég. de Pauling :",       { 240,  2940 }, kSmallRegular } },
    { &frmData::lbl_aStruct,
        { "lbl_aStruct", "", { 1995, 3240 }, kSmallBold, {},
            "Configuration électronique à l'état fondamental : cœur de gaz rare entre "
            "crochets, puis chaque sous-couche et son nombre d'électrons" },
        { "lbl_Struct",  "Structure électronique :",       { 240,  3240 }, kSmallRegular } },
    { &frmData::lbl_aEO,
        { "lbl_aEO", "", { 1680, 3540 }, kSmallBold, {},
            "Etats d'oxydation de l'élément ; entre parenthèses, les moins courants" },
        { "lbl_EO",      "Etats d'Oxydation :",            { 240,  3540 }, kSmallRegular } },
    { &frmData::lbl_aRA,
        { "lbl_aRA", "", { 1620, 3840 }, kSmallBold, {},
            "Rayon atomique en pm (1 pm = 10^-12 m)" },
        { "lbl_RA",      "Rayon Atomique :",               { 240,  3840 }, kSmallRegular } },
    { &frmData::lbl_aRC,
        { "lbl_aRC", "", { 1560, 4140 }, kSmallBold, {},
            "Rayon covalent en pm (1 pm = 10^-12 m) : moitié de la liaison simple entre "
            "deux atomes de l'élément" },
        { "lbl_RC",      "Rayon Covalent :",               { 240,  4140 }, kSmallRegular } },
    { &frmData::lbl_aRI,
        { "lbl_aRI", "", { 1440, 4440 }, kSmallBold, {},
            "Rayon ionique en pm (1 pm = 10^-12 m) de l'ion dont la charge est entre "
            "parenthèses" },
        { "lbl_RI",      "Rayon Ionique :",                { 240,  4440 }, kSmallRegular } },
    { &frmData::lbl_aRI2,
        { "lbl_aRI2", "", { 1440, 4740 }, kSmallBold, {},
            "Rayon ionique en pm (1 pm = 10^-12 m) d'un second ion, dont la charge est "
            "entre parenthèses" },
        {} },
    { &frmData::lbl_aEM,
        { "lbl_aEM", "", { 7065, 2040 }, kSmallBold, {},
            "Etat physique de l'élément à 298 K (25 °C) sous la pression atmosphérique "
            "normale (101,325 kPa)" },
        { "lbl_EM",      "Etat de la Matière à T=298 K :", { 4800, 2040 }, kSmallRegular } },
    { &frmData::lbl_aCC,
        { "lbl_aCC", "", { 6465, 2340 }, kSmallBold, {},
            "Capacité calorifique molaire à pression constante, en J/(mol·K), à 298 K" },
        { "lbl_CC",      "Capacité Calorifique :",         { 4800, 2340 }, kSmallRegular } },
    { &frmData::lbl_aMV,
        { "lbl_aMV", "", { 6225, 2640 }, kSmallBold, {},
            "Masse volumique en kg/m³ à la température indiquée en K ; celle d'un gaz est "
            "donnée sous la pression atmosphérique normale (101,325 kPa)" },
        { "lbl_MV",      "Masse Volumique :",              { 4800, 2640 }, kSmallRegular } },
    { &frmData::lbl_aSC,
        { "lbl_aSC", "", { 6345, 2940 }, kSmallBold, {},
            "Réseau cristallin de l'élément à l'état solide" },
        { "lbl_SC",      "Structure Cristalline :",        { 4800, 2940 }, kSmallRegular } },
    { &frmData::lbl_aTF,
        { "lbl_aTF", "", { 6585, 3240 }, kSmallBold, {},
            "Température de fusion en K (kelvins ; 0 °C = 273,15 K) sous la pression "
            "atmosphérique normale ; « ss pression » : fusion observée seulement sous "
            "pression" },
        { "lbl_TF",      "Température de fusion :",        { 4800, 3240 }, kSmallRegular } },
    { &frmData::lbl_aTE,
        { "lbl_aTE", "", { 6705, 3540 }, kSmallBold, {},
            "Température d'ébullition en K (kelvins ; 0 °C = 273,15 K) sous la pression "
            "atmosphérique normale ; « subl. » : sublimation, le solide passe directement "
            "à l'état gazeux" },
        { "lbl_TE",      "Température d'ébullition :",     { 4800, 3540 }, kSmallRegular } },
    { &frmData::lbl_aPR,
        { "lbl_aPR", "", { 6120, 3840 }, kSmallBold, {},
            "Potentiel redox en V : potentiel standard du couple dont l'oxydant est l'ion "
            "de cette charge (pour un ion négatif, l'élément est l'oxydant et l'ion le "
            "réducteur), à 298 K, par rapport à l'électrode standard à hydrogène" },
        { "lbl_PR",      "Potentiel Rédox :",              { 4800, 3840 }, kSmallRegular } },
    { &frmData::lbl_aPR2,
        { "lbl_aPR2", "", { 6120, 4140 }, kSmallBold, {},
            "Second potentiel redox en V : potentiel standard du couple dont l'oxydant "
            "est l'ion de cette charge (pour un ion négatif, l'élément est l'oxydant et "
            "l'ion le réducteur), à 298 K, par rapport à l'électrode standard à "
            "hydrogène" },
        {} },
    // The discovery text wraps inside its fixed rectangle.
    { &frmData::lbl_dec,
        { "lbl_dec", "", { 240, 1200, 8415, 735 }, kSmallBold, Qt::AlignLeft | Qt::AlignTop,
            "Découverte de l'élément, puis entre crochets l'origine de son nom" },
        {} },
} };
// clang-format on

} // namespace

frmData::frmData(QWidget* owner)
    : ToolWindow(toolkit::window("frmData"), owner)
{
    // A dialog of its own (not inside the main window's workspace), kept above its owner.
    // While it is open nothing else takes input, so it offers no minimise button (a
    // minimised sheet would leave the program frozen with no visible reason) and comes
    // back if it is minimised all the same.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    toolkit::keepInSightWhileModal(this);
    setWindowTitle(QStringLiteral("Données"));
    setClientSizeTwips(8940, 5520);

    toolkit::makeLabel(this,
        { "lblPropriete", "Propriétés Atomiques et Thermodynamiques", { 1200, 240, 6645, 360 },
            toolkit::kSheetTitle });

    QList<QLabel*> captions;
    for (const FieldLabels& field : kFields) {
        if (field.captionRow.name)
            captions << toolkit::makeLabel(this, field.captionRow);
    }

    for (const FieldLabels& field : kFields) {
        QLabel* label = toolkit::makeLabel(this, field.valueRow);
        // Stored texts are shown as they are, never read as markup.
        label->setTextFormat(Qt::PlainText);
        // A value can be selected with the mouse and copied (Ctrl+C or the context menu).
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        this->*field.value = label;
    }
    lbl_dec->setWordWrap(true);

    // A caption ends a little before its value ("Structure Cristalline :" is drawn wider by
    // the substituted font than its designed room): narrowed in place where needed.
    constexpr int kCaptionGap = 2; // pixels, the smallest gap of the design
    for (QLabel* caption : captions) {
        for (const FieldLabels& field : kFields) {
            const QLabel* shown = this->*field.value;
            if (shown->x() > caption->x() && shown->y() <= caption->geometry().bottom()
                && shown->geometry().bottom() >= caption->y())
                toolkit::fitLabelWidth(caption, shown->x() - caption->x() - kCaptionGap);
        }
    }

    cmdImp = toolkit::makeButton(
        this, { "cmdImp", "Imprimer", { 3840, 4920, 1215, 375 }, toolkit::kCaptionBold });
    connect(cmdImp, &QPushButton::clicked, this, &frmData::cmdImp_Click);
}

QLabel* frmData::valueLabel(Field field) const
{
    return this->*kFields[static_cast<std::size_t>(field)].value;
}

void frmData::setValue(QLabel* label, const QString& text)
{
    if (label == lbl_dec) {
        // The discovery text puts the name origin after a carriage return.
        QString shown = text;
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        label->setText(shown);
        return;
    }
    label->setText(text);
    label->setAccessibleName(text);
    label->adjustSize();
}

void frmData::showModal()
{
    if (isUnloaded())
        return;
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    focusFirstControl();

    QEventLoop loop;
    m_modalLoop = &loop;
    QPointer<frmData> self(this);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
    if (self)
        m_modalLoop = nullptr;
}

void frmData::Form_Unload()
{
    ToolWindow::Form_Unload();
    if (m_modalLoop)
        m_modalLoop->quit();
}

void frmData::hideEvent(QHideEvent* event)
{
    // A hidden modal window could never be closed by the user: give control back.
    if (!event->spontaneous() && m_modalLoop)
        m_modalLoop->quit();
    ToolWindow::hideEvent(event);
}

void frmData::keyPressEvent(QKeyEvent* event)
{
    // The sheet is a modal dialog without a "Fermer" button: Escape closes it, as its close
    // box does.
    if (event->key() == Qt::Key_Escape
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        unload();
        return;
    }
    ToolWindow::keyPressEvent(event);
}

void frmData::cmdImp_Click()
{
    QString name = lbl_aNom->text().trimmed();
    name.remove(QLatin1Char('/'));
    const QString suggested
        = name.isEmpty() ? QStringLiteral("Fiche.pdf") : QStringLiteral("Fiche %1.pdf").arg(name);
    QString failure;
    if (toolkit::printWindow(this, suggested, &failure) == toolkit::PrintOutcome::Failed) {
        if (failure.isEmpty())
            failure = QStringLiteral("L'impression de la fiche a échoué : l'imprimante n'a pas "
                                     "pu être utilisée.");
        toolkit::MsgBox(this, failure, toolkit::kStyleOkInformation, QStringLiteral("Imprimer"));
    }
}

} // namespace velmora::elements
