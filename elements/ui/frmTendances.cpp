// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/ui/frmTendances.h"

#include "elements/ElementTable.h"
#include "elements/ui/frmData.h"
#include "elements/ui/frmIsotopes.h"
#include "numbers/Numbers.h"
#include "toolkit/ImageFile.h"
#include "toolkit/Text.h"
#include "toolkit/Twips.h"
#include "toolkit/modVelmora.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

#if VELMORA_HAS_CHARTS
#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QValueAxis>
#endif

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace velmora::elements
{

namespace
{

using toolkit::fromUtf8;

constexpr int kTileSize = 46;
constexpr int kMaxKelvin = 6000;
constexpr double kCelsiusZero = 273.15;
// The last element of each period but the seventh: where the chart marks the periods.
constexpr int kPeriodEnds[] = { 2, 10, 18, 36, 54, 86 };
constexpr int kPeriodStart[] = { 1, 3, 11, 19, 37, 55, 87, 119 };

struct PropertyText
{
    const char* caption; ///< the entry of cboPropriete
    const char* unit; ///< empty for a number without unit
    const char* sheetLabel; ///< how the tooltip names the value
};

// clang-format off
constexpr std::array<PropertyText, kPropertyCount> kPropertyTexts = { {
    { "Masse atomique",                 "g/mol",  "Masse atomique" },
    { "Électronégativité (Pauling)",    "",       "Électronégativité (Pauling)" },
    { "Rayon covalent",                 "pm",     "Rayon covalent" },
    { "Rayon de van der Waals",         "pm",     "Rayon de van der Waals" },
    { "Première énergie d'ionisation",  "eV",     "Première énergie d'ionisation" },
    { "Affinité électronique",          "eV",     "Affinité électronique" },
    { "Masse volumique",                "kg/m³",  "Masse volumique" },
    { "Température de fusion",          "K",      "Température de fusion" },
    { "Température d'ébullition",       "K",      "Température d'ébullition" },
    { "Année de découverte",            "",       "Année de découverte" },
} };
// clang-format on

const PropertyText& textOf(Property property)
{
    return kPropertyTexts[std::size_t(property)];
}

// Okabe and Ito's colour-blind-safe colours, far apart in lightness as well.
const QColor kSolidColour(0, 114, 178);
const QColor kLiquidColour(230, 159, 0);
const QColor kGasColour(240, 228, 66);

QString numberText(double value)
{
    return QString::fromStdString(numbers::doubleToText(value, toolkit::decimalSeparator()));
}

QString withUnit(const QString& number, Property property)
{
    const QString unit = QString::fromUtf8(textOf(property).unit);
    return unit.isEmpty() ? number : number + QChar(0x202F) + unit;
}

// Four significant figures fit a tile; a year or a density keeps its whole part.
QString tileNumber(double value)
{
    if (std::abs(value) >= 1000.0)
        return numberText(std::round(value));
    if (value == 0.0)
        return numberText(0.0);
    const int digits = 4 - 1 - int(std::floor(std::log10(std::abs(value))));
    const double scale = std::pow(10.0, digits);
    return numberText(std::round(value * scale) / scale);
}

QString phaseWord(Phase phase)
{
    switch (phase) {
    case Phase::Solid:
        return QStringLiteral("solide");
    case Phase::Liquid:
        return QStringLiteral("liquide");
    case Phase::Gas:
        return QStringLiteral("gaz");
    case Phase::Unknown:
        break;
    }
    return QStringLiteral("état inconnu");
}

QString sourceText(Property property)
{
    if (sourceOf(property) == ValueSource::DataSheet)
        return QStringLiteral("fiche de données de l'élément (Tableau Périodique)");
    return fromUtf8(trendSourceName());
}

/// Row (0 to 6 for the periods, 8 and 9 for the lanthanides and actinides) and column
/// (0 to 17) of element `z`, as the periodic table draws it.
QPoint cellOf(int z)
{
    int period = 1;
    while (z >= kPeriodStart[period])
        ++period;
    const int offset = z - kPeriodStart[period - 1];
    switch (period) {
    case 1:
        return { z == 1 ? 0 : 17, 0 };
    case 2:
    case 3:
        return { offset < 2 ? offset : offset + 10, period - 1 };
    case 4:
    case 5:
        return { offset, period - 1 };
    default:
        // The fourteen elements after La and Ac stand in two rows of their own, below,
        // from the fifth column as in the designed table.
        if (offset >= 3 && offset <= 16)
            return { 4 + offset - 3, period == 6 ? 8 : 9 };
        return { offset < 3 ? offset : offset - 14, period - 1 };
    }
}

QColor textColourOn(const QColor& fill)
{
    // Relative luminance: black text on light tiles, white on dark ones.
    const double luminance = 0.2126 * fill.redF() + 0.7152 * fill.greenF() + 0.0722 * fill.blueF();
    return luminance > 0.45 ? QColor(Qt::black) : QColor(Qt::white);
}

void paintNoData(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, QColor(235, 235, 235));
    painter.fillRect(area, QBrush(QColor(120, 120, 120), Qt::BDiagPattern));
}

QLabel* makeCaption(QWidget* parent, const char* name, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    // Room for the caption as written, the "&" of its access key included.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text));
    return label;
}

/// A list takes any key with a text for its letter search, Ctrl+W included, where no
/// shortcut claims that key first (the workspace under Windows): the window's close key
/// is taken here, before the list.
class CloseKeyFirst : public QObject
{
public:
    CloseKeyFirst(QObject* parent, std::function<void()> close)
        : QObject(parent)
        , m_close(std::move(close))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Close)) {
            m_close();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_close;
};

} // namespace

