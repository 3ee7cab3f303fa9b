// SPDX-License-Identifier: GPL-3.0-or-later
#include "equilibria/ui/frmTitrage.h"

#include "equilibria/AcidBase.h"
#include "equilibria/ui/EquilibriaText.h"
#include "refdata/RecordTable.h"
#include "toolkit/ImageFile.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#if VELMORA_HAS_CHARTS
#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#endif

#include <cmath>

namespace velmora::equilibria
{

namespace
{

// The first entries of the titrated species, before the user's pairs.
enum StrongEntry { kStrongAcid, kStrongBase, kStrongEntries };

constexpr int kMeasureRows = 30;

std::optional<double> cellValue(const QTableWidgetItem* item)
{
    if (!item)
        return std::nullopt;
    const QByteArray text = item->text().trimmed().toUtf8();
    const std::optional<double> value
        = refdata::cellNumber(std::string_view(text.constData(), std::size_t(text.size())));
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

} // namespace

frmTitrage::frmTitrage(QWidget* parent)
    : ToolWindow(toolkit::window("frmTitrage"), parent)
    , m_pairs(userAcidPairs())
{
    setWindowTitle(QStringLiteral("Courbe de titrage"));

    cboTitrage = makeList(this, "cboTitrage", QStringLiteral("Titrage"));
    cboTitrage->addItems(
        { QStringLiteral("Acide par base forte"), QStringLiteral("Base par acide fort") });
    cboCouple = makeList(this, "cboCouple", QStringLiteral("Espèce titrée"));
    cboCouple->addItems({ QStringLiteral("Acide fort"), QStringLiteral("Base forte") });
    cboCouple->addItems(pairCaptions(m_pairs));
    txtPKa1 = makeBox(this, "txtPKa1", QStringLiteral("pKa1"));
    txtPKa2 = makeBox(this, "txtPKa2", QStringLiteral("pKa2 (polyacide)"));
    txtPKa3 = makeBox(this, "txtPKa3", QStringLiteral("pKa3 (polyacide)"));
    txtC = makeBox(this, "txtC", QStringLiteral("Concentration de la solution titrée (mol/L)"));
    txtV = makeBox(this, "txtV", QStringLiteral("Volume de la solution titrée (mL)"));
    txtCt = makeBox(this, "txtCt", QStringLiteral("Concentration du réactif titrant (mol/L)"));
    txtVmax = makeBox(this, "txtVmax", QStringLiteral("Volume versé maximal (mL)"));
    cmdTracer = makeCommand(this, "cmdTracer", QStringLiteral("Tracer"));
    cmdCopier = makeCommand(this, "cmdCopier", QStringLiteral("Copier"));
    cmdImage = makeCommand(this, "cmdImage", QStringLiteral("Image…"));
    cmdClose = makeCommand(this, "cmdClose", QStringLiteral("Fermer"));
    cmdCopier->setToolTip(QStringLiteral("Copier les points calculés (V et pH, séparés par une "
                                         "tabulation)"));
    cmdImage->setToolTip(QStringLiteral("Enregistrer la courbe en PNG ou en PDF"));

    grdMesures = new QTableWidget(kMeasureRows, 2, this);
    grdMesures->setObjectName(QStringLiteral("grdMesures"));
    grdMesures->setHorizontalHeaderLabels({ QStringLiteral("V (mL)"), QStringLiteral("pH") });
    grdMesures->setToolTip(QStringLiteral("Points mesurés : V (mL) et pH, tapés ou collés"));
    grdMesures->setAccessibleName(grdMesures->toolTip());
    grdMesures->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdMesures->verticalHeader()->setDefaultSectionSize(grdMesures->fontMetrics().height() + 6);
    grdMesures->setTabKeyNavigation(false);
    // Typing in a cell replaces it, as in a spreadsheet.
    grdMesures->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    grdMesures->setFixedHeight(180);
    mnuColler = new QAction(QStringLiteral("Coller"), grdMesures);
    mnuColler->setObjectName(QStringLiteral("mnuColler"));
    mnuColler->setShortcut(QKeySequence::Paste);
    mnuColler->setShortcutContext(Qt::WidgetShortcut);
    mnuEffacer = new QAction(QStringLiteral("Effacer les mesures"), grdMesures);
    mnuEffacer->setObjectName(QStringLiteral("mnuEffacer"));
    grdMesures->addAction(mnuColler);
    grdMesures->addAction(mnuEffacer);
    grdMesures->setContextMenuPolicy(Qt::ActionsContextMenu);

    lblEspece = makeResult(this, "lblEspece", 1, QStringLiteral("Espèce titrée"));
    lblVeq = makeResult(this, "lblVeq", 2, QStringLiteral("Volumes à l'équivalence"));
    lblPHeq = makeResult(this, "lblPHeq", 2, QStringLiteral("pH à l'équivalence"));
    lblPHdemi = makeResult(this, "lblPHdemi", 2, QStringLiteral("pH à la demi-équivalence"));
    lblVeqMesure
        = makeResult(this, "lblVeqMesure", 3, QStringLiteral("Équivalence tirée des mesures"));

#if VELMORA_HAS_CHARTS
    m_chart = new QChart;
    m_chart->setObjectName(QStringLiteral("chtTitrageChart"));
    m_computed = new QLineSeries(m_chart);
    m_computed->setName(QStringLiteral("pH calculé"));
    m_measured = new QScatterSeries(m_chart);
    m_measured->setName(QStringLiteral("pH mesuré"));
    m_measured->setMarkerSize(8.0);
    m_chart->addSeries(m_computed);
    m_chart->addSeries(m_measured);
    m_axisX = new QValueAxis(m_chart);
    m_axisX->setTitleText(QStringLiteral("V versé (mL)"));
    m_axisX->setLabelFormat(QStringLiteral("%g"));
    m_axisY = new QValueAxis(m_chart);
    m_axisY->setTitleText(QStringLiteral("pH"));
    m_axisY->setRange(0.0, 14.0);
    m_axisY->setTickCount(8);
    m_axisY->setLabelFormat(QStringLiteral("%g"));
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);
    for (QAbstractSeries* series :
        { static_cast<QAbstractSeries*>(m_computed), static_cast<QAbstractSeries*>(m_measured) }) {
        series->attachAxis(m_axisX);
        series->attachAxis(m_axisY);
    }
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    chtTitrage = new QChartView(m_chart, this);
    chtTitrage->setObjectName(QStringLiteral("chtTitrage"));
    chtTitrage->setRenderHint(QPainter::Antialiasing);
    chtTitrage->setAccessibleName(QStringLiteral("Courbe de titrage pH = f(V)"));
    chtTitrage->setFocusPolicy(Qt::NoFocus);
    chtTitrage->viewport()->setFocusPolicy(Qt::NoFocus);
    chtTitrage->setFixedSize(540, 580);
#else
    chtTitrage = new QLabel(QStringLiteral("La courbe ne peut pas être tracée : cette version de "
                                           "Velmora a été construite sans Qt Charts. Les "
                                           "volumes et pH ci-contre sont calculés."),
        this);
    chtTitrage->setObjectName(QStringLiteral("chtTitrage"));
    chtTitrage->setWordWrap(true);
    chtTitrage->setAlignment(Qt::AlignCenter);
    chtTitrage->setFrameShape(QFrame::Box);
    chtTitrage->setFixedSize(540, 580);
    cmdImage->setEnabled(false);
#endif

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(
        makeCaption(this, "lblTitrage", QStringLiteral("T&itrage :"), cboTitrage), row, 0);
    grid->addWidget(cboTitrage, row++, 1, 1, 3);
    grid->addWidget(
        makeCaption(this, "lblCouple", QStringLiteral("&Espèce titrée :"), cboCouple), row, 0);
    grid->addWidget(cboCouple, row++, 1, 1, 3);
    grid->addWidget(makeCaption(this, "lblPKa", QStringLiteral("p&Ka :"), txtPKa1), row, 0);
    grid->addWidget(txtPKa1, row, 1);
    grid->addWidget(txtPKa2, row, 2);
    grid->addWidget(txtPKa3, row++, 3);
    grid->addWidget(makeCaption(this, "lblC", QStringLiteral("&C (mol/L) :"), txtC), row, 0);
    grid->addWidget(txtC, row, 1);
    grid->addWidget(makeCaption(this, "lblV", QStringLiteral("&V (mL) :"), txtV), row, 2);
    grid->addWidget(txtV, row++, 3);
    grid->addWidget(makeCaption(this, "lblCt", QStringLiteral("C&t (mol/L) :"), txtCt), row, 0);
    grid->addWidget(txtCt, row, 1);
    grid->addWidget(makeCaption(this, "lblVmax", QStringLiteral("V&max (mL) :"), txtVmax), row, 2);
    grid->addWidget(txtVmax, row++, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : { cmdTracer, cmdCopier, cmdImage, cmdClose })
        buttons->addWidget(button);

    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addLayout(buttons);
    left->addWidget(lblEspece);
    left->addWidget(lblVeq);
    left->addWidget(lblPHeq);
    left->addWidget(lblPHdemi);
    left->addWidget(makeCaption(this, "lblMesures",
        QStringLiteral("&Mesures (tapées, ou collées avec Ctrl+V) :"), grdMesures));
    left->addWidget(grdMesures);
    left->addWidget(lblVeqMesure);
    left->addStretch();
    for (QLabel* label : { lblEspece, lblVeq, lblPHeq, lblPHdemi, lblVeqMesure })
        label->setFixedWidth(480);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(chtTitrage, 0, Qt::AlignTop);
    setFixedSize(layout->sizeHint());

