// SPDX-License-Identifier: GPL-3.0-or-later
#include "solvents/tests/ComboPick.h"
#include "solvents/tests/MiscibilityCases.h"
#include "solvents/ui/frmMiscibilite.h"
#include "toolkit/ToolWindow.h"
#include "toolkit/Twips.h"
#include "toolkit/modVelmora.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

using velmora::solvents::testdata::kSolventCases;
using velmora::testing::pickFromList;
using velmora::testing::TestEnvironment;
namespace modVelmora = velmora::modVelmora;
namespace toolkit = velmora::toolkit;

namespace
{

constexpr int kCount = 31;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

class tst_frmMiscibilite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensFromMenuInDesignedState();
    void labelsInTwoColumns();
    void picks_data();
    void picks();
    void everyPickFollowsTheTableSymmetrically();
    void nextPickRewritesEveryLabel();
    void typingChangesNothing();
    void closes_data();
    void closes();
    void reopensEmpty();

private:
    toolkit::ToolWindow* open();
    QComboBox* combo() const;
    QLabel* result(int index) const;
    QStringList results() const;

    std::unique_ptr<TestEnvironment> m_env;
    QPointer<toolkit::ToolWindow> m_window;
};

void tst_frmMiscibilite::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_window = open();
    QVERIFY(m_window);
}

void tst_frmMiscibilite::cleanup()
{
    delete m_window.data();
    m_env.reset();
}

// A window of its own, gone once closed as the main window's are: each opening starts
// from the designed state. Opening through the menu is tested with the main window.
toolkit::ToolWindow* tst_frmMiscibilite::open()
{
    auto* window = new velmora::solvents::frmMiscibilite;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    return window;
}

QComboBox* tst_frmMiscibilite::combo() const
{
    return m_window->findChild<QComboBox*>(QStringLiteral("cbo_solvant"));
}

QLabel* tst_frmMiscibilite::result(int index) const
{
    return m_window->findChild<QLabel*>(QStringLiteral("lblresult_%1").arg(index));
}

QStringList tst_frmMiscibilite::results() const
{
    QStringList texts;
    for (int i = 0; i < kCount; ++i)
        texts.append(result(i) ? result(i)->text() : QStringLiteral("<missing>"));
    return texts;
}

void tst_frmMiscibilite::opensFromMenuInDesignedState()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Miscibilité de certains solvants"));
    QCOMPARE(m_window->size(), toolkit::twipsSize(9045, 6315));
    QCOMPARE(modVelmora::screenCode(), QStringLiteral("MI01"));

    QComboBox* list = combo();
    QVERIFY(list);
    QVERIFY(list->isEditable());
    QCOMPARE(list->currentText(), QString());
    QCOMPARE(list->geometry(), toolkit::twipsRect(2760, 600, 3375, 315));
    QCOMPARE(list->toolTip(), QStringLiteral("Solvant dont la miscibilité est à définir"));
    QCOMPARE(list->count(), kCount);
    for (int i = 0; i < kCount; ++i)
        QCOMPARE(list->itemText(i), text(kSolventCases[std::size_t(i)].comboText));

    const struct
    {
        const char* name;
        const char* caption;
        int left;
        int top;
    } headings[] = { { "lbl_solvtest", "Solvant 1 :", 3840, 120 },
        { "lbl_solvant", "Solvant 2 :", 3840, 1200 } };
    for (const auto& heading : headings) {
        auto* label = m_window->findChild<QLabel*>(QLatin1String(heading.name));
        QVERIFY2(label, heading.name);
        QCOMPARE(label->text(), text(heading.caption));
        QCOMPARE(label->pos(), toolkit::twipsPoint(heading.left, heading.top));
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pointSizeF(), 12.0);
    }

    auto* close = m_window->findChild<QPushButton*>(QStringLiteral("cmdClose"));
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("Fermer"));
    QCOMPARE(close->geometry(), toolkit::twipsRect(4080, 5760, 1215, 375));
    QCOMPARE(results(), QStringList(kCount, QString()));
}

void tst_frmMiscibilite::labelsInTwoColumns()
{
    for (int i = 0; i < kCount; ++i) {
        const auto& solvent = kSolventCases[std::size_t(i)];
        const bool left = i < 16;
        auto* name = m_window->findChild<QLabel*>(QLatin1String(solvent.labelName));
        QVERIFY2(name, solvent.labelName);
        QCOMPARE(name->text(), text(solvent.caption));
        QCOMPARE(name->pos(), toolkit::twipsPoint(left ? 240 : 4440, solvent.top));
        QVERIFY(!name->font().bold());
        QCOMPARE(result(i)->pos(), toolkit::twipsPoint(left ? 2400 : 6960, solvent.top));
        QVERIFY(result(i)->font().bold());
    }
}