/// One element of the table: its symbol and the value it is coloured by, or a hatched
/// face when there is no data. Arrow keys move to the next tile as the table is drawn;
/// Enter, Space or a click open the element's data sheet.
class ElementTile : public QWidget
{
public:
    ElementTile(frmTendances* window, QWidget* parent, int z, const QString& symbol)
        : QWidget(parent)
        , m_window(window)
        , m_z(z)
        , m_symbol(symbol)
    {
        setObjectName(QStringLiteral("tile_") + symbol);
        setFixedSize(kTileSize, kTileSize);
        setFocusPolicy(Qt::ClickFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    int atomicNumber() const { return m_z; }
    QPoint cell() const { return cellOf(m_z); }

    void paintAs(const std::optional<QColor>& fill, const QString& caption)
    {
        if (fill == m_fill && caption == m_caption)
            return;
        m_fill = fill;
        m_caption = caption;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect area = rect();
        QColor ink = Qt::black;
        if (m_fill) {
            painter.fillRect(area, *m_fill);
            ink = textColourOn(*m_fill);
        } else {
            paintNoData(painter, area);
        }
        painter.setPen(QPen(palette().color(QPalette::Window), 1));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        if (hasFocus()) {
            // Two rings, dark and light, so the focus shows on any colour of the palette.
            painter.setPen(QPen(Qt::black, 2));
            painter.drawRect(area.adjusted(1, 1, -1, -1));
            painter.setPen(QPen(Qt::white, 1));
            painter.drawRect(area.adjusted(3, 3, -4, -4));
        }
        painter.setPen(ink);
        QFont font = this->font();
        font.setBold(true);
        font.setPointSizeF(10.0);
        painter.setFont(font);
        painter.drawText(area.adjusted(0, 3, 0, -area.height() / 2), Qt::AlignCenter, m_symbol);
        font.setBold(false);
        font.setPointSizeF(6.5);
        painter.setFont(font);
        painter.drawText(area.adjusted(1, area.height() / 2, -1, -3), Qt::AlignCenter, m_caption);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            setFocus(Qt::MouseFocusReason);
            m_window->openSheet(m_z);
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        switch (plain ? event->key() : 0) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            m_window->moveFocus(this, event->key());
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            m_window->openSheet(m_z);
            return;
        default:
            event->ignore();
            break;
        }
    }

    void focusInEvent(QFocusEvent* event) override
    {
        m_window->makeCurrent(this);
        QWidget::focusInEvent(event);
        update();
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }

private:
    frmTendances* m_window;
    int m_z;
    QString m_symbol;
    std::optional<QColor> m_fill;
    QString m_caption;
};

/// The legend's picture: the palette from its lowest to its highest colour, the three
/// states, or the hatching of "pas de donnée".
class ScaleSwatch : public QWidget
{
public:
    enum class Kind { Gradient, States, NoData };

    ScaleSwatch(QWidget* parent, const QString& name, Kind kind)
        : QWidget(parent)
        , m_kind(kind)
    {
        setObjectName(name);
        setFixedSize(kind == Kind::NoData ? 24 : 220, 18);
    }

