// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula/ui/frmCalculComp.h"
#include "toolkit/Twips.h"
#include "toolkit/modVelmora.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>

using velmora::formula::frmCalculComp;
using velmora::testing::TestEnvironment;
namespace modVelmora = velmora::modVelmora;
namespace toolkit = velmora::toolkit;

class tst_frmCalculComp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void designedControls();
    void elementGrid();
    void percentages_data();
    void percentages();
    void secondFormulaResetsTheFirst();
    void valuesNeverRunIntoTheirNeighbours();
    void zeroMassLeavesLabels();
    void previousPercentagesAreSaidToBeOld_data();
    void previousPercentagesAreSaidToBeOld();
    void enterInFormulaPressesCalculer();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

namespace
{

// Symbols by atomic number, typed here independently of the program's table.
const char* const kSymbols[103] = { "H", "He", "Li", "Be", "B", "C", "N", "O", "F", "Ne", "Na",
    "Mg", "Al", "Si", "P", "S", "Cl", "Ar", "K", "Ca", "Sc", "Ti", "V", "Cr", "Mn", "Fe", "Co",
    "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y", "Zr", "Nb", "Mo", "Tc",
    "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I", "Xe", "Cs", "Ba", "La", "Ce", "Pr",
    "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W", "Re",
    "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th", "Pa",
    "U", "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr" };

template <class T> T* control(QWidget* window, const QString& name)
{
    auto* widget = window->findChild<T*>(name);
    if (!widget)
        qWarning("no control %s", qPrintable(name));
    return widget;
}

QLabel* result(QWidget* window, int index)
{
    return control<QLabel>(window, QStringLiteral("lblresult_%1").arg(index));
}

int indexOf(const QString& symbol)
{
    for (int i = 0; i < 103; ++i) {
        if (symbol == QLatin1String(kSymbols[i]))
            return i;
    }
    return -1;
}

void calculate(QWidget* window, const QString& formula)
{
    auto* txtFormule = control<QLineEdit>(window, QStringLiteral("txtFormule"));
    txtFormule->clear();
    QTest::keyClicks(txtFormule, formula);
    QTest::mouseClick(control<QPushButton>(window, QStringLiteral("cmdCalc")), Qt::LeftButton);
}

// Every value label: the listed elements show their percentage, all others `others`.
void checkResults(QWidget* window, const std::map<QString, QString>& shown, const QString& others)
{
    for (int i = 0; i < 103; ++i) {
        const auto it = shown.find(QLatin1String(kSymbols[i]));
        const QString expected = it == shown.end() ? others : it->second;
        QCOMPARE(result(window, i)->text(), expected);
    }
}

} // namespace

void tst_frmCalculComp::init()
{
    m_env = std::make_unique<TestEnvironment>();
}

void tst_frmCalculComp::cleanup()
{
    QLocale::setDefault(QLocale::c());
    m_env.reset();
}