void tst_frmMiscibilite::picks_data()
{
    QTest::addColumn<QString>("solvent");
    QTest::addColumn<QStringList>("notMixing");

    QTest::newRow("Eau") << QStringLiteral("Eau")
                         << QStringList { "Benzène", "Butanol-1", "Carbone tétrachlorure",
                                "Chloroforme", "Cyclohexane", "Cyclopentane", "Dichloro-1,2 éthane",
                                "Dichlorométhane", "Ethyle acétate", "Diéthyle Oxyde", "Heptane",
                                "Hexane", "Méthyléthylcétone", "Triméthyl-2,2,4 pentane", "Pentane",
                                "Dipropyle oxyde", "Tétrachloroéthane", "Toluène",
                                "Trichloro-1,1,1 éthane", "Xylène" };
    QTest::newRow("Acétone") << QStringLiteral("Acétone") << QStringList();
    QTest::newRow("Ethanol") << QStringLiteral("Ethanol") << QStringList();
    QTest::newRow("Propanol-2") << QStringLiteral("Propanol-2") << QStringList();
    QTest::newRow("Benzène") << QStringLiteral("Benzène") << QStringList { "Eau" };
    // Methanol and the C5 to C8 alkanes form two layers at room temperature.
    QTest::newRow("Hexane") << QStringLiteral("Hexane")
                            << QStringList { "Acétonitrile", "Diméthylformamide",
                                   "Diméthylsulfoxide", "Méthanol", "Eau" };
    QTest::newRow("Heptane") << QStringLiteral("Heptane")
                             << QStringList { "Acétonitrile", "Diméthylformamide",
                                    "Diméthylsulfoxide", "Méthanol", "Eau" };
    // 1,4-dioxane mixes with every solvent of the table; DMF with the aromatic
    // hydrocarbons, xylene as well as benzene and toluene.
    QTest::newRow("Dioxanne-1,4") << QStringLiteral("Dioxanne-1,4") << QStringList();
    // DMF separates from every alkane, the cycloalkanes included (two layers at room
    // temperature).
    QTest::newRow("Cyclohexane") << QStringLiteral("Cyclohexane")
                                 << QStringList { "Acétonitrile", "Diméthylformamide",
                                        "Diméthylsulfoxide", "Méthanol", "Eau" };
    // DMF mixes with dipropyl ether (Godfrey's numbers 12 and 26).
    QTest::newRow("Diméthylformamide") << QStringLiteral("Diméthylformamide")
                                       << QStringList { "Cyclohexane", "Cyclopentane", "Heptane",
                                              "Hexane", "Triméthyl-2,2,4 pentane", "Pentane" };
    // DMSO and xylene mix (Godfrey's numbers 9 and 24); DMSO and diethyl ether are kept
    // apart, as designed, and DMSO separates from dipropyl ether (9 and 26).
    QTest::newRow("Xylène") << QStringLiteral("Xylène") << QStringList { "Eau" };
    QTest::newRow("Diméthylsulfoxide")
        << QStringLiteral("Diméthylsulfoxide")
        << QStringList { "Cyclohexane", "Cyclopentane", "Diéthyle Oxyde", "Heptane", "Hexane",
               "Triméthyl-2,2,4 pentane", "Pentane", "Dipropyle oxyde" };
    // CH3-CCl3: three chlorines, three locants.
    QTest::newRow("Trichloro-1,1,1 éthane")
        << QStringLiteral("Trichloro-1,1,1 éthane") << QStringList { "Eau" };
    QTest::newRow("Méthanol") << QStringLiteral("Méthanol")
                              << QStringList { "Cyclohexane", "Cyclopentane", "Heptane", "Hexane",
                                     "Triméthyl-2,2,4 pentane", "Pentane" };
}

