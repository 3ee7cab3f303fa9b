// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula/ui/frmCalculMA.h"
#include "toolkit/Twips.h"
#include "toolkit/modVelmora.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <memory>

using velmora::formula::frmCalculMA;
using velmora::testing::TestEnvironment;
namespace modVelmora = velmora::modVelmora;
namespace toolkit = velmora::toolkit;

class tst_frmCalculMA : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void designedControls();
    void tabOrderAndFocus();
    void calculate_data();
    void calculate();
    void enterInFormulaPressesCalculer();
    void resultStaysUntilNextClick();
    void overflowIsReported();
    void longFormula();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

namespace
{

template <class T> T* control(QWidget* window, const char* name)
{
    auto* widget = window->findChild<T*>(QLatin1String(name));
    if (!widget)
        qWarning("no control %s", name);
    return widget;
}

void calculate(QWidget* window, const QString& formula)
{
    auto* txtFormule = control<QLineEdit>(window, "txtFormule");
    txtFormule->clear();
    QTest::keyClicks(txtFormule, formula);
    QTest::mouseClick(control<QPushButton>(window, "cmdCalc"), Qt::LeftButton);
}

} // namespace

void tst_frmCalculMA::init()
{
    m_env = std::make_unique<TestEnvironment>();
}

void tst_frmCalculMA::cleanup()
{
    QLocale::setDefault(QLocale::c());
    m_env.reset();
}

void tst_frmCalculMA::designedControls()
{
    frmCalculMA window;
    QCOMPARE(window.objectName(), QStringLiteral("frmCalculMA"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Calcul de Masse Molaire"));
    QCOMPARE(window.size(), toolkit::twipsSize(6105, 2835));
    QCOMPARE(modVelmora::screenCode(), QStringLiteral("MM01"));

    struct Label
    {
        const char* name;
        const char* caption;
        int left, top, width, height;
        double points;
    };
    const Label labels[] = {
        { "Label1", "Masse Molaire", 2235, 120, 1845, 330, 14.25 },
        { "lblFormule", "Formule", 1320, 840, 825, 255, 11.25 },
        { "lblMA", "Masse Molaire", 3600, 840, 1500, 255, 11.25 },
        { "lblGmol", "g/mol", 5040, 1320, 465, 225, 9.75 },
    };
    for (const Label& l : labels) {
        auto* label = control<QLabel>(&window, l.name);
        QVERIFY(label);
        QCOMPARE(label->text(), QString::fromUtf8(l.caption));
        QCOMPARE(label->geometry(), toolkit::twipsRect(l.left, l.top, l.width, l.height));
        QCOMPARE(label->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(label->font().pointSizeF(), l.points);
        QVERIFY(label->font().bold());
    }
    auto* txtFormule = control<QLineEdit>(&window, "txtFormule");
    auto* txtMA = control<QLineEdit>(&window, "txtMA");
    auto* cmdCalc = control<QPushButton>(&window, "cmdCalc");
    QVERIFY(txtFormule && txtMA && cmdCalc);
    QCOMPARE(txtFormule->text(), QString());
    QCOMPARE(txtMA->text(), QString());
    QCOMPARE(
        txtFormule->toolTip(), QStringLiteral("Formule dont la masse molaire est à déterminer"));
    QCOMPARE(txtMA->toolTip(), QStringLiteral("Masse molaire de la formule entrée"));
    QCOMPARE(txtFormule->geometry(), toolkit::twipsRect(480, 1200, 2415, 375));
    QCOMPARE(txtMA->geometry(), toolkit::twipsRect(3360, 1200, 1575, 375));
    QVERIFY(!txtMA->isReadOnly());
    QCOMPARE(cmdCalc->text(), QStringLiteral("Calculer"));
    QCOMPARE(cmdCalc->geometry(), toolkit::twipsRect(2520, 2040, 1215, 375));
    QCOMPARE(cmdCalc->font().pointSizeF(), 9.75);
    QVERIFY(cmdCalc->font().bold());

    // The reading label stays inside the window, below the button.
    auto* lblLecture = control<QLabel>(&window, "lblLecture");
    QVERIFY(lblLecture);
    QCOMPARE(lblLecture->text(), QString());
    QVERIFY(lblLecture->geometry().top() >= cmdCalc->geometry().bottom());
    QVERIFY(window.rect().contains(lblLecture->geometry()));
}

void tst_frmCalculMA::tabOrderAndFocus()
{
    frmCalculMA window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* cmdCalc = control<QPushButton>(&window, "cmdCalc");
    auto* txtFormule = control<QLineEdit>(&window, "txtFormule");
    auto* txtMA = control<QLineEdit>(&window, "txtMA");
    // The window opens in the formula box; the designed tab order still runs from
    // "Calculer" to the formula and then to the result.
    QCOMPARE(QApplication::focusWidget(), txtFormule);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), txtMA);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), cmdCalc);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), txtFormule);
}

