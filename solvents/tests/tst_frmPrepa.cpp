// SPDX-License-Identifier: GPL-3.0-or-later
#include "solvents/tests/ComboPick.h"
#include "solvents/tests/PreparationCases.h"
#include "solvents/ui/frmPrepa.h"
#include "toolkit/ToolWindow.h"
#include "toolkit/Twips.h"
#include "toolkit/modVelmora.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

using velmora::testing::pickFromList;
using velmora::testing::TestEnvironment;
namespace modVelmora = velmora::modVelmora;
namespace toolkit = velmora::toolkit;
namespace testdata = velmora::solvents::testdata;

namespace
{

const QString kNoMethod = QStringLiteral("Pas de méthode disponible");

QStringList toQt(const testdata::Lines& lines)
{
    QStringList list;
    for (const std::string& line : lines)
        list.append(QString::fromStdString(line));
    return list;
}

} // namespace

class tst_frmPrepa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensFromMenuInDesignedState();
    void everyPairShowsItsLines_data();
    void everyPairShowsItsLines();
    void pairsWithoutMethod_data();
    void pairsWithoutMethod();
    void firstPickAloneHasNoMethod();
    void changingOneListKeepsTheOther();
    void longestMethodCanBeReadToTheEnd();
    void leavesTheScreenCodeAlone();
    void reopensEmpty();

private:
    toolkit::ToolWindow* open();
    QComboBox* list(const char* name) const;
    QLabel* method() const;
    QStringList shownLines() const;

    std::unique_ptr<TestEnvironment> m_env;
    QPointer<toolkit::ToolWindow> m_window;
};

void tst_frmPrepa::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_window = open();
    QVERIFY(m_window);
}

void tst_frmPrepa::cleanup()
{
    delete m_window.data();
    m_env.reset();
}

// A window of its own, gone once closed as the main window's are: each opening starts
// from the designed state. Opening through the menu is tested with the main window.
toolkit::ToolWindow* tst_frmPrepa::open()
{
    auto* window = new velmora::solvents::frmPrepa;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    return window;
}

QComboBox* tst_frmPrepa::list(const char* name) const
{
    return m_window->findChild<QComboBox*>(QLatin1String(name));
}

QLabel* tst_frmPrepa::method() const
{
    return m_window->findChild<QLabel*>(QStringLiteral("lblPrepa2"));
}

QStringList tst_frmPrepa::shownLines() const
{
    return method()->text().split(QLatin1Char('\n'));
}

void tst_frmPrepa::opensFromMenuInDesignedState()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Préparation"));
    QCOMPARE(m_window->size(), toolkit::twipsSize(7830, 6570));

    const struct
    {
        const char* name;
        const char* caption;
        int left;
        int top;
        double points;
    } labels[] = {
        { "lblTitle", "Préparation de la Fonction 1 à partir de la Fonction 2", 1275, 120, 12 },
        { "lblFct1", "Fonction 1", 1425, 840, 9.75 },
        { "lblFct2", "Fonction 2", 5310, 840, 9.75 },
        { "lblPrepa", "Préparation", 480, 1680, 9.75 },
    };
    for (const auto& expected : labels) {
        auto* label = m_window->findChild<QLabel*>(QLatin1String(expected.name));
        QVERIFY2(label, expected.name);
        QCOMPARE(label->text(), QString::fromUtf8(expected.caption));
        QCOMPARE(label->pos(), toolkit::twipsPoint(expected.left, expected.top));
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pointSizeF(), expected.points);
        QVERIFY(label->width() <= m_window->width() - label->x());
    }

    const struct
    {
        const char* name;
        int left;
        const char* toolTip;
        const std::vector<std::string>& items;
    } lists[] = {
        { "cboFct1", 240, "Composé à synthétiser", testdata::kCompoundList },
        { "cboFct2", 4080, "Base de la synthèse", testdata::kStartingList },
    };
    for (const auto& expected : lists) {
        QComboBox* combo = list(expected.name);
        QVERIFY2(combo, expected.name);
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->currentText(), QString());
        QCOMPARE(combo->geometry(), toolkit::twipsRect(expected.left, 1200, 3500, 315));
        QCOMPARE(combo->toolTip(), QString::fromUtf8(expected.toolTip));
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        QCOMPARE(items, toQt(expected.items));
    }

    QCOMPARE(method()->text(), QString());
    QCOMPARE(method()->toolTip(), QStringLiteral("Mode de préparation"));
    QVERIFY(!method()->font().bold());
    QVERIFY(method()->wordWrap());
    // The method text fills the designed rectangle of the label.
    auto* area = m_window->findChild<QScrollArea*>(QStringLiteral("lblPrepa2_area"));
    QVERIFY(area);
    QCOMPARE(area->geometry(), toolkit::twipsRect(480, 2160, 6855, 4215));
    QVERIFY(m_window->findChildren<QPushButton*>().isEmpty());
}

void tst_frmPrepa::everyPairShowsItsLines_data()
{
    QTest::addColumn<QString>("compound");
    QTest::addColumn<QString>("startingMaterial");
    QTest::addColumn<QStringList>("lines");
    for (const testdata::PairCase& pair : testdata::kPairCases) {
        const QString compound = QString::fromUtf8(pair.compound);
        const QString starting = QString::fromUtf8(pair.startingMaterial);
        QTest::newRow(qPrintable(compound + QStringLiteral(" <- ") + starting))
            << compound << starting << toQt(pair.lines);
    }
}

