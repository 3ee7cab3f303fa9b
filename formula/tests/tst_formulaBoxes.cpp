// SPDX-License-Identifier: GPL-3.0-or-later
// The formula boxes of both calculators under inputs longer than they hold: refused
// whole and said, never cut.
#include "formula/ui/frmCalculComp.h"
#include "formula/ui/frmCalculMA.h"
#include "toolkit/FormulaBox.h"
#include "toolkit/tests/ContextMenu.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <memory>

using velmora::testing::TestEnvironment;
using velmora::toolkit::kMaxFormulaLength;

class tst_formulaBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void longInputRefusedWhole_data();
    void longInputRefusedWhole();
    void fullBoxTakesNoMore_data();
    void fullBoxTakesNoMore();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

namespace
{

std::unique_ptr<QWidget> openWindow(const QString& name)
{
    std::unique_ptr<QWidget> window;
    if (name == QLatin1String("frmCalculMA"))
        window = std::make_unique<velmora::formula::frmCalculMA>();
    else
        window = std::make_unique<velmora::formula::frmCalculComp>();
    window->show();
    return window;
}

template <class T> T* control(QWidget* window, const char* name)
{
    auto* widget = window->findChild<T*>(QLatin1String(name));
    if (!widget)
        qWarning("no control %s", name);
    return widget;
}

// `length` characters of formula text.
QString formulaText(qsizetype length)
{
    QString text = QStringLiteral("NaCl").repeated(length / 4 + 1);
    text.truncate(length);
    return text;
}

// Figures are grouped as the regional settings do: not at all in the C locale.
QString refusal(qsizetype length)
{
    return QStringLiteral("Formule refusée : elle aurait %1 caractères, la case en prend au plus "
                          "%2. La case reste telle qu'elle était.")
        .arg(length)
        .arg(kMaxFormulaLength);
}

// Puts the clipboard into the box the way a user does.
bool paste(QLineEdit* box, const QString& way)
{
    if (way == QLatin1String("Ctrl+V"))
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    else if (way == QLatin1String("Shift+Insert"))
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    else
        return velmora::testing::chooseFromContextMenu(box, "&Paste");
    return true;
}

} // namespace

void tst_formulaBoxes::init()
{
    m_env = std::make_unique<TestEnvironment>();
    QLocale::setDefault(QLocale::c());
}

void tst_formulaBoxes::cleanup()
{
    m_env.reset();
}

void tst_formulaBoxes::longInputRefusedWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("way");
    QTest::addColumn<qsizetype>("length");

    for (const char* window : { "frmCalculMA", "frmCalculComp" })
        for (const char* way : { "Ctrl+V", "Shift+Insert", "Coller" })
            for (const qsizetype length : { kMaxFormulaLength + 1, qsizetype(1'000'000) })
                QTest::addRow("%s %s %lld", window, way, qlonglong(length))
                    << QString::fromLatin1(window) << QString::fromLatin1(way) << length;
}

void tst_formulaBoxes::longInputRefusedWhole()
{
    QFETCH(QString, window);
    QFETCH(QString, way);
    QFETCH(qsizetype, length);
    auto form = openWindow(window);
    auto* txtFormule = control<QLineEdit>(form.get(), "txtFormule");
    auto* lblLecture = control<QLabel>(form.get(), "lblLecture");
    QVERIFY(txtFormule && lblLecture);
    QTest::keyClicks(txtFormule, QStringLiteral("H2O"));
    QTest::mouseClick(control<QPushButton>(form.get(), "cmdCalc"), Qt::LeftButton);

    // The paste would give the formula `length` characters.
    QGuiApplication::clipboard()->setText(formulaText(length - 3));
    QVERIFY(paste(txtFormule, way));
    QCOMPARE(txtFormule->text(), QStringLiteral("H2O"));
    QCOMPARE(lblLecture->text(), refusal(length));
    if (window == QLatin1String("frmCalculMA"))
        QCOMPARE(control<QLineEdit>(form.get(), "txtMA")->text(), QStringLiteral("18.0152"));

    // The box goes on as before.
    QTest::keyClicks(txtFormule, QStringLiteral("2"));
    QCOMPARE(txtFormule->text(), QStringLiteral("H2O2"));
}

void tst_formulaBoxes::fullBoxTakesNoMore_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("frmCalculMA") << QStringLiteral("frmCalculMA");
    QTest::newRow("frmCalculComp") << QStringLiteral("frmCalculComp");
}

void tst_formulaBoxes::fullBoxTakesNoMore()
{
    QFETCH(QString, window);
    auto form = openWindow(window);
    auto* txtFormule = control<QLineEdit>(form.get(), "txtFormule");
    auto* lblLecture = control<QLabel>(form.get(), "lblLecture");
    QVERIFY(txtFormule && lblLecture);

    // Exactly as much as the box holds goes in whole, in place of the selection.
    QTest::keyClicks(txtFormule, QStringLiteral("H2O"));
    QTest::keyClick(txtFormule, Qt::Key_A, Qt::ControlModifier);
    const QString full = formulaText(kMaxFormulaLength);
    QGuiApplication::clipboard()->setText(full);
    QTest::keyClick(txtFormule, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(txtFormule->text(), full);

    // One more character typed, pasted or dropped in is refused.
    QTest::keyClick(txtFormule, Qt::Key_End);
    QTest::keyClicks(txtFormule, QStringLiteral("H"));
    QCOMPARE(txtFormule->text(), full);
    QCOMPARE(lblLecture->text(), refusal(kMaxFormulaLength + 1));
    QGuiApplication::clipboard()->setText(QStringLiteral("O2"));
    QVERIFY(paste(txtFormule, QStringLiteral("Coller")));
    QCOMPARE(txtFormule->text(), full);
    QCOMPARE(lblLecture->text(), refusal(kMaxFormulaLength + 2));

    // Deleting makes room again; the full formula is calculated.
    const QChar last = full.back();
    QTest::keyClick(txtFormule, Qt::Key_Backspace);
    QTest::keyClicks(txtFormule, QString(last));
    QCOMPARE(txtFormule->text(), full);
    QTest::mouseClick(control<QPushButton>(form.get(), "cmdCalc"), Qt::LeftButton);
    QVERIFY2(
        lblLecture->text().startsWith(QStringLiteral("Lu : ")), qPrintable(lblLecture->text()));
}

QTEST_MAIN(tst_formulaBoxes)
#include "tst_formulaBoxes.moc"