void tst_frmCalculComp::designedControls()
{
    frmCalculComp window;
    QCOMPARE(window.objectName(), QStringLiteral("frmCalculComp"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Calcul de Composition Massique"));
    QCOMPARE(window.size(), toolkit::twipsSize(9585, 8040));
    QCOMPARE(modVelmora::screenCode(), QStringLiteral("CM01"));

    auto* lbltitre = control<QLabel>(&window, QStringLiteral("lbltitre"));
    QCOMPARE(lbltitre->text(), QStringLiteral("Composition Massique en pourcentage"));
    QCOMPARE(lbltitre->geometry(), toolkit::twipsRect(2640, 240, 4740, 330));
    QCOMPARE(lbltitre->font().pointSizeF(), 14.25);
    QVERIFY(lbltitre->font().bold());
    auto* lblFormule = control<QLabel>(&window, QStringLiteral("lblFormule"));
    QCOMPARE(lblFormule->text(), QStringLiteral("Formule"));
    QCOMPARE(lblFormule->geometry(), toolkit::twipsRect(4425, 840, 825, 255));
    QCOMPARE(lblFormule->font().pointSizeF(), 11.25);

    auto* txtFormule = control<QLineEdit>(&window, QStringLiteral("txtFormule"));
    QCOMPARE(txtFormule->geometry(), toolkit::twipsRect(3645, 1200, 2415, 375));
    QCOMPARE(txtFormule->toolTip(), QStringLiteral("Formule dont la composition est à déterminer"));
    auto* cmdCalc = control<QPushButton>(&window, QStringLiteral("cmdCalc"));
    QCOMPARE(cmdCalc->text(), QStringLiteral("Calculer"));
    QCOMPARE(cmdCalc->geometry(), toolkit::twipsRect(4200, 1800, 1215, 375));
    QVERIFY(cmdCalc->font().bold());

    auto* lblLecture = control<QLabel>(&window, QStringLiteral("lblLecture"));
    QVERIFY(lblLecture->geometry().top() >= cmdCalc->geometry().bottom());
    QVERIFY(lblLecture->geometry().bottom() < toolkit::twips(2640));
    QVERIFY(window.rect().contains(lblLecture->geometry()));

    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), txtFormule);
    QTest::keyClick(txtFormule, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), cmdCalc);
}

void tst_frmCalculComp::elementGrid()
{
    const int symbolLeft[] = { 360, 1560, 2880, 4200, 5520, 6840, 8160 };
    const int resultLeft[] = { 795, 1995, 3315, 4635, 5940, 7275, 8595 };
    frmCalculComp window;
    for (int z = 1; z <= 103; ++z) {
        const int column = (z - 1) / 15;
        const int top = 2640 + 360 * ((z - 1) % 15);
        const QString symbol = QLatin1String(kSymbols[z - 1]);
        auto* label = control<QLabel>(&window, QStringLiteral("lbl") + symbol);
        QVERIFY(label);
        QCOMPARE(label->text(), symbol + QStringLiteral(" :"));
        QCOMPARE(label->pos(), toolkit::twipsPoint(symbolLeft[column], top));
        QCOMPARE(label->font().pointSizeF(), 12.0);
        QVERIFY(!label->font().bold());
        auto* value = result(&window, z - 1);
        QVERIFY(value);
        QCOMPARE(value->text(), QString());
        QCOMPARE(value->pos(), toolkit::twipsPoint(resultLeft[column], top));
        QVERIFY(value->font().bold());
        QVERIFY(window.rect().contains(label->geometry()));
    }
    QVERIFY(!window.findChild<QLabel*>(QStringLiteral("lblresult_103")));
}

void tst_frmCalculComp::percentages_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QStringList>("shown"); // symbol, percentage (with a point), ...
    QTest::addColumn<QString>("reading");

    // Percentages worked out by hand: fix4(100 x count x mass / M).
    struct Row
    {
        const char* formula;
        QStringList shown;
        const char* reading;
    };
    const Row rows[] = {
        { "H2O", { "H", "11.1894", "O", "88.8106" }, "Lu : H₂ O" },
        { "Ca(OH)2", { "Ca", "54.0918", "O", "43.1876", "H", "2.7206" }, "Lu : Ca H₂ O₂" },
        { "CuSO4(H2O)5", { "Cu", "25.4504", "S", "12.8426", "O", "57.6704", "H", "4.0367" },
            "Lu : Cu H₁₀ O₉ S" },
        { "C6H12O6", { "C", "40.0017", "H", "6.7135", "O", "53.2848" }, "Lu : C₆ H₁₂ O₆" },
        { "MeOH", { "O", "94.0737", "H", "5.9263" }, "Lu : H O — ignorés : Me" },
        { "PhOH", { "P", "64.5542", "O", "33.3452", "H", "2.1006" }, "Lu : H O P — ignorés : h" },
        { "Lr", { "Lr", "100" }, "Lu : Lr" },
    };
    for (const Row& row : rows) {
        for (const char* locale : { "C", "fr_FR" }) {
            QTest::addRow("%s %s", locale, row.formula)
                << QString::fromLatin1(locale) << QString::fromLatin1(row.formula) << row.shown
                << QString::fromUtf8(row.reading);
        }
    }
}

