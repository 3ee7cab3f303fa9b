// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/ElementTable.h"
#include "elements/MassAgreement.h"
#include "elements/ui/frmIsotopes.h"
#include "isotopes/Isotopes.h"
#include "toolkit/tests/Controls.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#if VELMORA_HAS_CHARTS
#include <QChart>
#include <QChartView>
#include <QScatterSeries>
#endif

#include <cmath>
#include <map>
#include <memory>
#include <set>

using velmora::elements::frmIsotopes;
using velmora::isotopes::Nuclide;
using velmora::isotopes::Stability;
using velmora::testing::child;
using velmora::testing::TestEnvironment;

namespace
{

// The length of a year in seconds, 365.25 days of 86400 s. It lets a half-life shown in the unit
// "a" turn back into seconds: 12,32 a gives 12.32 × 31 557 600 ≈ 3.888e8 s.
constexpr double kYear = 365.25 * 86400;

// The column indices of the grid, in the order of its header texts as designedControls checks
// them. The sorting lambda in headerClickSortsNumerically handles kHalfLife through its default
// branch.
enum Column { kA, kMass, kAbundance, kHalfLife, kDecay, kSpin };

// Looks up the grid by object name on every call. Each test reads grid(window)->model() afresh and
// so always sees the model the view holds at that moment.
QTableView* grid(QWidget* window)
{
    return child<QTableView>(window, QStringLiteral("grdIsotopes"));
}

QComboBox* elementList(QWidget* window)
{
    return child<QComboBox>(window, QStringLiteral("cboElement"));
}

// Gives the text of one cell for the display role, the default of QModelIndex::data. The tests
// therefore compare exactly what a user reads, regional formatting included.
QString cell(QWidget* window, int row, int column)
{
    QAbstractItemModel* model = grid(window)->model();
    return model->index(row, column).data().toString();
}

// The row of mass number `a` as the grid shows it, or -1.
int rowOf(QWidget* window, int a)
{
    // A linear scan over the rows in their current order, so after a sort the row found follows
    // the view. An empty or non-numeric A cell reads as 0 through toInt, which matches no positive
    // mass number.
    for (int row = 0; row < grid(window)->model()->rowCount(); ++row)
        if (cell(window, row, kA).toInt() == a)
            return row;
    return -1;
}

// A number as the grid writes it, read back: the regional decimal comma and thousands
// blanks undone, a power of ten "× 10⁹" read as e9.
double readBack(QString text)
{
    // The superscript digits from zero to nine, so that a character's index in this string is its
    // digit value.
    static const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    // Removes narrow no-break spaces, no-break spaces and plain spaces. "5 726" becomes "5726" and
    // "7,038 × 10⁸" becomes "7,038×10⁸", which leaves the power of ten as the fixed marker "×10".
    text.remove(QChar(0x202F)).remove(QChar(0x00A0)).remove(QLatin1Char(' '));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const qsizetype times = text.indexOf(QStringLiteral("×10"));
    if (times < 0)
        return text.toDouble();
    QString exponent;
    // Each character after "×10" becomes a digit by its place in superscripts, and U+207B becomes
    // '-'. For example "⁻⁵" becomes "-5".
    for (const QChar c : text.mid(times + 3))
        exponent += c == QChar(0x207B) ? QLatin1Char('-')
                                       : QChar(char16_t(u'0' + superscripts.indexOf(c)));
    // The mantissa times the power of ten: "4,2×10⁻⁵" gives 4.2 × 10^-5 = 4.2e-5.
    return text.left(times).toDouble() * std::pow(10.0, exponent.toInt());
}

// Seconds per unit of the half-life column, where j is worth a day and a is worth kYear. An
// unknown unit gives -1, so the converted half-life comes out negative and fails the tolerance
// check in rowsMatchTheDataSet.
double secondsIn(const QString& unit)
{
    static const std::map<QString, double> units { { QStringLiteral("s"), 1.0 },
        { QStringLiteral("min"), 60.0 }, { QStringLiteral("h"), 3600.0 },
        { QStringLiteral("j"), 86400.0 }, { QStringLiteral("a"), kYear } };
    const auto found = units.find(unit);
    return found == units.end() ? -1 : found->second;
}

// Chooses element `symbol` by typing its symbol in the list, as a user does.
void typeElement(QWidget* window, const QString& symbol)
{
    QComboBox* list = elementList(window);
    list->setFocus();
    // A pause first, so that the letters start a new search.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    // The letters go in one after another within the keyboard input interval, so the combo box
    // searches for the whole prefix. "Fe" selects the item starting with "Fe", not one starting
    // with "F" followed by a search for "e".
    QTest::keyClicks(list, symbol);
}

} // namespace