    void setKind(Kind kind)
    {
        m_kind = kind;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect area = rect().adjusted(0, 0, -1, -1);
        switch (m_kind) {
        case Kind::Gradient:
            for (int x = 0; x <= area.width(); ++x) {
                const Rgb c = paletteColour(double(x) / std::max(1, area.width()));
                painter.setPen(QColor(c.red, c.green, c.blue));
                painter.drawLine(x, 0, x, area.height());
            }
            break;
        case Kind::States: {
            const QColor colours[] = { kSolidColour, kLiquidColour, kGasColour };
            const int third = (area.width() + 1) / 3;
            for (int i = 0; i < 3; ++i)
                painter.fillRect(QRect(i * third, 0, third, area.height() + 1), colours[i]);
            break;
        }
        case Kind::NoData:
            paintNoData(painter, area);
            break;
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(area);
    }

private:
    Kind m_kind;
};

frmTendances::frmTendances(QWidget* parent)
    : ToolWindow(toolkit::window("frmTendances"), parent)
{
    setWindowTitle(QStringLiteral("Tendances périodiques"));

    cboPropriete = new QComboBox(this);
    cboPropriete->setObjectName(QStringLiteral("cboPropriete"));
    for (const PropertyText& text : kPropertyTexts)
        cboPropriete->addItem(QString::fromUtf8(text.caption));
    cboPropriete->addItem(QStringLiteral("État à une température (solide, liquide, gaz)"));
    cboPropriete->setAccessibleName(QStringLiteral("Propriété qui colore le tableau"));
    cboPropriete->setToolTip(QStringLiteral(
        "La propriété qui colore le tableau, ou, en dernier, l'état à une température"));
    lblPropriete
        = makeCaption(this, "lblPropriete", QStringLiteral("&Colorer par :"), cboPropriete);

    chkLog = new QCheckBox(QStringLiteral("Échelle &logarithmique"), this);
    chkLog->setObjectName(QStringLiteral("chkLog"));

    tabVues = new QTabWidget(this);
    tabVues->setObjectName(QStringLiteral("tabVues"));
    tabVues->setAccessibleName(QStringLiteral("Vues : tableau ou courbe en fonction de Z"));

    // The table.
    picTableau = new QWidget;
    picTableau->setObjectName(QStringLiteral("picTableau"));
    auto* tableGrid = new QGridLayout;
    tableGrid->setSpacing(1);
    tableGrid->setContentsMargins(0, 0, 0, 0);
    for (int z = 1; z <= kElementCount; ++z) {
        const QString symbol = fromUtf8((*findByAtomicNumber(z))[Field::Symbol]);
        auto* tile = new ElementTile(this, picTableau, z, symbol);
        const QPoint cell = cellOf(z);
        // One row above for the group numbers, one column on the left for the periods.
        tableGrid->addWidget(tile, cell.y() + 1, cell.x() + 1);
        m_tiles[std::size_t(z - 1)] = tile;
    }
    // A narrow empty row between the main table and the lanthanides.
    tableGrid->setRowMinimumHeight(8, kTileSize / 3);
    // The IUPAC numbers of the groups, each above the first element of its column, and the
    // periods on the left.
    const QColor numberColour = palette().color(QPalette::Disabled, QPalette::WindowText);
    const auto number
        = [&](const QString& name, int value, int row, int column, Qt::Alignment alignment) {
              auto* label = new QLabel(QString::number(value), picTableau);
              label->setObjectName(name);
              label->setAlignment(alignment);
              QPalette colours = label->palette();
              colours.setColor(QPalette::WindowText, numberColour);
              label->setPalette(colours);
              tableGrid->addWidget(label, row, column);
          };
    for (int group = 1; group <= 18; ++group) {
        int top = 0;
        while (top < 7) {
            const auto found = std::find_if(m_tiles.begin(), m_tiles.end(),
                [&](const ElementTile* t) { return t->cell() == QPoint(group - 1, top); });
            if (found != m_tiles.end())
                break;
            ++top;
        }
        number(QStringLiteral("lblGroupe_%1").arg(group), group, top, group,
            Qt::AlignHCenter | Qt::AlignBottom);
    }
    for (int period = 1; period <= 7; ++period)
        number(QStringLiteral("lblPeriode_%1").arg(period), period, period, 0,
            Qt::AlignRight | Qt::AlignVCenter);
    makeCurrent(m_tiles[0]);

    lblEchelle = new QLabel(this);
    lblEchelle->setObjectName(QStringLiteral("lblEchelle"));
    lblEchelle->setMinimumWidth(420);
    picEchelle = new ScaleSwatch(this, QStringLiteral("picEchelle"), ScaleSwatch::Kind::Gradient);
    picSansDonnee
        = new ScaleSwatch(this, QStringLiteral("picSansDonnee"), ScaleSwatch::Kind::NoData);
    lblSansDonnee = new QLabel(QStringLiteral("pas de donnée"), this);
    lblSansDonnee->setObjectName(QStringLiteral("lblSansDonnee"));

    sldTemperature = new QSlider(Qt::Horizontal, this);
    sldTemperature->setObjectName(QStringLiteral("sldTemperature"));
    sldTemperature->setRange(0, kMaxKelvin);
    sldTemperature->setSingleStep(1);
    sldTemperature->setPageStep(100);
    sldTemperature->setValue(300);
    sldTemperature->setAccessibleName(QStringLiteral("Température (K)"));
    sldTemperature->setToolTip(QStringLiteral("Température, de 0 à 6000 K"));
    txtTemperature = new QLineEdit(QStringLiteral("300"), this);
    txtTemperature->setObjectName(QStringLiteral("txtTemperature"));
    // Whole kelvins, four digits at most; a value above 6000 K is brought back to 6000.
    txtTemperature->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,4}")), txtTemperature));
    txtTemperature->setMaximumWidth(70);
    txtTemperature->setAccessibleName(QStringLiteral("Température en kelvins"));
    lblTemperature
        = makeCaption(this, "lblTemperature", QStringLiteral("&Température (K) :"), txtTemperature);
    lblCelsius = new QLabel(this);
    lblCelsius->setObjectName(QStringLiteral("lblCelsius"));
    lblCelsius->setMinimumWidth(90);
    lblEtats = new QLabel(this);
    lblEtats->setObjectName(QStringLiteral("lblEtats"));

