// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/ElementTable.h"
#include "elements/ui/frmTendances.h"
#include "toolkit/modVelmora.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>

using velmora::elements::Field;
using velmora::elements::findByAtomicNumber;
using velmora::elements::frmTendances;
using velmora::testing::TestEnvironment;

namespace
{

// The tests walk Z from 1 to this count, and initTestCase requires the XML file to give exactly
// this many atoms.
constexpr int kElements = 118;

// The entries of cboPropriete, in their order.
enum Entry {
    // Each value is passed straight to setCurrentIndex, so the order must match the combo's items
    // as captionsAndNames lists them: Mass is index 0 and States is index 10.
    Mass,
    Electronegativity,
    Covalent,
    VanDerWaals,
    Ionisation,
    Affinity,
    Density,
    Melting,
    Boiling,
    Discovery,
    States
};

// Looks the element up by atomic number and builds the QString from the view's pointer and length,
// so the stored text need not end in a null. The lookup is dereferenced directly, so z must name
// an existing element.
QString text(int z, Field field)
{
    const std::string_view stored = (*findByAtomicNumber(z))[field];
    return QString::fromUtf8(stored.data(), qsizetype(stored.size()));
}

// Used to build tile object names ("tile_" followed by the symbol) and the context of failure
// messages.
QString symbolOf(int z)
{
    return text(z, Field::Symbol);
}

// The number a data-sheet text shows, read here on its own terms: after an optional "c."
// and an opening parenthesis, the first number, with a point or a comma.
std::optional<double> sheetNumber(const QString& shown)
{
    // Static, so the pattern is compiled once for all the calls across rows and elements.
    // Examples: "c. 1800" gives 1800, "(97)" gives 97, "5100 subl." gives 5100 and "0,95" gives
    // 0.95. A text that starts with anything else gives no value.
    static const QRegularExpression number(
        QStringLiteral("^(?:c\\.\\s*)?\\(?\\s*([-+]?\\d+(?:[.,]\\d+)?)"));
    const QRegularExpressionMatch match = number.match(shown.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// Ionisation energy (eV), electron affinity (eV) and van der Waals radius (angstroms) of
// the data set, read straight from its XML.
struct BodrValues
{
    // Each member stays empty when the atom has no matching scalar, so a missing value is told
    // apart from a stored zero.
    std::optional<double> ionisation;
    std::optional<double> affinity;
    // In angstroms as the file stores it; the tests multiply by 100 to compare with tiles shown in
    // pm.
    std::optional<double> radius;
};

// Reads the XML as a stream and keeps one row per atom element. An atom is stored only when it
// carries an atomic-number scalar.
std::map<int, BodrValues> readBodr()
{
    std::map<int, BodrValues> rows;
    // The path comes from a build-time definition. If the file cannot be opened, the map stays
    // empty and initTestCase's count check fails.
    QFile file(QStringLiteral(VELMORA_BODR_ELEMENTS_XML));
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    QXmlStreamReader xml(&file);
    // Set back to -1 at each atom, so an atom without an atomic-number scalar fails the z >= 1
    // test at its end and is dropped.
    int z = -1;
    BodrValues current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("atom")) {
            z = -1;
            // Clearing the values at each new atom keeps one atom's data from carrying over into
            // the next.
            current = {};
        } else if (xml.isStartElement() && xml.name() == QLatin1String("scalar")) {
            const QString ref = xml.attributes().value(QStringLiteral("dictRef")).toString();
            // readElementText consumes the scalar up to its end tag, so the loop carries on after
            // it.
            const QString value = xml.readElementText().trimmed();
            if (ref == QLatin1String("bo:atomicNumber"))
                z = value.toInt();
            else if (ref == QLatin1String("bo:ionization"))
                current.ionisation = value.toDouble();
            else if (ref == QLatin1String("bo:electronAffinity"))
                current.affinity = value.toDouble();
            else if (ref == QLatin1String("bo:radiusVDW"))
                current.radius = value.toDouble();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("atom") && z >= 1) {
            // A later atom with the same number would replace the earlier row.
            rows[z] = current;
        }
    }
    return rows;
}

// "Fe, Fer, masse atomique : 55,845 g/mol" gives 55.845 and "g/mol"; "… : pas de donnée"
// gives nothing.
struct Shown
{
    // Empty with an empty unit means the tile reports no data. Empty with a unit holding
    // "illisible : …" means the text could not be read; that unit then carries the raw text for
    // the failure context.
    std::optional<double> value;
    QString unit;
};

// Works only from the tile's accessible name, as assistive technology reads it, not from what the
// tile paints.
Shown shownValue(const QWidget* tile)
{
    const QString name = tile->accessibleName();
    // The value is taken after the last " : ", so a colon earlier in the name does not cut into
    // it.
    const QString part = name.mid(name.lastIndexOf(QStringLiteral(" : ")) + 3);
    if (part == QLatin1String("pas de donnée"))
        return {};
    // The number and unit are split at U+202F. With no such space, the whole part is the number
    // and the unit is empty, as for electronegativity. For example, "-0,07 eV" with a narrow space
    // gives -0.07 and "eV".
    const qsizetype space = part.indexOf(QChar(0x202F));
    QString number = space < 0 ? part : part.left(space);
    bool ok = false;
    const double value = number.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return { std::nullopt, QStringLiteral("illisible : ") + part };
    return { value, space < 0 ? QString() : part.mid(space + 1) };
}

// The tolerance is relative to b once |b| exceeds 1, and absolute (1e-9) below. For example, b =
// 22590 allows a gap of about 2.26e-5, while b = 0.08988 allows 1e-9.
bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

} // namespace

