// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/ui/frmSolution.h"
#include "toolkit/Twips.h"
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

using velmora::labcalc::frmSolution;
using velmora::testing::child;
using velmora::testing::TestEnvironment;

class tst_frmSolution : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        m_env.reset();
    }
    void designedControls();
    void tabOrderTopToBottom();
    void preparation_data();
    void preparation();
    void dilution_data();
    void dilution();
    void unreadableBoxIsNamed_data();
    void unreadableBoxIsNamed();
    void unitChangeClearsResults();
    void enterCalculatesEscapeCloses();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

namespace
{

void type(QWidget* window, const char* name, const QString& text)
{
    auto* box = child<QLineEdit>(window, QLatin1String(name));
    QVERIFY(box);
    box->clear();
    QTest::keyClicks(box, text);
}

QString shown(QWidget* window, const char* name)
{
    auto* label = child<QLabel>(window, QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

void choose(QWidget* window, const char* name, const QString& item)
{
    auto* list = child<QComboBox>(window, QLatin1String(name));
    QVERIFY(list);
    const int index = list->findText(item);
    QVERIFY2(index >= 0, qPrintable(item));
    list->setCurrentIndex(index);
}

void calculate(QWidget* window)
{
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("cmdCalculer")), Qt::LeftButton);
}

} // namespace

void tst_frmSolution::designedControls()
{
    frmSolution window;
    QCOMPARE(window.objectName(), QStringLiteral("frmSolution"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Préparation d'une solution"));
    QCOMPARE(velmora::modVelmora::screenCode(), QStringLiteral("SO01"));
    for (const char* name : { "txtFormule", "txtConc", "txtVolume", "txtPurete", "txtTitre",
             "txtDensite", "txtC1", "txtC2", "txtV2" })
        QVERIFY2(child<QLineEdit>(&window, QLatin1String(name)), name);
    for (const char* name : { "lblLu", "lblMasseMolaire", "lblQuantite", "lblMasse",
             "lblVolumeCommercial", "lblV1", "lblFacteur", "lblMessage" }) {
        QVERIFY2(child<QLabel>(&window, QLatin1String(name)), name);
        QCOMPARE(shown(&window, name), QString());
    }
    QCOMPARE(child<QLineEdit>(&window, QStringLiteral("txtPurete"))->text(), QStringLiteral("100"));
    // The frames' titles are bold, what is typed in their boxes is not.
    for (const char* name : { "txtFormule", "txtConc", "txtTitre", "txtC1" })
        QVERIFY2(!child<QLineEdit>(&window, QLatin1String(name))->font().bold(), name);
    QVERIFY(!child<QComboBox>(&window, QStringLiteral("cboConcUnite"))->font().bold());
    auto items = [&](const char* name) {
        QStringList texts;
        auto* list = child<QComboBox>(&window, QLatin1String(name));
        for (int i = 0; list && i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    };
    QCOMPARE(items("cboConcUnite"), QStringList({ "mol/L", "mmol/L", "g/L", "mg/L" }));
    QCOMPARE(items("cboVolUnite"), QStringList({ "mL", "L" }));
    // The dilution's units follow the lists.
    QCOMPARE(shown(&window, "lblC1Unite"), QStringLiteral("mol/L"));
    QCOMPARE(shown(&window, "lblV1Unite"), QStringLiteral("mL"));
    choose(&window, "cboConcUnite", QStringLiteral("g/L"));
    choose(&window, "cboVolUnite", QStringLiteral("L"));
    QCOMPARE(shown(&window, "lblC2Unite"), QStringLiteral("g/L"));
    QCOMPARE(shown(&window, "lblV2Unite"), QStringLiteral("L"));
}

void tst_frmSolution::tabOrderTopToBottom()
{
    frmSolution window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const char* const order[] = { "txtFormule", "txtConc", "cboConcUnite", "txtVolume",
        "cboVolUnite", "txtPurete", "txtTitre", "txtDensite", "txtC1", "txtC2", "txtV2",
        "cmdCalculer", "cmdFermer", "txtFormule" };
    QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(order[0]));
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(order[i]));
    }
}

