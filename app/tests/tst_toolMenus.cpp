// SPDX-License-Identifier: GPL-3.0-or-later
// Tool windows opened through the main window's menu: the entry opens the window, which
// writes its screen code, comes back to the front when chosen again and, once closed,
// opens again in its designed state. The windows' own behaviour is tested beside each
// window, against its own library.
#include "app/MDIfrmVelmora.h"
#include "app/tests/TestSupport.h"
#include "toolkit/ToolWindow.h"
#include "toolkit/tests/Controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using velmora::testing::child;
using velmora::testing::clickButton;

class tst_toolMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<velmora::testing::TestEnvironment>();
        QLocale::setDefault(QLocale::c());
    }
    void cleanup() { m_env.reset(); }
    void converterOpenedThroughTheMenu_data();
    void converterOpenedThroughTheMenu();
    void recordAddedInTheEditorIsOffered_data();
    void recordAddedInTheEditorIsOffered();
    void formulaCalculatorOpenedThroughTheMenu_data();
    void formulaCalculatorOpenedThroughTheMenu();
    void isotopesOpenedThroughTheMenu();
    void isotopesOfTheElementReachedInTheTrends();

private:
    std::unique_ptr<velmora::testing::TestEnvironment> m_env;
};

void tst_toolMenus::converterOpenedThroughTheMenu_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("otherMenu");
    QTest::addColumn<QString>("otherClass");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Pression") << "mnuPress"
                              << "mnuNRJ"
                              << "frmNRJ"
                              << "frmPress"
                              << "PR01"
                              << "chkBar1"
                              << "chkPa2"
                              << "400000 Pa";
    QTest::newRow("Energie") << "mnuNRJ"
                             << "mnuPress"
                             << "frmPress"
                             << "frmNRJ"
                             << "NR01"
                             << "chkCm1"
                             << "chkCm2"
                             << "4 cm-1";
}

void tst_toolMenus::converterOpenedThroughTheMenu()
{
    QFETCH(QString, menu);
    QFETCH(QString, otherMenu);
    QFETCH(QString, otherClass);
    QFETCH(QString, className);
    QFETCH(QString, code);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, expected);

    velmora::app::MDIfrmVelmora main;
    main.show();
    auto* action = main.findChild<QAction*>(menu);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    action->trigger();
    QPointer<velmora::toolkit::ToolWindow> window = main.findTool(className);
    QVERIFY(window);
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    QVERIFY(sub);
    QCOMPARE(sub->windowTitle(), window->windowTitle());
    auto* panel = main.findChild<QLabel*>(QStringLiteral("StatusBar1_2"));
    QVERIFY(panel);
    QCOMPARE(panel->text(), code);

    // The other converter writes its code; this one writes its own again when the menu
    // brings it back to the front.
    auto* other = main.findChild<QAction*>(otherMenu);
    QVERIFY(other);
    other->trigger();
    QVERIFY(panel->text() != code);
    QVERIFY(!panel->text().isEmpty());
    action->trigger();
    QCOMPARE(main.findTool(className), window.data());
    QCOMPARE(panel->text(), code);

    auto* txtData1 = child<QLineEdit>(window, QStringLiteral("txtData1"));
    QVERIFY(txtData1);
    QTest::keyClicks(txtData1, QStringLiteral("4"));
    clickButton(child<QRadioButton>(window, source));
    clickButton(child<QRadioButton>(window, target));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtResult1"))->text(), expected);

    // Alone in the frame, so that closing it leaves no other window to activate.
    main.unloadTool(otherClass);
    QTRY_VERIFY(!main.findTool(otherClass));
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("cmd_OK")), Qt::LeftButton);
    QTRY_VERIFY(!main.findTool(className));
    QCOMPARE(panel->text(), QString());

    // The next opening starts from the designed state.
    action->trigger();
    window = main.findTool(className);
    QVERIFY(window);
    QVERIFY(child<QLineEdit>(window, QStringLiteral("txtData1"))->text().isEmpty());
    QVERIFY(child<QLineEdit>(window, QStringLiteral("txtResult1"))->text().isEmpty());
    for (auto* button : window->findChildren<QRadioButton*>())
        QVERIFY(!button->isChecked());
}

void tst_toolMenus::formulaCalculatorOpenedThroughTheMenu_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("otherMenu");
    QTest::addColumn<QString>("otherClass");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Masse molaire") << "mnuCalcMassAto"
                                   << "Ctrl+F5"
                                   << "frmCalculMA"
                                   << "MM01"
                                   << "mnuCalcComp"
                                   << "frmCalculComp"
                                   << "txtMA"
                                   << "18.0152";
    QTest::newRow("Composition") << "mnuCalcComp"
                                 << "Ctrl+F6"
                                 << "frmCalculComp"
                                 << "CM01"
                                 << "mnuCalcMassAto"
                                 << "frmCalculMA"
                                 << "lblresult_0" // hydrogen
                                 << "11.1894";
}