// A Qt Test class: each private slot is a test function. init runs before each one and cleanup
// after it. A slot ending in _data supplies the rows for the test of the same name, which reads
// them back with QFETCH.
class tst_frmIsotopes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test gets a fresh TestEnvironment and the French default locale. The expected strings
    // in every test assume that locale: decimal comma, thin-space thousands, no-break space before
    // units.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    // Restores the C locale so that a locale set by rowsInOtherLocales, or the French default,
    // does not outlast the test.
    void cleanup()
    {
        m_env.reset();
        QLocale::setDefault(QLocale::c());
    }
    void designedControls();
    void elementListGivesEveryElement();
    void rowsMatchTheDataSet_data();
    void rowsMatchTheDataSet();
    void knownRows_data();
    void knownRows();
    void rowsInOtherLocales_data();
    void rowsInOtherLocales();
    void headerClickSortsNumerically_data();
    void headerClickSortsNumerically();
    void copyGivesTabSeparatedLines();
    void keyboard();
    void showElement();
    void massLineSaysTheAgreement();
    void helpListsEveryDisagreement();
#if VELMORA_HAS_CHARTS
    void chartHoldsEveryNuclide();
    void chartHighlightsTheChosenElement();
    void chartTooltipAndClick();
#else
    void chartMissingIsSaid();
#endif

private:
    // Created in init and reset in cleanup, so it lives for exactly one test function.
    std::unique_ptr<TestEnvironment> m_env;
};

void tst_frmIsotopes::designedControls()
{
    frmIsotopes window;
    QCOMPARE(window.objectName(), QStringLiteral("frmIsotopes"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Isotopes"));
    QCOMPARE(window.designedScreenCode(), QStringLiteral("IS01"));
    QVERIFY(elementList(&window));
    QVERIFY(grid(&window));
    // Looked up as a plain QWidget because the control named chtNucleides is a QChartView with
    // charts and a QLabel without them.
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("chtNucleides")));
    QCOMPARE(
        child<QPushButton>(&window, QStringLiteral("cmdFermer"))->text(), QStringLiteral("Fermer"));
    QVERIFY(child<QLabel>(&window, QStringLiteral("lblSource"))
                ->text()
                .contains(QStringLiteral("Blue Obelisk Data Repository")));
    // The tester watches the grid's model while showElement(92) refills it. Any inconsistent
    // index, row count or signal then fails the test through QtTest.
    QAbstractItemModelTester tester(
        grid(&window)->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    window.showElement(92);
    // The headers are read after the grid has been filled for uranium, in model column order.
    QStringList headers;
    for (int c = 0; c < grid(&window)->model()->columnCount(); ++c)
        headers << grid(&window)->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers,
        QStringList({ "A", "Masse (u)", "Abondance (%)", "Demi-vie", "Désintégration", "Spin" }));
}

// Checks one item per element in atomic-number order: item z - 1 holds element z, written as the
// symbol, " — ", then the name from the element table.
void tst_frmIsotopes::elementListGivesEveryElement()
{
    frmIsotopes window;
    QComboBox* list = elementList(&window);
    QCOMPARE(list->count(), velmora::elements::kElementCount);
    for (int z = 1; z <= velmora::elements::kElementCount; ++z) {
        const auto& record = *velmora::elements::findByAtomicNumber(z);
        const QString expected = QString::fromUtf8(record[velmora::elements::Field::Symbol])
            + QStringLiteral(" — ") + QString::fromUtf8(record[velmora::elements::Field::Name]);
        QCOMPARE(list->itemText(z - 1), expected);
    }
    // Two fixed spot checks that do not rely on the table: index 5 is Z = 6 and index 103 is Z =
    // 104, shown by its systematic name.
    QCOMPARE(list->itemText(5), QStringLiteral("C — Carbone"));
    QCOMPARE(list->itemText(103), QStringLiteral("Unq — Unnilquadium"));
}

// Seven elements from Z = 1 to Z = 116, each row named by its atomic number.
void tst_frmIsotopes::rowsMatchTheDataSet_data()
{
    QTest::addColumn<int>("z");
    for (const int z : { 1, 6, 26, 43, 92, 103, 116 })
        QTest::newRow(qPrintable(QString::number(z))) << z;
}

