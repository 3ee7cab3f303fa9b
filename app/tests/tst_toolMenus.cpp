// SPDX-License-Identifier: GPL-3.0-or-later
// Tool windows opened through the main window's menu: the entry opens the window, which
// writes its screen code, comes back to the front when chosen again and, once closed,
// opens again in its designed state. The windows' own behaviour is tested beside each
// window, against its own library.
#include "app/MDIfrmVelmora.h"
#include "app/tests/TestSupport.h"
#include "elements/ui/frmTab_Per_Prop_Atom.h"
#include "solvents/tests/ComboPick.h"
#include "toolkit/ToolWindow.h"
#include "toolkit/Twips.h"
#include "toolkit/modVelmora.h"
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
#include <QTimer>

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
    void solventWindowOpenedThroughTheMenu_data();
    void solventWindowOpenedThroughTheMenu();
    void periodicTableOpensAndComesBackToItsPlace();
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

void tst_toolMenus::solventWindowOpenedThroughTheMenu_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("code"); // the screen code while it is open; "XX01" before
    QTest::addColumn<QString>("codeAfter");
    QTest::addColumn<QStringList>("picks"); // list=item
    QTest::addColumn<QString>("closeButton"); // empty: the window has none
    QTest::newRow("Miscibilité") << "mnuMiscibilite"
                                 << "frmMiscibilite"
                                 << "MI01" << QString() << QStringList { "cbo_solvant=Eau" }
                                 << "cmdClose";
    // The preparation guide leaves the code of the window before it in place.
    QTest::newRow("Préparations") << "mnuPrepa"
                                  << "frmPrepa"
                                  << "XX01"
                                  << "XX01" << QStringList { "cboFct1=Alcynes", "cboFct2=Alcènes" }
                                  << QString();
}

void tst_toolMenus::solventWindowOpenedThroughTheMenu()
{
    QFETCH(QString, menu);
    QFETCH(QString, className);
    QFETCH(QString, code);
    QFETCH(QString, codeAfter);
    QFETCH(QStringList, picks);
    QFETCH(QString, closeButton);

    velmora::app::MDIfrmVelmora main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    velmora::modVelmora::setScreenCode(QStringLiteral("XX01"));
    QPointer<velmora::toolkit::ToolWindow> window
        = velmora::testing::openFromMenu(main, menu, className);
    QVERIFY(window);
    QCOMPARE(velmora::modVelmora::screenCode(), code);
    for (const QString& pick : picks) {
        const QStringList parts = pick.split(QLatin1Char('='));
        QVERIFY(velmora::testing::pickFromList(child<QComboBox>(window, parts[0]), parts[1]));
    }

    // A second menu command brings the same window back, as it is.
    QCOMPARE(velmora::testing::openFromMenu(main, menu, className), window.data());
    for (const QString& pick : picks) {
        const QStringList parts = pick.split(QLatin1Char('='));
        QCOMPARE(child<QComboBox>(window, parts[0])->currentText(), parts[1]);
    }

    // Closed, by its own button when it has one, it takes its sub-window with it.
    if (closeButton.isEmpty())
        window->unload();
    else
        QTest::mouseClick(child<QPushButton>(window, closeButton), Qt::LeftButton);
    QTRY_VERIFY(!main.findTool(className));
    QVERIFY(main.workspace()->subWindowList().isEmpty());
    QCOMPARE(velmora::modVelmora::screenCode(), codeAfter);

    // The next opening starts from the designed state.
    window = velmora::testing::openFromMenu(main, menu, className);
    QVERIFY(window);
    for (const QString& pick : picks) {
        auto* list = child<QComboBox>(window, pick.section(QLatin1Char('='), 0, 0));
        QVERIFY(list->currentText().isEmpty());
    }
}

// The menu opens the periodic table at its place in the workspace; chosen again, it moves
// the same window back there and brings it to the front.
void tst_toolMenus::periodicTableOpensAndComesBackToItsPlace()
{
    using velmora::toolkit::twipsPoint;
    namespace modVelmora = velmora::modVelmora;
    velmora::app::MDIfrmVelmora main;
    main.resize(1000, 800);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QAction* command = main.findChild<QAction*>(QStringLiteral("mnuProp_Atom"));
    QVERIFY(command);
    QVERIFY(command->isEnabled());

    command->trigger();
    QMdiArea* area = main.workspace();
    auto tables = [&] {
        int count = 0;
        for (QMdiSubWindow* sub : area->subWindowList())
            count += sub->objectName() == QLatin1String("frmTab_Per_Prop_Atom");
        return count;
    };
    QCOMPARE(tables(), 1);
    QMdiSubWindow* sub = area->activeSubWindow();
    QVERIFY(sub);
    QCOMPARE(sub->objectName(), QStringLiteral("frmTab_Per_Prop_Atom"));
    QCOMPARE(sub->pos(), twipsPoint(350, 450));
    QVERIFY(qobject_cast<velmora::elements::frmTab_Per_Prop_Atom*>(sub->widget()));
    QCOMPARE(modVelmora::screenCode(), QStringLiteral("TP01"));

    // Another window in front, the table moved away.
    auto* other = area->addSubWindow(new QWidget);
    other->resize(300, 200);
    other->show();
    area->setActiveSubWindow(other);
    sub->move(200, 150);
    modVelmora::setScreenCode(QStringLiteral("XX01"));

    command->trigger();
    QCOMPARE(tables(), 1);
    QCOMPARE(area->activeSubWindow(), sub);
    QCOMPARE(sub->pos(), twipsPoint(350, 450));
    QCOMPARE(modVelmora::screenCode(), QStringLiteral("TP01"));
    // In front of the other window.
    const QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(order.last(), sub);

    // Clicking an element from the workspace still gives the modal sheet on top: read from
    // a timer while the click runs, then closed so that the click returns.
    bool topLevel = false;
    QString name;
    QTimer::singleShot(0, [&] {
        QWidget* sheet = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("frmData") && widget->isVisible())
                sheet = widget;
        if (!sheet) {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        topLevel = sheet->isWindow();
        if (auto* label = sheet->findChild<QLabel*>(QStringLiteral("lbl_aNom")))
            name = label->text();
        sheet->close();
    });
    QTest::mouseClick(child<QPushButton>(sub->widget(), QStringLiteral("cmd_Ag")), Qt::LeftButton);
    QVERIFY(topLevel);
    QCOMPARE(name, QStringLiteral("Argent"));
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
