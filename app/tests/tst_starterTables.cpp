// SPDX-License-Identifier: GPL-3.0-or-later
// The starter record files as a user first sees them: opened from the menu, every record
// listed in the designed order, values that match the published sources, and a selection
// copied out as tab-separated lines.
#include "app/MDIfrmVelmora.h"
#include "app/tests/TestSupport.h"
#include "refdata/Cp1252.h"
#include "refdata/RecordLayout.h"
#include "refdata/RecordTable.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <cmath>
#include <memory>

using velmora::app::MDIfrmVelmora;
using velmora::testing::TestEnvironment;

namespace
{

// One entry per starter table: the object names of its window, its menu action and its grid, the
// record file it reads, and the columns that define its row order.
struct Table
{
    const char* window;
    const char* menu;
    const char* grid;
    const char* file;
    // Column indexes compared in this order; a later key only breaks ties left by the earlier
    // ones.
    std::vector<int> keys;
};

// The three tables drive both setup (each file is copied in init) and the per-table data rows of
// the ordering test.
const Table kTables[] = {
    { "frmConst", "mnuConst", "grdConstFond", "const.rec", { 0, 1 } },
    { "frmPK", "mnuPK", "grdPK", "pkcst.rec", { 0, 1, 2 } },
    { "frmRedox", "mnuRedox", "grdRedox", "redox.rec", { 2 } },
};

// Linear lookup by window object name; qFatal aborts the run on an unknown name, so a returned
// reference always points into kTables.
const Table& table(const QString& window)
{
    for (const Table& t : kTables)
        if (window == QLatin1String(t.window))
            return t;
    qFatal("unknown window");
}

// Re-encodes the shown text as CP1252 bytes so compareCells sees cells in the byte form it takes;
// text that cannot be encoded compares as an empty string.
std::string cellBytes(const QModelIndex& index)
{
    return velmora::refdata::Cp1252::encode(index.data().toString().toStdString()).value_or("");
}

} // namespace

// QtTest calls init before and cleanup after every test slot, so each test gets its own
// environment, starter files and main window.
class tst_starterTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void everyRecordListedInTheDesignedOrder_data();
    void everyRecordListedInTheDesignedOrder();
    void constantsFromCodata2022_data();
    void constantsFromCodata2022();
    void acidityConstantsFromOpenStax_data();
    void acidityConstantsFromOpenStax();
    void redoxPotentialsFromOpenStax_data();
    void redoxPotentialsFromOpenStax();
    void ctrlCCopiesTheSelection();
    void contextMenuCopier();

private:
    // Opens the window through its menu action and returns its grid, or nullptr if either is
    // missing.
    QTableView* open(const QString& window);
    // The shown row whose first cells are `first` (and `second`), or -1.
    int rowOf(QTableView* grid, const QString& first, const QString& second = {}) const;
    // Trimmed because fields are padded; every comparison below works on the unpadded text.
    QString cell(QTableView* grid, int row, int column) const
    {
        return grid->model()->index(row, column).data().toString().trimmed();
    }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MDIfrmVelmora> m_main;
};

// A new environment per test means QFile::copy never meets an existing target and fails for that
// reason.
void tst_starterTables::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // The program folder holds the starter folder the build made, as the build tree does.
    const QDir starter(QStringLiteral(VELMORA_STARTER_DIR));
    QVERIFY(QDir().mkpath(m_env->filePath(QStringLiteral("starter"))));
    for (const Table& t : kTables)
        QVERIFY(QFile::copy(starter.filePath(QLatin1String(t.file)),
            m_env->filePath(QStringLiteral("starter/") + QLatin1String(t.file))));
    // The main window is created only after the starter files are in place.
    m_main = std::make_unique<MDIfrmVelmora>();
    m_main->show();
    // Mouse clicks in the copy test need real on-screen geometry, so the window must be exposed
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

// The main window goes first, while the environment it was created in still exists.
void tst_starterTables::cleanup()
{
    m_main.reset();
    m_env.reset();
}