// Drives the periodic-trends window through its named child widgets and checks what each tile
// shows, says and paints against the element sheets and the XML file. init and cleanup give every
// test function, and every data row, its own fresh window.
class tst_frmTendances : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void captionsAndNames();
    void everyTileMatchesTheDataSheet_data();
    void everyTileMatchesTheDataSheet();
    void everyTileMatchesTheBlueObeliskFile_data();
    void everyTileMatchesTheBlueObeliskFile();
    void knownValues_data();
    void knownValues();
    void tooltipsNameValueUnitAndSource();
    void coloursFollowTheScale();
    void statesAtATemperature_data();
    void statesAtATemperature();
    void stateCountsFollowTheSheet_data();
    void stateCountsFollowTheSheet();
    void temperatureBoxAndSliderAgree();
    void logarithmicScaleChangesTheLegend();
    void logarithmicScaleRefusedBelowZero();
    void arrowKeysFollowTheTable_data();
    void arrowKeysFollowTheTable();
    void enterAndClickOpenTheDataSheet();
    void copiesZSymbolAndValue();
    void escapeAndCtrlWClose();

private:
    // Finds a tile by its object name, "tile_" followed by the symbol. It returns null when there
    // is none, which captionsAndNames checks for every Z.
    QWidget* tile(const char* symbol) const
    {
        return m_window->findChild<QWidget*>(QStringLiteral("tile_") + QLatin1String(symbol));
    }
    QWidget* tile(int z) const
    {
        return m_window->findChild<QWidget*>(QStringLiteral("tile_") + symbolOf(z));
    }
    // The property combo; its index selects one of the Entry values.
    QComboBox* property() const
    {
        return m_window->findChild<QComboBox*>(QStringLiteral("cboPropriete"));
    }
    // selectAll first, so the typed digits replace the current text instead of being added to it.
    // Typing key by key passes through the box's own limits, as a user's entry would.
    void setTemperature(int kelvin)
    {
        auto* box = m_window->findChild<QLineEdit*>(QStringLiteral("txtTemperature"));
        box->selectAll();
        QTest::keyClicks(box, QString::number(kelvin));
    }
    // Opens the sheet with `action` and reads its symbol and mass from a timer.
    QStringList readOpenedSheet(const std::function<void()>& action)
    {
        QStringList read;
        QTimer::singleShot(0, [&] {
            QWidget* sheet = QApplication::activeModalWidget();
            if (!sheet || sheet->objectName() != QLatin1String("frmData")) {
                if (sheet)
                    sheet->close();
                return;
            }
            for (const char* label : { "lbl_aSym", "lbl_aNom", "lbl_aMA" })
                read << sheet->findChild<QLabel*>(QLatin1String(label))->text();
            sheet->close();
        });
        action();
        return read;
    }

    // Created before the window and destroyed after it, in init and cleanup.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frmTendances> m_window;
    // Read once in initTestCase and only read afterwards by the tests.
    std::map<int, BodrValues> m_bodr;
};

// The French default locale is what gives the decimal commas and French captions that the expected
// strings below spell out.
void tst_frmTendances::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    m_bodr = readBodr();
    QCOMPARE(int(m_bodr.size()), kElements);
}

// Waiting for exposure gives the tiles real geometry before layout comparisons and grab() are
// made.
void tst_frmTendances::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_window = std::make_unique<frmTendances>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// The window goes first, in reverse order of creation, so it never outlives its environment.
void tst_frmTendances::cleanup()
{
    m_window.reset();
    m_env.reset();
}