// Every row of the grid against an independent reading of the data set: the same
// nuclides, each mass and abundance as given, the half-life back in seconds.
void tst_frmIsotopes::rowsMatchTheDataSet()
{
    QFETCH(int, z);
    frmIsotopes window;
    window.showElement(z);
    // The mass numbers of element z, read straight from the full nuclide list and kept apart from
    // the grid's model. The row count must equal this set's size and the shown set must equal it.
    // Together these rule out both missing rows and repeated rows.
    std::set<int> expected;
    for (const Nuclide& nuclide : velmora::isotopes::nuclides())
        if (nuclide.atomicNumber == z)
            expected.insert(nuclide.massNumber);
    QCOMPARE(grid(&window)->model()->rowCount(), int(expected.size()));
    std::set<int> shown;
    for (int row = 0; row < grid(&window)->model()->rowCount(); ++row) {
        const int a = cell(&window, row, kA).toInt();
        shown.insert(a);
        const Nuclide* nuclide = velmora::isotopes::findNuclide(z, a);
        QVERIFY(nuclide);
        // The mass read back must equal the data set's value under QCOMPARE's floating-point
        // comparison. The mass column must therefore print enough digits.
        QCOMPARE(readBack(cell(&window, row, kMass)), nuclide->atomicMass);
        // Only nuclides with an abundance in the data set show one; every other nuclide leaves the
        // cell empty.
        if (nuclide->abundance)
            QCOMPARE(readBack(cell(&window, row, kAbundance)), *nuclide->abundance);
        else
            QCOMPARE(cell(&window, row, kAbundance), QString());
        const QString halfLife = cell(&window, row, kHalfLife);
        if (nuclide->halfLife) {
            // The unit follows the last no-break space. The number before it may itself hold thin
            // spaces and "× 10", as in "7,038 × 10⁸ a".
            const qsizetype space = halfLife.lastIndexOf(QChar(0x00A0));
            QVERIFY2(space > 0, qPrintable(halfLife));
            // For example "5 726 a" gives 5726 × 31 557 600 ≈ 1.807e11 s. The grid rounds to four
            // figures, so Pu-239's 24 093,5 a shows as 24 090, a relative gap of about 1.5e-4,
            // inside the 6e-4 bound.
            const double seconds
                = readBack(halfLife.left(space)) * secondsIn(halfLife.mid(space + 1));
            // Four significant figures.
            QVERIFY2(std::abs(seconds / *nuclide->halfLife - 1) < 6e-4, qPrintable(halfLife));
        } else {
            // A nuclide without a half-life shows "stable" if the data set marks it stable and
            // "inconnue" in every other case.
            QCOMPARE(halfLife,
                nuclide->stability == Stability::Stable ? QStringLiteral("stable")
                                                        : QStringLiteral("inconnue"));
        }
        QCOMPARE(cell(&window, row, kSpin), QString::fromUtf8(nuclide->spinParity));
        // Here only whether the decay cell is empty is checked; its exact texts are checked in
        // knownRows.
        QCOMPARE(cell(&window, row, kDecay).isEmpty(), nuclide->decayCount == 0);
    }
    QCOMPARE(shown, expected);
}

// Expected texts in the French default locale. The rows cover stable, unmeasured and radioactive
// nuclides; units s, h, j and a; powers of ten with negative exponents; and two decay modes joined
// by a comma.
void tst_frmIsotopes::knownRows_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<int>("a");
    QTest::addColumn<QString>("abundance");
    QTest::addColumn<QString>("halfLife");
    QTest::addColumn<QString>("decay");
    const QString nbsp(QChar(0x00A0));
    const QString thin(QChar(0x202F));
    QTest::newRow("H-1") << 1 << 1 << "99,9885"
                         << "stable"
                         << "";
    QTest::newRow("H-2") << 1 << 2 << "0,0115"
                         << "stable"
                         << "";
    QTest::newRow("H-3") << 1 << 3 << ""
                         << "12,32" + nbsp + "a"
                         << "β− (100" + nbsp + "%)";
    QTest::newRow("C-12") << 6 << 12 << "98,93"
                          << "stable"
                          << "";
    QTest::newRow("C-13") << 6 << 13 << "1,07"
                          << "stable"
                          << "";
    QTest::newRow("C-14") << 6 << 14 << ""
                          << "5" + thin + "726" + nbsp + "a"
                          << "β− (100" + nbsp + "%)";
    QTest::newRow("C-15") << 6 << 15 << ""
                          << "2,449" + nbsp + "s"
                          << "";
    QTest::newRow("Tc-99") << 43 << 99 << ""
                           << "211" + thin + "100" + nbsp + "a"
                           << "β− (100" + nbsp + "%)";
    QTest::newRow("Tc-98, unmeasured") << 43 << 98 << ""
                                       << "inconnue"
                                       << "";
    QTest::newRow("U-235") << 92 << 235 << "0,72"
                           << "7,038 × 10⁸" + nbsp + "a"
                           << "α (100" + nbsp + "%)";
    QTest::newRow("U-238") << 92 << 238 << "99,2745"
                           << "4,468 × 10⁹" + nbsp + "a"
                           << "α (100" + nbsp + "%)";
    QTest::newRow("U-219, microseconds") << 92 << 219 << ""
                                         << "4,2 × 10⁻⁵" + nbsp + "s"
                                         << "";
    QTest::newRow("U-230, days") << 92 << 230 << ""
                                 << "20,8" + nbsp + "j"
                                 << "";
    QTest::newRow("F-18, two modes") << 9 << 18 << ""
                                     << "1,829" + nbsp + "h"
                                     << "β+ (97" + nbsp + "%), CE (3" + nbsp + "%)";
    // Four significant figures: 24 093,5 a in the data set.
    QTest::newRow("Pu-239") << 94 << 239 << ""
                            << "24" + thin + "090" + nbsp + "a"
                            << "α (100" + nbsp + "%)";
}

