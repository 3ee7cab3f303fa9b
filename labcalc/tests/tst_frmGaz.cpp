// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/ui/frmGaz.h"
#include "toolkit/modVelmora.h"
#include "toolkit/tests/Controls.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using velmora::labcalc::frmGaz;
using velmora::testing::child;
using velmora::testing::clickButton;
using velmora::testing::TestEnvironment;

class tst_frmGaz : public QObject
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
    void solve_data();
    void solve();
    void threeRootsAreNamed();
    void badInputIsNamed_data();
    void badInputIsNamed();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

namespace
{

// One problem: "name=value" for boxes, "name:item" for lists, "opt..." for the unknown.
void fill(QWidget* window, const QStringList& entries)
{
    for (const QString& entry : entries) {
        if (entry.startsWith(QLatin1String("opt"))) {
            clickButton(child<QRadioButton>(window, entry));
        } else if (const qsizetype colon = entry.indexOf(QLatin1Char(':')); colon > 0) {
            auto* list = child<QComboBox>(window, entry.left(colon));
            QVERIFY(list);
            const int index = list->findText(entry.mid(colon + 1));
            QVERIFY2(index >= 0, qPrintable(entry));
            list->setCurrentIndex(index);
        } else {
            const qsizetype equals = entry.indexOf(QLatin1Char('='));
            auto* box = child<QLineEdit>(window, entry.left(equals));
            QVERIFY(box);
            box->clear();
            QTest::keyClicks(box, entry.mid(equals + 1));
        }
    }
}

QString text(QWidget* window, const QString& name)
{
    if (auto* box = window->findChild<QLineEdit*>(name))
        return box->text();
    auto* label = child<QLabel>(window, name);
    return label ? label->text() : QString();
}

} // namespace