// Checks the window's identity, the combo's eleven entries in Entry order, one tile per element,
// the named controls and the table layout.
void tst_frmTendances::captionsAndNames()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("frmTendances"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Tendances périodiques"));
    QCOMPARE(m_window->designedScreenCode(), QStringLiteral("TD01"));
    QStringList entries;
    for (int i = 0; i < property()->count(); ++i)
        entries << property()->itemText(i);
    QCOMPARE(entries,
        QStringList({ "Masse atomique", "Électronégativité (Pauling)", "Rayon covalent",
            "Rayon de van der Waals", "Première énergie d'ionisation", "Affinité électronique",
            "Masse volumique", "Température de fusion", "Température d'ébullition",
            "Année de découverte", "État à une température (solide, liquide, gaz)" }));
    // A null tile fails with the missing element's symbol as the message.
    for (int z = 1; z <= kElements; ++z)
        QVERIFY2(tile(z), qPrintable(symbolOf(z)));
    for (const char* name : { "chkLog", "lblEchelle", "sldTemperature", "txtTemperature",
             "chtPropriete", "cmdImage", "cmdCopier", "spnZMin", "spnZMax", "lblEtats" })
        QVERIFY2(m_window->findChild<QWidget*>(QLatin1String(name)), name);

    // The tiles stand as the periodic table is drawn: He above Ne at the right end, the
    // lanthanides in a row of their own below the seventh period.
    const auto at = [this](const char* symbol) { return tile(symbol)->geometry(); };
    QCOMPARE(at("He").left(), at("Ne").left());
    QVERIFY(at("He").left() > at("F").left());
    QCOMPARE(at("H").left(), at("Li").left());
    QCOMPARE(at("Ce").top(), at("Lu").top());
    QVERIFY(at("Ce").top() > at("Fr").bottom());
    QVERIFY(at("Th").top() > at("Ce").bottom());
    // Hf sits under Zr, so the sixth period lines up with the fifth despite the lanthanides being
    // taken out. Ce's left edge matches Ta's.
    QCOMPARE(at("Hf").left(), at("Zr").left());
    QCOMPARE(at("Ce").left(), at("Ta").left());
}

// Each row pairs a combo entry with the sheet field its tiles should show and the unit expected
// after the number. Electronegativity has no unit.
void tst_frmTendances::everyTileMatchesTheDataSheet_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("unit");
    QTest::newRow("masse atomique") << int(Mass) << int(Field::AtomicMass) << "g/mol";
    QTest::newRow("électronégativité")
        << int(Electronegativity) << int(Field::Electronegativity) << "";
    QTest::newRow("rayon covalent") << int(Covalent) << int(Field::CovalentRadius) << "pm";
    QTest::newRow("masse volumique") << int(Density) << int(Field::Density) << "kg/m³";
    QTest::newRow("fusion") << int(Melting) << int(Field::MeltingPoint) << "K";
    QTest::newRow("ébullition") << int(Boiling) << int(Field::BoilingPoint) << "K";
}

// For every element, the tile must show a value exactly when sheetNumber finds one in the sheet
// text, equal within near() and with the row's unit.
void tst_frmTendances::everyTileMatchesTheDataSheet()
{
    QFETCH(int, entry);
    QFETCH(int, field);
    QFETCH(QString, unit);
    property()->setCurrentIndex(entry);
    int withValue = 0;
    for (int z = 1; z <= kElements; ++z) {
        const QString stored = text(z, static_cast<Field>(field));
        const std::optional<double> expected = sheetNumber(stored);
        const Shown shown = shownValue(tile(z));
        const QString context = symbolOf(z) + QStringLiteral(" « ") + stored
            + QStringLiteral(" » : ") + tile(z)->accessibleName();
        // Presence must agree both ways: a tile showing a value where the sheet has none fails
        // here too.
        QCOMPARE(bool(shown.value), bool(expected));
        if (!expected)
            continue;
        ++withValue;
        QVERIFY2(near(*shown.value, *expected), qPrintable(context));
        QVERIFY2(shown.unit == unit, qPrintable(context));
    }
    // The sheet gives most elements a value; a reading that lost them all would pass above.
    QVERIFY(withValue > 50);
}

void tst_frmTendances::everyTileMatchesTheBlueObeliskFile_data()
{
    QTest::addColumn<int>("entry");
    QTest::newRow("ionisation") << int(Ionisation);
    QTest::newRow("affinité") << int(Affinity);
    QTest::newRow("van der Waals") << int(VanDerWaals);
}

// Same check as above for the three properties that come from the XML file rather than from the
// sheets.
void tst_frmTendances::everyTileMatchesTheBlueObeliskFile()
{
    QFETCH(int, entry);
    property()->setCurrentIndex(entry);
    for (int z = 1; z <= kElements; ++z) {
        const BodrValues& row = m_bodr.at(z);
        std::optional<double> expected;
        // Both energies are in eV; only the van der Waals branch changes the unit.
        QString unit = QStringLiteral("eV");
        if (entry == Ionisation) {
            // The file writes 0 for a value it does not have (astatine).
            if (row.ionisation && *row.ionisation > 0.0)
                expected = row.ionisation;
        } else if (entry == Affinity) {
            // Taken as the file has it, negatives included, so nitrogen's -0.07 must be shown with
            // its sign.
            expected = row.affinity;
        } else {
            unit = QStringLiteral("pm");
            if (row.radius)
                expected = *row.radius * 100.0;
        }
        const Shown shown = shownValue(tile(z));
        const QByteArray context
            = (symbolOf(z) + QStringLiteral(" : ") + tile(z)->accessibleName()).toUtf8();
        QVERIFY2(bool(shown.value) == bool(expected), context.constData());
        if (!expected)
            continue;
        QVERIFY2(near(*shown.value, *expected), context.constData());
        QVERIFY2(shown.unit == unit, context.constData());
    }
}