    auto* legend = new QHBoxLayout;
    legend->addWidget(picEchelle);
    legend->addWidget(lblEchelle, 1);
    auto* counts = new QHBoxLayout;
    counts->addWidget(picSansDonnee);
    counts->addWidget(lblSansDonnee);
    counts->addSpacing(24);
    counts->addWidget(lblEtats, 1);
    auto* temperatureRow = new QHBoxLayout;
    temperatureRow->addWidget(lblTemperature);
    temperatureRow->addWidget(sldTemperature, 1);
    temperatureRow->addWidget(txtTemperature);
    temperatureRow->addWidget(lblCelsius);
    auto* tablePage = new QWidget;
    tablePage->setObjectName(QStringLiteral("pagTableau"));
    auto* tableLayout = new QVBoxLayout(tablePage);
    picTableau->setLayout(tableGrid);
    tableLayout->addWidget(picTableau, 0, Qt::AlignHCenter);
    tableLayout->addLayout(legend);
    tableLayout->addLayout(counts);
    tableLayout->addLayout(temperatureRow);
    tabVues->addTab(tablePage, QStringLiteral("&Tableau"));

    // The property against Z.
    spnZMin = new QSpinBox(this);
    spnZMin->setObjectName(QStringLiteral("spnZMin"));
    spnZMax = new QSpinBox(this);
    spnZMax->setObjectName(QStringLiteral("spnZMax"));
    for (QSpinBox* box : { spnZMin, spnZMax })
        box->setRange(1, kElementCount);
    spnZMin->setValue(1);
    spnZMax->setValue(kElementCount);
    spnZMin->setAccessibleName(QStringLiteral("Premier numéro atomique tracé"));
    spnZMax->setAccessibleName(QStringLiteral("Dernier numéro atomique tracé"));
    lblZMin = makeCaption(this, "lblZMin", QStringLiteral("Z &de :"), spnZMin);
    lblZMax = makeCaption(this, "lblZMax", QStringLiteral("&à :"), spnZMax);
    cmdImage = new QPushButton(QStringLiteral("&Image…"), this);
    cmdImage->setObjectName(QStringLiteral("cmdImage"));
    cmdImage->setToolTip(QStringLiteral("Enregistrer la courbe en PNG ou en PDF"));
    cmdCopier = new QPushButton(QStringLiteral("C&opier"), this);
    cmdCopier->setObjectName(QStringLiteral("cmdCopier"));
    cmdCopier->setToolTip(
        QStringLiteral("Copier Z, le symbole et la valeur, séparés par une tabulation"));

#if VELMORA_HAS_CHARTS
    m_chart = new QChart;
    m_chart->setObjectName(QStringLiteral("chtProprieteChart"));
    m_chart->legend()->hide();
    m_chart->setBackgroundRoundness(0);
    chtPropriete = new QChartView(m_chart, this);
    chtPropriete->setObjectName(QStringLiteral("chtPropriete"));
    chtPropriete->setRenderHint(QPainter::Antialiasing);
    chtPropriete->setAccessibleName(QStringLiteral("Courbe de la propriété en fonction de Z"));
    chtPropriete->setFocusPolicy(Qt::NoFocus);
    chtPropriete->viewport()->setFocusPolicy(Qt::NoFocus);
#else
    chtPropriete = new QLabel(QStringLiteral("La courbe ne peut pas être tracée : cette version "
                                             "de Velmora a été construite sans Qt Charts. Le "
                                             "bouton Copier donne les valeurs."),
        this);
    chtPropriete->setObjectName(QStringLiteral("chtPropriete"));
    chtPropriete->setWordWrap(true);
    chtPropriete->setAlignment(Qt::AlignCenter);
    chtPropriete->setFrameShape(QFrame::Box);
    cmdImage->setEnabled(false);
#endif
    chtPropriete->setMinimumSize(760, 430);

    auto* chartPage = new QWidget;
    chartPage->setObjectName(QStringLiteral("pagCourbe"));
    auto* chartLayout = new QVBoxLayout(chartPage);
    chartLayout->addWidget(chtPropriete, 1);
    auto* chartRow = new QHBoxLayout;
    for (QWidget* control : std::initializer_list<QWidget*> { lblZMin, spnZMin, lblZMax, spnZMax })
        chartRow->addWidget(control);
    chartRow->addStretch();
    chartRow->addWidget(cmdCopier);
    chartRow->addWidget(cmdImage);
    chartLayout->addLayout(chartRow);
    tabVues->addTab(chartPage, QStringLiteral("&Courbe en fonction de Z"));

    cmdIsotopes = new QPushButton(QStringLiteral("&Isotopes…"), this);
    cmdIsotopes->setObjectName(QStringLiteral("cmdIsotopes"));
    cmdIsotopes->setToolTip(
        QStringLiteral("Ouvre les isotopes de l'élément choisi dans le tableau"));
    cmdFermer = new QPushButton(QStringLiteral("Fermer"), this);
    cmdFermer->setObjectName(QStringLiteral("cmdFermer"));

    auto* top = new QHBoxLayout;
    top->addWidget(lblPropriete);
    top->addWidget(cboPropriete);
    top->addWidget(chkLog);
    top->addStretch();
    top->addWidget(cmdIsotopes);
    top->addWidget(cmdFermer);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabVues);
    setFixedSize(layout->sizeHint());

