// SPDX-License-Identifier: GPL-3.0-or-later
#include "equilibria/ui/frmNernst.h"

#include "equilibria/ui/EquilibriaText.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Text.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace velmora::equilibria
{

namespace
{

const char kNoSecondCouple[] = "Aucun (électrode seule)";

QGroupBox* electrodeGroup(QWidget* parent, const char* name, const QString& title,
    QComboBox* couple, QLineEdit* e0, QLineEdit* n, QLineEdit* h, QLineEdit* ox, QLineEdit* red,
    QLineEdit* coefOx, QLineEdit* coefRed, const QString& suffix)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    auto* grid = new QGridLayout(group);
    const auto caption = [&](const char* base, const QString& text, QWidget* buddy) {
        return makeCaption(group, (QByteArray(base) + suffix.toLatin1()).constData(), text, buddy);
    };
    grid->addWidget(caption("lblCouple", QStringLiteral("Couple :"), couple), 0, 0);
    grid->addWidget(couple, 0, 1, 1, 5);
    grid->addWidget(caption("lblE0", QStringLiteral("E° (V) :"), e0), 1, 0);
    grid->addWidget(e0, 1, 1);
    grid->addWidget(caption("lblN", QStringLiteral("n (e⁻) :"), n), 1, 2);
    grid->addWidget(n, 1, 3);
    grid->addWidget(caption("lblH", QStringLiteral("H⁺ (côté Ox) :"), h), 1, 4);
    grid->addWidget(h, 1, 5);
    grid->addWidget(caption("lblOx", QStringLiteral("a(Ox) :"), ox), 2, 0);
    grid->addWidget(ox, 2, 1);
    grid->addWidget(caption("lblRed", QStringLiteral("a(Red) :"), red), 2, 2);
    grid->addWidget(red, 2, 3);
    grid->addWidget(caption("lblCoefOx", QStringLiteral("α (Ox) :"), coefOx), 3, 0);
    grid->addWidget(coefOx, 3, 1);
    grid->addWidget(caption("lblCoefRed", QStringLiteral("β (Red) :"), coefRed), 3, 2);
    grid->addWidget(coefRed, 3, 3);
    return group;
}

} // namespace