void tst_toolMenus::formulaCalculatorOpenedThroughTheMenu()
{
    QFETCH(QString, menu);
    QFETCH(QString, shortcut);
    QFETCH(QString, className);
    QFETCH(QString, code);
    QFETCH(QString, otherMenu);
    QFETCH(QString, otherClass);
    QFETCH(QString, result);
    QFETCH(QString, expected);
    // The molar mass shows its result in a box, the composition in a label per element.
    auto resultText = [&](QWidget* window) {
        auto* shown = child<QWidget>(window, result);
        if (auto* box = qobject_cast<QLineEdit*>(shown))
            return box->text();
        auto* label = qobject_cast<QLabel*>(shown);
        return label ? label->text() : QStringLiteral("(no result control)");
    };

    velmora::app::MDIfrmVelmora main;
    main.show();
    auto* action = main.findChild<QAction*>(menu);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    action->trigger();
    QPointer<velmora::toolkit::ToolWindow> window = main.findTool(className);
    QVERIFY(window);
    auto* panel = main.findChild<QLabel*>(QStringLiteral("StatusBar1_2"));
    QVERIFY(panel);
    QCOMPARE(panel->text(), code);
    auto* txtFormule = child<QLineEdit>(window, QStringLiteral("txtFormule"));
    QVERIFY(txtFormule);
    QTest::keyClicks(txtFormule, QStringLiteral("H2O"));
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("cmdCalc")), Qt::LeftButton);
    QCOMPARE(resultText(window), expected);

    // The other calculator writes its code; this one writes its own again when it becomes
    // the active window.
    main.findChild<QAction*>(otherMenu)->trigger();
    QVERIFY(main.findTool(otherClass));
    QVERIFY(panel->text() != code);
    for (QMdiSubWindow* sub : main.workspace()->subWindowList()) {
        if (sub->widget() == window)
            main.workspace()->setActiveSubWindow(sub);
    }
    QCOMPARE(panel->text(), code);
    main.unloadTool(otherClass);
    QTRY_VERIFY(!main.findTool(otherClass));

    window->unload();
    QTRY_VERIFY(window.isNull());
    QCOMPARE(panel->text(), QString());
    // Opened again, it starts from the designed state.
    action->trigger();
    window = main.findTool(className);
    QVERIFY(window);
    QCOMPARE(resultText(window), QString());
}

void tst_toolMenus::recordAddedInTheEditorIsOffered_data()
{
    QTest::addColumn<QString>("editorMenu");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QStringList>("typed"); // box=text
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("offered");
    QTest::newRow("pKa, pH") << "mnuDBPK"
                             << "frmDBPK"
                             << QStringList { "txtAcide=HClO2", "txtBase=ClO2-", "txtpka=1.96" }
                             << "mnuPH"
                             << "frmPH"
                             << "cboCouple"
                             << "HClO2 / ClO2- (1.96)";
    QTest::newRow("pKa, titrage") << "mnuDBPK"
                                  << "frmDBPK"
                                  << QStringList { "txtAcide=HIO3", "txtBase=IO3-", "txtpka=0.77" }
                                  << "mnuTitrage"
                                  << "frmTitrage"
                                  << "cboCouple"
                                  << "HIO3 / IO3- (0.77)";
    QTest::newRow("rédox") << "mnuDBRedox"
                           << "frmDBRedox"
                           << QStringList { "txtOxyd=Tl+", "txtReduc=Tl", "txtNRJ=-0.336" }
                           << "mnuNernst"
                           << "frmNernst"
                           << "cboCouple2"
                           << "Tl+ / Tl (-0.336)";
}