// The expected text is what follows the last " : " of the accessible name, written with plain
// spaces; knownValues swaps U+202F for a plain space before comparing.
void tst_frmTendances::knownValues_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("shown");
    QTest::newRow("EN du fluor") << int(Electronegativity) << "F"
                                 << "3,98";
    QTest::newRow("EN de l'hélium") << int(Electronegativity) << "He"
                                    << "pas de donnée";
    QTest::newRow("EI de l'hélium") << int(Ionisation) << "He"
                                    << "24,5874 eV";
    QTest::newRow("EI de l'astate") << int(Ionisation) << "At"
                                    << "pas de donnée";
    QTest::newRow("AE du chlore") << int(Affinity) << "Cl"
                                  << "3,612724 eV";
    QTest::newRow("AE de l'azote") << int(Affinity) << "N"
                                   << "-0,07 eV";
    QTest::newRow("vdW du carbone") << int(VanDerWaals) << "C"
                                    << "170 pm";
    QTest::newRow("masse du technétium") << int(Mass) << "Tc"
                                         << "97 g/mol";
    QTest::newRow("fusion de l'hélium") << int(Melting) << "He"
                                        << "0,95 K";
    QTest::newRow("fusion du fermium") << int(Melting) << "Fm"
                                       << "1800 K";
    QTest::newRow("ébullition du bismuth") << int(Boiling) << "Bi"
                                           << "1833 K";
    QTest::newRow("masse volumique du phosphore") << int(Density) << "P"
                                                  << "1820 kg/m³";
    QTest::newRow("masse volumique du radium") << int(Density) << "Ra"
                                               << "5500 kg/m³";
    QTest::newRow("découverte de l'hydrogène") << int(Discovery) << "H"
                                               << "1766";
    QTest::newRow("découverte de l'arsenic") << int(Discovery) << "As"
                                             << "1250";
    QTest::newRow("découverte du fer") << int(Discovery) << "Fe"
                                       << "pas de donnée";
    QTest::newRow("découverte du lawrencium") << int(Discovery) << "Lr"
                                              << "1961";
    // Element 118 is reached by the systematic symbol its tile carries, and has no discovery year.
    QTest::newRow("élément 118") << int(Discovery) << "Uuo"
                                 << "pas de donnée";
}

void tst_frmTendances::knownValues()
{
    QFETCH(int, entry);
    QFETCH(QString, symbol);
    QFETCH(QString, shown);
    property()->setCurrentIndex(entry);
    // tile() takes a char pointer; the symbols are plain ASCII, so Latin-1 keeps them unchanged.
    const QString name = tile(symbol.toLatin1().constData())->accessibleName();
    QCOMPARE(name.mid(name.lastIndexOf(QStringLiteral(" : ")) + 3)
                 .replace(QChar(0x202F), QLatin1Char(' ')),
        shown);
}

// Checks the exact accessible name and tooltip text: symbol, name, Z, property, value with unit,
// and the source line, which differs between sheet data and XML data.
void tst_frmTendances::tooltipsNameValueUnitAndSource()
{
    property()->setCurrentIndex(Mass);
    // The unit follows a narrow no-break space, as French typography wants.
    const QString space(QChar(0x202F));
    QCOMPARE(tile("Fe")->accessibleName(),
        QStringLiteral("Fe, Fer, masse atomique : 55,845%1g/mol").arg(space));
    QCOMPARE(tile("Fe")->toolTip(),
        QStringLiteral("Fe — Fer (Z = 26)\nMasse atomique : 55,845%1g/mol\nSource : fiche de "
                       "données de l'élément (Tableau Périodique)")
            .arg(space));
    // A value in parentheses is shown with the sheet's own text.
    QVERIFY(tile("Tc")->toolTip().contains(QStringLiteral("« (97) »")));
    property()->setCurrentIndex(Ionisation);
    QCOMPARE(tile("He")->toolTip(),
        QStringLiteral("He — Hélium (Z = 2)\nPremière énergie d'ionisation : 24,5874%1eV\n"
                       "Source : Blue Obelisk Data Repository 10")
            .arg(space));
    QVERIFY(tile("At")->toolTip().contains(
        QStringLiteral("Première énergie d'ionisation : pas de donnée")));
    property()->setCurrentIndex(Boiling);
    // Carbon's sheet text carries a note after the number, and the tooltip quotes that text whole.
    QVERIFY(tile("C")->toolTip().contains(QStringLiteral("« 5100 subl. »")));
}