    setCancelButton(cmdFermer);
    setFirstControl(cboPropriete);
    cboPropriete->installEventFilter(new CloseKeyFirst(cboPropriete, [this] { unload(); }));

    connect(cboPropriete, &QComboBox::currentIndexChanged, this, &frmTendances::cboPropriete_Click);
    connect(chkLog, &QCheckBox::toggled, this, &frmTendances::chkLog_Click);
    connect(sldTemperature, &QSlider::valueChanged, this, &frmTendances::sldTemperature_Change);
    connect(txtTemperature, &QLineEdit::textEdited, this, &frmTendances::txtTemperature_Change);
    // An emptied box shows the temperature again when it is left.
    connect(txtTemperature, &QLineEdit::editingFinished, this,
        [this] { txtTemperature->setText(QString::number(sldTemperature->value())); });
    connect(spnZMin, &QSpinBox::valueChanged, this, &frmTendances::spnZ_Change);
    connect(spnZMax, &QSpinBox::valueChanged, this, &frmTendances::spnZ_Change);
    connect(tabVues, &QTabWidget::currentChanged, this, &frmTendances::tabVues_Click);
    connect(cmdImage, &QPushButton::clicked, this, &frmTendances::cmdImage_Click);
    connect(cmdCopier, &QPushButton::clicked, this, &frmTendances::cmdCopier_Click);
    connect(cmdIsotopes, &QPushButton::clicked, this, &frmTendances::cmdIsotopes_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &ToolWindow::unload);

    showTemperature();
    cboPropriete_Click();
}

frmTendances::~frmTendances() = default;

std::optional<Property> frmTendances::chosenProperty() const
{
    const int index = cboPropriete->currentIndex();
    if (index < 0 || index >= kPropertyCount)
        return std::nullopt;
    return static_cast<Property>(index);
}

double frmTendances::temperature() const
{
    return double(sldTemperature->value());
}

void frmTendances::cboPropriete_Click()
{
    const std::optional<Property> property = chosenProperty();
    for (int z = 1; z <= kElementCount; ++z)
        m_values[std::size_t(z - 1)] = property ? trendValue(*property, z) : std::nullopt;
    const bool states = !property;
    for (QWidget* control : std::initializer_list<QWidget*> {
             lblTemperature, sldTemperature, txtTemperature, lblCelsius, lblEtats })
        control->setEnabled(states);
    recolour();
}

void frmTendances::chkLog_Click()
{
    recolour();
}

void frmTendances::recolour()
{
    if (const std::optional<Property> property = chosenProperty())
        colourByProperty(*property);
    else
        colourByState();
    m_chartStale = true;
    if (tabVues->currentIndex() == 1)
        refreshChart();
}

void frmTendances::colourByProperty(Property property)
{
    const PropertyText& text = textOf(property);
    double lowest = 0.0;
    double highest = 0.0;
    bool any = false;
    for (const std::optional<TrendValue>& value : m_values) {
        if (!value)
            continue;
        lowest = any ? std::min(lowest, value->value) : value->value;
        highest = any ? std::max(highest, value->value) : value->value;
        any = true;
    }
    // A logarithm needs values above zero; an electron affinity can be 0 or below.
    const bool logPossible = any && lowest > 0.0;
    chkLog->setEnabled(logPossible);
    chkLog->setToolTip(logPossible
            ? QStringLiteral("Couleurs proportionnelles au logarithme de la valeur")
            : QStringLiteral("Échelle logarithmique impossible : certaines valeurs sont nulles "
                             "ou négatives"));
    m_range = { lowest, highest, logPossible && chkLog->isChecked() };

    const QString unit = QString::fromUtf8(text.unit);
    const QString label = QString::fromUtf8(text.sheetLabel);
    // Inside a sentence: "masse atomique", "électronégativité (Pauling)".
    const QString spoken = label.left(1).toLower() + label.mid(1);
    for (int z = 1; z <= kElementCount; ++z) {
        ElementTile* tile = m_tiles[std::size_t(z - 1)];
        const ElementRecord& record = *findByAtomicNumber(z);
        const QString symbol = fromUtf8(record[Field::Symbol]);
        const QString name = fromUtf8(record[Field::Name]);
        const std::optional<TrendValue>& value = m_values[std::size_t(z - 1)];
        QString tip = QStringLiteral("%1 — %2 (Z = %3)\n").arg(symbol, name).arg(z);
        if (!value) {
            tile->paintAs(std::nullopt, QString());
            tip += QStringLiteral("%1 : pas de donnée").arg(label);
            tile->setAccessibleName(
                QStringLiteral("%1, %2, %3 : pas de donnée").arg(symbol, name, spoken));
        } else {
            const Rgb c = paletteColour(scalePosition(m_range, value->value));
            tile->paintAs(QColor(c.red, c.green, c.blue), tileNumber(value->value));
            const QString shown = withUnit(numberText(value->value), property);
            tip += QStringLiteral("%1 : %2").arg(label, shown);
            if (value->qualified && sourceOf(property) == ValueSource::DataSheet) {
                const std::string_view stored = record[*sheetFieldOf(property)];
                const QString sheet = fromUtf8(stored.substr(0, stored.find('\r')));
                tip += QStringLiteral("\nValeur approchée ou précisée sur la fiche : « %1 »")
                           .arg(sheet);
            }
            tile->setAccessibleName(
                QStringLiteral("%1, %2, %3 : %4").arg(symbol, name, spoken, shown));
        }
        tip += QStringLiteral("\nSource : %1").arg(sourceText(property));
        tile->setToolTip(tip);
    }

    picEchelle->setKind(ScaleSwatch::Kind::Gradient);
    picEchelle->setVisible(any);
    if (!any) {
        lblEchelle->setText(QStringLiteral("Aucune valeur."));
        return;
    }
    const QString unitText = unit.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(unit);
    lblEchelle->setText(QStringLiteral("%1%2 : de %3 à %4 ; milieu de l'échelle %5%6")
                            .arg(label, unitText, numberText(lowest), numberText(highest),
                                tileNumber(scaleValue(m_range, 0.5)),
                                m_range.logarithmic ? QStringLiteral(" (échelle logarithmique)")
                                                    : QStringLiteral(" (échelle linéaire)")));
}