void tst_frmSolution::preparation_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("concentration");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("volumeUnit");
    QTest::addColumn<QString>("purity");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("density");
    QTest::addColumn<QStringList>("expected"); // molar mass, amount, mass, commercial volume

    // 58.4425 g/mol x 0.025 mol = 1.461 g.
    QTest::newRow("NaCl C") << "C"
                            << "NaCl"
                            << "0.1"
                            << "mol/L"
                            << "250"
                            << "mL"
                            << "100"
                            << ""
                            << "" << QStringList { "58.44", "0.02500", "1.461", "" };
    QTest::newRow("NaCl fr") << "fr_FR"
                             << "NaCl"
                             << "0,1"
                             << "mol/L"
                             << "250"
                             << "mL"
                             << "100"
                             << ""
                             << "" << QStringList { "58,44", "0,02500", "1,461", "" };
    // HCl 37 %, d = 1.19, 0.1 mol/L in 1 L: 3.646 g of HCl in 8.281 mL.
    QTest::newRow("HCl") << "fr_FR"
                         << "HCl"
                         << "0,1"
                         << "mol/L"
                         << "1"
                         << "L"
                         << "100"
                         << "37"
                         << "1,19" << QStringList { "36,46", "0,1000", "3,646", "8,281" };
    // Mass concentration with a 98 % pure salt: 2 g of KCl, 2.041 g weighed.
    QTest::newRow("KCl 98 %") << "C"
                              << "KCl"
                              << "10"
                              << "g/L"
                              << "200"
                              << "mL"
                              << "98"
                              << ""
                              << "" << QStringList { "74.55", "0.02683", "2.041", "" };
    // Without a formula a mass concentration still gives the mass; the amount is unknown.
    QTest::newRow("no formula") << "C"
                                << ""
                                << "500"
                                << "mg/L"
                                << "2"
                                << "L"
                                << "100"
                                << ""
                                << "" << QStringList { "", "—", "1.000", "" };
}

void tst_frmSolution::preparation()
{
    QFETCH(QString, locale);
    QFETCH(QString, formula);
    QFETCH(QString, concentration);
    QFETCH(QString, unit);
    QFETCH(QString, volume);
    QFETCH(QString, volumeUnit);
    QFETCH(QString, purity);
    QFETCH(QString, titre);
    QFETCH(QString, density);
    QFETCH(QStringList, expected);
    QLocale::setDefault(QLocale(locale));

    frmSolution window;
    window.show();
    type(&window, "txtFormule", formula);
    type(&window, "txtConc", concentration);
    choose(&window, "cboConcUnite", unit);
    type(&window, "txtVolume", volume);
    choose(&window, "cboVolUnite", volumeUnit);
    type(&window, "txtPurete", purity);
    type(&window, "txtTitre", titre);
    type(&window, "txtDensite", density);
    calculate(&window);
    QCOMPARE(shown(&window, "lblMessage"), QString());
    QCOMPARE(shown(&window, "lblMasseMolaire"), expected[0]);
    QCOMPARE(shown(&window, "lblQuantite"), expected[1]);
    QCOMPARE(shown(&window, "lblMasse"), expected[2]);
    QCOMPARE(shown(&window, "lblVolumeCommercial"), expected[3]);
    if (!formula.isEmpty())
        QVERIFY(shown(&window, "lblLu").startsWith(QStringLiteral("Lu : ")));
}

void tst_frmSolution::dilution_data()
{
    QTest::addColumn<QString>("c1");
    QTest::addColumn<QString>("c2");
    QTest::addColumn<QString>("v2");
    QTest::addColumn<QString>("v1");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("message");
    QTest::newRow("tenfold") << "1"
                             << "0.1"
                             << "100"
                             << "10.00"
                             << "10.00"
                             << "";
    QTest::newRow("comma") << "2,5"
                           << "0,1"
                           << "250"
                           << "10.00"
                           << "25.00"
                           << "";
    QTest::newRow("same") << "0.5"
                          << "0.5"
                          << "50"
                          << "50.00"
                          << "1.000"
                          << "";
    QTest::newRow("C2 > C1") << "0.1"
                             << "1"
                             << "100"
                             << ""
                             << ""
                             << "Une dilution ne rend pas une solution plus concentrée : C2 "
                                "dépasse C1.";
    QTest::newRow("C1 = 0") << "0"
                            << "0"
                            << "100"
                            << ""
                            << ""
                            << "La concentration de la solution mère doit être supérieure à 0.";
}

