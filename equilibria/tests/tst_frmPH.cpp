// SPDX-License-Identifier: GPL-3.0-or-later
#include "equilibria/ui/frmPH.h"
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
#include <QRegularExpression>
#include <QTest>

#include <memory>

using velmora::equilibria::frmPH;
using velmora::testing::child;
using velmora::testing::TestEnvironment;
namespace testdata = velmora::refdata::testdata;

class tst_frmPH : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensWithTheUsersPairs();
    void pickingAPairFillsItsAcidities();
    void typeEnablesWhatItNeeds();
    void calculate_data();
    void calculate();
    void speciesAddUpToAHundred();
    void enterCalculates();
    void badInput_data();
    void badInput();
    void closeKeys();

private:
    std::unique_ptr<frmPH> open();
    void choose(QComboBox* list, const QString& text);
    void type(QLineEdit* box, const QString& text);

    std::unique_ptr<TestEnvironment> m_env;
};

void tst_frmPH::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // A user's table: the starter's acids, out of order, one pair of their own whose pKa
    // is a comment, and "²" stored as the single Windows-1252 byte it is on disk.
    testdata::writeBytes(m_env->filePath(QStringLiteral("pkcst.rec")).toStdString(),
        testdata::pkRecord("CH3CO2H", "CH3CO2-", "4.76") + testdata::pkRecord("NH4+", "NH3", "9.26")
            + testdata::pkRecord("H2PO4-", "HPO4\xB2-", "7.21")
            + testdata::pkRecord("H3PO4", "H2PO4-", "2.12")
            + testdata::pkRecord("HPO4\xB2-", "PO4\xB3-", "12.38")
            + testdata::pkRecord("HZ", "Z-", "inconnu"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void tst_frmPH::cleanup()
{
    QLocale::setDefault(QLocale::c());
    m_env.reset();
}

std::unique_ptr<frmPH> tst_frmPH::open()
{
    auto window = std::make_unique<frmPH>();
    window->show();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("frmPH not active");
    return window;
}

void tst_frmPH::choose(QComboBox* list, const QString& text)
{
    // As a user does without the mouse: the first letters pick the entry.
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    list->setFocus();
    list->setCurrentIndex(0);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentText(), text);
}

void tst_frmPH::type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void tst_frmPH::opensWithTheUsersPairs()
{
    auto window = open();
    QCOMPARE(window->objectName(), QStringLiteral("frmPH"));
    QCOMPARE(window->windowTitle(), QStringLiteral("pH d'une solution"));
    QCOMPARE(velmora::modVelmora::screenCode(), QStringLiteral("PH01"));
    auto* cboCouple = child<QComboBox>(window.get(), QStringLiteral("cboCouple"));
    QVERIFY(cboCouple);
    QStringList items;
    for (int i = 0; i < cboCouple->count(); ++i)
        items << cboCouple->itemText(i);
    QCOMPARE(items,
        QStringList({ "CH3CO2H / CH3CO2- (4.76)", "NH4+ / NH3 (9.26)", "H2PO4- / HPO4²- (7.21)",
            "H3PO4 / H2PO4- (2.12)", "HPO4²- / PO4³- (12.38)", "HZ / Z- (inconnu)",
            "Autre couple…" }));
    auto* cboType = child<QComboBox>(window.get(), QStringLiteral("cboType"));
    items.clear();
    for (int i = 0; i < cboType->count(); ++i)
        items << cboType->itemText(i);
    QCOMPARE(items,
        QStringList({ "Acide fort", "Base forte", "Acide faible", "Base faible",
            "Mélange acide + base conjuguée" }));
    // The keys go to the first box; Tab runs down the window.
    QCOMPARE(QApplication::focusWidget(), cboCouple);
    QStringList order;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(
        order, QStringList({ "txtPKa1", "txtPKa2", "txtPKa3", "cboType", "txtCa", "cmdCalculer" }));
    QVERIFY(child<QLabel>(window.get(), QStringLiteral("lblConditions"))
                ->text()
                .contains(QStringLiteral("pKe = 14,00")));

    // A pair added to the file since shows the next time the window opens.
    window.reset();
    testdata::writeBytes(m_env->filePath(QStringLiteral("pkcst.rec")).toStdString(),
        testdata::pkRecord("HF", "F-", "3.19"));
    window = open();
    cboCouple = child<QComboBox>(window.get(), QStringLiteral("cboCouple"));
    QCOMPARE(cboCouple->count(), 2);
    QCOMPARE(cboCouple->itemText(0), QStringLiteral("HF / F- (3.19)"));
}

void tst_frmPH::pickingAPairFillsItsAcidities()
{
    auto window = open();
    auto* cboCouple = child<QComboBox>(window.get(), QStringLiteral("cboCouple"));
    auto* pKa1 = child<QLineEdit>(window.get(), QStringLiteral("txtPKa1"));
    auto* pKa2 = child<QLineEdit>(window.get(), QStringLiteral("txtPKa2"));
    auto* pKa3 = child<QLineEdit>(window.get(), QStringLiteral("txtPKa3"));
    const auto shown = [&] { return QStringList { pKa1->text(), pKa2->text(), pKa3->text() }; };
    QCOMPARE(shown(), QStringList({ "4,76", "", "" }));
    choose(cboCouple, QStringLiteral("H3PO4 / H2PO4- (2.12)"));
    QCOMPARE(shown(), QStringList({ "2,12", "7,21", "12,38" }));
    QVERIFY(pKa1->isReadOnly());
    choose(cboCouple, QStringLiteral("H2PO4- / HPO4²- (7.21)"));
    QCOMPARE(shown(), QStringList({ "7,21", "12,38", "" }));
    choose(cboCouple, QStringLiteral("HZ / Z- (inconnu)"));
    QCOMPARE(shown(), QStringList({ "inconnu", "", "" }));
    choose(cboCouple, QStringLiteral("Autre couple…"));
    QCOMPARE(shown(), QStringList({ "", "", "" }));
    QVERIFY(!pKa1->isReadOnly());
    type(pKa1, QStringLiteral("3,5"));
    QCOMPARE(pKa1->text(), QStringLiteral("3,5"));
}

void tst_frmPH::typeEnablesWhatItNeeds()
{
    auto window = open();
    auto* cboType = child<QComboBox>(window.get(), QStringLiteral("cboType"));
    auto* txtCa = child<QLineEdit>(window.get(), QStringLiteral("txtCa"));
    auto* txtCb = child<QLineEdit>(window.get(), QStringLiteral("txtCb"));
    auto* cboCouple = child<QComboBox>(window.get(), QStringLiteral("cboCouple"));
    struct Row
    {
        const char* type;
        bool couple, ca, cb;
    };
    const Row rows[] = {
        { "Acide fort", false, true, false },
        { "Base forte", false, false, true },
        { "Acide faible", true, true, false },
        { "Base faible", true, false, true },
        { "Mélange acide + base conjuguée", true, true, true },
    };
    for (const Row& row : rows) {
        choose(cboType, QString::fromUtf8(row.type));
        QCOMPARE(cboCouple->isEnabled(), row.couple);
        QCOMPARE(txtCa->isEnabled(), row.ca);
        QCOMPARE(txtCb->isEnabled(), row.cb);
    }
}

void tst_frmPH::calculate_data()
{
    QTest::addColumn<QString>("couple");
    QTest::addColumn<QString>("pKa"); // typed after "Autre couple…", ";" between acidities
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("ca");
    QTest::addColumn<QString>("cb");
    QTest::addColumn<QString>("pH");
    QTest::addColumn<QString>("approximation");
    // The pH from an independent calculation (bisection on the proton balance, apart from
    // this program), two decimals; the textbook formula and whether it holds.
    QTest::newRow("HCl 1e-8") << ""
                              << ""
                              << "Acide fort"
                              << "1e-8"
                              << ""
                              << "6,98"
                              << "pH = −log Ca = 8,00. Condition de validité (pH ≤ 6,5) : non";
    QTest::newRow("HCl 0,01") << ""
                              << ""
                              << "Acide fort"
                              << "0,01"
                              << ""
                              << "2,00"
                              << "= 2,00. Condition de validité (pH ≤ 6,5) : vérifiée";
    QTest::newRow("NaOH 1E-3") << ""
                               << ""
                               << "Base forte"
                               << ""
                               << "1E-3"
                               << "11,00"
                               << "pH = pKe + log Cb = 11,00";
    QTest::newRow("acétique 0,1") << "CH3CO2H / CH3CO2- (4.76)"
                                  << ""
                                  << "Acide faible"
                                  << "0,1"
                                  << ""
                                  << "2,88"
                                  << "pH = ½ (pKa₁ − log Ca) = 2,88";
    QTest::newRow("ammoniac 0.1") << "NH4+ / NH3 (9.26)"
                                  << ""
                                  << "Base faible"
                                  << ""
                                  << "0.1"
                                  << "11,13"
                                  << "pH = ½ (pKe + pKa + log Cb) = 11,13";
    QTest::newRow("tampon") << "CH3CO2H / CH3CO2- (4.76)"
                            << ""
                            << "Mélange acide + base conjuguée"
                            << "0,1"
                            << "0,1"
                            << "4,76"
                            << "pH = pKa₁ + log (Cb/Ca) = 4,76";
    QTest::newRow("H3PO4 0,1") << "H3PO4 / H2PO4- (2.12)"
                               << ""
                               << "Acide faible"
                               << "0,1"
                               << ""
                               << "1,62"
                               << "= 1,56. Condition de validité (pH ≤ pKa₁ − 1 et pH "
                                  "≤ 6,5) : non vérifiée";
    QTest::newRow("phosphate 0,1") << "H3PO4 / H2PO4- (2.12)"
                                   << ""
                                   << "Base faible"
                                   << ""
                                   << "0,1"
                                   << "12,58"
                                   << "= 12,69";
    QTest::newRow("autre 3,5 ; 0,01") << "Autre couple…"
                                      << "3,5"
                                      << "Acide faible"
                                      << "0,01"
                                      << ""
                                      << "2,79"
                                      << "= 2,75";
    QTest::newRow("autre diacide") << "Autre couple…"
                                   << "4;8"
                                   << "Acide faible"
                                   << "20"
                                   << ""
                                   << "1,35"
                                   << "= 1,35";
    QTest::newRow("acide très dilué") << "CH3CO2H / CH3CO2- (4.76)"
                                      << ""
                                      << "Acide faible"
                                      << "1e-10"
                                      << ""
                                      << "7,00"
                                      << "non vérifiée";
}

void tst_frmPH::calculate()
{
    QFETCH(QString, couple);
    QFETCH(QString, pKa);
    QFETCH(QString, kind);
    QFETCH(QString, ca);
    QFETCH(QString, cb);
    QFETCH(QString, pH);
    QFETCH(QString, approximation);
    auto window = open();
    choose(child<QComboBox>(window.get(), QStringLiteral("cboType")), kind);
    if (!couple.isEmpty())
        choose(child<QComboBox>(window.get(), QStringLiteral("cboCouple")), couple);
    const QStringList acidities = pKa.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (int i = 0; i < acidities.size(); ++i)
        type(child<QLineEdit>(window.get(), QStringLiteral("txtPKa%1").arg(i + 1)), acidities[i]);
    if (!ca.isEmpty())
        type(child<QLineEdit>(window.get(), QStringLiteral("txtCa")), ca);
    if (!cb.isEmpty())
        type(child<QLineEdit>(window.get(), QStringLiteral("txtCb")), cb);
    QTest::mouseClick(
        child<QPushButton>(window.get(), QStringLiteral("cmdCalculer")), Qt::LeftButton);
    QVERIFY2(m_env->messages.isEmpty(),
        qPrintable(m_env->messages.isEmpty() ? QString() : m_env->messages.first().text));
    QCOMPARE(
        child<QLabel>(window.get(), QStringLiteral("lblPH"))->text(), QStringLiteral("pH = ") + pH);
    const QString shown = child<QLabel>(window.get(), QStringLiteral("lblApprox"))->text();
    QVERIFY2(shown.contains(approximation), qPrintable(shown));
    QVERIFY(child<QLabel>(window.get(), QStringLiteral("lblMethode"))
                ->text()
                .contains(QStringLiteral("[H₃O⁺] = ")));

    // In the C locale the same with a decimal point.
    QLocale::setDefault(QLocale::c());
    QTest::mouseClick(
        child<QPushButton>(window.get(), QStringLiteral("cmdCalculer")), Qt::LeftButton);
    QCOMPARE(child<QLabel>(window.get(), QStringLiteral("lblPH"))->text(),
        QStringLiteral("pH = ") + QString(pH).replace(QLatin1Char(','), QLatin1Char('.')));
}

void tst_frmPH::speciesAddUpToAHundred()
{
    auto window = open();
    choose(child<QComboBox>(window.get(), QStringLiteral("cboCouple")),
        QStringLiteral("H3PO4 / H2PO4- (2.12)"));
    choose(child<QComboBox>(window.get(), QStringLiteral("cboType")),
        QStringLiteral("Mélange acide + base conjuguée"));
    type(child<QLineEdit>(window.get(), QStringLiteral("txtCa")), QStringLiteral("0,05"));
    type(child<QLineEdit>(window.get(), QStringLiteral("txtCb")), QStringLiteral("0,05"));
    QTest::mouseClick(
        child<QPushButton>(window.get(), QStringLiteral("cmdCalculer")), Qt::LeftButton);
    const QString species = child<QLabel>(window.get(), QStringLiteral("lblEspeces"))->text();
    QVERIFY2(species.startsWith(QStringLiteral("Espèces : H3PO4 : ")), qPrintable(species));
    QStringList names;
    double total = 0;
    const QRegularExpression share(QStringLiteral("(\\S+) : ([0-9]+,[0-9]{2}) %"));
    for (const auto& match : share.globalMatch(species)) {
        names << match.captured(1);
        total += match.captured(2).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    QCOMPARE(names, QStringList({ "H3PO4", "H2PO4-", "HPO4²-", "PO4³-" }));
    QVERIFY(qAbs(total - 100.0) <= 0.03);
    // Equal parts of the first two forms, of which the acid, a fairly strong one, gives up
    // a little more: 56 % of H2PO4-.
    QVERIFY2(species.contains(QStringLiteral("H2PO4- : 55,")), qPrintable(species));

    choose(child<QComboBox>(window.get(), QStringLiteral("cboType")), QStringLiteral("Acide fort"));
    type(child<QLineEdit>(window.get(), QStringLiteral("txtCa")), QStringLiteral("0,05"));
    QTest::mouseClick(
        child<QPushButton>(window.get(), QStringLiteral("cmdCalculer")), Qt::LeftButton);
    QCOMPARE(child<QLabel>(window.get(), QStringLiteral("lblEspeces"))->text(),
        QStringLiteral("Acide fort : entièrement dissocié en H₃O⁺."));
}

void tst_frmPH::enterCalculates()
{
    auto window = open();
    auto* txtCa = child<QLineEdit>(window.get(), QStringLiteral("txtCa"));
    type(txtCa, QStringLiteral("0,1"));
    QTest::keyClick(txtCa, Qt::Key_Return);
    QCOMPARE(
        child<QLabel>(window.get(), QStringLiteral("lblPH"))->text(), QStringLiteral("pH = 2,88"));
    // A change to the data takes the stale result away.
    QTest::keyClicks(txtCa, QStringLiteral("5"));
    QCOMPARE(child<QLabel>(window.get(), QStringLiteral("lblPH"))->text(), QString());
    QTest::keyClick(txtCa, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(
        child<QLabel>(window.get(), QStringLiteral("lblPH"))->text(), QStringLiteral("pH = 2,79"));
}

void tst_frmPH::badInput_data()
{
    QTest::addColumn<QString>("couple");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString range = QStringLiteral("doit être un nombre compris entre 10⁻¹⁰ et 20 mol/L.");
    QTest::newRow("Ca vide") << ""
                             << "Acide faible"
                             << "txtCa"
                             << "" << range;
    QTest::newRow("Ca texte") << ""
                              << "Acide faible"
                              << "txtCa"
                              << "abc" << range;
    QTest::newRow("Ca nulle") << ""
                              << "Acide fort"
                              << "txtCa"
                              << "0" << range;
    QTest::newRow("Ca négative") << ""
                                 << "Acide fort"
                                 << "txtCa"
                                 << "-0,1" << range;
    QTest::newRow("Ca trop petite") << ""
                                    << "Acide fort"
                                    << "txtCa"
                                    << "1e-11" << range;
    QTest::newRow("Ca trop grande") << ""
                                    << "Acide fort"
                                    << "txtCa"
                                    << "20,5" << range;
    QTest::newRow("Cb 1,2,3") << ""
                              << "Base forte"
                              << "txtCb"
                              << "1,2,3" << range;
    QTest::newRow("Cb infinie") << ""
                                << "Base forte"
                                << "txtCb"
                                << "1e999" << range;
    QTest::newRow("pKa texte") << "Autre couple…"
                               << "Acide faible"
                               << "txtPKa1"
                               << "x"
                               << "Le pKa1 doit être un nombre";
    QTest::newRow("pKa vide") << "Autre couple…"
                              << "Acide faible"
                              << "txtPKa1"
                              << ""
                              << "Le pKa1 doit être un nombre";
    QTest::newRow("pKa3 sans pKa2") << "Autre couple…"
                                    << "Acide faible"
                                    << "txtPKa3"
                                    << "12"
                                    << "Tapez le pKa2 avant le pKa3.";
    QTest::newRow("pKa du fichier") << "HZ / Z- (inconnu)"
                                    << "Acide faible"
                                    << ""
                                    << ""
                                    << "Le pKa1 doit être un nombre";
}

void tst_frmPH::badInput()
{
    QFETCH(QString, couple);
    QFETCH(QString, kind);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    auto window = open();
    choose(child<QComboBox>(window.get(), QStringLiteral("cboType")), kind);
    // A result first, which the refused calculation must take away.
    for (const char* name : { "txtCa", "txtCb" })
        type(child<QLineEdit>(window.get(), QLatin1String(name)), QStringLiteral("0,1"));
    QTest::mouseClick(
        child<QPushButton>(window.get(), QStringLiteral("cmdCalculer")), Qt::LeftButton);
    QVERIFY(!child<QLabel>(window.get(), QStringLiteral("lblPH"))->text().isEmpty());
    if (!couple.isEmpty())
        choose(child<QComboBox>(window.get(), QStringLiteral("cboCouple")), couple);
    if (couple == QStringLiteral("Autre couple…") && box != QStringLiteral("txtPKa1"))
        type(child<QLineEdit>(window.get(), QStringLiteral("txtPKa1")), QStringLiteral("4"));
    if (!box.isEmpty())
        type(child<QLineEdit>(window.get(), box), typed);
    QTest::mouseClick(
        child<QPushButton>(window.get(), QStringLiteral("cmdCalculer")), Qt::LeftButton);
    QCOMPARE(m_env->messages.size(), 1);
    QVERIFY2(
        m_env->messages.first().text.contains(message), qPrintable(m_env->messages.first().text));
    QCOMPARE(m_env->messages.first().title, QStringLiteral("pH d'une solution"));
    for (const char* name : { "lblPH", "lblMethode", "lblApprox", "lblEspeces" })
        QCOMPARE(child<QLabel>(window.get(), QLatin1String(name))->text(), QString());
}

void tst_frmPH::closeKeys()
{
    // Escape closes it from any box; Ctrl+W is tested through the main window's menu.
    for (const char* name : { "cboCouple", "txtCa" }) {
        auto window = open();
        auto* control = window->findChild<QWidget*>(QLatin1String(name));
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(velmora::modVelmora::screenCode(), QString());
    }
}

QTEST_MAIN(tst_frmPH)
#include "tst_frmPH.moc"