frmNernst::frmNernst(QWidget* parent)
    : ToolWindow(toolkit::window("frmNernst"), parent)
    , m_couples(userRedoxCouples())
{
    setWindowTitle(QStringLiteral("Potentiels d'électrode"));

    const auto makeElectrode = [this](int number, const QString& suffix) {
        const QString of
            = number == 1 ? QStringLiteral(" (électrode 1)") : QStringLiteral(" (électrode 2)");
        const auto name = [&](const char* base) { return QByteArray(base) + suffix.toLatin1(); };
        Boxes boxes;
        boxes.couple = makeList(this, name("cboCouple").constData(),
            number == 1 ? QStringLiteral("Couple rédox") : QStringLiteral("Second couple (pile)"));
        boxes.e0 = makeBox(
            this, name("txtE0").constData(), QStringLiteral("Potentiel standard E° (V)") + of);
        boxes.n = makeBox(
            this, name("txtN").constData(), QStringLiteral("Nombre d'électrons échangés") + of);
        boxes.h = makeBox(this, name("txtH").constData(),
            QStringLiteral("Nombre de H⁺ du côté de l'oxydant") + of);
        boxes.ox = makeBox(this, name("txtOx").constData(),
            QStringLiteral("Activité (ou concentration en mol/L) de l'oxydant") + of);
        boxes.red = makeBox(this, name("txtRed").constData(),
            QStringLiteral("Activité (ou concentration en mol/L) du réducteur") + of);
        boxes.coefOx = makeBox(this, name("txtCoefOx").constData(),
            QStringLiteral("Coefficient α de l'oxydant dans la demi-équation") + of);
        boxes.coefRed = makeBox(this, name("txtCoefRed").constData(),
            QStringLiteral("Coefficient β du réducteur dans la demi-équation") + of);
        return boxes;
    };
    // The second electrode's boxes are named as the first's with a 2 (txtN2, txtOx2…),
    // except its E°, which is txtE02.
    m_first = makeElectrode(1, QString());
    m_second = makeElectrode(2, QStringLiteral("2"));
    cboCouple = m_first.couple;
    txtE0 = m_first.e0;
    txtN = m_first.n;
    txtH = m_first.h;
    txtOx = m_first.ox;
    txtRed = m_first.red;
    txtCoefOx = m_first.coefOx;
    txtCoefRed = m_first.coefRed;
    cboCouple2 = m_second.couple;
    txtE02 = m_second.e0;
    txtN2 = m_second.n;
    txtH2 = m_second.h;
    txtOx2 = m_second.ox;
    txtRed2 = m_second.red;
    txtCoefOx2 = m_second.coefOx;
    txtCoefRed2 = m_second.coefRed;
    txtPHN = makeBox(this, "txtPHN", QStringLiteral("pH de la solution"));
    txtT = makeBox(this, "txtT", QStringLiteral("Température (K)"));
    cmdCalculer = makeCommand(this, "cmdCalculer", QStringLiteral("Calculer"));
    cmdClose = makeCommand(this, "cmdClose", QStringLiteral("Fermer"));

    cboCouple->addItems(coupleCaptions(m_couples));
    cboCouple2->addItem(QString::fromUtf8(kNoSecondCouple));
    cboCouple2->addItems(coupleCaptions(m_couples));

    auto* first = electrodeGroup(this, "fraElectrode", QStringLiteral("Électrode"), cboCouple,
        txtE0, txtN, txtH, txtOx, txtRed, txtCoefOx, txtCoefRed, QString());
    auto* second = electrodeGroup(this, "fraElectrode2", QStringLiteral("Seconde électrode (pile)"),
        cboCouple2, txtE02, txtN2, txtH2, txtOx2, txtRed2, txtCoefOx2, txtCoefRed2,
        QStringLiteral("2"));

    auto* shared = new QHBoxLayout;
    shared->addWidget(makeCaption(this, "lblPHN", QStringLiteral("p&H :"), txtPHN));
    shared->addWidget(txtPHN);
    shared->addWidget(makeCaption(this, "lblT", QStringLiteral("&T (K) :"), txtT));
    shared->addWidget(txtT);
    shared->addStretch();
    shared->addWidget(cmdCalculer);
    shared->addWidget(cmdClose);

    lblE = makeResult(this, "lblE", 1, QStringLiteral("Potentiel de l'électrode"));
    lblE2 = makeResult(this, "lblE2", 1, QStringLiteral("Potentiel de la seconde électrode"));
    lblFem = makeResult(this, "lblFem", 1, QStringLiteral("Force électromotrice"));
    lblCathode = makeResult(this, "lblCathode", 2, QStringLiteral("Pôles de la pile"));
    lblDeltaG = makeResult(this, "lblDeltaG", 1, QStringLiteral("Enthalpie libre de réaction"));
    lblK = makeResult(this, "lblK", 1, QStringLiteral("Constante d'équilibre"));
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("linResultats"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* note = new QLabel(
        QStringLiteral("E = E° + (RT/nF)·ln(a(Ox)^α·a(H⁺)^m / a(Red)^β), R et F CODATA 2022"),
        this);
    note->setObjectName(QStringLiteral("lblFormule"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addLayout(shared);
    layout->addWidget(note);
    layout->addWidget(line);
    for (QLabel* label : { lblE, lblE2, lblFem, lblCathode, lblDeltaG, lblK }) {
        label->setFixedWidth(560);
        layout->addWidget(label);
    }
    layout->addStretch();
    setFixedSize(layout->sizeHint());

    setDefaultButton(cmdCalculer);
    setCancelButton(cmdClose);
    setFirstControl(cboCouple);

    connect(cboCouple, &QComboBox::currentIndexChanged, this, &frmNernst::cboCouple_Click);
    connect(cboCouple2, &QComboBox::currentIndexChanged, this, &frmNernst::cboCouple2_Click);
    connect(cmdCalculer, &QPushButton::clicked, this, &frmNernst::cmdCalculer_Click);
    connect(cmdClose, &QPushButton::clicked, this, &ToolWindow::unload);
    for (QLineEdit* box : findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textEdited, this, &frmNernst::clearResults);

    for (const Boxes* boxes : { &m_first, &m_second }) {
        boxes->ox->setText(QStringLiteral("1"));
        boxes->red->setText(QStringLiteral("1"));
    }
    txtPHN->setText(QStringLiteral("0"));
    txtT->setText(fixedText(kStandardTemperature, 2));
    cboCouple_Click();
    cboCouple2_Click();
}

void frmNernst::fillFromCouple(const Boxes& boxes, int coupleIndex)
{
    if (coupleIndex >= 0 && std::size_t(coupleIndex) < m_couples.size()) {
        const RedoxCouple& couple = m_couples[std::size_t(coupleIndex)];
        boxes.e0->setText(couple.potential ? fixedText(*couple.potential, 3)
                                           : toolkit::fromUtf8(couple.potentialText));
        const HalfEquation half = readHalfEquation(couple.oxidant, couple.reducer);
        // The electrons only where the names tell them for sure; else the user types them.
        boxes.n->setText(half.electrons ? QString::number(*half.electrons) : QString());
        boxes.coefOx->setText(fixedText(half.oxidantCoefficient, 0));
        boxes.coefRed->setText(fixedText(half.reducerCoefficient, 0));
        boxes.h->setText(fixedText(half.protons, 0));
    } else {
        for (QLineEdit* box : { boxes.e0, boxes.n })
            box->clear();
        boxes.coefOx->setText(QStringLiteral("1"));
        boxes.coefRed->setText(QStringLiteral("1"));
        boxes.h->setText(QStringLiteral("0"));
    }
    clearResults();
}

void frmNernst::cboCouple_Click()
{
    fillFromCouple(m_first, cboCouple->currentIndex());
}

void frmNernst::cboCouple2_Click()
{
    const bool used = cboCouple2->currentIndex() > 0;
    for (QLineEdit* box : { txtE02, txtN2, txtOx2, txtRed2, txtCoefOx2, txtCoefRed2, txtH2 })
        box->setEnabled(used);
    if (used)
        fillFromCouple(m_second, cboCouple2->currentIndex() - 1);
    else
        clearResults();
}

void frmNernst::clearResults()
{
    for (QLabel* label : { lblE, lblE2, lblFem, lblCathode, lblDeltaG, lblK })
        label->clear();
}

void frmNernst::refuse(const QString& message, QWidget* box)
{
    clearResults();
    toolkit::MsgBox(this, message, toolkit::kStyleOkInformation, windowTitle());
    box->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
}

std::optional<Electrode> frmNernst::readElectrode(const Boxes& boxes, double pH, double temperature)
{
    struct Field
    {
        QLineEdit* box;
        double Electrode::*member;
        NernstError error;
    };
    const Field fields[] = {
        { boxes.e0, &Electrode::standardPotential, NernstError::Value },
        { boxes.n, &Electrode::electrons, NernstError::Electrons },
        { boxes.h, &Electrode::protons, NernstError::Coefficient },
        { boxes.ox, &Electrode::oxidant, NernstError::Activity },
        { boxes.red, &Electrode::reducer, NernstError::Activity },
        { boxes.coefOx, &Electrode::oxidantCoefficient, NernstError::Coefficient },
        { boxes.coefRed, &Electrode::reducerCoefficient, NernstError::Coefficient },
    };
    Electrode electrode;
    electrode.pH = pH;
    electrode.temperature = temperature;
    for (const Field& field : fields) {
        const std::optional<double> value = numberIn(field.box);
        if (!value) {
            refuse(nernstErrorText(field.error), field.box);
            return std::nullopt;
        }
        electrode.*field.member = *value;
        // Each box is checked as it is read, so that the message points at the right one.
        Electrode probe;
        probe.*field.member = *value;
        const NernstError error = checkElectrode(probe);
        if (error == field.error) {
            refuse(nernstErrorText(error), field.box);
            return std::nullopt;
        }
    }
    return electrode;
}

QString frmNernst::coupleName(const Boxes& boxes, int number) const
{
    int index = boxes.couple->currentIndex() - (boxes.couple == cboCouple2 ? 1 : 0);
    if (index >= 0 && std::size_t(index) < m_couples.size()) {
        const RedoxCouple& couple = m_couples[std::size_t(index)];
        return QStringLiteral("électrode %1 (%2 / %3)")
            .arg(number)
            .arg(toolkit::fromUtf8(couple.oxidant), toolkit::fromUtf8(couple.reducer));
    }
    return QStringLiteral("électrode %1").arg(number);
}

void frmNernst::cmdCalculer_Click()
{
    const std::optional<double> pH = numberIn(txtPHN);
    if (!pH)
        return refuse(nernstErrorText(NernstError::Value), txtPHN);
    const std::optional<double> temperature = numberIn(txtT);
    if (!temperature || *temperature <= 0.0)
        return refuse(nernstErrorText(NernstError::Temperature), txtT);
    const std::optional<Electrode> first = readElectrode(m_first, *pH, *temperature);
    if (!first)
        return;
    const double e1 = electrodePotential(*first);
    lblE->setText(QStringLiteral("E = %1 V").arg(fixedText(e1, 3)));
    if (cboCouple2->currentIndex() <= 0)
        return;
    const std::optional<Electrode> second = readElectrode(m_second, *pH, *temperature);
    if (!second)
        return;
    const Cell cell = cellOf(*first, *second);
    lblE->setText(QStringLiteral("E₁ = %1 V").arg(fixedText(cell.potentials[0], 3)));
    lblE2->setText(QStringLiteral("E₂ = %1 V").arg(fixedText(cell.potentials[1], 3)));
    lblFem->setText(QStringLiteral("f.é.m. = E₊ − E₋ = %1 V").arg(fixedText(cell.emf, 3)));
    const Boxes& plus = cell.positive == 0 ? m_first : m_second;
    const Boxes& minus = cell.positive == 0 ? m_second : m_first;
    lblCathode->setText(
        QStringLiteral("Pôle + (cathode) : %1, où l'oxydant est réduit. Pôle − (anode) : %2, "
                       "où le réducteur est oxydé.")
            .arg(coupleName(plus, cell.positive + 1), coupleName(minus, 2 - cell.positive)));
    lblDeltaG->setText(QStringLiteral("ΔrG = −n·F·f.é.m. = %1 kJ/mol (n = %2 électrons pour "
                                      "la réaction équilibrée)")
                           .arg(fixedText(cell.reactionGibbs, 1))
                           .arg(cell.electrons));
    const QString power = std::abs(cell.log10K) < 300
        ? scientificText(std::pow(10.0, cell.log10K), 3)
        : QStringLiteral("10^%1").arg(fixedText(cell.log10K, 1));
    lblK->setText(QStringLiteral("K = %1 (log K = %2)").arg(power, fixedText(cell.log10K, 2)));
}

} // namespace velmora::equilibria