QTableView* tst_starterTables::open(const QString& window)
{
    const Table& t = table(window);
    auto* tool = velmora::testing::openFromMenu(*m_main, QLatin1String(t.menu), window);
    if (!tool)
        return nullptr;
    auto* grid = tool->findChild<QTableView*>(QLatin1String(t.grid));
    // The tester is parented to the grid and dies with it; in QtTest mode any model inconsistency
    // it sees fails the running test.
    if (grid)
        new QAbstractItemModelTester(
            grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, grid);
    return grid;
}

// Scans rows in model order and returns the first match; an empty `second` accepts any value in
// column 1.
int tst_starterTables::rowOf(QTableView* grid, const QString& first, const QString& second) const
{
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (cell(grid, r, 0) == first && (second.isEmpty() || cell(grid, r, 1) == second))
            return r;
    return -1;
}

// One data row per table, named after its window.
void tst_starterTables::everyRecordListedInTheDesignedOrder_data()
{
    QTest::addColumn<QString>("window");
    for (const Table& t : kTables)
        QTest::newRow(t.window) << QString::fromLatin1(t.window);
}

// The grid must show exactly one row per fixed-length record, in key order.
void tst_starterTables::everyRecordListedInTheDesignedOrder()
{
    QFETCH(QString, window);
    const Table& t = table(window);
    QTableView* grid = open(window);
    QVERIFY(grid);
    // An empty file would make the row-count check trivially pass, so a positive size is required.
    const qint64 size = QFileInfo(m_env->filePath(QLatin1String(t.file))).size();
    QVERIFY(size > 0);
    const auto recordLength = qint64(velmora::refdata::layoutNamed(t.file)->recordLength);
    // A size that is not a whole number of records would point to a truncated or mismatched file;
    // for example, a 480-byte file of 40-byte records must give 12 rows.
    QCOMPARE(size % recordLength, 0);
    QCOMPARE(grid->model()->rowCount(), int(size / recordLength));
    // Each row comes after the one above it on the key columns, compared as the grid
    // compares cells (numbers as numbers, text without regard to case or accents).
    for (int r = 1; r < grid->model()->rowCount(); ++r) {
        // Starting at 0 means rows equal on every key pass: ties are allowed.
        int order = 0;
        for (int key : t.keys) {
            // Keys are compared left to right; for the pK table, two rows with the same acid are
            // ordered by base, then by pKa.
            order = velmora::refdata::compareCells(cellBytes(grid->model()->index(r - 1, key)),
                cellBytes(grid->model()->index(r, key)));
            // The first key that differs decides the order of the pair.
            if (order != 0)
                break;
        }
        QVERIFY2(order <= 0, qPrintable(QStringLiteral("row %1 before row %2").arg(r - 1).arg(r)));
    }
}

