// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/ui/frmRadio.h"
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

using velmora::labcalc::frmRadio;
using velmora::testing::child;
using velmora::testing::clickButton;
using velmora::testing::TestEnvironment;

class tst_frmRadio : public QObject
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
    void decay_data();
    void decay();
    void otherIsotopeTakesATypedHalfLife();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

namespace
{

// "name=value" types in a box, "name:text" picks the first item of a list starting with
// the text, "opt..." chooses the unknown.
void fill(QWidget* window, const QStringList& entries)
{
    for (const QString& entry : entries) {
        if (entry.startsWith(QLatin1String("opt"))) {
            clickButton(child<QRadioButton>(window, entry));
        } else if (const qsizetype colon = entry.indexOf(QLatin1Char(':')); colon > 0) {
            auto* list = child<QComboBox>(window, entry.left(colon));
            QVERIFY(list);
            const int index = list->findText(entry.mid(colon + 1), Qt::MatchStartsWith);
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

void tst_frmRadio::designedControls()
{
    frmRadio window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.objectName(), QStringLiteral("frmRadio"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Décroissance radioactive"));
    QCOMPARE(velmora::modVelmora::screenCode(), QStringLiteral("RA01"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cboIsotope"));
    auto* isotopes = child<QComboBox>(&window, QStringLiteral("cboIsotope"));
    QCOMPARE(isotopes->itemText(0), QStringLiteral("Autre…"));
    // Radioactive nuclides only, each with its half-life; carbon 14 to begin with.
    QVERIFY(isotopes->count() > 2000);
    QCOMPARE(isotopes->findText(QStringLiteral("C-12"), Qt::MatchStartsWith), -1);
    QCOMPARE(isotopes->currentText(), QStringLiteral("C-14 (5726 a)"));
    QCOMPARE(text(&window, QStringLiteral("txtDemiVie")), QStringLiteral("5726"));
    QVERIFY(!child<QLineEdit>(&window, QStringLiteral("txtDemiVie"))->isEnabled());
    QVERIFY(!child<QRadioButton>(&window, QStringLiteral("optDemiVie"))->isEnabled());
    QCOMPARE(child<QComboBox>(&window, QStringLiteral("cboDemiVieUnite"))->currentText(),
        QStringLiteral("a"));
    QStringList quantities;
    auto* cboQuantite = child<QComboBox>(&window, QStringLiteral("cboQuantite"));
    for (int i = 0; i < cboQuantite->count(); ++i)
        quantities << cboQuantite->itemText(i);
    QCOMPARE(quantities, QStringList({ "atomes", "mol", "g", "Bq" }));
    QStringList times;
    auto* cboTUnite = child<QComboBox>(&window, QStringLiteral("cboTUnite"));
    for (int i = 0; i < cboTUnite->count(); ++i)
        times << cboTUnite->itemText(i);
    QCOMPARE(times, QStringList({ "s", "min", "h", "j", "a" }));
    QVERIFY(child<QRadioButton>(&window, QStringLiteral("optN"))->isChecked());
    QVERIFY(child<QLineEdit>(&window, QStringLiteral("txtN"))->isReadOnly());
}

void tst_frmRadio::decay_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("resultBox");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("activity");

    // Carbon 14 after one of its half-lives: one half (1 mol: 6.022E+23 x ln 2 / T½).
    QTest::newRow("C-14 one half-life")
        << "C" << QStringList { "optN", "cboQuantite:mol", "txtN0=1", "txtT=5726", "cboTUnite:a" }
        << "txtN"
        << "0.5000"
        << "1.155E+12";
    QTest::newRow("C-14 two half-lives, fr")
        << "fr_FR" << QStringList { "optT", "txtN0=100", "txtN=25", "cboTUnite:a" } << "txtT"
        << "11450"
        << "9,590E-11";
    QTest::newRow("initial amount")
        << "C" << QStringList { "optN0", "cboQuantite:Bq", "txtN=500", "txtT=5726" } << "txtN0"
        << "1000"
        << "500.0";
    // 1 g of iodine 131: 4.6E+15 Bq (the activity tables of nuclear medicine).
    QTest::newRow("I-131 activity")
        << "C" << QStringList { "cboIsotope:I-131 ", "optN", "cboQuantite:g", "txtN0=1", "txtT=0" }
        << "txtN"
        << "1.000"
        << "4.601E+15";
    QTest::newRow("I-131 24 days") << "C"
                                   << QStringList { "cboIsotope:I-131 ", "optN", "cboQuantite:g",
                                          "txtN0=100", "txtT=24", "cboTUnite:j" }
                                   << "txtN"
                                   << "12.57"
                                   << "5.783E+16";
}

void tst_frmRadio::decay()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, entries);
    QFETCH(QString, resultBox);
    QFETCH(QString, expected);
    QFETCH(QString, activity);
    QLocale::setDefault(QLocale(locale));
    frmRadio window;
    window.show();
    fill(&window, entries);
    QTest::mouseClick(child<QPushButton>(&window, QStringLiteral("cmdCalculer")), Qt::LeftButton);
    QCOMPARE(text(&window, QStringLiteral("lblMessage")), QString());
    QCOMPARE(text(&window, resultBox), expected);
    QCOMPARE(text(&window, QStringLiteral("lblActivite")), activity);
}

void tst_frmRadio::otherIsotopeTakesATypedHalfLife()
{
    frmRadio window;
    window.show();
    fill(&window,
        { "cboIsotope:Autre", "optDemiVie", "txtN0=1", "txtN=0,25", "txtT=10", "cboTUnite:h",
            "cboDemiVieUnite:h" });
    QVERIFY(child<QLineEdit>(&window, QStringLiteral("txtDemiVie"))->isEnabled());
    QTest::mouseClick(child<QPushButton>(&window, QStringLiteral("cmdCalculer")), Qt::LeftButton);
    QCOMPARE(text(&window, QStringLiteral("txtDemiVie")), QStringLiteral("5.000"));
    QCOMPARE(text(&window, QStringLiteral("lblMessage")), QString());

    // Back to N with that half-life, in grams: no isotope, so no activity.
    fill(&window, { "optN", "txtDemiVie=5", "cboQuantite:g", "txtN0=8", "txtT=15" });
    QTest::mouseClick(child<QPushButton>(&window, QStringLiteral("cmdCalculer")), Qt::LeftButton);
    QCOMPARE(text(&window, QStringLiteral("txtN")), QStringLiteral("1.000"));
    QCOMPARE(text(&window, QStringLiteral("lblActivite")), QStringLiteral("—"));

    // Unreadable and impossible input: a message naming the box, no result.
    fill(&window, { "txtN0=abc" });
    QTest::mouseClick(child<QPushButton>(&window, QStringLiteral("cmdCalculer")), Qt::LeftButton);
    QCOMPARE(text(&window, QStringLiteral("lblMessage")),
        QStringLiteral("La case « Quantité initiale N0 » ne contient pas un nombre lisible : "
                       "« abc »."));
    QCOMPARE(text(&window, QStringLiteral("txtN")), QString());
    fill(&window, { "optT", "txtN0=1", "txtN=2" });
    QTest::mouseClick(child<QPushButton>(&window, QStringLiteral("cmdCalculer")), Qt::LeftButton);
    QCOMPARE(text(&window, QStringLiteral("lblMessage")),
        QStringLiteral("La quantité restante N dépasse la quantité initiale N0 : une "
                       "décroissance ne fait pas apparaître de noyaux."));
    QCOMPARE(text(&window, QStringLiteral("txtT")), QString());

    // Choosing an isotope again takes the half-life from the table and frees T½.
    QVERIFY(!child<QRadioButton>(&window, QStringLiteral("optDemiVie"))->isChecked());
    fill(&window, { "optDemiVie", "cboIsotope:H-3 " });
    QVERIFY(child<QRadioButton>(&window, QStringLiteral("optN"))->isChecked());
    QCOMPARE(text(&window, QStringLiteral("txtDemiVie")), QStringLiteral("12.32"));
}

QTEST_MAIN(tst_frmRadio)
#include "tst_frmRadio.moc"