// Checks the colours actually painted, by grabbing tiles, both for a numeric property and for the
// states.
void tst_frmTendances::coloursFollowTheScale()
{
    // A point of the tile's face, clear of its border and of its text.
    const auto face
        = [this](const char* symbol) { return tile(symbol)->grab().toImage().pixelColor(4, 4); };
    property()->setCurrentIndex(Electronegativity);
    // The lowest value (francium, 0.7) takes the dark violet end of the palette, the
    // highest (fluorine, 3.98) the yellow end.
    QCOMPARE(face("Fr"), QColor(68, 1, 84));
    QCOMPARE(face("F"), QColor(253, 231, 37));
    // Helium has none: hatched light and dark grey, which the palette never gives.
    const QImage helium = tile("He")->grab().toImage();
    // A 10 by 10 square from (2, 2) is sampled, wide enough for both hatch colours to fall inside
    // it.
    QSet<QRgb> greys;
    for (int y = 2; y < 12; ++y)
        for (int x = 2; x < 12; ++x)
            greys.insert(helium.pixel(x, y));
    QVERIFY(greys.contains(QColor(235, 235, 235).rgb()));
    QVERIFY(greys.contains(QColor(120, 120, 120).rgb()));
    // The states: three colours, and the hatching for an unknown state.
    property()->setCurrentIndex(States);
    setTemperature(300);
    QCOMPARE(face("Fe"), QColor(0, 114, 178));
    QCOMPARE(face("Hg"), QColor(230, 159, 0));
    QCOMPARE(face("N"), QColor(240, 228, 66));
    // The unknown state gives a different picture from a solid's, yet its sampled face pixel
    // equals helium's no-data hatching.
    QVERIFY(tile("Uuo")->grab().toImage() != tile("Fe")->grab().toImage());
    QCOMPARE(tile("Uuo")->grab().toImage().pixelColor(4, 4), helium.pixelColor(4, 4));
}

// Columns: the temperature typed, the element, and the state word expected in its accessible name
// and tooltip.
void tst_frmTendances::statesAtATemperature_data()
{
    QTest::addColumn<int>("kelvin");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("state");
    QTest::newRow("mercure à 300 K") << 300 << "Hg"
                                     << "liquide";
    QTest::newRow("brome à 300 K") << 300 << "Br"
                                   << "liquide";
    QTest::newRow("fer à 300 K") << 300 << "Fe"
                                 << "solide";
    QTest::newRow("azote à 300 K") << 300 << "N"
                                   << "gaz";
    // At exactly its melting point (300 K) francium is liquid: the warmer state.
    QTest::newRow("francium à 300 K") << 300 << "Fr"
                                      << "liquide";
    QTest::newRow("francium à 299 K") << 299 << "Fr"
                                      << "solide";
    // With 301 K solid and 302 K liquid, caesium's sheet melting point lies above 301 and at most
    // at 302.
    QTest::newRow("césium à 301 K") << 301 << "Cs"
                                    << "solide";
    QTest::newRow("césium à 302 K") << 302 << "Cs"
                                    << "liquide";
    QTest::newRow("brome à 332 K") << 332 << "Br"
                                   << "gaz";
    QTest::newRow("gallium à 500 K") << 500 << "Ga"
                                     << "liquide";
    // At 0 K, helium's 0.95 K melting point is still above the temperature, so the rule gives
    // solid.
    QTest::newRow("hélium à 0 K") << 0 << "He"
                                  << "solide";
    // Arsenic sublimes at 876 K, below its melting point under pressure.
    QTest::newRow("arsenic à 900 K") << 900 << "As"
                                     << "gaz";
    QTest::newRow("arsenic à 875 K") << 875 << "As"
                                     << "solide";
    // 6000 K is past iron's boiling point, so iron counts as a gas.
    QTest::newRow("fer à 6000 K") << 6000 << "Fe"
                                  << "gaz";
    QTest::newRow("fermium à 300 K") << 300 << "Fm"
                                     << "solide";
    // Fermium's sheet gives a melting point (1800 K) but no boiling point: below melting it is
    // solid, but at or above it neither liquid nor gas can be told.
    QTest::newRow("fermium à 2000 K") << 2000 << "Fm"
                                      << "état inconnu";
    // Element 110 has no melting point on the sheet, so no state can be given at any temperature
    // below a boiling point.
    QTest::newRow("élément 110 à 300 K") << 300 << "Uun"
                                         << "état inconnu";
}