void tst_frmCalculComp::percentages()
{
    QFETCH(QString, locale);
    QFETCH(QString, formula);
    QFETCH(QStringList, shown);
    QFETCH(QString, reading);
    QLocale::setDefault(QLocale(locale));
    const QString separator
        = locale == QLatin1String("fr_FR") ? QStringLiteral(",") : QStringLiteral(".");

    frmCalculComp window;
    window.show();
    calculate(&window, formula);
    std::map<QString, QString> expected;
    for (int i = 0; i + 1 < shown.size(); i += 2) {
        QVERIFY(indexOf(shown[i]) >= 0);
        expected[shown[i]] = QString(shown[i + 1]).replace(QLatin1Char('.'), separator);
    }
    checkResults(&window, expected, QStringLiteral("0"));
    QCOMPARE(control<QLabel>(&window, QStringLiteral("lblLecture"))->text(), reading);
    // A value label grows to show its whole text.
    for (const auto& [symbol, text] : expected) {
        QLabel* label = result(&window, indexOf(symbol));
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
    }
}

void tst_frmCalculComp::valuesNeverRunIntoTheirNeighbours()
{
    // Every column holds a four-decimal value: O in column 0, Cl in 1, Br in 2,
    // I in 3, Sm in 4, Au in 5, U in 6; each must stay clear of the next symbol.
    frmCalculComp window;
    window.show();
    calculate(&window, QStringLiteral("OClBrISmAuU"));
    for (QLabel* value : window.findChildren<QLabel*>()) {
        if (!value->objectName().startsWith(QLatin1String("lblresult_")))
            continue;
        QVERIFY(value->width() >= value->fontMetrics().horizontalAdvance(value->text()));
        QVERIFY(value->geometry().right() < window.width());
        for (QLabel* other : window.findChildren<QLabel*>()) {
            if (other != value && other->isVisible() && !other->text().isEmpty())
                QVERIFY2(!value->geometry().intersects(other->geometry()),
                    qPrintable(value->objectName() + " " + value->text() + " overlaps "
                        + other->objectName()));
        }
    }
}

void tst_frmCalculComp::secondFormulaResetsTheFirst()
{
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    frmCalculComp window;
    window.show();
    calculate(&window, QStringLiteral("H2O"));
    calculate(&window, QStringLiteral("NaCl"));
    checkResults(&window, { { "Na", "39,3375" }, { "Cl", "60,6625" } }, QStringLiteral("0"));
}

void tst_frmCalculComp::zeroMassLeavesLabels()
{
    frmCalculComp window;
    window.show();
    // Nothing calculated yet: the labels stay empty.
    for (const char* formula : { "", "h2o", "H0", "XeH0" }) {
        calculate(&window, QString::fromLatin1(formula));
        if (QByteArray(formula) == "XeH0")
            break; // Xe counts: checked below
        checkResults(&window, {}, QString());
    }
    checkResults(&window, { { "Xe", "100" } }, QStringLiteral("0"));
    const std::map<QString, QString> water = { { "H", "11.1894" }, { "O", "88.8106" } };
    calculate(&window, QStringLiteral("H2O"));
    for (const char* formula :
        { "", "h2o", "(H0)3", "MeEt", "C99999999999999", "H999999999999999" }) {
        calculate(&window, QString::fromLatin1(formula));
        checkResults(&window, water, QStringLiteral("0"));
    }
    // The reading label still tells what was read, after saying whose percentages stand.
    calculate(&window, QStringLiteral("MeEt"));
    QCOMPARE(control<QLabel>(&window, QStringLiteral("lblLecture"))->text(),
        QStringLiteral("Aucune masse reconnue : les pourcentages affichés sont ceux de la "
                       "formule précédente. Lu : — ignorés : Me Et"));
}