void tst_frmGaz::designedControls()
{
    frmGaz window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.objectName(), QStringLiteral("frmGaz"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Gaz"));
    QCOMPARE(velmora::modVelmora::screenCode(), QStringLiteral("GZ01"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtP"));
    auto items = [&](const char* name) {
        QStringList texts;
        auto* list = child<QComboBox>(&window, QLatin1String(name));
        for (int i = 0; list && i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    };
    QCOMPARE(items("cboPUnite"), QStringList({ "Pa", "hPa", "kPa", "bar", "atm", "mmHg" }));
    QCOMPARE(items("cboVUnite"), QStringList({ "L", "mL", "m³" }));
    QCOMPARE(items("cboTUnite"), QStringList({ "K", "°C" }));
    for (const char* name : { "txtFormuleGaz", "txtMasseGaz", "txtA", "txtB" })
        QVERIFY2(child<QLineEdit>(&window, QLatin1String(name)), name);
    // The unknown's box is written, not typed in; choosing another unknown frees it.
    QVERIFY(child<QRadioButton>(&window, QStringLiteral("optV"))->isChecked());
    QVERIFY(child<QLineEdit>(&window, QStringLiteral("txtV"))->isReadOnly());
    clickButton(child<QRadioButton>(&window, QStringLiteral("optT")));
    QVERIFY(!child<QLineEdit>(&window, QStringLiteral("txtV"))->isReadOnly());
    QVERIFY(child<QLineEdit>(&window, QStringLiteral("txtT"))->isReadOnly());
}

void tst_frmGaz::tabOrderTopToBottom()
{
    frmGaz window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Row by row, left to right. The four option buttons are one group: Tab reaches it
    // once, and the arrows move between its buttons, choosing the unknown.
    QStringList order;
    for (int i = 0; i < 14; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order,
        QStringList({ "txtP", "cboPUnite", "optP", "txtV", "cboVUnite", "txtN", "txtT", "cboTUnite",
            "txtFormuleGaz", "txtMasseGaz", "txtA", "txtB", "cmdCalculer", "cmdFermer" }));
    auto* optP = child<QRadioButton>(&window, QStringLiteral("optP"));
    optP->setFocus();
    QTest::keyClick(optP, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("optV"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("optN"));
    QVERIFY(child<QRadioButton>(&window, QStringLiteral("optN"))->isChecked());
    QVERIFY(child<QLineEdit>(&window, QStringLiteral("txtN"))->isReadOnly());
}

void tst_frmGaz::solve_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("resultBox");
    QTest::addColumn<QString>("expected");

    // 1 mol of ideal gas at 0 °C and 1 atm: 22.41 L.
    QTest::newRow("molar volume") << "C"
                                  << QStringList { "optV", "txtP=1", "cboPUnite:atm", "txtN=1",
                                         "txtT=0", "cboTUnite:°C", "cboVUnite:L" }
                                  << "txtV"
                                  << "22.41";
    QTest::newRow("molar volume fr, mL")
        << "fr_FR"
        << QStringList { "optV", "txtP=101,325", "cboPUnite:kPa", "txtN=1", "txtT=273,15",
               "cboTUnite:K", "cboVUnite:mL" }
        << "txtV"
        << "22410";
    // The same state read back as a pressure in each unit.
    QTest::newRow("P in bar") << "C"
                              << QStringList { "optP", "cboPUnite:bar", "txtV=22.413969", "txtN=1",
                                     "txtT=273.15", "cboTUnite:K" }
                              << "txtP"
                              << "1.013";
    QTest::newRow("P in mmHg") << "C"
                               << QStringList { "optP", "cboPUnite:mmHg", "txtV=22.413969",
                                      "txtN=1", "txtT=273.15" }
                               << "txtP"
                               << "760.0";
    QTest::newRow("P in hPa") << "C"
                              << QStringList { "optP", "cboPUnite:hPa", "txtV=0.022413969",
                                     "cboVUnite:m³", "txtN=1", "txtT=273.15" }
                              << "txtP"
                              << "1013";
    QTest::newRow("T in °C") << "C"
                             << QStringList { "optT", "cboTUnite:°C", "txtP=1", "cboPUnite:atm",
                                    "txtV=24.465", "txtN=1" }
                             << "txtT"
                             << "25.00";
    // 44 g of CO2 (0.9998 mol) at 25 °C and 1 bar: 24.78 L.
    QTest::newRow("n from a mass") << "C"
                                   << QStringList { "optV", "txtFormuleGaz=CO2", "txtMasseGaz=44",
                                          "txtP=1", "cboPUnite:bar", "txtT=25", "cboTUnite:°C" }
                                   << "txtV"
                                   << "24.78";
    // The amount, and the mass of hydrogen it weighs.
    QTest::newRow("n and its mass") << "C"
                                    << QStringList { "optN", "txtFormuleGaz=H2", "txtP=1",
                                           "cboPUnite:atm", "txtV=22.413969", "txtT=273.15" }
                                    << "txtMasseGaz"
                                    << "2.016";
    // Atkins: CO2 at 500 K and 100 atm as a van der Waals gas, 0.366 L/mol (0.3663 with
    // a = 3.640 bar L²/mol²).
    QTest::newRow("van der Waals V") << "C"
                                     << QStringList { "optV", "txtP=100", "cboPUnite:atm", "txtN=1",
                                            "txtT=500", "txtA=3.640", "txtB=0.04267" }
                                     << "txtV"
                                     << "0.3663";
    QTest::newRow("van der Waals P") << "C"
                                     << QStringList { "optP", "cboPUnite:atm", "txtV=0.3663",
                                            "txtN=1", "txtT=500", "txtA=3.640", "txtB=0.04267" }
                                     << "txtP"
                                     << "100.0";
}

void tst_frmGaz::solve()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, entries);
    QFETCH(QString, resultBox);
    QFETCH(QString, expected);
    QLocale::setDefault(QLocale(locale));
    frmGaz window;
    window.show();
    fill(&window, entries);
    QTest::mouseClick(child<QPushButton>(&window, QStringLiteral("cmdCalculer")), Qt::LeftButton);
    QCOMPARE(text(&window, QStringLiteral("lblMessage")), QString());
    QCOMPARE(text(&window, resultBox), expected);
}

void tst_frmGaz::threeRootsAreNamed()
{
    frmGaz window;
    window.show();
    fill(&window,
        { "optV", "txtP=50", "cboPUnite:bar", "txtN=1", "txtT=280", "txtA=3.640", "txtB=0.04267" });
    QTest::mouseClick(child<QPushButton>(&window, QStringLiteral("cmdCalculer")), Qt::LeftButton);
    const QString message = text(&window, QStringLiteral("lblMessage"));
    QVERIFY2(message.startsWith(QStringLiteral("Trois solutions à cette température : ")),
        qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("(liquide)")));
    // The gas's root is the one written, and the last one named.
    const QString volume = text(&window, QStringLiteral("txtV"));
    QVERIFY(!volume.isEmpty());
    QVERIFY2(message.contains(volume + QStringLiteral(" L (gaz)")), qPrintable(message));
}

void tst_frmGaz::badInputIsNamed_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters") << QStringList { "txtP=abc" }
                             << "La case « Pression P » ne contient pas un nombre lisible : "
                                "« abc ».";
    QTest::newRow("empty n") << QStringList { "txtN=" } << "La case « Quantité n » est vide.";
    QTest::newRow("below 0 K") << QStringList { "txtT=-300", "cboTUnite:°C" }
                               << "La température doit être au-dessus du zéro absolu (0 K, "
                                  "-273,15 °C).";
    QTest::newRow("no molar mass") << QStringList { "txtMasseGaz=4" }
                                   << "La formule du gaz ne donne aucune masse molaire : la "
                                      "masse ne peut pas donner la quantité.";
    QTest::newRow("negative a") << QStringList { "txtA=-1" }
                                << "Les constantes a et b ne peuvent pas être négatives.";
    QTest::newRow("covolume") << QStringList { "optP", "txtV=0.01", "txtB=0.04267" }
                              << "Le volume ne dépasse pas le covolume n × b : les molécules "
                                 "n'y tiennent pas.";
}

void tst_frmGaz::badInputIsNamed()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    frmGaz window;
    window.show();
    fill(&window, { "optV", "txtP=1", "txtN=1", "txtT=300" });
    QTest::mouseClick(child<QPushButton>(&window, QStringLiteral("cmdCalculer")), Qt::LeftButton);
    QVERIFY(!text(&window, QStringLiteral("txtV")).isEmpty());
    fill(&window, entries);
    QTest::mouseClick(child<QPushButton>(&window, QStringLiteral("cmdCalculer")), Qt::LeftButton);
    QCOMPARE(text(&window, QStringLiteral("lblMessage")), message);
    // No result is left to be taken for the answer.
    const QString unknown = window.findChild<QRadioButton*>(QStringLiteral("optP"))->isChecked()
        ? QStringLiteral("txtP")
        : QStringLiteral("txtV");
    QCOMPARE(text(&window, unknown), QString());
}

QTEST_MAIN(tst_frmGaz)
#include "tst_frmGaz.moc"
