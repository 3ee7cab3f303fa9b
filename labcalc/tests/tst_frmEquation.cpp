// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/ui/frmEquation.h"
#include "toolkit/modVelmora.h"
#include "toolkit/tests/Controls.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

using velmora::labcalc::frmEquation;
using velmora::testing::child;
using velmora::testing::TestEnvironment;

class tst_frmEquation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }
    void designedControls();
    void balance_data();
    void balance();
    void enterBalancesAndResultFollowsTheText();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void tst_frmEquation::designedControls()
{
    frmEquation window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.objectName(), QStringLiteral("frmEquation"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Équilibrer une équation"));
    QCOMPARE(velmora::modVelmora::screenCode(), QStringLiteral("EQ01"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtEquation"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdEquilibrer"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdFermer"));
    QCOMPARE(child<QLabel>(&window, QStringLiteral("lblResultat"))->text(), QString());
    QCOMPARE(child<QLabel>(&window, QStringLiteral("lblMessage"))->text(), QString());
}

void tst_frmEquation::balance_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("permanganate") << "KMnO4 + HCl = KCl + MnCl2 + Cl2 + H2O"
                                  << "2 KMnO4 + 16 HCl = 2 KCl + 2 MnCl2 + 5 Cl2 + 8 H2O"
                                  << "";
    QTest::newRow("dichromate") << "Cr2O7^2- + Fe^2+ + H^+ = Cr^3+ + Fe^3+ + H2O"
                                << "Cr2O7^2- + 6 Fe^2+ + 14 H^+ = 2 Cr^3+ + 6 Fe^3+ + 7 H2O"
                                << "";
    QTest::newRow("arrow") << "Fe + O2 → Fe2O3"
                           << "4 Fe + 3 O2 → 2 Fe2O3"
                           << "";
    QTest::newRow("typed coefficients") << "2 H2 + 2 O2 -> 5 H2O"
                                        << "2 H2 + O2 → 2 H2O"
                                        << "";
    QTest::newRow("one side") << "H2 = O2"
                              << ""
                              << "Impossible d'équilibrer : l'élément H n'apparaît que d'un côté.";
    QTest::newRow("charge") << "Fe^3+ = Fe^2+"
                            << ""
                            << "Impossible d'équilibrer : la charge ne peut pas être égale des "
                               "deux côtés avec ces espèces.";
    QTest::newRow("two balances") << "H2 + O2 = H2O + H2O2"
                                  << ""
                                  << "L'équation admet 2 équilibrages indépendants : il faut une "
                                     "espèce ou une contrainte de plus pour n'en garder qu'un.";
    QTest::newRow("unreadable") << "NaCl + Zz = Na"
                                << ""
                                << "L'espèce « Zz » ne se lit pas comme une formule.";
    QTest::newRow("overflow") << "H999999999989 + O999999999971 = H2O"
                              << ""
                              << "Les coefficients dépassent la capacité du calcul exact "
                                 "(entiers de 64 bits) : aucun résultat n'est donné.";
    QTest::newRow("empty") << ""
                           << ""
                           << "La case « Équation » est vide.";
    QTest::newRow("no arrow") << "H2 + O2"
                              << ""
                              << "Il manque la flèche : séparez les réactifs des produits par "
                                 "=, -> ou →.";
}

void tst_frmEquation::balance()
{
    QFETCH(QString, equation);
    QFETCH(QString, result);
    QFETCH(QString, message);
    frmEquation window;
    window.show();
    // A former result must not stay beside a new message.
    auto* box = child<QLineEdit>(&window, QStringLiteral("txtEquation"));
    QTest::keyClicks(box, QStringLiteral("H2 + Cl2 = HCl"));
    QTest::mouseClick(child<QPushButton>(&window, QStringLiteral("cmdEquilibrer")), Qt::LeftButton);
    QCOMPARE(child<QLabel>(&window, QStringLiteral("lblResultat"))->text(),
        QStringLiteral("H2 + Cl2 = 2 HCl"));
    box->clear();
    // Qt Test types ASCII keys only; the arrow comes as an input method would give it.
    const bool ascii
        = std::all_of(equation.begin(), equation.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        QTest::keyClicks(box, equation);
    else
        box->insert(equation);
    QTest::mouseClick(child<QPushButton>(&window, QStringLiteral("cmdEquilibrer")), Qt::LeftButton);
    QCOMPARE(child<QLabel>(&window, QStringLiteral("lblResultat"))->text(), result);
    QCOMPARE(child<QLabel>(&window, QStringLiteral("lblMessage"))->text(), message);
}

void tst_frmEquation::enterBalancesAndResultFollowsTheText()
{
    frmEquation window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("C3H8 + O2 = CO2 + H2O"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(child<QLabel>(&window, QStringLiteral("lblResultat"))->text(),
        QStringLiteral("C3H8 + 5 O2 = 3 CO2 + 4 H2O"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(window.isUnloaded());
}

QTEST_MAIN(tst_frmEquation)
#include "tst_frmEquation.moc"