// Typed from the CODATA 2022 tables of NIST. The SI-defining and conventional constants,
// and the electronvolt (exactly e joules), are exact and compare as text; the others,
// measured or cut where NIST's digits end, compare by value.
void tst_starterTables::constantsFromCodata2022_data()
{
    // A non-empty `exact` selects a text comparison of the whole cell; otherwise `value` and
    // `unit` are checked and `exact` is ignored.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("exact");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    // In the exact rows the value 0.0 and the empty unit are placeholders never read.
    QTest::newRow("c") << "Vitesse de la lumière dans le vide"
                       << "299792458 m.s-1" << 0.0 << "";
    QTest::newRow("h") << "Constante de Planck"
                       << "6.62607015E-34 J.s" << 0.0 << "";
    QTest::newRow("e") << "Charge élémentaire"
                       << "1.602176634E-19 C" << 0.0 << "";
    QTest::newRow("k") << "Constante de Boltzmann"
                       << "1.380649E-23 J.K-1" << 0.0 << "";
    QTest::newRow("NA") << "Constante d'Avogadro"
                        << "6.02214076E23 mol-1" << 0.0 << "";
    QTest::newRow("gn") << "Accélération normale de la pesanteur"
                        << "9.80665 m.s-2" << 0.0 << "";
    QTest::newRow("atm") << "Atmosphère normale"
                         << "101325 Pa" << 0.0 << "";
    QTest::newRow("eV") << "Électronvolt"
                        << "1.602176634E-19 J" << 0.0 << "";
    // From here on every row is checked by value within a relative 1e-12.
    QTest::newRow("hbar") << "Constante de Planck réduite (h/2pi)"
                          << "" << 1.054571817e-34 << "J.s";
    QTest::newRow("sigma") << "Constante de Stefan-Boltzmann"
                           << "" << 5.670374419e-8 << "W.m-2.K-4";
    QTest::newRow("R") << "Constante molaire des gaz parfaits"
                       << "" << 8.314462618 << "J.mol-1.K-1";
    QTest::newRow("F") << "Constante de Faraday"
                       << "" << 96485.33212 << "C.mol-1";
    QTest::newRow("me") << "Masse de l'électron"
                        << "" << 9.1093837139e-31 << "kg";
    QTest::newRow("mp") << "Masse du proton"
                        << "" << 1.67262192595e-27 << "kg";
    QTest::newRow("mn") << "Masse du neutron"
                        << "" << 1.67492750056e-27 << "kg";
    QTest::newRow("eps0") << "Permittivité du vide"
                          << "" << 8.8541878188e-12 << "F.m-1";
    QTest::newRow("mu0") << "Perméabilité du vide"
                         << "" << 1.25663706127e-6 << "N.A-2";
    QTest::newRow("a0") << "Rayon de Bohr"
                        << "" << 5.29177210544e-11 << "m";
    QTest::newRow("Rinf") << "Constante de Rydberg"
                          << "" << 10973731.568157 << "m-1";
    QTest::newRow("G") << "Constante de gravitation"
                       << "" << 6.67430e-11 << "m3.kg-1.s-2";
    QTest::newRow("Vm") << "Volume molaire d'un gaz parfait (273,15 K, 1 atm)"
                        << "" << 22.41396954e-3 << "m3.mol-1";
}

void tst_starterTables::constantsFromCodata2022()
{
    QFETCH(QString, name);
    QFETCH(QString, exact);
    QFETCH(double, value);
    QFETCH(QString, unit);
    QTableView* grid = open(QStringLiteral("frmConst"));
    QVERIFY(grid);
    // Only column 0 is matched, so constant names must be unique in the grid.
    const int row = rowOf(grid, name);
    QVERIFY2(row >= 0, qPrintable(name));
    // Column 1 holds the number and its unit in one cell.
    const QString shown = cell(grid, row, 1);
    if (!exact.isEmpty()) {
        QCOMPARE(shown, exact);
        return;
    }
    // Splitting on single spaces and requiring exactly two parts means neither the number nor the
    // unit may contain a space.
    const QStringList parts = shown.split(QLatin1Char(' '));
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[1], unit);
    bool ok = false;
    const double stored = parts[0].toDouble(&ok);
    QVERIFY(ok);
    // The tolerance scales with the value. For R, 8.314462618 allows about 8.3e-12, so a stored
    // 8.31446262 (off by 2e-9) fails.
    QVERIFY2(std::abs(stored - value) <= 1e-12 * std::abs(value), qPrintable(shown));
}

