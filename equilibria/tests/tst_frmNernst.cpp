// SPDX-License-Identifier: GPL-3.0-or-later
#include "equilibria/ui/frmNernst.h"
#include "refdata/tests/TestFiles.h"
#include "toolkit/modVelmora.h"
#include "toolkit/tests/Controls.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <memory>

using velmora::equilibria::frmNernst;
using velmora::testing::child;
using velmora::testing::TestEnvironment;
namespace testdata = velmora::refdata::testdata;

class tst_frmNernst : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensWithTheUsersCouples();
    void pickingACoupleFillsItsHalfEquation();
    void electrode_data();
    void electrode();
    void cell_data();
    void cell();
    void badInput_data();
    void badInput();

private:
    QLineEdit* box(const char* name)
    {
        return child<QLineEdit>(m_window.get(), QLatin1String(name));
    }
    QString shown(const char* name)
    {
        return child<QLabel>(m_window.get(), QLatin1String(name))->text();
    }
    void choose(const char* list, const QString& text);
    void type(const char* name, const QString& text);
    void calculate()
    {
        QTest::mouseClick(
            child<QPushButton>(m_window.get(), QStringLiteral("cmdCalculer")), Qt::LeftButton);
    }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frmNernst> m_window;
};

void tst_frmNernst::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // Couples as the starter table writes them, "²" and "³" as their Windows-1252 bytes.
    testdata::writeBytes(m_env->filePath(QStringLiteral("redox.rec")).toStdString(),
        testdata::redoxRecord("Fe\xB3+", "Fe\xB2+", "+0.771")
            + testdata::redoxRecord("Cu\xB2+", "Cu", "+0.34")
            + testdata::redoxRecord("Zn\xB2+", "Zn", "-0.762")
            + testdata::redoxRecord("MnO4- + 8 H+", "Mn\xB2+ + 4 H2O", "+1.507")
            + testdata::redoxRecord("Ce4+", "Ce\xB3+", "+1.61")
            + testdata::redoxRecord("Ag+", "Ag", "+0.800"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    m_window = std::make_unique<frmNernst>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_frmNernst::cleanup()
{
    m_window.reset();
    QLocale::setDefault(QLocale::c());
    m_env.reset();
}

void tst_frmNernst::choose(const char* list, const QString& text)
{
    auto* combo = child<QComboBox>(m_window.get(), QLatin1String(list));
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), text);
}