    setDefaultButton(cmdTracer);
    setCancelButton(cmdClose);
    setFirstControl(cboTitrage);

    connect(cboTitrage, &QComboBox::currentIndexChanged, this, &frmTitrage::clearResults);
    connect(cboCouple, &QComboBox::currentIndexChanged, this, &frmTitrage::cboCouple_Click);
    connect(cmdTracer, &QPushButton::clicked, this, &frmTitrage::cmdTracer_Click);
    connect(cmdCopier, &QPushButton::clicked, this, &frmTitrage::cmdCopier_Click);
    connect(cmdImage, &QPushButton::clicked, this, &frmTitrage::cmdImage_Click);
    connect(cmdClose, &QPushButton::clicked, this, &ToolWindow::unload);
    connect(grdMesures, &QTableWidget::itemChanged, this, &frmTitrage::grdMesures_Change);
    connect(mnuColler, &QAction::triggered, this, &frmTitrage::mnuColler_Click);
    connect(mnuEffacer, &QAction::triggered, this, &frmTitrage::mnuEffacer_Click);
    for (QLineEdit* box : { txtPKa1, txtPKa2, txtPKa3, txtC, txtV, txtCt, txtVmax })
        connect(box, &QLineEdit::textEdited, this, &frmTitrage::clearResults);