void tst_frmCalculMA::calculate_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("mass");
    QTest::addColumn<QString>("reading");

    // Masses worked out by hand from the table (see the domain tests for each term).
    struct Row
    {
        const char* formula;
        const char* massC;
        const char* readingC;
        const char* massFr;
        const char* readingFr;
    };
    const Row rows[] = {
        { "Ca(OH)2", "74.0926", "Lu : Ca H₂ O₂", "74,0926", "Lu : Ca H₂ O₂" },
        { "CuSO4.5H2O", "185.6245", "Lu : Cu H₂ O₅.₅ S", "185,6245", "Lu : Cu H₂ O₅,₅ S" },
        { "Fe+3", "55.847", "Lu : Fe — ignorés : + 3", "55,847", "Lu : Fe — ignorés : + 3" },
        { "C60", "720.66", "Lu : C₆₀", "720,66", "Lu : C₆₀" },
        { "Am", "243", "Lu : Am", "243", "Lu : Am" },
        { "O.5", "7.9997", "Lu : O₀.₅", "7,9997", "Lu : O₀,₅" },
        { "EtOH", "46.069", "Lu : H O Et", "46,069", "Lu : H O Et" },
        { "PhCOOH", "122.1234", "Lu : C H O₂ Ph", "122,1234", "Lu : C H O₂ Ph" },
        { "XH2O", "15.9994", "Lu : O — ignorés : XH2", "15,9994", "Lu : O — ignorés : XH2" },
        { "h2o", "0", "Lu : — ignorés : h 2 o", "0", "Lu : — ignorés : h 2 o" },
        { "", "0", "Lu : rien", "0", "Lu : rien" },
    };
    for (const Row& row : rows) {
        QTest::addRow("C %s", row.formula)
            << "C" << QString::fromUtf8(row.formula) << QString::fromUtf8(row.massC)
            << QString::fromUtf8(row.readingC);
        QTest::addRow("fr_FR %s", row.formula)
            << "fr_FR" << QString::fromUtf8(row.formula) << QString::fromUtf8(row.massFr)
            << QString::fromUtf8(row.readingFr);
    }
}

void tst_frmCalculMA::calculate()
{
    QFETCH(QString, locale);
    QFETCH(QString, formula);
    QFETCH(QString, mass);
    QFETCH(QString, reading);
    QLocale::setDefault(QLocale(locale));

    frmCalculMA window;
    window.show();
    ::calculate(&window, formula);
    QCOMPARE(control<QLineEdit>(&window, "txtMA")->text(), mass);
    QCOMPARE(control<QLabel>(&window, "lblLecture")->text(), reading);
}

void tst_frmCalculMA::enterInFormulaPressesCalculer()
{
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    frmCalculMA window;
    window.show();
    auto* txtFormule = control<QLineEdit>(&window, "txtFormule");
    QTest::keyClicks(txtFormule, QStringLiteral("H2O"));
    QTest::keyClick(txtFormule, Qt::Key_Return);
    QCOMPARE(control<QLineEdit>(&window, "txtMA")->text(), QStringLiteral("18,0152"));
    QTest::keyClicks(txtFormule, QStringLiteral("2")); // H2O2
    QTest::keyClick(txtFormule, Qt::Key_Enter);
    QCOMPARE(control<QLineEdit>(&window, "txtMA")->text(), QStringLiteral("34,0146"));
}

void tst_frmCalculMA::resultStaysUntilNextClick()
{
    frmCalculMA window;
    window.show();
    ::calculate(&window, QStringLiteral("NaCl"));
    auto* txtMA = control<QLineEdit>(&window, "txtMA");
    QCOMPARE(txtMA->text(), QStringLiteral("58.4425"));
    QTest::keyClicks(control<QLineEdit>(&window, "txtFormule"), QStringLiteral("H"));
    QCOMPARE(txtMA->text(), QStringLiteral("58.4425"));
    QTest::mouseClick(control<QPushButton>(&window, "cmdCalc"), Qt::LeftButton);
    QCOMPARE(txtMA->text(), QStringLiteral("59.4504"));
}

void tst_frmCalculMA::overflowIsReported()
{
    frmCalculMA window;
    window.show();
    for (const char* formula :
        { "C99999999999999", "H999999999999999", "U3000000000000U3000000000000U3000000000000" }) {
        ::calculate(&window, QString::fromLatin1(formula));
        QCOMPARE(control<QLineEdit>(&window, "txtMA")->text(),
            QStringLiteral("Dépassement de capacité"));
        QCOMPARE(control<QLineEdit>(&window, "txtMA")->cursorPosition(), 0);
    }
    // The next sound formula is computed again.
    ::calculate(&window, QStringLiteral("H2O"));
    QCOMPARE(control<QLineEdit>(&window, "txtMA")->text(), QStringLiteral("18.0152"));
}

void tst_frmCalculMA::longFormula()
{
    frmCalculMA window;
    auto* txtFormule = control<QLineEdit>(&window, "txtFormule");
    // Beyond the 32767 characters a text box takes by default.
    txtFormule->setText(QStringLiteral("H2O").repeated(20000));
    QTest::mouseClick(control<QPushButton>(&window, "cmdCalc"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(&window, "txtMA")->text(), QStringLiteral("360304"));
}

QTEST_MAIN(tst_frmCalculMA)
#include "tst_frmCalculMA.moc"