void tst_frmNernst::type(const char* name, const QString& text)
{
    QLineEdit* edit = box(name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void tst_frmNernst::opensWithTheUsersCouples()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("frmNernst"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Potentiels d'électrode"));
    QCOMPARE(velmora::modVelmora::screenCode(), QStringLiteral("NE01"));
    auto* first = child<QComboBox>(m_window.get(), QStringLiteral("cboCouple"));
    auto* second = child<QComboBox>(m_window.get(), QStringLiteral("cboCouple2"));
    QCOMPARE(first->count(), 7);
    QCOMPARE(first->itemText(0), QStringLiteral("Fe³+ / Fe²+ (+0.771)"));
    QCOMPARE(first->itemText(3), QStringLiteral("MnO4- + 8 H+ / Mn²+ + 4 H2O (+1.507)"));
    QCOMPARE(first->itemText(6), QStringLiteral("Autre couple…"));
    QCOMPARE(second->count(), 8);
    QCOMPARE(second->itemText(0), QStringLiteral("Aucun (électrode seule)"));
    QCOMPARE(second->itemText(1), first->itemText(0));
    QVERIFY(!box("txtN2")->isEnabled());
    QCOMPARE(box("txtOx")->text(), QStringLiteral("1"));
    QCOMPARE(box("txtRed")->text(), QStringLiteral("1"));
    QCOMPARE(box("txtPHN")->text(), QStringLiteral("0"));
    QCOMPARE(box("txtT")->text(), QStringLiteral("298,15"));
    QCOMPARE(QApplication::focusWidget(), first);
    // Tab runs down the first electrode, then the second's list.
    QStringList order;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order,
        QStringList({ "txtE0", "txtN", "txtH", "txtOx", "txtRed", "txtCoefOx", "txtCoefRed",
            "cboCouple2" }));
    // Enter calculates from any box; Escape closes the window.
    QTest::keyClick(box("txtOx"), Qt::Key_Return);
    QCOMPARE(shown("lblE"), QStringLiteral("E = 0,771 V"));
    QTest::keyClick(box("txtOx"), Qt::Key_Escape);
    QTRY_VERIFY(!m_window->isVisible());
    QCOMPARE(velmora::modVelmora::screenCode(), QString());
}

void tst_frmNernst::pickingACoupleFillsItsHalfEquation()
{
    const auto half = [this] {
        return QStringList { box("txtE0")->text(), box("txtN")->text(), box("txtCoefOx")->text(),
            box("txtCoefRed")->text(), box("txtH")->text() };
    };
    QCOMPARE(half(), QStringList({ "0,771", "1", "1", "1", "0" }));
    choose("cboCouple", QStringLiteral("Cu²+ / Cu (+0.34)"));
    QCOMPARE(half(), QStringList({ "0,340", "2", "1", "1", "0" }));
    choose("cboCouple", QStringLiteral("MnO4- + 8 H+ / Mn²+ + 4 H2O (+1.507)"));
    // Five electrons cannot be read from the names: the user types them.
    QCOMPARE(half(), QStringList({ "1,507", "", "1", "1", "8" }));
    choose("cboCouple", QStringLiteral("Ce4+ / Ce³+ (+1.61)"));
    QCOMPARE(half(), QStringList({ "1,610", "", "1", "1", "0" }));
    choose("cboCouple", QStringLiteral("Autre couple…"));
    QCOMPARE(half(), QStringList({ "", "", "1", "1", "0" }));
    choose("cboCouple2", QStringLiteral("Zn²+ / Zn (-0.762)"));
    QVERIFY(box("txtN2")->isEnabled());
    QCOMPARE(box("txtE02")->text(), QStringLiteral("-0,762"));
    QCOMPARE(box("txtN2")->text(), QStringLiteral("2"));
}

void tst_frmNernst::electrode_data()
{
    QTest::addColumn<QString>("couple");
    QTest::addColumn<QStringList>("typed"); // box=value
    QTest::addColumn<QString>("expected");
    // E = E° + (RT/nF) ln(...), RT ln 10 / F = 0.05916 V at 25 °C.
    QTest::newRow("Fe 1:1") << "Fe³+ / Fe²+ (+0.771)" << QStringList() << "E = 0,771 V";
    QTest::newRow("Fe 10:1") << "Fe³+ / Fe²+ (+0.771)" << QStringList { "txtOx=0,1", "txtRed=0,01" }
                             << "E = 0,830 V";
    QTest::newRow("Fe 1:10") << "Fe³+ / Fe²+ (+0.771)"
                             << QStringList { "txtOx=1e-2", "txtRed=1E-1" } << "E = 0,712 V";
    QTest::newRow("Fe 37 °C") << "Fe³+ / Fe²+ (+0.771)" << QStringList { "txtOx=10", "txtT=310.15" }
                              << "E = 0,833 V";
    QTest::newRow("MnO4- pH 0") << "MnO4- + 8 H+ / Mn²+ + 4 H2O (+1.507)"
                                << QStringList { "txtN=5" } << "E = 1,507 V";
    QTest::newRow("MnO4- pH 7") << "MnO4- + 8 H+ / Mn²+ + 4 H2O (+1.507)"
                                << QStringList { "txtN=5", "txtPHN=7" } << "E = 0,844 V";
    QTest::newRow("Cu 0,01") << "Cu²+ / Cu (+0.34)" << QStringList { "txtOx=0,01" }
                             << "E = 0,281 V";
    // Cr2O7 2- + 14 H+ + 6 e- = 2 Cr3+: α 1, β 2, m 14, typed after "Autre couple…".
    QTest::newRow("dichromate") << "Autre couple…"
                                << QStringList { "txtE0=1,232", "txtN=6", "txtH=14", "txtCoefRed=2",
                                       "txtOx=0,1", "txtRed=0,01", "txtPHN=2" }
                                << "E = 0,986 V";
}

void tst_frmNernst::electrode()
{
    QFETCH(QString, couple);
    QFETCH(QStringList, typed);
    QFETCH(QString, expected);
    choose("cboCouple", couple);
    for (const QString& entry : typed) {
        const QStringList parts = entry.split(QLatin1Char('='));
        type(parts[0].toLatin1().constData(), parts[1]);
    }
    calculate();
    QVERIFY2(m_env->messages.isEmpty(),
        qPrintable(m_env->messages.isEmpty() ? QString() : m_env->messages.first().text));
    QCOMPARE(shown("lblE"), expected);
    for (const char* name : { "lblE2", "lblFem", "lblCathode", "lblDeltaG", "lblK" })
        QCOMPARE(shown(name), QString());
}

void tst_frmNernst::cell_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("emf");
    QTest::addColumn<QString>("poles");
    QTest::addColumn<QString>("gibbs");
    QTest::addColumn<QString>("k");
    // The Daniell cell, 1.10 V and K near 10^37; either way round.
    QTest::newRow("Daniell") << "Cu²+ / Cu (+0.34)"
                             << "Zn²+ / Zn (-0.762)"
                             << "f.é.m. = E₊ − E₋ = 1,102 V"
                             << "Pôle + (cathode) : électrode 1 (Cu²+ / Cu), où l'oxydant est "
                                "réduit. Pôle − (anode) : électrode 2 (Zn²+ / Zn), où le "
                                "réducteur est oxydé."
                             << "ΔrG = −n·F·f.é.m. = -212,7 kJ/mol (n = 2 électrons"
                             << "K = 1,80 × 10³⁷ (log K = 37,26)";
    QTest::newRow("Daniell inversée") << "Zn²+ / Zn (-0.762)"
                                      << "Cu²+ / Cu (+0.34)"
                                      << "f.é.m. = E₊ − E₋ = 1,102 V"
                                      << "Pôle + (cathode) : électrode 2 (Cu²+ / Cu)"
                                      << "-212,7 kJ/mol"
                                      << "(log K = 37,26)";
    // One electron against two: the balanced reaction exchanges two.
    QTest::newRow("argent et cuivre") << "Ag+ / Ag (+0.800)"
                                      << "Cu²+ / Cu (+0.34)"
                                      << "f.é.m. = E₊ − E₋ = 0,460 V"
                                      << "Pôle + (cathode) : électrode 1 (Ag+ / Ag)"
                                      << "= -88,8 kJ/mol (n = 2 électrons"
                                      << "(log K = 15,55)";
}