void tst_frmPrepa::everyPairShowsItsLines()
{
    QFETCH(QString, compound);
    QFETCH(QString, startingMaterial);
    QFETCH(QStringList, lines);

    QVERIFY(pickFromList(list("cboFct2"), startingMaterial));
    QVERIFY(pickFromList(list("cboFct1"), compound));
    QCOMPARE(shownLines(), lines);

    // The other order of picks shows the same.
    method()->clear();
    QVERIFY(pickFromList(list("cboFct2"), startingMaterial));
    QCOMPARE(shownLines(), lines);
}

void tst_frmPrepa::pairsWithoutMethod_data()
{
    QTest::addColumn<QString>("compound");
    QTest::addColumn<QString>("startingMaterial");
    QTest::newRow("Alcynes <- Alcynes") << QStringLiteral("Alcynes") << QStringLiteral("Alcynes");
    QTest::newRow("Alcanes <- Esters") << QStringLiteral("Alcanes") << QStringLiteral("Esters");
    QTest::newRow("Thiocétals <- Alcools")
        << QStringLiteral("Thiocétals") << QStringLiteral("Alcools");
    QTest::newRow("Alcènes <- Alcènes") << QStringLiteral("Alcènes") << QStringLiteral("Alcènes");
    QTest::newRow("Alcynes <- Acides") << QStringLiteral("Alcynes") << QStringLiteral("Acides");
}

void tst_frmPrepa::pairsWithoutMethod()
{
    QFETCH(QString, compound);
    QFETCH(QString, startingMaterial);
    QVERIFY(pickFromList(list("cboFct1"), compound));
    QVERIFY(pickFromList(list("cboFct2"), startingMaterial));
    QCOMPARE(method()->text(), kNoMethod);
}

void tst_frmPrepa::firstPickAloneHasNoMethod()
{
    QVERIFY(pickFromList(list("cboFct1"), QStringLiteral("Alcanes")));
    QCOMPARE(method()->text(), kNoMethod);
    QVERIFY(pickFromList(list("cboFct2"), QStringLiteral("Alcènes")));
    const QStringList lines = shownLines();
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines[2], QString());
    QCOMPARE(lines[4], QString());
    QCOMPARE(lines[0], QStringLiteral("a) Hydrogénation catalytique"));

    // Starting with the second list is no different.
    m_window->unload();
    QTRY_VERIFY(!m_window);
    m_window = open();
    QVERIFY(pickFromList(list("cboFct2"), QStringLiteral("Aldéhydes")));
    QCOMPARE(method()->text(), kNoMethod);
}

void tst_frmPrepa::changingOneListKeepsTheOther()
{
    QVERIFY(pickFromList(list("cboFct1"), QStringLiteral("Alcanes")));
    QVERIFY(pickFromList(list("cboFct2"), QStringLiteral("Cétones")));
    QCOMPARE(shownLines().first(), QStringLiteral("Réductions"));
    QVERIFY(pickFromList(list("cboFct1"), QStringLiteral("Alcènes")));
    QCOMPARE(method()->text(), QStringLiteral("Réaction de Wittig : RCH=P(Ph)3"));
    QVERIFY(pickFromList(list("cboFct1"), QStringLiteral("Thiocétals")));
    QCOMPARE(method()->text(), QStringLiteral("HSCH2CH2SH dans BF3 ou H+"));
    QVERIFY(pickFromList(list("cboFct2"), QStringLiteral("Alcools")));
    QCOMPARE(method()->text(), kNoMethod);
    // A pick of the same item rewrites the text.
    method()->clear();
    QVERIFY(pickFromList(list("cboFct2"), QStringLiteral("Alcools")));
    QCOMPARE(method()->text(), kNoMethod);
}

void tst_frmPrepa::longestMethodCanBeReadToTheEnd()
{
    // 22 lines do not fit the designed height: the text scrolls instead of being cut.
    auto* area = m_window->findChild<QScrollArea*>(QStringLiteral("lblPrepa2_area"));
    QVERIFY(pickFromList(list("cboFct1"), QStringLiteral("Alcanes")));
    QVERIFY(pickFromList(list("cboFct2"), QStringLiteral("Alcools")));
    QCOMPARE(shownLines().size(), 22);
    QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
    QCOMPARE(area->verticalScrollBar()->value(), 0);
    QVERIFY(method()->height() >= method()->heightForWidth(method()->width()));
    QVERIFY(method()->width() <= area->viewport()->width());

    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    // A new method starts again from its first line.
    QVERIFY(pickFromList(list("cboFct2"), QStringLiteral("Acides")));
    QCOMPARE(area->verticalScrollBar()->value(), 0);
}

void tst_frmPrepa::leavesTheScreenCodeAlone()
{
    m_window->unload();
    QTRY_VERIFY(!m_window);
    modVelmora::setScreenCode(QStringLiteral("XX01"));
    m_window = open();
    QVERIFY(m_window);
    QCOMPARE(modVelmora::screenCode(), QStringLiteral("XX01"));
    m_window->unload();
    QTRY_VERIFY(!m_window);
    QCOMPARE(modVelmora::screenCode(), QStringLiteral("XX01"));
}

void tst_frmPrepa::reopensEmpty()
{
    QVERIFY(pickFromList(list("cboFct1"), QStringLiteral("Alcynes")));
    QVERIFY(pickFromList(list("cboFct2"), QStringLiteral("Alcènes")));

    m_window->unload();
    QTRY_VERIFY(!m_window);
    m_window = open();
    QVERIFY(m_window);
    QCOMPARE(list("cboFct1")->currentIndex(), -1);
    QCOMPARE(list("cboFct2")->currentIndex(), -1);
    QCOMPARE(method()->text(), QString());
}

QTEST_MAIN(tst_frmPrepa)
#include "tst_frmPrepa.moc"