// Runs one row: chooses the states entry, types the temperature and reads the named tile's
// accessible name and tooltip.
void tst_frmTendances::statesAtATemperature()
{
    QFETCH(int, kelvin);
    QFETCH(QString, symbol);
    QFETCH(QString, state);
    property()->setCurrentIndex(States);
    setTemperature(kelvin);
    QWidget* element = tile(symbol.toLatin1().constData());
    const QString at = QStringLiteral(" à %1 K").arg(kelvin);
    // The name must end with ", <state> à <K> K", so the state is the last thing announced.
    QVERIFY2(element->accessibleName().endsWith(QStringLiteral(", ") + state + at),
        qPrintable(element->accessibleName()));
    QVERIFY2(element->toolTip().contains(QStringLiteral("À %1 K : %2").arg(kelvin).arg(state)),
        qPrintable(element->toolTip()));
}

void tst_frmTendances::stateCountsFollowTheSheet_data()
{
    QTest::addColumn<int>("kelvin");
    QTest::newRow("0 K") << 0;
    QTest::newRow("300 K") << 300;
    QTest::newRow("1000 K") << 1000;
    QTest::newRow("3000 K") << 3000;
    QTest::newRow("6000 K") << 6000;
}

// Works out each element's state from the sheet's melting and boiling texts, by the same rule the
// rows above show, then checks every tile and the summary counts.
void tst_frmTendances::stateCountsFollowTheSheet()
{
    QFETCH(int, kelvin);
    property()->setCurrentIndex(States);
    setTemperature(kelvin);
    int solid = 0, liquid = 0, gas = 0, unknown = 0;
    for (int z = 1; z <= kElements; ++z) {
        // Read with sheetNumber, so "c." prefixes and parentheses count as values here just as in
        // the window's other tests.
        const std::optional<double> melting = sheetNumber(text(z, Field::MeltingPoint));
        const std::optional<double> boiling = sheetNumber(text(z, Field::BoilingPoint));
        QString expected;
        // Gas is tested first, so an element whose boiling (subliming) point is below its melting
        // point, like arsenic, turns gas at that point.
        if (boiling && kelvin >= *boiling) {
            ++gas;
            expected = QStringLiteral("gaz");
        } else if (melting && kelvin >= *melting && boiling) {
            ++liquid;
            expected = QStringLiteral("liquide");
        } else if (melting && kelvin < *melting) {
            ++solid;
            expected = QStringLiteral("solide");
        } else {
            ++unknown;
            expected = QStringLiteral("état inconnu");
        }
        QVERIFY2(tile(z)->accessibleName().contains(
                     QStringLiteral(", ") + expected + QStringLiteral(" à ")),
            qPrintable(tile(z)->accessibleName()));
    }
    // Only the room-temperature row pins the totals to known counts; the others check the label
    // against the counts worked out above.
    if (kelvin == 300) {
        // The eleven gases of the sheet at room temperature: H, He, N, O, F, Ne, Cl, Ar, Kr,
        // Xe, Rn; liquid: Br, Hg and Fr (melting at exactly 300 K).
        QCOMPARE(gas, 11);
        QCOMPARE(liquid, 3);
    }
    // The four counts always add up to kElements, since each element falls in exactly one branch.
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("lblEtats"))->text(),
        QStringLiteral("À %1 K : %2 solides, %3 liquides, %4 gaz, %5 d'état inconnu.")
            .arg(kelvin)
            .arg(solid)
            .arg(liquid)
            .arg(gas)
            .arg(unknown));
}

// Checks that the slider and text box track each other in both directions, that the kelvin range
// is 0 to 6000, and the Celsius label.
void tst_frmTendances::temperatureBoxAndSliderAgree()
{
    auto* slider = m_window->findChild<QSlider*>(QStringLiteral("sldTemperature"));
    auto* box = m_window->findChild<QLineEdit*>(QStringLiteral("txtTemperature"));
    auto* celsius = m_window->findChild<QLabel*>(QStringLiteral("lblCelsius"));
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 6000);
    // The temperature controls serve the state colouring only.
    QVERIFY(!slider->isEnabled());
    property()->setCurrentIndex(States);
    QVERIFY(slider->isEnabled());
    setTemperature(373);
    QCOMPARE(slider->value(), 373);
    // 373 − 273.15 = 99.85, written with a French comma.
    QCOMPARE(celsius->text(), QStringLiteral("= 99,85 °C"));
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(box->text(), QStringLiteral("374"));
    QTest::keyClick(slider, Qt::Key_End);
    QCOMPARE(box->text(), QStringLiteral("6000"));
    // 6000 − 273.15 = 5726.85.
    QCOMPARE(celsius->text(), QStringLiteral("= 5726,85 °C"));
    // Four digits at most, and no more than 6000 K.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("70000"));
    // Typing "70000" still leaves 6000 in the box, and the slider follows it.
    QCOMPARE(box->text(), QStringLiteral("6000"));
    QCOMPARE(slider->value(), 6000);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("1234"));
    QCOMPARE(slider->value(), 1234);
    // 1234 − 273.15 = 960.85.
    QCOMPARE(celsius->text(), QStringLiteral("= 960,85 °C"));
}