void tst_frmNernst::cell()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, emf);
    QFETCH(QString, poles);
    QFETCH(QString, gibbs);
    QFETCH(QString, k);
    choose("cboCouple", first);
    choose("cboCouple2", second);
    calculate();
    QVERIFY(m_env->messages.isEmpty());
    QVERIFY(shown("lblE").startsWith(QStringLiteral("E₁ = ")));
    QVERIFY(shown("lblE2").startsWith(QStringLiteral("E₂ = ")));
    QCOMPARE(shown("lblFem"), emf);
    QVERIFY2(shown("lblCathode").startsWith(poles), qPrintable(shown("lblCathode")));
    QVERIFY2(shown("lblDeltaG").contains(gibbs), qPrintable(shown("lblDeltaG")));
    QVERIFY2(shown("lblK").contains(k), qPrintable(shown("lblK")));
}

void tst_frmNernst::badInput_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString electrons = QStringLiteral("nombre d'électrons échangés doit être un entier");
    const QString activity = QStringLiteral("doivent être des nombres strictement positifs");
    const QString coefficient = QStringLiteral("coefficients de la demi-équation");
    const QString kelvin = QStringLiteral("La température doit être");
    const QString value = QStringLiteral("Le potentiel standard E° et le pH doivent être");
    QTest::newRow("n nul") << "txtN"
                           << "0" << electrons;
    QTest::newRow("n fractionnaire") << "txtN"
                                     << "1,5" << electrons;
    QTest::newRow("n vide") << "txtN"
                            << "" << electrons;
    QTest::newRow("n texte") << "txtN"
                             << "deux" << electrons;
    QTest::newRow("oxydant nul") << "txtOx"
                                 << "0" << activity;
    QTest::newRow("réducteur négatif") << "txtRed"
                                       << "-1" << activity;
    QTest::newRow("réducteur texte") << "txtRed"
                                     << "un" << activity;
    QTest::newRow("alpha nul") << "txtCoefOx"
                               << "0" << coefficient;
    QTest::newRow("H négatif") << "txtH"
                               << "-2" << coefficient;
    QTest::newRow("T nulle") << "txtT"
                             << "0" << kelvin;
    QTest::newRow("T négative") << "txtT"
                                << "-5" << kelvin;
    QTest::newRow("T texte") << "txtT"
                             << "chaud" << kelvin;
    QTest::newRow("pH texte") << "txtPHN"
                              << "acide" << value;
    QTest::newRow("E° texte") << "txtE0"
                              << "x" << value;
    QTest::newRow("second n nul") << "txtN2"
                                  << "0" << electrons;
    QTest::newRow("second oxydant nul") << "txtOx2"
                                        << "0" << activity;
}

void tst_frmNernst::badInput()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    choose("cboCouple2", QStringLiteral("Zn²+ / Zn (-0.762)"));
    calculate();
    QVERIFY(!shown("lblFem").isEmpty());
    type(name.toLatin1().constData(), typed);
    calculate();
    QCOMPARE(m_env->messages.size(), 1);
    QVERIFY2(
        m_env->messages.first().text.contains(message), qPrintable(m_env->messages.first().text));
    QCOMPARE(m_env->messages.first().title, QStringLiteral("Potentiels d'électrode"));
    // The box at fault has the keys, and no result stays.
    QCOMPARE(QApplication::focusWidget()->objectName(), name);
    for (const char* label : { "lblE", "lblE2", "lblFem", "lblCathode", "lblDeltaG", "lblK" })
        QCOMPARE(shown(label), QString());
}

QTEST_MAIN(tst_frmNernst)
#include "tst_frmNernst.moc"