// Typed from OpenStax Chemistry 2e, Appendices H (Ka) and I (Kb), 25 °C.
void tst_starterTables::acidityConstantsFromOpenStax_data()
{
    // pKa is derived from Ka as -log10(Ka). For example, acetic gives -log10(1.8e-5) ≈ 4.7447,
    // expected to show as 4.74.
    QTest::addColumn<QString>("acid");
    QTest::addColumn<QString>("base");
    QTest::addColumn<double>("pka");
    QTest::newRow("acetic") << "CH3CO2H"
                            << "CH3CO2-" << -std::log10(1.8e-5);
    QTest::newRow("formic") << "HCO2H"
                            << "HCO2-" << -std::log10(1.8e-4);
    QTest::newRow("hydrofluoric") << "HF"
                                  << "F-" << -std::log10(6.4e-4);
    QTest::newRow("arsenic 3") << "HAsO4²-"
                               << "AsO4³-" << -std::log10(3.0e-12);
    // The book's erratum: the acid of this row is isocyanic acid, not HCNO.
    QTest::newRow("isocyanic") << "HNCO"
                               << "NCO-" << -std::log10(2e-4);
    QTest::newRow("hydrocyanic") << "HCN"
                                 << "CN-" << -std::log10(4.9e-10);
    QTest::newRow("nitrous") << "HNO2"
                             << "NO2-" << -std::log10(4.6e-4);
    QTest::newRow("hypochlorous") << "HClO"
                                  << "ClO-" << -std::log10(2.9e-8);
    QTest::newRow("boric") << "H3BO3"
                           << "H2BO3-" << -std::log10(5.4e-10);
    QTest::newRow("hydrogen sulfate") << "HSO4-"
                                      << "SO4²-" << -std::log10(1.2e-2);
    QTest::newRow("carbonic 1") << "H2CO3"
                                << "HCO3-" << -std::log10(4.3e-7);
    QTest::newRow("carbonic 2") << "HCO3-"
                                << "CO3²-" << -std::log10(4.7e-11);
    QTest::newRow("phosphoric 1") << "H3PO4"
                                  << "H2PO4-" << -std::log10(7.5e-3);
    QTest::newRow("phosphoric 2") << "H2PO4-"
                                  << "HPO4²-" << -std::log10(6.2e-8);
    QTest::newRow("phosphoric 3") << "HPO4²-"
                                  << "PO4³-" << -std::log10(4.2e-13);
    QTest::newRow("oxalic 2") << "HC2O4-"
                              << "C2O4²-" << -std::log10(6.1e-5);
    // Bases are listed by Kb, so pKa = 14 + log10(Kb), that is 14 - pKb. For ammonium, 14 - 4.7447
    // = 9.2553, shown as 9.26.
    QTest::newRow("ammonium") << "NH4+"
                              << "NH3" << 14 + std::log10(1.8e-5);
    QTest::newRow("methylammonium") << "CH3NH3+"
                                    << "CH3NH2" << 14 + std::log10(4.4e-4);
    QTest::newRow("anilinium") << "C6H5NH3+"
                               << "C6H5NH2" << 14 + std::log10(4.3e-10);
}

void tst_starterTables::acidityConstantsFromOpenStax()
{
    QFETCH(QString, acid);
    QFETCH(QString, base);
    QFETCH(double, pka);
    QTableView* grid = open(QStringLiteral("frmPK"));
    QVERIFY(grid);
    // Matching acid and base together picks the exact couple rather than the first row that starts
    // with the acid.
    const int row = rowOf(grid, acid, base);
    QVERIFY2(row >= 0, qPrintable(acid));
    const QString shown = cell(grid, row, 2);
    // Two decimals, rounded.
    QCOMPARE(shown.size() - shown.indexOf(QLatin1Char('.')), 3);
    // Half a unit in the last digit plus a small margin for floating-point error, so the cell must
    // hold the rounded value.
    QVERIFY2(std::abs(shown.toDouble() - pka) <= 0.005 + 1e-9, qPrintable(shown));
}

// Typed from OpenStax Chemistry 2e, Appendix L.
void tst_starterTables::redoxPotentialsFromOpenStax_data()
{
    QTest::addColumn<QString>("oxidant");
    QTest::addColumn<QString>("reductant");
    // Potentials in volts; the check allows a difference of up to 0.0005 from these values.
    QTest::addColumn<double>("potential");
    QTest::newRow("Li") << "Li+"
                        << "Li" << -3.04;
    QTest::newRow("K") << "K+"
                       << "K" << -2.931;
    QTest::newRow("Na") << "Na+"
                        << "Na" << -2.71;
    QTest::newRow("Mg") << "Mg²+"
                        << "Mg" << -2.372;
    QTest::newRow("Al") << "Al³+"
                        << "Al" << -1.662;
    QTest::newRow("Zn") << "Zn²+"
                        << "Zn" << -0.7618;
    QTest::newRow("Fe") << "Fe²+"
                        << "Fe" << -0.447;
    QTest::newRow("PbSO4") << "PbSO4"
                           << "Pb + SO4²-" << -0.3505;
    // The zero potential is exempt from the sign check below.
    QTest::newRow("H") << "2 H3O+"
                       << "H2 + 2 H2O" << 0.0;
    QTest::newRow("Cu") << "Cu²+"
                        << "Cu" << 0.34;
    QTest::newRow("Fe3/Fe2") << "Fe³+"
                             << "Fe²+" << 0.771;
    QTest::newRow("Ag") << "Ag+"
                        << "Ag" << 0.7996;
    QTest::newRow("O2") << "O2 + 4 H+"
                        << "2 H2O" << 1.229;
    QTest::newRow("Cl2") << "Cl2"
                         << "2 Cl-" << 1.35827;
    QTest::newRow("MnO4") << "MnO4- + 8 H+"
                          << "Mn²+ + 4 H2O" << 1.507;
    QTest::newRow("F2") << "F2"
                        << "2 F-" << 2.866;
}