void frmTendances::colourByState()
{
    chkLog->setEnabled(false);
    chkLog->setToolTip(QStringLiteral("Sans objet pour les états"));
    const double kelvin = temperature();
    const QString at = QStringLiteral("%1 K").arg(int(kelvin));
    std::array<int, 4> counts {};
    for (int z = 1; z <= kElementCount; ++z) {
        ElementTile* tile = m_tiles[std::size_t(z - 1)];
        const ElementRecord& record = *findByAtomicNumber(z);
        const QString symbol = fromUtf8(record[Field::Symbol]);
        const QString name = fromUtf8(record[Field::Name]);
        const Phase phase = phaseAt(z, kelvin);
        ++counts[std::size_t(phase)];
        std::optional<QColor> fill;
        QString caption;
        switch (phase) {
        case Phase::Solid:
            fill = kSolidColour;
            caption = QStringLiteral("solide");
            break;
        case Phase::Liquid:
            fill = kLiquidColour;
            caption = QStringLiteral("liquide");
            break;
        case Phase::Gas:
            fill = kGasColour;
            caption = QStringLiteral("gaz");
            break;
        case Phase::Unknown:
            caption = QStringLiteral("?");
            break;
        }
        tile->paintAs(fill, caption);
        const std::optional<TrendValue> melting = trendValue(Property::MeltingPoint, z);
        const std::optional<TrendValue> boiling = trendValue(Property::BoilingPoint, z);
        const auto point = [](const std::optional<TrendValue>& value) {
            return value ? numberText(value->value) + QStringLiteral(" K")
                         : QStringLiteral("pas de donnée");
        };
        tile->setToolTip(QStringLiteral("%1 — %2 (Z = %3)\nÀ %4 : %5\nFusion : %6 ; "
                                        "ébullition : %7\nSource : %8")
                             .arg(symbol, name)
                             .arg(z)
                             .arg(at, phaseWord(phase), point(melting), point(boiling),
                                 sourceText(Property::MeltingPoint)));
        tile->setAccessibleName(
            QStringLiteral("%1, %2, %3 à %4").arg(symbol, name, phaseWord(phase), at));
    }
    picEchelle->setKind(ScaleSwatch::Kind::States);
    picEchelle->setVisible(true);
    lblEchelle->setText(
        QStringLiteral("Solide, liquide, gaz à %1 ; hachures : état inconnu").arg(at));
    lblEtats->setText(QStringLiteral("À %1 : %2 solides, %3 liquides, %4 gaz, %5 d'état inconnu.")
                          .arg(at)
                          .arg(counts[std::size_t(Phase::Solid)])
                          .arg(counts[std::size_t(Phase::Liquid)])
                          .arg(counts[std::size_t(Phase::Gas)])
                          .arg(counts[std::size_t(Phase::Unknown)]));
}

void frmTendances::showTemperature()
{
    const double kelvin = temperature();
    lblCelsius->setText(QStringLiteral("= %1 °C").arg(numberText(kelvin - kCelsiusZero)));
}

void frmTendances::sldTemperature_Change(int kelvin)
{
    if (!txtTemperature->hasFocus() || txtTemperature->text() != QString::number(kelvin))
        txtTemperature->setText(QString::number(kelvin));
    showTemperature();
    if (!chosenProperty())
        recolour();
}

void frmTendances::txtTemperature_Change()
{
    bool ok = false;
    const int kelvin = txtTemperature->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    sldTemperature->setValue(std::min(kelvin, kMaxKelvin));
}

void frmTendances::spnZ_Change()
{
    m_chartStale = true;
    if (tabVues->currentIndex() == 1)
        refreshChart();
}

void frmTendances::tabVues_Click(int index)
{
    if (index == 1 && m_chartStale)
        refreshChart();
}