void tst_toolMenus::recordAddedInTheEditorIsOffered()
{
    QFETCH(QString, editorMenu);
    QFETCH(QString, editor);
    QFETCH(QStringList, typed);
    QFETCH(QString, menu);
    QFETCH(QString, className);
    QFETCH(QString, list);
    QFETCH(QString, offered);

    velmora::app::MDIfrmVelmora main;
    main.show();
    main.findChild<QAction*>(menu)->trigger();
    QPointer<velmora::toolkit::ToolWindow> tool = main.findTool(className);
    QVERIFY(tool);
    QCOMPARE(child<QComboBox>(tool, list)->findText(offered), -1);
    main.unloadTool(className);
    QTRY_VERIFY(!main.findTool(className));

    // Typed into the record file's editor, as a user adds a pair of their own.
    main.findChild<QAction*>(editorMenu)->trigger();
    QPointer<velmora::toolkit::ToolWindow> edit = main.findTool(editor);
    QVERIFY(edit);
    QTest::mouseClick(child<QPushButton>(edit, QStringLiteral("cmdNew")), Qt::LeftButton);
    for (const QString& entry : typed) {
        const QStringList parts = entry.split(QLatin1Char('='));
        QTest::keyClicks(child<QLineEdit>(edit, parts[0]), parts[1]);
    }
    QTest::mouseClick(child<QPushButton>(edit, QStringLiteral("cmdAdd")), Qt::LeftButton);
    main.unloadTool(editor);
    QTRY_VERIFY(!main.findTool(editor));

    main.findChild<QAction*>(menu)->trigger();
    tool = main.findTool(className);
    QVERIFY(tool);
    QVERIFY(child<QComboBox>(tool, list)->findText(offered) >= 0);
}

void tst_toolMenus::isotopesOpenedThroughTheMenu()
{
    velmora::app::MDIfrmVelmora main;
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    auto* action = main.findChild<QAction*>(QStringLiteral("mnuIsotopes"));
    QVERIFY(action);
    action->trigger();
    QPointer<velmora::toolkit::ToolWindow> window = main.findTool(QStringLiteral("frmIsotopes"));
    QVERIFY(window);
    QCOMPARE(qobject_cast<QMdiSubWindow*>(window->parentWidget())->windowTitle(),
        QStringLiteral("Isotopes"));
    auto* panel = main.findChild<QLabel*>(QStringLiteral("StatusBar1_2"));
    QCOMPARE(panel->text(), QStringLiteral("IS01"));

    // The keys go to the element list: uranium typed, uranium shown.
    auto* list = child<QComboBox>(window, QStringLiteral("cboElement"));
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QTest::keyClicks(list, QStringLiteral("U"));
    QCOMPARE(list->currentText(), QStringLiteral("U — Uranium"));

    // Chosen again, the same window comes back as it was.
    action->trigger();
    QCOMPARE(main.findTool(QStringLiteral("frmIsotopes")), window.data());
    QCOMPARE(list->currentText(), QStringLiteral("U — Uranium"));

    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("cmdFermer")), Qt::LeftButton);
    QTRY_VERIFY(!main.findTool(QStringLiteral("frmIsotopes")));
    QCOMPARE(panel->text(), QString());
    action->trigger();
    window = main.findTool(QStringLiteral("frmIsotopes"));
    QVERIFY(window);
    QCOMPARE(child<QComboBox>(window, QStringLiteral("cboElement"))->currentText(),
        QStringLiteral("H — Hydrogène"));
}

void tst_toolMenus::isotopesOfTheElementReachedInTheTrends()
{
    velmora::app::MDIfrmVelmora main;
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.findChild<QAction*>(QStringLiteral("mnuTendances"))->trigger();
    QPointer<velmora::toolkit::ToolWindow> trends = main.findTool(QStringLiteral("frmTendances"));
    QVERIFY(trends);

    // Iron reached with the keys, then on to its isotopes: the isotopes window opens on it.
    auto* iron = trends->findChild<QWidget*>(QStringLiteral("tile_Fe"));
    QVERIFY(iron);
    iron->setFocus(Qt::TabFocusReason);
    QTest::keyClick(iron, Qt::Key_Right);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("tile_Co"));
    QTest::mouseClick(child<QPushButton>(trends, QStringLiteral("cmdIsotopes")), Qt::LeftButton);
    QPointer<velmora::toolkit::ToolWindow> isotopes = main.findTool(QStringLiteral("frmIsotopes"));
    QVERIFY(isotopes);
    QCOMPARE(child<QComboBox>(isotopes, QStringLiteral("cboElement"))->currentText(),
        QStringLiteral("Co — Cobalt"));
    auto* panel = main.findChild<QLabel*>(QStringLiteral("StatusBar1_2"));
    QCOMPARE(panel->text(), QStringLiteral("IS01"));

    // Already open, it comes forward and follows the new choice.
    trends->findChild<QWidget*>(QStringLiteral("tile_U"))->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(child<QPushButton>(trends, QStringLiteral("cmdIsotopes")), Qt::LeftButton);
    QCOMPARE(main.findTool(QStringLiteral("frmIsotopes")), isotopes.data());
    QCOMPARE(child<QComboBox>(isotopes, QStringLiteral("cboElement"))->currentText(),
        QStringLiteral("U — Uranium"));
}

QTEST_MAIN(tst_toolMenus)
#include "tst_toolMenus.moc"