void tst_starterTables::redoxPotentialsFromOpenStax()
{
    QFETCH(QString, oxidant);
    QFETCH(QString, reductant);
    QFETCH(double, potential);
    QTableView* grid = open(QStringLiteral("frmRedox"));
    QVERIFY(grid);
    // Both species are matched, since one species (such as Fe²+) can appear in more than one
    // couple.
    const int row = rowOf(grid, oxidant, reductant);
    QVERIFY2(row >= 0, qPrintable(oxidant));
    const QString shown = cell(grid, row, 2);
    // Six characters at most: -0.7618 must appear rounded, for example as "-0.762", which is
    // within the 0.0005 allowed below.
    QVERIFY(shown.size() <= 6);
    // Nonzero potentials carry an explicit sign, so positive ones must start with '+'.
    if (potential != 0)
        QCOMPARE(shown.front(), potential > 0 ? QLatin1Char('+') : QLatin1Char('-'));
    QVERIFY2(std::abs(shown.toDouble() - potential) <= 0.0005 + 1e-9, qPrintable(shown));
}

// Rows 1 to 2, all three columns, picked with the mouse and copied with Ctrl+C: one line
// per row in the shown order, fields without their padding, separated by tabs.
void tst_starterTables::ctrlCCopiesTheSelection()
{
    QTableView* grid = open(QStringLiteral("frmPK"));
    QVERIFY(grid);
    // Clearing first keeps stale clipboard text from satisfying the comparison.
    QGuiApplication::clipboard()->clear();
    // Clicks go to the centre of a cell's visual rectangle so they land inside that cell.
    const auto centre = [grid](int row, int column) {
        return grid->visualRect(grid->model()->index(row, column)).center();
    };
    // A plain click on (0,0), then a Shift-click on (1,2), selects the rectangle of rows 0–1 and
    // columns 0–2.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(1, 2));
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
        QStringLiteral("(CH3)2NH2+\t(CH3)2NH\t10.77\n(CH3)3NH+\t(CH3)3N\t9.80\n"));

    // Cells picked one by one, in two rows: the lines keep the grid's order and columns.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(3, 2));
    // The plain click on (3,2) replaces the earlier selection and the Ctrl-click adds (2,0). The
    // copy spans only the selected columns 0 and 2, so each line has two fields and an empty one
    // where a cell is unselected. Row 2 comes out first even though it was clicked second.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(2, 0));
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
        cell(grid, 2, 0) + QStringLiteral("\t\n\t") + cell(grid, 3, 2) + QLatin1Char('\n'));
}

void tst_starterTables::contextMenuCopier()
{
    QTableView* grid = open(QStringLiteral("frmRedox"));
    QVERIFY(grid);
    // With this policy the grid's own actions form its context menu, so the copy command is found
    // among grid->actions().
    QCOMPARE(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    QAction* copier = nullptr;
    // If several actions share the text, the last one wins.
    for (QAction* action : grid->actions())
        if (action->text() == QLatin1String("Copier"))
            copier = action;
    QVERIFY(copier);
    QGuiApplication::clipboard()->clear();
    // Nothing selected: the clipboard is left alone.
    grid->clearSelection();
    // Triggering with no selection must leave the cleared clipboard empty.
    copier->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());

    // The couples are listed by potential: lithium first.
    grid->selectRow(0);
    copier->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Li+\tLi\t-3.04\n"));
}

// Generates main, creating the application object the widgets and clipboard need; the moc include
// is required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_starterTables)
#include "tst_starterTables.moc"