void frmTendances::refreshChart()
{
    m_chartStale = false;
#if VELMORA_HAS_CHARTS
    m_chart->removeAllSeries();
    for (QAbstractAxis* axis : m_chart->axes()) {
        m_chart->removeAxis(axis);
        delete axis;
    }

    const int first = std::min(spnZMin->value(), spnZMax->value());
    const int last = std::max(spnZMin->value(), spnZMax->value());
    const std::optional<Property> property = chosenProperty();
    // In the state mode the chart shows what the states are read from.
    std::vector<Property> plotted;
    if (property)
        plotted.push_back(*property);
    else
        plotted = { Property::MeltingPoint, Property::BoilingPoint };

    const QPalette colours = palette();
    m_chart->setBackgroundBrush(colours.color(QPalette::Base));
    chtPropriete->setBackgroundBrush(colours.color(QPalette::Base));
    const QColor text = colours.color(QPalette::Text);
    const QColor lineColours[] = { QColor(59, 82, 139), QColor(230, 159, 0) };

    auto* axisX = new QValueAxis;
    axisX->setTitleText(QStringLiteral("Numéro atomique Z"));
    axisX->setLabelFormat(QStringLiteral("%d"));
    axisX->setRange(first - 0.5, last + 0.5);
    // Ticks on round atomic numbers, as many as the width holds.
    const int span = last - first;
    axisX->setTickType(QValueAxis::TicksDynamic);
    axisX->setTickAnchor(0.0);
    axisX->setTickInterval(span <= 20 ? 1.0 : span <= 60 ? 5.0 : 10.0);
    QAbstractAxis* axisY = nullptr;
    const bool logarithmic = property && m_range.logarithmic;
    if (logarithmic) {
        auto* axis = new QLogValueAxis;
        axis->setLabelFormat(QStringLiteral("%g"));
        axis->setBase(10.0);
        axisY = axis;
    } else {
        auto* axis = new QValueAxis;
        axis->setLabelFormat(QStringLiteral("%g"));
        axisY = axis;
    }
    const Property firstProperty = plotted.front();
    const QString unit = QString::fromUtf8(textOf(firstProperty).unit);
    axisY->setTitleText(property ? QString::fromUtf8(textOf(*property).caption)
                + (unit.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(unit))
                                 : QStringLiteral("Fusion et ébullition (K)"));
    for (QAbstractAxis* axis : { static_cast<QAbstractAxis*>(axisX), axisY }) {
        axis->setLabelsBrush(text);
        axis->setTitleBrush(text);
    }
    m_chart->addAxis(axisX, Qt::AlignBottom);
    m_chart->addAxis(axisY, Qt::AlignLeft);
    const auto attach = [&](QAbstractSeries* series) {
        m_chart->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    };

    double lowest = 0.0;
    double highest = 0.0;
    bool any = false;
    for (std::size_t k = 0; k < plotted.size(); ++k) {
        const Property shown = plotted[k];
        QPen pen(lineColours[k % 2]);
        pen.setWidthF(1.5);
        auto* points = new QScatterSeries;
        points->setName(QString::fromUtf8(textOf(shown).caption));
        points->setMarkerSize(6.0);
        points->setColor(lineColours[k % 2]);
        points->setBorderColor(lineColours[k % 2]);
        // Points joined by lines, broken where an element has no value.
        QLineSeries* run = nullptr;
        for (int z = first; z <= last; ++z) {
            const std::optional<TrendValue> value = trendValue(shown, z);
            if (!value || (logarithmic && value->value <= 0.0)) {
                run = nullptr;
                continue;
            }
            if (!run) {
                run = new QLineSeries;
                run->setPen(pen);
                attach(run);
            }
            run->append(z, value->value);
            points->append(z, value->value);
            lowest = any ? std::min(lowest, value->value) : value->value;
            highest = any ? std::max(highest, value->value) : value->value;
            any = true;
        }
        attach(points);
        connect(points, &QScatterSeries::hovered, this,
            [this, shown](const QPointF& point, bool state) {
                if (!state) {
                    chtPropriete->setToolTip(QString());
                    QToolTip::hideText();
                    return;
                }
                const int z = int(std::lround(point.x()));
                const ElementRecord* record = findByAtomicNumber(z);
                if (!record)
                    return;
                const QString tip
                    = QStringLiteral("%1 — %2 (Z = %3)\n%4 : %5")
                          .arg(fromUtf8((*record)[Field::Symbol]), fromUtf8((*record)[Field::Name]))
                          .arg(z)
                          .arg(QString::fromUtf8(textOf(shown).sheetLabel),
                              withUnit(numberText(point.y()), shown));
                chtPropriete->setToolTip(tip);
                QToolTip::showText(QCursor::pos(), tip, chtPropriete);
            });
    }
    if (!any) {
        lowest = 0.0;
        highest = 1.0;
    }
    if (logarithmic) {
        axisY->setRange(std::pow(10.0, std::floor(std::log10(lowest))),
            std::pow(10.0, std::ceil(std::log10(highest))));
    } else {
        const double margin = highest > lowest ? (highest - lowest) * 0.05 : 1.0;
        axisY->setRange(lowest - margin, highest + margin);
        static_cast<QValueAxis*>(axisY)->applyNiceNumbers();
    }
    // The ends of the periods, as dashed vertical lines.
    QPen periodPen(text);
    periodPen.setStyle(Qt::DashLine);
    periodPen.setWidthF(0.8);
    const double bottom = logarithmic ? static_cast<QLogValueAxis*>(axisY)->min()
                                      : static_cast<QValueAxis*>(axisY)->min();
    const double top = logarithmic ? static_cast<QLogValueAxis*>(axisY)->max()
                                   : static_cast<QValueAxis*>(axisY)->max();
    for (int end : kPeriodEnds) {
        if (end < first || end > last)
            continue;
        auto* line = new QLineSeries;
        line->setName(QStringLiteral("Fin de la période %1")
                          .arg(int(std::find(std::begin(kPeriodEnds), std::end(kPeriodEnds), end)
                                   - std::begin(kPeriodEnds))
                              + 1));
        line->setPen(periodPen);
        line->append(end, bottom);
        line->append(end, top);
        attach(line);
    }
    m_chart->setTitle(property
            ? QString::fromUtf8(textOf(*property).caption) + QStringLiteral(" en fonction de Z")
            : QStringLiteral("Températures de fusion (bleu) et d'ébullition (orange)"));
    m_chart->setTitleBrush(text);
#endif
}