void tst_frmIsotopes::knownRows()
{
    QFETCH(int, z);
    QFETCH(int, a);
    QFETCH(QString, abundance);
    QFETCH(QString, halfLife);
    QFETCH(QString, decay);
    frmIsotopes window;
    window.showElement(z);
    // The row is found by mass number, so the test does not depend on the grid's row order.
    const int row = rowOf(&window, a);
    QVERIFY(row >= 0);
    QCOMPARE(cell(&window, row, kAbundance), abundance);
    QCOMPARE(cell(&window, row, kHalfLife), halfLife);
    QCOMPARE(cell(&window, row, kDecay), decay);
}

// Two locales whose decimal sign is a point; en_US also groups thousands with a comma.
void tst_frmIsotopes::rowsInOtherLocales_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
}

// The decimal sign of the region; thousands never set apart by a comma, which a French
// reader would take for the decimal sign.
void tst_frmIsotopes::rowsInOtherLocales()
{
    QFETCH(QLocale, locale);
    // Set after init's French default and before the window is built, so the window formats in
    // this locale. cleanup then restores C.
    QLocale::setDefault(locale);
    frmIsotopes window;
    window.showElement(6);
    const QString nbsp(QChar(0x00A0));
    QCOMPARE(cell(&window, rowOf(&window, 13), kMass), QStringLiteral("13.00335484"));
    QCOMPARE(cell(&window, rowOf(&window, 12), kAbundance), QStringLiteral("98.93"));
    // No group separator at all, not even the comma that en_US would use: 5726 stays one block.
    QCOMPARE(cell(&window, rowOf(&window, 14), kHalfLife), "5726" + nbsp + "a");
    window.showElement(43);
    QCOMPARE(cell(&window, rowOf(&window, 99), kHalfLife), "211100" + nbsp + "a");
    window.showElement(92);
    QCOMPARE(cell(&window, rowOf(&window, 238), kHalfLife), "4.468 × 10⁹" + nbsp + "a");
}

void tst_frmIsotopes::headerClickSortsNumerically_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("z");
    // Ruthenium's mass numbers run from 87 to 120: a text sort would put 100 before 87.
    QTest::newRow("A") << int(kA) << 44;
    QTest::newRow("masse") << int(kMass) << 44;
    QTest::newRow("abondance") << int(kAbundance) << 44;
    // The half-life column uses uranium, whose isotopes span many units and include unmeasured
    // ones.
    QTest::newRow("demi-vie") << int(kHalfLife) << 92;
}