// Uses density, whose values are all positive, and checks that the logarithmic scale changes the
// legend and the colours but not the values shown.
void tst_frmTendances::logarithmicScaleChangesTheLegend()
{
    auto* log = m_window->findChild<QCheckBox*>(QStringLiteral("chkLog"));
    auto* legend = m_window->findChild<QLabel*>(QStringLiteral("lblEchelle"));
    property()->setCurrentIndex(Density);
    QVERIFY(log->isEnabled());
    const QString linear = legend->text();
    QVERIFY2(linear.startsWith(QStringLiteral("Masse volumique (kg/m³) : de 0,08988 à 22590")),
        qPrintable(linear));
    QVERIFY(linear.endsWith(QStringLiteral("(échelle linéaire)")));
    const QString hydrogenLinear = tile("H")->toolTip();
    // Clicked 5 pixels in, on the check indicator, at half the widget's height.
    QTest::mouseClick(log, Qt::LeftButton, {}, QPoint(5, log->height() / 2));
    QVERIFY(log->isChecked());
    const QString logarithmic = legend->text();
    QVERIFY(logarithmic.endsWith(QStringLiteral("(échelle logarithmique)")));
    QVERIFY(logarithmic != linear);
    // The middle of a logarithmic scale is the geometric mean of its ends: sqrt(0.08988 *
    // 22590) = 45.06.
    QVERIFY2(
        logarithmic.contains(QStringLiteral("milieu de l'échelle 45,06")), qPrintable(logarithmic));
    // The values stay; only the colours move.
    QCOMPARE(tile("H")->toolTip(), hydrogenLinear);
    QImage before = tile("Na")->grab().toImage();
    // A second click unchecks the box and brings back the linear scale, so sodium's colour must
    // move back.
    QTest::mouseClick(log, Qt::LeftButton, {}, QPoint(5, log->height() / 2));
    QVERIFY(tile("Na")->grab().toImage() != before);
}

// The logarithmic box is enabled only for a property it can scale.
void tst_frmTendances::logarithmicScaleRefusedBelowZero()
{
    auto* log = m_window->findChild<QCheckBox*>(QStringLiteral("chkLog"));
    property()->setCurrentIndex(Affinity);
    // Electron affinities include negative values (nitrogen's -0.07), which a logarithm cannot
    // take, so the box is off.
    QVERIFY(!log->isEnabled());
    QVERIFY(log->toolTip().contains(QStringLiteral("nulles ou négatives")));
    property()->setCurrentIndex(States);
    QVERIFY(!log->isEnabled());
    property()->setCurrentIndex(Ionisation);
    // Ionisation energies stay positive once astatine's missing value is left out, so the box is
    // enabled again.
    QVERIFY(log->isEnabled());
}

// Rows cover the gaps in the table (H to He), the edges where the focus stays put, and moves
// between the seventh period and the f-block rows below it.
void tst_frmTendances::arrowKeysFollowTheTable_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("H → He par-dessus le vide") << "H" << int(Qt::Key_Right) << "He";
    QTest::newRow("He ← H") << "He" << int(Qt::Key_Left) << "H";
    QTest::newRow("He ↓ Ne") << "He" << int(Qt::Key_Down) << "Ne";
    QTest::newRow("Be → B") << "Be" << int(Qt::Key_Right) << "B";
    QTest::newRow("Sc ↑ Sc (rien au-dessus)") << "Sc" << int(Qt::Key_Up) << "Sc";
    QTest::newRow("Al ↑ B") << "Al" << int(Qt::Key_Up) << "B";
    // Element 105 keeps its systematic symbol, Unp, as in the periodic table.
    QTest::newRow("Ta ↓ Unp") << "Ta" << int(Qt::Key_Down) << "Unp";
    QTest::newRow("Unp ↓ Ce") << "Unp" << int(Qt::Key_Down) << "Ce";
    QTest::newRow("Ce ↓ Th") << "Ce" << int(Qt::Key_Down) << "Th";
    QTest::newRow("Ce ↑ Unp") << "Ce" << int(Qt::Key_Up) << "Unp";
    QTest::newRow("Lu → Lu (bout de la ligne)") << "Lu" << int(Qt::Key_Right) << "Lu";
    QTest::newRow("Uuo ↓ Lu") << "Uuo" << int(Qt::Key_Down) << "Lu";
    QTest::newRow("Lr ↓ Lr (dernière ligne)") << "Lr" << int(Qt::Key_Down) << "Lr";
    QTest::newRow("Ce ← Ce (début de la ligne)") << "Ce" << int(Qt::Key_Left) << "Ce";
    // Right from La goes to Hf, past the lanthanide row drawn below.
    QTest::newRow("La → Hf") << "La" << int(Qt::Key_Right) << "Hf";
}