void tst_frmCalculComp::previousPercentagesAreSaidToBeOld_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("before"); // the reading line with nothing shown yet
    QTest::addColumn<QString>("after"); // the reading line after H2O

    const QString old = QStringLiteral(" : les pourcentages affichés sont ceux de la formule "
                                       "précédente.");
    const QString none = QStringLiteral("Aucune masse reconnue");
    const QString overflow = QStringLiteral("Dépassement de capacité");
    QTest::newRow("Xx") << "Xx" << none + ". Lu : — ignorés : Xx"
                        << none + old + " Lu : — ignorés : Xx";
    QTest::newRow("h2o") << "h2o" << none + ". Lu : — ignorés : h 2 o"
                         << none + old + " Lu : — ignorés : h 2 o";
    QTest::newRow("empty") << "" << none + ". Lu : rien" << none + old + " Lu : rien";
    QTest::newRow("H0") << "H0" << none + ". Lu : H₀" << none + old + " Lu : H₀";
    // The count fits, the mass does not.
    QTest::newRow("C99999999999999") << "C99999999999999" << overflow + ". Lu : C₉₉₉₉₉₉₉₉₉₉₉₉₉₉"
                                     << overflow + old + " Lu : C₉₉₉₉₉₉₉₉₉₉₉₉₉₉";
    // The count itself does not fit.
    QTest::newRow("H999999999999999") << "H999999999999999" << overflow + "." << overflow + old;
}

void tst_frmCalculComp::previousPercentagesAreSaidToBeOld()
{
    QFETCH(QString, formula);
    QFETCH(QString, before);
    QFETCH(QString, after);
    frmCalculComp window;
    window.show();
    auto* lblLecture = control<QLabel>(&window, QStringLiteral("lblLecture"));
    QVERIFY(lblLecture);

    calculate(&window, formula);
    QCOMPARE(lblLecture->text(), before);
    checkResults(&window, {}, QString());

    calculate(&window, QStringLiteral("H2O"));
    QCOMPARE(lblLecture->text(), QStringLiteral("Lu : H₂ O"));
    calculate(&window, formula);
    QCOMPARE(lblLecture->text(), after);
    // The design keeps the old percentages on screen.
    checkResults(&window, { { "H", "11.1894" }, { "O", "88.8106" } }, QStringLiteral("0"));

    // The next formula with a mass is shown as its own again.
    calculate(&window, QStringLiteral("NaCl"));
    QCOMPARE(lblLecture->text(), QStringLiteral("Lu : Cl Na"));
}

void tst_frmCalculComp::enterInFormulaPressesCalculer()
{
    frmCalculComp window;
    window.show();
    auto* txtFormule = control<QLineEdit>(&window, QStringLiteral("txtFormule"));
    // Formulas of any length are taken whole: 20,000 x NaCl is still NaCl.
    txtFormule->setText(QStringLiteral("NaCl").repeated(20000));
    QTest::mouseClick(control<QPushButton>(&window, QStringLiteral("cmdCalc")), Qt::LeftButton);
    checkResults(&window, { { "Na", "39.3375" }, { "Cl", "60.6625" } }, QStringLiteral("0"));
    txtFormule->setText(QStringLiteral("H2O").repeated(12000) + QStringLiteral("Lr"));
    QTest::mouseClick(control<QPushButton>(&window, QStringLiteral("cmdCalc")), Qt::LeftButton);
    QCOMPARE(result(&window, 102)->text(), QStringLiteral("0.1201")); // 260 x 100 / 216442.4
    txtFormule->clear();
    QTest::keyClicks(txtFormule, QStringLiteral("NaCl"));
    QTest::keyClick(txtFormule, Qt::Key_Return);
    checkResults(&window, { { "Na", "39.3375" }, { "Cl", "60.6625" } }, QStringLiteral("0"));
}

QTEST_MAIN(tst_frmCalculComp)
#include "tst_frmCalculComp.moc"