// A click on a title sorts by that column's numbers, a second one the other way; the
// values the data set lacks come after the others.
void tst_frmIsotopes::headerClickSortsNumerically()
{
    QFETCH(int, column);
    QFETCH(int, z);
    frmIsotopes window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showElement(z);
    QTableView* view = grid(&window);
    QHeaderView* header = view->horizontalHeader();
    // The lambda re-reads the current row order on each call. It maps each row to its value from
    // the data set rather than from the cell text, so the order is judged on numbers. Stable
    // nuclides without a half-life count as infinite and sort at the long end; unknown ones give
    // nullopt.
    const auto values = [&] {
        // The number of each row in its nuclide, read from the data set.
        std::vector<std::optional<double>> found;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const Nuclide* nuclide
                = velmora::isotopes::findNuclide(z, cell(&window, row, kA).toInt());
            switch (column) {
            case kA:
                found.emplace_back(nuclide->massNumber);
                break;
            case kMass:
                found.emplace_back(nuclide->atomicMass);
                break;
            case kAbundance:
                // The abundance is already optional, so a nuclide without one gives nullopt.
                found.push_back(nuclide->abundance);
                break;
            default:
                if (nuclide->halfLife)
                    found.emplace_back(*nuclide->halfLife);
                else if (nuclide->stability == Stability::Stable)
                    found.emplace_back(INFINITY);
                else
                    found.emplace_back();
            }
        }
        return found;
    };
    const auto click = [&] {
        // Clicks the middle of the column's header section in viewport coordinates, as a user
        // would.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                header->height() / 2));
    };
    // Column A is already in increasing order: its first click reverses it.
    const std::vector<Qt::SortOrder> orders = column == kA
        ? std::vector { Qt::DescendingOrder, Qt::AscendingOrder }
        : std::vector { Qt::AscendingOrder, Qt::DescendingOrder };
    // Two clicks, each checked against its expected sort indicator; the second click reverses the
    // first.
    for (const Qt::SortOrder order : orders) {
        click();
        QCOMPARE(header->sortIndicatorSection(), column);
        QCOMPARE(header->sortIndicatorOrder(), order);
        const std::vector<std::optional<double>> shown = values();
        // More than ten rows and at least two present values, so the order checks cannot pass
        // trivially on a tiny or empty column.
        QVERIFY(shown.size() > 10);
        // Only present values are kept, so is_sorted judges their order wherever the missing
        // values sit.
        std::vector<double> numbers;
        for (const std::optional<double>& value : shown)
            if (value)
                numbers.push_back(*value);
        QVERIFY(numbers.size() >= 2);
        if (order == Qt::AscendingOrder) {
            QVERIFY(std::is_sorted(numbers.begin(), numbers.end()));
            // Missing values after the others.
            const auto firstMissing = std::find(shown.begin(), shown.end(), std::nullopt);
            QVERIFY(
                std::all_of(firstMissing, shown.end(), [](const auto& value) { return !value; }));
        } else {
            QVERIFY(std::is_sorted(numbers.rbegin(), numbers.rend()));
        }
        // The first and last values must differ, so the order shown is a real sort and not a
        // column of equal values.
        QVERIFY(numbers.front() != numbers.back());
    }
}

void tst_frmIsotopes::copyGivesTabSeparatedLines()
{
    frmIsotopes window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showElement(6);
    QTableView* view = grid(&window);
    // From the row of carbon 12 to that of carbon 14, the first four columns.
    const int first = rowOf(&window, 12);
    // A rectangular selection covers carbon 12 to carbon 14 only if their rows lie next to each
    // other in that order.
    QCOMPARE(rowOf(&window, 14), first + 2);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(first, kA));
    // Three Shift+Right presses from column A extend the selection over four columns, A to
    // Demi-vie. The two Shift+Down presses that follow reach three rows.
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    // Emptied first, so a text left on the clipboard by earlier work cannot satisfy the
    // comparison.
    QApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QString nbsp(QChar(0x00A0));
    // The cells of a row are joined by tabs and each row ends with a newline. An empty abundance
    // leaves two tabs side by side. The text is formatted exactly as displayed.
    QCOMPARE(QApplication::clipboard()->text(),
        QStringLiteral("12\t12\t98,93\tstable\n"
                       "13\t13,00335484\t1,07\tstable\n"
                       "14\t14,00324199\t\t5")
            + QChar(0x202F) + QStringLiteral("726") + nbsp + QStringLiteral("a\n"));

    // Sorted the other way, the lines follow the grid.
    view->sortByColumn(kA, Qt::DescendingOrder);
    view->clearSelection();
    // After the descending sort, row 13 lies just above row 12. A two-row selection downward from
    // 13 then copies 13 before 12, and with only column A selected each line holds one cell.
    view->setCurrentIndex(view->model()->index(rowOf(&window, 13), kA));
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("13\n12\n"));
}