// Focuses a tile, presses one arrow key, then checks which tile holds the focus and that it has
// become the window's selected element.
void tst_frmTendances::arrowKeysFollowTheTable()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    QWidget* start = tile(from.toLatin1().constData());
    start->setFocus();
    QCOMPARE(m_window->focusWidget(), start);
    QTest::keyClick(start, Qt::Key(key));
    QCOMPARE(m_window->focusWidget()->objectName(), QStringLiteral("tile_") + to);
    // The element reached is the window's selected one, and the table's one tab stop.
    const std::string symbol = to.toStdString();
    const velmora::elements::ElementRecord* record = velmora::elements::findBySymbol(symbol);
    QVERIFY(record);
    const std::string number((*record)[Field::AtomicNumber]);
    QCOMPARE(m_window->selectedElement(), std::stoi(number));
    QWidget* reached = m_window->focusWidget();
    // One tab stop for the table: the tile reached takes StrongFocus, while the one left behind
    // keeps only ClickFocus.
    QCOMPARE(reached->focusPolicy(), Qt::StrongFocus);
    if (reached != start)
        QCOMPARE(start->focusPolicy(), Qt::ClickFocus);
}

// Checks that Return, a mouse click and the keypad Enter each open the chosen element's sheet.
void tst_frmTendances::enterAndClickOpenTheDataSheet()
{
    QWidget* iron = tile("Fe");
    iron->setFocus();
    // The mass label is read with a point as the sheet stores it, not in the window's French form.
    QCOMPARE(readOpenedSheet([&] { QTest::keyClick(iron, Qt::Key_Return); }),
        QStringList({ "Fe", "Fer", "55.845" }));
    // The keys come back to the tile.
    QCOMPARE(m_window->focusWidget(), iron);
    QWidget* gold = tile("Au");
    QCOMPARE(readOpenedSheet([&] { QTest::mouseClick(gold, Qt::LeftButton); }),
        QStringList({ "Au", "Or", "196.966570" }));
    QCOMPARE(m_window->focusWidget(), gold);
    // Keyboard path only: arrows then Enter.
    QTest::keyClick(gold, Qt::Key_Left);
    QCOMPARE(m_window->focusWidget()->objectName(), QStringLiteral("tile_Pt"));
    // Key_Enter is the keypad key, checked apart from Return above.
    QCOMPARE(readOpenedSheet([&] { QTest::keyClick(m_window->focusWidget(), Qt::Key_Enter); }),
        QStringList({ "Pt", "Platine", "195.084" }));
}

// Copies rows Z 8 to 11 inclusive, one line each: Z, symbol and shown value, tab-separated, every
// line ending in a newline, the last one included.
void tst_frmTendances::copiesZSymbolAndValue()
{
    property()->setCurrentIndex(Electronegativity);
    auto* first = m_window->findChild<QSpinBox*>(QStringLiteral("spnZMin"));
    auto* last = m_window->findChild<QSpinBox*>(QStringLiteral("spnZMax"));
    first->setValue(8);
    last->setValue(11);
    QTest::mouseClick(
        m_window->findChild<QPushButton*>(QStringLiteral("cmdCopier")), Qt::LeftButton);
    // Neon has no electronegativity: its line keeps an empty value.
    QCOMPARE(QApplication::clipboard()->text(),
        QStringLiteral("8\tO\t3,44\n9\tF\t3,98\n10\tNe\t\n11\tNa\t0,93\n"));
    property()->setCurrentIndex(States);
    setTemperature(300);
    first->setValue(35);
    last->setValue(36);
    QTest::mouseClick(
        m_window->findChild<QPushButton*>(QStringLiteral("cmdCopier")), Qt::LeftButton);
    // For the states entry, the copied value is the state word at the temperature set.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("35\tBr\tliquide\n36\tKr\tgaz\n"));
}

// Escape and Ctrl+W each unload the window, from a tile and from the combo.
void tst_frmTendances::escapeAndCtrlWClose()
{
    tile("C")->setFocus();
    QTest::keyClick(tile("C"), Qt::Key_Escape);
    QVERIFY(m_window->isUnloaded());
    // The first window is closed, so a new one is made for the second key; cleanup resets
    // whichever window is current.
    m_window = std::make_unique<frmTendances>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // From the list too, which would take the key as a letter to search for.
    property()->setFocus();
    QTest::keyClick(property(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(m_window->isUnloaded());
}

// QTEST_MAIN builds the QApplication that the widgets and clipboard need. The moc include is
// required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_frmTendances)
#include "tst_frmTendances.moc"
