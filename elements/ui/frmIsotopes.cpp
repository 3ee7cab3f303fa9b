// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/ui/frmIsotopes.h"

#include "elements/ElementTable.h"
#include "elements/MassAgreement.h"
#include "elements/ui/IsotopeTableModel.h"
#include "elements/ui/IsotopeText.h"
#include "isotopes/Isotopes.h"
#include "toolkit/GridCopy.h"
#include "toolkit/Text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#if VELMORA_HAS_CHARTS
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLegend>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#endif

#include <algorithm>
#include <cmath>

namespace velmora::elements
{

namespace
{

constexpr int kChartWidth = 460;
constexpr int kChartHeight = 540;
constexpr int kGridWidth = 565;
constexpr int kGridHeight = 400;

#if VELMORA_HAS_CHARTS
// The half-life bands as a reader counts time: each band is three decades of seconds
// (10⁻⁶ s, 10⁻³ s, 1 s, 10³ s ≈ 17 min, 10⁶ s ≈ 12 j, 10⁹ s ≈ 32 a, 10¹² s ≈ 32 000 a,
// 10¹⁵ s ≈ 3,2 × 10⁷ a).
constexpr const char* kBandNames[frmIsotopes::kBandCount] = {
    "moins de 1 µs",
    "1 µs à 1 ms",
    "1 ms à 1 s",
    "1 s à 17 min",
    "17 min à 12 j",
    "12 j à 32 a",
    "32 a à 32 000 a",
    "32 000 a à 3,2 × 10⁷ a",
    "plus de 3,2 × 10⁷ a",
};

// Viridis, sampled at nine even steps: read in order by colour-blind readers as by the
// others, and printed in grey it still runs from dark to light.
constexpr QRgb kBandColours[frmIsotopes::kBandCount] = {
    0x440154,
    0x472d7b,
    0x3b528b,
    0x2c728e,
    0x21908c,
    0x27ad81,
    0x5dc863,
    0xaadc32,
    0xfde725,
};

constexpr int kStableSeries = frmIsotopes::kBandCount;
constexpr int kUnknownSeries = frmIsotopes::kBandCount + 1;

// The series a nuclide is drawn in.
int seriesOf(const Nuclide& nuclide)
{
    if (!nuclide.halfLife)
        return nuclide.stability == isotopes::Stability::Stable ? kStableSeries : kUnknownSeries;
    const double decades = std::log10(*nuclide.halfLife);
    if (decades < frmIsotopes::kFirstBandExponent)
        return 0;
    const int band = 1
        + int(std::floor((decades - frmIsotopes::kFirstBandExponent) / frmIsotopes::kBandWidth));
    return std::min(band, frmIsotopes::kBandCount - 1);
}

quint32 pointKey(int neutrons, int protons)
{
    return (quint32(neutrons) << 16) | quint32(protons);
}

/// One entry of the chart's key: a square of the series' colour, then its name.
QString swatch(const QScatterSeries* series)
{
    return QStringLiteral("<span style=\"color: %1\">&#9632;</span>&nbsp;%2")
        .arg(series->color().name(), series->name().toHtmlEscaped());
}
#endif

} // namespace

frmIsotopes::frmIsotopes(QWidget* parent)
    : ToolWindow(toolkit::window("frmIsotopes"), parent)
    , m_model(new IsotopeTableModel(this))
    , m_sorted(new IsotopeSortModel(this))
{
    setWindowTitle(QStringLiteral("Isotopes"));

    cboElement = new QComboBox(this);
    cboElement->setObjectName(QStringLiteral("cboElement"));
    cboElement->setAccessibleName(QStringLiteral("Élément"));
    cboElement->setToolTip(QStringLiteral("Élément dont les isotopes sont listés : tapez son "
                                          "symbole pour le choisir"));
    cboElement->setMaxVisibleItems(20);
    for (int z = 1; z <= kElementCount; ++z) {
        const ElementRecord& record = *findByAtomicNumber(z);
        cboElement->addItem(QStringLiteral("%1 — %2").arg(
            toolkit::fromUtf8(record[Field::Symbol]), toolkit::fromUtf8(record[Field::Name])));
    }
    lblElement = new QLabel(QStringLiteral("É&lément :"), this);
    lblElement->setObjectName(QStringLiteral("lblElement"));
    lblElement->setBuddy(cboElement);
    // Room for the caption as written, its access key's "&" included, so that no measure
    // of it finds it cut.
    lblElement->setMinimumWidth(lblElement->fontMetrics().horizontalAdvance(lblElement->text()));

    m_sorted->setSourceModel(m_model);
    grdIsotopes = new QTableView(this);
    grdIsotopes->setObjectName(QStringLiteral("grdIsotopes"));
    grdIsotopes->setAccessibleName(QStringLiteral("Isotopes de l'élément"));
    grdIsotopes->setModel(m_sorted);
    grdIsotopes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdIsotopes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Tab goes on to the window's other controls; the arrow keys move between the cells.
    grdIsotopes->setTabKeyNavigation(false);
    grdIsotopes->setWordWrap(false);
    grdIsotopes->verticalHeader()->hide();
    grdIsotopes->verticalHeader()->setDefaultSectionSize(grdIsotopes->fontMetrics().height() + 6);
    grdIsotopes->horizontalHeader()->setHighlightSections(false);
    // A click on a column title sorts by that column, a second click in the reverse order.
    grdIsotopes->setSortingEnabled(true);
    grdIsotopes->sortByColumn(IsotopeTableModel::MassNumber, Qt::AscendingOrder);
    // Room for every column beside the scroll bar of a long list (uranium has 26 rows).
    const int widths[] = { 40, 105, 95, 100, 150, 55 };
    for (int c = 0; c < int(std::size(widths)); ++c)
        grdIsotopes->setColumnWidth(c, widths[c]);
    grdIsotopes->setFixedSize(kGridWidth, kGridHeight);
    toolkit::addGridCopy(grdIsotopes);
    lblIsotopes
        = new QLabel(QStringLiteral("&Isotopes (un clic sur un titre trie, Ctrl+C copie) :"), this);
    lblIsotopes->setObjectName(QStringLiteral("lblIsotopes"));
    lblIsotopes->setBuddy(grdIsotopes);

    lblMasse = new QLabel(this);
    lblMasse->setObjectName(QStringLiteral("lblMasse"));
    lblMasse->setAccessibleDescription(
        QStringLiteral("Masse atomique tirée des isotopes, comparée à celle de la fiche"));
    lblMasse->setWordWrap(true);
    lblMasse->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMasse->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblMasse->setFixedWidth(kGridWidth);
    lblMasse->setMinimumHeight(lblMasse->fontMetrics().lineSpacing() * 3 + 4);
    lblSource = new QLabel(QStringLiteral("Données : %1 (paquet Debian bodr).")
                               .arg(toolkit::fromUtf8(isotopes::isotopeDataSource())),
        this);
    lblSource->setObjectName(QStringLiteral("lblSource"));
    lblSource->setWordWrap(true);
    lblSource->setFixedWidth(kGridWidth);
    cmdFermer = new QPushButton(QStringLiteral("Fermer"), this);
    cmdFermer->setObjectName(QStringLiteral("cmdFermer"));

#if VELMORA_HAS_CHARTS
    buildChart();
#else
    chtNucleides = new QLabel(QStringLiteral("La carte des nucléides ne peut pas être tracée : "
                                             "cette version de Velmora a été construite sans "
                                             "Qt Charts. La table des isotopes ci-contre est "
                                             "complète."),
        this);
    chtNucleides->setObjectName(QStringLiteral("chtNucleides"));
    chtNucleides->setWordWrap(true);
    chtNucleides->setAlignment(Qt::AlignCenter);
    chtNucleides->setFrameShape(QFrame::Box);
    chtNucleides->setFixedSize(kChartWidth, kChartHeight);
#endif

    auto* choice = new QHBoxLayout;
    choice->addWidget(lblElement);
    choice->addWidget(cboElement, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdFermer);
    auto* left = new QVBoxLayout;
    left->addLayout(choice);
    left->addWidget(lblIsotopes);
    left->addWidget(grdIsotopes);
    left->addWidget(lblMasse);
    left->addWidget(lblSource);
    left->addStretch();
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(chtNucleides);
    if (lblLegende)
        right->addWidget(lblLegende);
    right->addStretch();
    layout->addLayout(right);
    setFixedSize(layout->sizeHint());

    setTabOrder(cboElement, grdIsotopes);
    setTabOrder(grdIsotopes, cmdFermer);
    setCancelButton(cmdFermer);
    setFirstControl(cboElement);

    connect(cboElement, &QComboBox::currentIndexChanged, this, &frmIsotopes::cboElement_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &ToolWindow::unload);
    cboElement_Click();
}

void frmIsotopes::showElement(int atomicNumber)
{
    if (atomicNumber >= 1 && atomicNumber <= cboElement->count())
        cboElement->setCurrentIndex(atomicNumber - 1);
}

void frmIsotopes::cboElement_Click()
{
    const int z = cboElement->currentIndex() + 1;
    m_model->setElement(z);
    highlightElement(z);

    const ElementRecord& record = *findByAtomicNumber(z);
    const QString name = toolkit::fromUtf8(record[Field::Name]);
    const QString shown = toolkit::fromUtf8(record[Field::AtomicMass]);
    int stable = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        stable += m_model->nuclideAt(row)->stability == isotopes::Stability::Stable ? 1 : 0;
    QString text = m_model->rowCount() == 0
        ? QStringLiteral("%1 : aucun isotope dans les données.").arg(name)
        : QStringLiteral("%1 : %2 isotope(s) dans les données, dont %3 stable(s).")
              .arg(name)
              .arg(m_model->rowCount())
              .arg(stable);
    const std::vector<MassAgreement> agreements = atomicMassAgreements();
    const auto agreement = std::find_if(agreements.begin(), agreements.end(),
        [z](const MassAgreement& a) { return a.atomicNumber == z; });
    if (agreement != agreements.end()) {
        text += QStringLiteral(" Moyenne des masses des isotopes naturels, pondérée par leurs "
                               "abondances : %1 u ; fiche : %2 g/mol, %3.")
                    .arg(QLocale().toString(agreement->meanMass, 'f', agreement->decimals + 2),
                        shown,
                        agreement->agrees ? QStringLiteral("en accord à la précision de la fiche")
                                          : QStringLiteral("écart expliqué dans l'aide"));
    } else if (shown.startsWith(QLatin1Char('('))) {
        text += QStringLiteral(" Aucun isotope naturel : la fiche donne %1, le nombre de masse "
                               "de l'isotope de référence.")
                    .arg(shown);
    }
    lblMasse->setText(text);
}

QString frmIsotopes::nuclideTip(const Nuclide& nuclide) const
{
    QString tip = QStringLiteral("%1 : Z = %2, N = %3, ")
                      .arg(nuclideName(nuclide))
                      .arg(nuclide.atomicNumber)
                      .arg(nuclide.massNumber - nuclide.atomicNumber);
    if (nuclide.halfLife)
        tip += QStringLiteral("T½ = ") + halfLifeText(nuclide);
    else if (nuclide.stability == isotopes::Stability::Stable)
        tip += QStringLiteral("stable (%1 %)").arg(abundanceText(nuclide));
    else
        tip += QStringLiteral("demi-vie inconnue");
    if (const QString decay = decayText(nuclide); !decay.isEmpty())
        tip += QStringLiteral(", ") + decay;
    return tip;
}

void frmIsotopes::buildChart()
{
#if VELMORA_HAS_CHARTS
    m_chart = new QChart;
    // A white plot whatever the desktop's theme: the stable nuclides are black, and the
    // palette runs from dark violet to yellow.
    m_chart->setTheme(QChart::ChartThemeLight);
    m_chart->setBackgroundRoundness(0);
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_axisN = new QValueAxis(m_chart);
    m_axisN->setTitleText(QStringLiteral("N (neutrons)"));
    m_axisN->setLabelFormat(QStringLiteral("%d"));
    m_axisZ = new QValueAxis(m_chart);
    m_axisZ->setTitleText(QStringLiteral("Z (protons)"));
    m_axisZ->setLabelFormat(QStringLiteral("%d"));
    m_chart->addAxis(m_axisN, Qt::AlignBottom);
    m_chart->addAxis(m_axisZ, Qt::AlignLeft);

    std::array<QList<QPointF>, kBandCount + 2> points;
    int maxN = 0;
    int maxZ = 0;
    for (const Nuclide& nuclide : isotopes::nuclides()) {
        const int n = nuclide.massNumber - nuclide.atomicNumber;
        points[std::size_t(seriesOf(nuclide))].append(QPointF(n, nuclide.atomicNumber));
        m_byPoint.insert(pointKey(n, nuclide.atomicNumber), &nuclide);
        maxN = std::max(maxN, n);
        maxZ = std::max(maxZ, nuclide.atomicNumber);
    }
    // Ten past the heaviest, on round numbers.
    m_axisN->setRange(0, 10 * (maxN / 10 + 1));
    m_axisN->setTickCount(maxN / 20 + 2);
    m_axisZ->setRange(0, 10 * (maxZ / 10 + 1));
    m_axisZ->setTickCount(maxZ / 20 + 2);

    // The chosen element's row first, as a red band behind its nuclides, which stay readable.
    m_highlight = new QScatterSeries(m_chart);
    m_highlight->setName(QStringLiteral("élément choisi"));
    m_highlight->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    m_highlight->setMarkerSize(9.0);
    m_highlight->setColor(QColor(0xe0, 0x10, 0x10));
    m_highlight->setPen(Qt::NoPen);
    m_chart->addSeries(m_highlight);
    m_highlight->attachAxis(m_axisN);
    m_highlight->attachAxis(m_axisZ);

    // Then the unknown and the stable: the coloured bands are drawn over them.
    const int order[] = { kUnknownSeries, kStableSeries, 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    static_assert(std::size(order) == kBandCount + 2,
        "order: the unknown and the stable series, then every half-life band once");
    for (const int index : order) {
        auto* series = new QScatterSeries(m_chart);
        QColor colour;
        if (index == kStableSeries) {
            series->setName(QStringLiteral("stable"));
            colour = Qt::black;
        } else if (index == kUnknownSeries) {
            series->setName(QStringLiteral("demi-vie inconnue"));
            colour = QColor(0xa0, 0xa0, 0xa0);
        } else {
            series->setName(QString::fromUtf8(kBandNames[index]));
            colour = QColor(kBandColours[index]);
        }
        series->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        series->setMarkerSize(3.5);
        series->setColor(colour);
        series->setBorderColor(colour);
        series->setPen(Qt::NoPen);
        series->replace(points[std::size_t(index)]);
        m_chart->addSeries(series);
        series->attachAxis(m_axisN);
        series->attachAxis(m_axisZ);
        m_bands[std::size_t(index)] = series;
    }
    // The key stands under the chart, in three columns: the chart's own legend, beside or
    // over the plot, would hide part of the band of nuclides, which crosses the chart from
    // corner to corner, and in one row under it has no room for its texts.
    m_chart->legend()->hide();
    QStringList cells { swatch(m_highlight) };
    for (const int index : order)
        cells << swatch(m_bands[std::size_t(index)]);
    QString key = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    // Filled column by column, as a list is read.
    constexpr int kKeyColumns = 3;
    const int rows = int((cells.size() + kKeyColumns - 1) / kKeyColumns);
    for (int row = 0; row < rows; ++row) {
        key += QStringLiteral("<tr>");
        for (int column = 0; column < kKeyColumns; ++column) {
            const int i = row + column * rows;
            key += QStringLiteral("<td style=\"padding-right: 12px\">%1</td>")
                       .arg(i < int(cells.size()) ? cells[i] : QString());
        }
        key += QStringLiteral("</tr>");
    }
    lblLegende = new QLabel(key + QStringLiteral("</table>"), this);
    lblLegende->setObjectName(QStringLiteral("lblLegende"));
    lblLegende->setTextFormat(Qt::RichText);
    lblLegende->setToolTip(QStringLiteral("Couleur : demi-vie (T½), par tranches de "
                                          "trois puissances de dix en secondes"));
    lblLegende->setAccessibleName(QStringLiteral("Légende de la carte des nucléides"));
    lblLegende->setFixedWidth(kChartWidth);

    chtNucleides = new QChartView(m_chart, this);
    chtNucleides->setObjectName(QStringLiteral("chtNucleides"));
    chtNucleides->setAccessibleName(
        QStringLiteral("Carte des nucléides : N en abscisse, Z en ordonnée, couleur selon la "
                       "demi-vie"));
    chtNucleides->setFocusPolicy(Qt::NoFocus);
    chtNucleides->viewport()->setFocusPolicy(Qt::NoFocus);
    chtNucleides->setFixedSize(kChartWidth, kChartHeight - lblLegende->sizeHint().height());

    // The pointer on a nuclide names it; a click on it shows its element.
    const auto nuclideAt = [this](const QPointF& point) -> const Nuclide* {
        return m_byPoint.value(pointKey(int(std::lround(point.x())), int(std::lround(point.y()))));
    };
    QList<QScatterSeries*> all(m_bands.begin(), m_bands.end());
    all.append(m_highlight);
    for (QScatterSeries* series : all) {
        connect(series, &QScatterSeries::hovered, this,
            [this, nuclideAt](const QPointF& point, bool state) {
                const Nuclide* nuclide = state ? nuclideAt(point) : nullptr;
                const QString tip = nuclide ? nuclideTip(*nuclide) : QString();
                chtNucleides->setToolTip(tip);
                if (tip.isEmpty())
                    QToolTip::hideText();
                else
                    QToolTip::showText(QCursor::pos(), tip, chtNucleides);
            });
        connect(series, &QScatterSeries::clicked, this, [this, nuclideAt](const QPointF& point) {
            if (const Nuclide* nuclide = nuclideAt(point))
                showElement(nuclide->atomicNumber);
        });
    }
#endif
}

void frmIsotopes::highlightElement(int z)
{
#if VELMORA_HAS_CHARTS
    QList<QPointF> row;
    for (const Nuclide& nuclide : isotopes::nuclides())
        if (nuclide.atomicNumber == z)
            row.append(QPointF(nuclide.massNumber - nuclide.atomicNumber, z));
    m_highlight->replace(row);
#else
    Q_UNUSED(z)
#endif
}

} // namespace velmora::elements