void tst_frmIsotopes::keyboard()
{
    frmIsotopes window;
    window.show();
    // Waits for the window to be active rather than merely exposed, since keyboard focus and key
    // events need an active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.focusFirstControl();
    QComboBox* list = elementList(&window);
    QCOMPARE(QApplication::focusWidget(), list);

    typeElement(&window, QStringLiteral("U"));
    QCOMPARE(list->currentText(), QStringLiteral("U — Uranium"));
    // Typing U refilled the grid for uranium, whose first row is mass number 217.
    QCOMPARE(cell(&window, 0, kA).toInt(), velmora::isotopes::findNuclide(92, 217)->massNumber);
    typeElement(&window, QStringLiteral("Fe"));
    QCOMPARE(list->currentText(), QStringLiteral("Fe — Fer"));
    typeElement(&window, QStringLiteral("Tc"));
    QCOMPARE(list->currentText(), QStringLiteral("Tc — Technétium"));
    // No technetium row reads "stable".
    for (int row = 0; row < grid(&window)->model()->rowCount(); ++row)
        QVERIFY(cell(&window, row, kHalfLife) != QStringLiteral("stable"));
    // Down moves to the next element in the list, Z = 44.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentText(), QStringLiteral("Ru — Ruthénium"));

    // Tab: the list, the grid, "Fermer", and round again; the chart takes no keys.
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), grid(&window));
    QTest::keyClick(grid(&window), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdFermer"));
    // Shift+Tab from the button goes back to the grid, so the order also holds in reverse.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), grid(&window));

    // What a screen reader says of each control.
    QCOMPARE(list->accessibleName(), QStringLiteral("Élément"));
    QVERIFY(!grid(&window)->accessibleName().isEmpty());
    // With charts, the chart view must carry an accessible name. Without charts, a QLabel of that
    // name passes instead, its text being what is read.
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("chtNucleides"))->accessibleName().isEmpty()
        || window.findChild<QLabel*>(QStringLiteral("chtNucleides")));
    // Each label's buddy is the control it names, so the label's mnemonic moves focus to that
    // control.
    QCOMPARE(child<QLabel>(&window, QStringLiteral("lblElement"))->buddy(), list);
    QCOMPARE(child<QLabel>(&window, QStringLiteral("lblIsotopes"))->buddy(), grid(&window));

    // Escape closes the window.
    QTest::keyClick(grid(&window), Qt::Key_Escape);
    QVERIFY(window.isUnloaded());
}

void tst_frmIsotopes::showElement()
{
    frmIsotopes window;
    QComboBox* list = elementList(&window);
    // A new window starts on the first element, index 0.
    QCOMPARE(list->currentIndex(), 0);
    window.showElement(26);
    QCOMPARE(list->currentText(), QStringLiteral("Fe — Fer"));
    // Iron's first row is mass number 45.
    QCOMPARE(cell(&window, 0, kA), QStringLiteral("45"));
    window.showElement(118);
    QCOMPARE(list->currentText(), QStringLiteral("Uuo — Ununoctium"));
    // Outside the table nothing changes.
    window.showElement(0);
    window.showElement(119);
    QCOMPARE(list->currentIndex(), 117);
}

void tst_frmIsotopes::massLineSaysTheAgreement()
{
    frmIsotopes window;
    auto* line = child<QLabel>(&window, QStringLiteral("lblMasse"));
    window.showElement(6);
    // The isotopes' mean mass appears in French format, while the data sheet's molar mass appears
    // with a point, as written. Carbon gives the agreement verdict and element 32 a gap.
    QVERIFY2(line->text().contains(QStringLiteral("12,01074 u")), qPrintable(line->text()));
    QVERIFY(line->text().contains(QStringLiteral("12.011 g/mol")));
    QVERIFY(line->text().contains(QStringLiteral("en accord")));
    window.showElement(32);
    QVERIFY2(line->text().contains(QStringLiteral("écart")), qPrintable(line->text()));
    window.showElement(43);
    // For element 43 the line shows "(97)" and reports no stable isotope.
    QVERIFY2(line->text().contains(QStringLiteral("(97)")), qPrintable(line->text()));
    QVERIFY(line->text().contains(QStringLiteral("dont 0 stable")));
}