    applyPalette();
    txtC->setText(fixedText(0.1, 1));
    txtV->setText(QStringLiteral("10"));
    txtCt->setText(fixedText(0.1, 1));
    txtVmax->setText(QStringLiteral("20"));
    cboCouple_Click();
    grdMesures_Change();
}

void frmTitrage::applyPalette()
{
#if VELMORA_HAS_CHARTS
    // The chart takes the window's colours, light or dark, rather than its own white.
    const QPalette colours = palette();
    const bool dark = colours.color(QPalette::Window).lightness() < 128;
    m_chart->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    m_chart->setBackgroundBrush(colours.color(QPalette::Base));
    m_chart->setBackgroundRoundness(0);
    const QColor text = colours.color(QPalette::Text);
    for (QValueAxis* axis : { m_axisX, m_axisY }) {
        axis->setLabelsBrush(text);
        axis->setTitleBrush(text);
    }
    m_chart->legend()->setLabelColor(text);
    chtTitrage->setBackgroundBrush(colours.color(QPalette::Base));
#endif
}

void frmTitrage::fitAxes()
{
#if VELMORA_HAS_CHARTS
    // From 0 to Vmax and pH 0 to 14, wider where a point lies beyond (a measure past Vmax,
    // a pH below 0 for a concentrated strong acid).
    double maxVolume = m_maxVolume;
    double lowest = 0.0;
    double highest = 14.0;
    for (const QXYSeries* series :
        { static_cast<QXYSeries*>(m_computed), static_cast<QXYSeries*>(m_measured) }) {
        for (const QPointF& point : series->points()) {
            maxVolume = std::max(maxVolume, point.x());
            lowest = std::min(lowest, std::floor(point.y()));
            highest = std::max(highest, std::ceil(point.y()));
        }
    }
    m_axisX->setRange(0.0, maxVolume);
    m_axisY->setRange(lowest, highest);
#endif
}

void frmTitrage::cboCouple_Click()
{
    const int index = cboCouple->currentIndex() - kStrongEntries;
    const bool strong = index < 0;
    const bool fromTable = !strong && std::size_t(index) < m_pairs.size();
    QLineEdit* boxes[] = { txtPKa1, txtPKa2, txtPKa3 };
    for (QLineEdit* box : boxes) {
        box->clear();
        box->setEnabled(!strong);
        box->setReadOnly(fromTable);
    }
    if (fromTable) {
        const std::vector<double> pKa = aciditiesFrom(m_pairs, std::size_t(index));
        if (pKa.empty())
            txtPKa1->setText(toolkit::fromUtf8(m_pairs[std::size_t(index)].pKaText));
        for (std::size_t i = 0; i < pKa.size(); ++i)
            boxes[i]->setText(fixedText(pKa[i], 2));
    }
    clearResults();
}

void frmTitrage::clearResults()
{
    for (QLabel* label : { lblEspece, lblVeq, lblPHeq, lblPHdemi })
        label->clear();
    m_curve.clear();
#if VELMORA_HAS_CHARTS
    m_computed->clear();
    for (QAbstractSeries* mark : m_marks) {
        m_chart->removeSeries(mark);
        delete mark;
    }
    m_marks.clear();
#endif
    cmdCopier->setEnabled(false);
}

void frmTitrage::refuse(const QString& message, QWidget* box)
{
    clearResults();
    toolkit::MsgBox(this, message, toolkit::kStyleOkInformation, windowTitle());
    box->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
}

std::optional<Titration> frmTitrage::readTitration(double& maxVolume)
{
    Titration titration;
    titration.kind = cboTitrage->currentIndex() == 0 ? TitrationKind::AcidByStrongBase
                                                     : TitrationKind::BaseByStrongAcid;
    const int entry = cboCouple->currentIndex();
    titration.titrated = entry == kStrongAcid ? Titrated::StrongAcid
        : entry == kStrongBase                ? Titrated::StrongBase
                                              : Titrated::Weak;
    if (titration.titrated == Titrated::Weak) {
        QLineEdit* boxes[] = { txtPKa1, txtPKa2, txtPKa3 };
        for (int i = 0; i < 3; ++i) {
            if (i > 0 && boxes[i]->text().trimmed().isEmpty()) {
                if (i == 1 && !txtPKa3->text().trimmed().isEmpty()) {
                    refuse(QStringLiteral("Tapez le pKa2 avant le pKa3."), txtPKa2);
                    return std::nullopt;
                }
                break;
            }
            const std::optional<double> value = numberIn(boxes[i]);
            if (!value) {
                refuse(QStringLiteral("Le pKa%1 doit être un nombre, par exemple 4,76.").arg(i + 1),
                    boxes[i]->isReadOnly() ? static_cast<QWidget*>(cboCouple) : boxes[i]);
                return std::nullopt;
            }
            titration.pKa.push_back(*value);
        }
    }
    struct Field
    {
        QLineEdit* box;
        double* value;
        TitrationError error;
    };
    const Field fields[] = {
        { txtC, &titration.concentration, TitrationError::Concentration },
        { txtV, &titration.volume, TitrationError::Volume },
        { txtCt, &titration.titrant, TitrationError::Concentration },
        { txtVmax, &maxVolume, TitrationError::MaxVolume },
    };
    // Filled with valid values, then each box in turn, so that a message names its box.
    titration.concentration = titration.titrant = 0.1;
    titration.volume = maxVolume = 10.0;
    for (const Field& field : fields) {
        const std::optional<double> value = numberIn(field.box);
        if (value)
            *field.value = *value;
        const TitrationError error = value ? checkTitration(titration, maxVolume) : field.error;
        if (error == field.error) {
            refuse(titrationErrorText(error), field.box);
            return std::nullopt;
        }
    }
    const TitrationError error = checkTitration(titration, maxVolume);
    if (error != TitrationError::None) {
        refuse(titrationErrorText(error),
            error == TitrationError::PKa ? static_cast<QWidget*>(txtPKa1) : cboCouple);
        return std::nullopt;
    }
    return titration;
}

void frmTitrage::cmdTracer_Click()
{
    double maxVolume = 0.0;
    const std::optional<Titration> titration = readTitration(maxVolume);
    if (!titration)
        return;
    clearResults();

    m_curve = titrationCurve(*titration, maxVolume, kCurvePoints);
    m_maxVolume = maxVolume;
#if VELMORA_HAS_CHARTS
    QList<QPointF> points;
    points.reserve(qsizetype(m_curve.size()));
    for (const CurvePoint& point : m_curve)
        points.append(QPointF(point.volume, point.pH));
    m_computed->replace(points);
    fitAxes();
#endif
    cmdCopier->setEnabled(true);

    // Which species the beaker holds.
    const int index = cboCouple->currentIndex() - kStrongEntries;
    const std::size_t count = titration->pKa.size();
    QString species = cboCouple->currentText();
    if (titration->titrated == Titrated::Weak) {
        std::vector<std::string> forms = index >= 0 && std::size_t(index) < m_pairs.size()
            ? formsFrom(m_pairs, std::size_t(index), count)
            : genericForms(count);
        if (forms.size() != count + 1)
            forms = genericForms(count);
        species = toolkit::fromUtf8(
            titration->kind == TitrationKind::AcidByStrongBase ? forms.front() : forms.back());
        species += count > 1 ? QStringLiteral(" (%1 acidités)").arg(count) : QString();
    }
    lblEspece->setText(QStringLiteral("Espèce titrée : %1").arg(species));

    const std::vector<double> volumes = equivalenceVolumes(*titration);
    QStringList veq, pHeq, pHhalf;
#if VELMORA_HAS_CHARTS
    const QColor markColour = palette().color(QPalette::Text);
#endif
    for (std::size_t k = 0; k < volumes.size(); ++k) {
        const double v = volumes[k];
        const double halfway = v - volumes.front() / 2.0;
        const double pH = titrationPH(*titration, v);
        const QString name = QStringLiteral("Véq%1").arg(k + 1);
        const bool shown = v <= maxVolume;
        veq << QStringLiteral("%1 = %2 mL%3")
                   .arg(name, fixedText(v, 2),
                       shown ? QString() : QStringLiteral(" (au-delà de Vmax)"));
        pHeq << fixedText(pH, 2);
        pHhalf << fixedText(titrationPH(*titration, halfway), 2);
#if VELMORA_HAS_CHARTS
        if (!shown)
            continue;
        // A dashed line down to the axis, and the point with its label.
        auto* line = new QLineSeries(m_chart);
        line->append(v, 0.0);
        line->append(v, pH);
        QPen pen(markColour);
        pen.setStyle(Qt::DashLine);
        line->setPen(pen);
        auto* mark = new QScatterSeries(m_chart);
        mark->setName(name);
        mark->append(v, pH);
        mark->setMarkerSize(10.0);
        mark->setColor(markColour);
        mark->setBorderColor(markColour);
        mark->setPointLabelsVisible(true);
        mark->setPointLabelsClipping(false);
        mark->setPointLabelsColor(markColour);
        mark->setPointLabelsFormat(
            QStringLiteral("%1 = %2 mL, pH %3").arg(name, fixedText(v, 2), fixedText(pH, 2)));
        for (QAbstractSeries* series :
            { static_cast<QAbstractSeries*>(line), static_cast<QAbstractSeries*>(mark) }) {
            m_chart->addSeries(series);
            series->attachAxis(m_axisX);
            series->attachAxis(m_axisY);
            for (QLegendMarker* marker : m_chart->legend()->markers(series))
                marker->setVisible(false);
            m_marks.push_back(series);
        }
#endif
    }
    lblVeq->setText(QStringLiteral("Équivalence : ") + veq.join(QStringLiteral(" ; ")));
    lblPHeq->setText(QStringLiteral("pH à l'équivalence : ") + pHeq.join(QStringLiteral(" ; ")));
    lblPHdemi->setText(
        QStringLiteral("pH à la demi-équivalence : ") + pHhalf.join(QStringLiteral(" ; ")));
}

void frmTitrage::cmdCopier_Click()
{
    QString text = QStringLiteral("V (mL)\tpH\n");
    for (const CurvePoint& point : m_curve)
        text += fixedText(point.volume, 4) + QLatin1Char('\t') + fixedText(point.pH, 4)
            + QLatin1Char('\n');
    QApplication::clipboard()->setText(text);
}

bool frmTitrage::saveImage(const QString& fileName)
{
#if !VELMORA_HAS_CHARTS
    Q_UNUSED(fileName)
    return false;
#else
    return toolkit::saveWidgetImage(chtTitrage, fileName, windowTitle());
#endif
}

void frmTitrage::cmdImage_Click()
{
    const QString title = QStringLiteral("Enregistrer la courbe");
    const QString fileName = toolkit::askImageFile(this, title, QStringLiteral("titrage.png"));
    if (fileName.isEmpty())
        return;
    if (!saveImage(fileName))
        toolkit::MsgBox(this,
            QStringLiteral("Le fichier %1 n'a pas pu être écrit.")
                .arg(QDir::toNativeSeparators(fileName)),
            toolkit::kStyleOkInformation, title);
}

void frmTitrage::grdMesures_Change()
{
    std::vector<CurvePoint> points;
    int unread = 0;
    for (int row = 0; row < grdMesures->rowCount(); ++row) {
        const QTableWidgetItem* volume = grdMesures->item(row, 0);
        const QTableWidgetItem* pH = grdMesures->item(row, 1);
        const bool empty = (!volume || volume->text().trimmed().isEmpty())
            && (!pH || pH->text().trimmed().isEmpty());
        if (empty)
            continue;
        const std::optional<double> v = cellValue(volume);
        const std::optional<double> p = cellValue(pH);
        if (v && p)
            points.push_back({ *v, *p });
        else
            ++unread;
    }
#if VELMORA_HAS_CHARTS
    QList<QPointF> shown;
    for (const CurvePoint& point : points)
        shown.append(QPointF(point.volume, point.pH));
    m_measured->replace(shown);
    fitAxes();
#endif

    QString text;
    if (points.empty()) {
        text = QStringLiteral("Aucun point mesuré.");
    } else if (const auto found = derivativeEquivalence(points)) {
        text = QStringLiteral("Mesures : Véq = %1 mL (maximum de dpH/dV)")
                   .arg(fixedText(found->volume, 2));
        if (found->halfwayPH)
            text += QStringLiteral(", pH à Véq/2 = %1 (le pKa d'une espèce faible)")
                        .arg(fixedText(*found->halfwayPH, 2));
        text += QLatin1Char('.');
    } else {
        text = QStringLiteral("Mesures : il faut au moins trois volumes différents et une "
                              "variation du pH.");
    }
    if (unread > 0)
        text += QStringLiteral(" %1 ligne(s) ignorée(s) : V et pH doivent être des nombres.")
                    .arg(unread);
    lblVeqMesure->setText(text);
}

void frmTitrage::mnuColler_Click()
{
    const QString text = QApplication::clipboard()->text();
    const QStringList lines
        = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
    int row = std::max(0, grdMesures->currentRow());
    const int column = std::max(0, grdMesures->currentColumn());
    // Every cell filled at once, then read once.
    const QSignalBlocker blocker(grdMesures);
    for (const QString& line : lines) {
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("[\t;]")));
        // A heading line ("V (mL)<tab>pH") holds no number: not a point.
        bool anyNumber = false;
        for (const QString& field : fields) {
            const QByteArray bytes = field.trimmed().toUtf8();
            anyNumber = anyNumber
                || refdata::cellNumber(
                    std::string_view(bytes.constData(), std::size_t(bytes.size())));
        }
        if (!anyNumber)
            continue;
        if (row >= grdMesures->rowCount())
            grdMesures->setRowCount(row + 1);
        for (int i = 0; i < fields.size() && column + i < 2; ++i)
            grdMesures->setItem(row, column + i, new QTableWidgetItem(fields[i].trimmed()));
        ++row;
    }
    grdMesures_Change();
}

void frmTitrage::mnuEffacer_Click()
{
    {
        const QSignalBlocker blocker(grdMesures);
        grdMesures->clearContents();
        grdMesures->setRowCount(kMeasureRows);
    }
    grdMesures_Change();
}

} // namespace velmora::equilibria