void tst_frmMiscibilite::picks()
{
    QFETCH(QString, solvent);
    QFETCH(QStringList, notMixing);

    QVERIFY(pickFromList(combo(), solvent));
    QCOMPARE(combo()->currentText(), solvent);
    int found = 0;
    for (int i = 0; i < kCount; ++i) {
        const QString other = combo()->itemText(i);
        const bool mixes = !notMixing.contains(other);
        found += mixes ? 0 : 1;
        QVERIFY2(result(i)->text()
                == (mixes ? QStringLiteral("Miscible") : QStringLiteral("Non Miscible")),
            qPrintable(other));
        // Each result sizes itself to its new text: none is cut.
        QVERIFY(result(i)->width() >= result(i)->sizeHint().width());
    }
    QCOMPARE(found, notMixing.size());
}

void tst_frmMiscibilite::everyPickFollowsTheTableSymmetrically()
{
    QList<QStringList> shown;
    for (int a = 0; a < kCount; ++a) {
        QVERIFY(pickFromList(combo(), text(kSolventCases[std::size_t(a)].comboText)));
        shown.append(results());
        const QString row = text(kSolventCases[std::size_t(a)].row);
        for (int b = 0; b < kCount; ++b) {
            QCOMPARE(shown[a][b],
                row[b] == QLatin1Char('1') ? QStringLiteral("Miscible")
                                           : QStringLiteral("Non Miscible"));
        }
        QCOMPARE(shown[a][a], QStringLiteral("Miscible"));
    }
    for (int a = 0; a < kCount; ++a)
        for (int b = 0; b < kCount; ++b)
            QCOMPARE(shown[a][b], shown[b][a]);
}

void tst_frmMiscibilite::nextPickRewritesEveryLabel()
{
    QVERIFY(pickFromList(combo(), QStringLiteral("Eau")));
    QCOMPARE(results().count(QStringLiteral("Non Miscible")), 20);
    QVERIFY(pickFromList(combo(), QStringLiteral("Acétone")));
    QCOMPARE(results(), QStringList(kCount, QStringLiteral("Miscible")));
    QVERIFY(pickFromList(combo(), QStringLiteral("Hexane")));
    QCOMPARE(results().count(QStringLiteral("Non Miscible")), 5);
    // Picking the same item again shows the same, rewritten.
    result(0)->setText(QString());
    QVERIFY(pickFromList(combo(), QStringLiteral("Hexane")));
    QCOMPARE(result(0)->text(), QStringLiteral("Miscible"));
}

void tst_frmMiscibilite::typingChangesNothing()
{
    QComboBox* list = combo();
    list->setFocus();
    QTest::keyClicks(list, QStringLiteral("Eau"));
    QCOMPARE(list->lineEdit()->text(), QStringLiteral("Eau"));
    QCOMPARE(results(), QStringList(kCount, QString()));

    QVERIFY(pickFromList(list, QStringLiteral("Benzène")));
    const QStringList benzene = results();
    list->lineEdit()->selectAll();
    QTest::keyClicks(list, QStringLiteral("Eau"));
    // Leaving the field is no pick either.
    m_window->findChild<QPushButton*>(QStringLiteral("cmdClose"))->setFocus();
    QCOMPARE(results(), benzene);
    QCOMPARE(list->count(), kCount);

    // Enter in the text field is no pick: it presses the default button.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(results(), benzene);
    QTRY_VERIFY(!m_window);
}

void tst_frmMiscibilite::closes_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Fermer") << 0;
    QTest::newRow("Entrée") << int(Qt::Key_Return);
    QTest::newRow("Entrée du pavé") << int(Qt::Key_Enter);
    QTest::newRow("Echap") << int(Qt::Key_Escape);
}

void tst_frmMiscibilite::closes()
{
    QFETCH(int, key);
    auto* close = m_window->findChild<QPushButton*>(QStringLiteral("cmdClose"));
    if (key == 0) {
        QTest::mouseClick(close, Qt::LeftButton);
    } else {
        close->setFocus();
        QTest::keyClick(close, Qt::Key(key));
    }
    QTRY_VERIFY(!m_window);
    QCOMPARE(modVelmora::screenCode(), QString());
}

void tst_frmMiscibilite::reopensEmpty()
{
    QVERIFY(pickFromList(combo(), QStringLiteral("Eau")));
    m_window->unload();
    QTRY_VERIFY(!m_window);
    m_window = open();
    QVERIFY(m_window);
    QCOMPARE(modVelmora::screenCode(), QStringLiteral("MI01"));
    QCOMPARE(combo()->currentText(), QString());
    QCOMPARE(results(), QStringList(kCount, QString()));
}

QTEST_MAIN(tst_frmMiscibilite)
#include "tst_frmMiscibilite.moc"