// The help lists, with its reason, each element whose natural isotopes do not give the
// atomic mass of the data sheet at the sheet's precision: the very elements the data set
// gives today, with the two masses as they are, so that a change of data shows here.
void tst_frmIsotopes::helpListsEveryDisagreement()
{
    // QFINDTESTDATA looks for the help page relative to the test's directories.
    QFile page(QFINDTESTDATA("../../resources/helpfiles/aide.htm"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    const qsizetype start = html.indexOf(QStringLiteral("<table id=\"accord-masses\">"));
    QVERIFY(start >= 0);
    const qsizetype end = html.indexOf(QStringLiteral("</table>"), start);
    // Only the table with id accord-masses is read, up to the first closing table tag after it.
    const QString table = html.mid(start, end - start);
    // Each row gives the symbol, a skipped cell, the sheet's mass, the isotopes' mean mass, and a
    // reason of at least twenty characters. A row without such a reason does not match, so its
    // element counts as unlisted.
    const QRegularExpression rowPattern(QStringLiteral(
        "<tr><td>([A-Za-z]+)</td><td>[^<]+</td><td>([^<]+)</td><td>([^<]+)</td><td>[^<]{20,}"));
    std::map<QString, std::pair<QString, QString>> listed;
    for (const QRegularExpressionMatch& match : rowPattern.globalMatch(table))
        listed[match.captured(1)] = { match.captured(2), match.captured(3) };

    std::map<QString, std::pair<QString, QString>> found;
    for (const velmora::elements::MassAgreement& agreement :
        velmora::elements::atomicMassAgreements()) {
        if (agreement.agrees)
            continue;
        const auto& record = *velmora::elements::findByAtomicNumber(agreement.atomicNumber);
        QString shown = QString::fromUtf8(agreement.shownMass);
        // The sheet's mass is written with a comma, as the French help page shows it.
        shown.replace(QLatin1Char('.'), QLatin1Char(','));
        found[QString::fromUtf8(record[velmora::elements::Field::Symbol])]
            = { shown, QLocale().toString(agreement.meanMass, 'f', agreement.decimals) };
    }
    // At least one element disagrees, so the check cannot pass on two empty maps.
    QVERIFY(!found.empty());
    // Checks both directions: each disagreeing element is listed with the same two masses, and
    // each listed element really disagrees.
    for (const auto& [symbol, masses] : found) {
        QVERIFY2(listed.count(symbol), qPrintable(symbol + QStringLiteral(" is not listed")));
        QCOMPARE(listed[symbol], masses);
    }
    for (const auto& [symbol, masses] : listed)
        QVERIFY2(found.count(symbol), qPrintable(symbol + QStringLiteral(" agrees")));
}

#if VELMORA_HAS_CHARTS

namespace
{

// Finds a chart series by its displayed name; qobject_cast gives null for a series that is not a
// scatter series.
QScatterSeries* seriesNamed(QWidget* window, const QString& name)
{
    auto* view = child<QChartView>(window, QStringLiteral("chtNucleides"));
    for (QAbstractSeries* series : view->chart()->series())
        if (series->name() == name)
            return qobject_cast<QScatterSeries*>(series);
    return nullptr;
}

} // namespace

void tst_frmIsotopes::chartHoldsEveryNuclide()
{
    frmIsotopes window;
    auto* view = child<QChartView>(&window, QStringLiteral("chtNucleides"));
    QVERIFY(view);
    const auto& all = velmora::isotopes::nuclides();

    // Each nuclide once, in the series of its half-life: (N, Z) of every point.
    std::multiset<std::pair<int, int>> drawn;
    // The highlight series is skipped, since it repeats the chosen element's points on top of
    // their own series.
    for (QAbstractSeries* series : view->chart()->series()) {
        if (series->name() == QStringLiteral("élément choisi"))
            continue;
        // Each point is (N, Z), the neutron count on x and the atomic number on y.
        for (const QPointF& point : qobject_cast<QScatterSeries*>(series)->points())
            drawn.insert({ int(point.x()), int(point.y()) });
    }
    // A multiset, so a nuclide drawn twice raises the size and fails one of the two checks.
    QCOMPARE(drawn.size(), all.size());
    for (const Nuclide& nuclide : all)
        QCOMPARE(
            drawn.count({ nuclide.massNumber - nuclide.atomicNumber, nuclide.atomicNumber }), 1u);

    // Stable ones black, the unknown grey, each band of half-life its own colour.
    QScatterSeries* stable = seriesNamed(&window, QStringLiteral("stable"));
    QVERIFY(stable);
    QCOMPARE(stable->color(), QColor(Qt::black));
    const auto count
        = [&](auto test) { return qsizetype(std::count_if(all.begin(), all.end(), test)); };
    QCOMPARE(
        stable->count(), count([](const Nuclide& n) { return n.stability == Stability::Stable; }));
    QScatterSeries* unknown = seriesNamed(&window, QStringLiteral("demi-vie inconnue"));
    QVERIFY(unknown);
    QCOMPARE(unknown->count(),
        count([](const Nuclide& n) { return n.stability == Stability::Unknown; }));
    QVERIFY(unknown->color() != stable->color());

    // Three decades of seconds per band: carbon 14 (1.8e11 s) in the eighth, from 1e9 s.
    QScatterSeries* band = seriesNamed(&window, QStringLiteral("32 a à 32 000 a"));
    QVERIFY(band);
    // (8, 6) is N = 8, Z = 6, carbon 14.
    QVERIFY(band->points().contains(QPointF(8, 6)));
    QCOMPARE(band->count(), count([](const Nuclide& n) {
        return n.halfLife && *n.halfLife >= 1e9 && *n.halfLife < 1e12;
    }));
    // As many distinct colours as series, highlight included, so no two series share a colour.
    std::set<QRgb> colours;
    for (QAbstractSeries* series : view->chart()->series())
        colours.insert(qobject_cast<QScatterSeries*>(series)->color().rgba());
    QCOMPARE(colours.size(), std::size_t(view->chart()->series().size()));
    // The key under the chart names every series, in its colour.
    auto* key = window.findChild<QLabel*>(QStringLiteral("lblLegende"));
    QVERIFY(key);
    QVERIFY(!key->isHidden());
    for (QAbstractSeries* series : view->chart()->series()) {
        const auto* scatter = qobject_cast<QScatterSeries*>(series);
        // Each key entry is a square in the series' colour, a no-break space, then the series'
        // name.
        QVERIFY2(key->text().contains(QStringLiteral("color: %1\">&#9632;</span>&nbsp;%2")
                                          .arg(scatter->color().name(), scatter->name())),
            qPrintable(scatter->name()));
    }
}

void tst_frmIsotopes::chartHighlightsTheChosenElement()
{
    frmIsotopes window;
    QScatterSeries* highlight = seriesNamed(&window, QStringLiteral("élément choisi"));
    QVERIFY(highlight);
    // For each element the highlight holds exactly that element's nuclides, so a change of element
    // also removes the previous one's points.
    for (const int z : { 1, 6, 92 }) {
        window.showElement(z);
        std::set<std::pair<int, int>> expected;
        for (const Nuclide& nuclide : velmora::isotopes::nuclides())
            if (nuclide.atomicNumber == z)
                expected.insert({ nuclide.massNumber - z, z });
        std::set<std::pair<int, int>> shown;
        for (const QPointF& point : highlight->points())
            shown.insert({ int(point.x()), int(point.y()) });
        QCOMPARE(shown, expected);
    }
    // A band drawn behind the others, so that the row's own colours stay in sight.
    auto* view = child<QChartView>(&window, QStringLiteral("chtNucleides"));
    // The first series is drawn first, so the highlight lies behind all the others.
    QCOMPARE(view->chart()->series().constFirst(), highlight);
    // A larger marker, so the highlight shows around each point drawn on top of it.
    QVERIFY(highlight->markerSize() > seriesNamed(&window, QStringLiteral("stable"))->markerSize());
}

void tst_frmIsotopes::chartTooltipAndClick()
{
    frmIsotopes window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* view = child<QChartView>(&window, QStringLiteral("chtNucleides"));
    QScatterSeries* band = seriesNamed(&window, QStringLiteral("32 a à 32 000 a"));
    const QString nbsp(QChar(0x00A0));
    // Emits the series' hover signal directly instead of moving the mouse, so the test does not
    // depend on where points land on screen.
    Q_EMIT band->hovered(QPointF(8, 6), true);
    QCOMPARE(view->toolTip(),
        "¹⁴C : Z = 6, N = 8, T½ = 5" + QString(QChar(0x202F)) + "726" + nbsp + "a, β− (100" + nbsp
            + "%)");
    Q_EMIT band->hovered(QPointF(8, 6), false);
    // Leaving the point clears the tooltip.
    QCOMPARE(view->toolTip(), QString());
    QScatterSeries* stable = seriesNamed(&window, QStringLiteral("stable"));
    Q_EMIT stable->hovered(QPointF(6, 6), true);
    // A stable nuclide's tooltip shows its natural abundance in place of a half-life.
    QCOMPARE(view->toolTip(), QStringLiteral("¹²C : Z = 6, N = 6, stable (98,93 %)"));

    // A click on uranium 238 shows uranium.
    QScatterSeries* longest = seriesNamed(&window, QStringLiteral("plus de 3,2 × 10⁷ a"));
    // Uranium 238 is N = 146, Z = 92, in the longest half-life band.
    QVERIFY(longest->points().contains(QPointF(146, 92)));
    // A click on a point chooses its element in the list, as showElement would.
    Q_EMIT longest->clicked(QPointF(146, 92));
    QCOMPARE(elementList(&window)->currentText(), QStringLiteral("U — Uranium"));
}

#else

// Without Qt Charts, the control named chtNucleides is a label whose text says the chart is
// absent.
void tst_frmIsotopes::chartMissingIsSaid()
{
    frmIsotopes window;
    auto* label = child<QLabel>(&window, QStringLiteral("chtNucleides"));
    QVERIFY(label);
    QVERIFY(label->text().contains(QStringLiteral("sans Qt Charts")));
}

#endif

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_frmIsotopes)
#include "tst_frmIsotopes.moc"