void frmTendances::cmdImage_Click()
{
    if (tabVues->currentIndex() != 1)
        tabVues->setCurrentIndex(1);
    if (m_chartStale)
        refreshChart();
    toolkit::saveImageAs(this, chtPropriete, QStringLiteral("Enregistrer la courbe"),
        QStringLiteral("tendances.png"), windowTitle());
}

void frmTendances::cmdIsotopes_Click()
{
    // Through the menu entry, so that the isotopes window opens, or comes forward, as when
    // the user chooses it there; then it shows the element last reached in the table.
    const int z = m_selected;
    if (!modVelmora::triggerMenu(QStringLiteral("mnuIsotopes")))
        return;
    if (auto* isotopes = window()->findChild<frmIsotopes*>())
        isotopes->showElement(z);
}

void frmTendances::cmdCopier_Click()
{
    const int first = std::min(spnZMin->value(), spnZMax->value());
    const int last = std::max(spnZMin->value(), spnZMax->value());
    const std::optional<Property> property = chosenProperty();
    QString text;
    for (int z = first; z <= last; ++z) {
        const QString symbol = fromUtf8((*findByAtomicNumber(z))[Field::Symbol]);
        QString value;
        if (property) {
            if (const std::optional<TrendValue> found = trendValue(*property, z))
                value = numberText(found->value);
        } else {
            value = phaseWord(phaseAt(z, temperature()));
        }
        text += QStringLiteral("%1\t%2\t%3\n").arg(z).arg(symbol, value);
    }
    QApplication::clipboard()->setText(text);
}

void frmTendances::makeCurrent(ElementTile* tile)
{
    // One tab stop for the whole table: the tile last reached.
    m_selected = tile->atomicNumber();
    for (ElementTile* other : m_tiles) {
        if (other)
            other->setFocusPolicy(other == tile ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void frmTendances::moveFocus(ElementTile* from, int key)
{
    // Left and right stay in the row, over its gaps; up and down stay in the column, over
    // the empty cells of the short periods and between the table and the f-block rows.
    const QPoint here = from->cell();
    const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
    const int sign = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1;
    ElementTile* best = nullptr;
    int bestDistance = 0;
    for (ElementTile* tile : m_tiles) {
        const QPoint there = tile->cell();
        if (across ? there.y() != here.y() : there.x() != here.x())
            continue;
        const int distance = across ? (there.x() - here.x()) * sign : (there.y() - here.y()) * sign;
        if (distance > 0 && (!best || distance < bestDistance)) {
            best = tile;
            bestDistance = distance;
        }
    }
    if (best)
        best->setFocus(Qt::OtherFocusReason);
}

void frmTendances::openSheet(int z)
{
    const ElementRecord* record = findByAtomicNumber(z);
    if (!record)
        return;
    // As the periodic table does: a fresh sheet, filled field by field with the stored
    // texts, shown modal at the same place.
    if (!m_data)
        m_data = new frmData(this);
    frmData& sheet = *m_data;
    for (int i = 0; i < kFieldCount; ++i)
        sheet.setValue(
            sheet.valueLabel(static_cast<Field>(i)), fromUtf8((*record)[static_cast<Field>(i)]));
    sheet.move(toolkit::twipsPoint(1000, 1500));

    QPointer<frmTendances> self(this);
    QPointer<QWidget> tile = m_tiles[std::size_t(z - 1)];
    sheet.showModal();
    if (!self)
        return;
    if (m_data) {
        m_data->unload();
        m_data->deleteLater();
        m_data = nullptr;
    }
    activate();
    if (tile)
        tile->setFocus(Qt::OtherFocusReason);
}

} // namespace velmora::elements