void tst_frmSolution::dilution()
{
    QFETCH(QString, c1);
    QFETCH(QString, c2);
    QFETCH(QString, v2);
    QFETCH(QString, v1);
    QFETCH(QString, factor);
    QFETCH(QString, message);
    frmSolution window;
    window.show();
    type(&window, "txtC1", c1);
    type(&window, "txtC2", c2);
    type(&window, "txtV2", v2);
    calculate(&window);
    QCOMPARE(shown(&window, "lblV1"), v1);
    QCOMPARE(shown(&window, "lblFacteur"), factor);
    QCOMPARE(shown(&window, "lblMessage"), message);
    // The preparation part was left empty: nothing computed there.
    QCOMPARE(shown(&window, "lblMasse"), QString());
}

void tst_frmSolution::unreadableBoxIsNamed_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("emptyResult");
    QTest::newRow("concentration") << "txtConc"
                                   << "abc"
                                   << "La case « Concentration » ne contient pas un nombre "
                                      "lisible : « abc »."
                                   << "lblMasse";
    QTest::newRow("volume empty") << "txtVolume"
                                  << ""
                                  << "La case « Volume » est vide."
                                  << "lblMasse";
    QTest::newRow("purity") << "txtPurete"
                            << "1,2,3"
                            << "La case « Pureté » ne contient pas un nombre lisible : « 1,2,3 »."
                            << "lblMasse";
    QTest::newRow("purity 0") << "txtPurete"
                              << "0"
                              << "La pureté doit être supérieure à 0 et au plus égale à 100 %."
                              << "lblMasse";
    QTest::newRow("titre") << "txtTitre"
                           << "37 %"
                           << "La case « Titre » ne contient pas un nombre lisible : « 37 % »."
                           << "lblVolumeCommercial";
    QTest::newRow("density") << "txtDensite"
                             << "-1"
                             << "La densité doit être supérieure à 0."
                             << "lblVolumeCommercial";
    QTest::newRow("C1") << "txtC1"
                        << "x"
                        << "La case « Solution mère C1 » ne contient pas un nombre lisible : « x »."
                        << "lblV1";
}

void tst_frmSolution::unreadableBoxIsNamed()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, emptyResult);
    frmSolution window;
    window.show();
    type(&window, "txtFormule", QStringLiteral("HCl"));
    type(&window, "txtConc", QStringLiteral("0.1"));
    type(&window, "txtVolume", QStringLiteral("1000"));
    type(&window, "txtTitre", QStringLiteral("37"));
    type(&window, "txtDensite", QStringLiteral("1.19"));
    type(&window, "txtC1", QStringLiteral("1"));
    type(&window, "txtC2", QStringLiteral("0.1"));
    type(&window, "txtV2", QStringLiteral("100"));
    calculate(&window);
    QCOMPARE(shown(&window, "lblMessage"), QString());
    QVERIFY(!shown(&window, emptyResult.toLatin1().constData()).isEmpty());

    type(&window, box.toLatin1().constData(), text);
    calculate(&window);
    QVERIFY2(shown(&window, "lblMessage").split(QLatin1Char('\n')).contains(message),
        qPrintable(shown(&window, "lblMessage")));
    QCOMPARE(shown(&window, emptyResult.toLatin1().constData()), QString());
}

void tst_frmSolution::unitChangeClearsResults()
{
    frmSolution window;
    window.show();
    type(&window, "txtFormule", QStringLiteral("NaCl"));
    type(&window, "txtConc", QStringLiteral("0.1"));
    type(&window, "txtVolume", QStringLiteral("250"));
    calculate(&window);
    QCOMPARE(shown(&window, "lblMasse"), QStringLiteral("1.461"));
    choose(&window, "cboVolUnite", QStringLiteral("L"));
    QCOMPARE(shown(&window, "lblMasse"), QString());
    calculate(&window);
    QCOMPARE(shown(&window, "lblMasse"), QStringLiteral("1461"));
}

void tst_frmSolution::enterCalculatesEscapeCloses()
{
    frmSolution window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("NaCl"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0,1"));
    type(&window, "txtVolume", QStringLiteral("250"));
    QTest::keyClick(child<QLineEdit>(&window, QStringLiteral("txtVolume")), Qt::Key_Return);
    QCOMPARE(shown(&window, "lblMasse"), QStringLiteral("1.461"));
    QTest::keyClick(child<QLineEdit>(&window, QStringLiteral("txtVolume")), Qt::Key_Escape);
    QVERIFY(window.isUnloaded());
    QCOMPARE(velmora::modVelmora::screenCode(), QString());
}

QTEST_MAIN(tst_frmSolution)
#include "tst_frmSolution.moc"
