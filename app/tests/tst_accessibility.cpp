// SPDX-License-Identifier: GPL-3.0-or-later
// Every window opened through the menu as a user would: every control a user can reach
// with the keyboard has a name a screen reader can announce, and every command of the
// menu has an access key or a shortcut.
#include "app/MDIfrmVelmora.h"
#include "app/MenuTable.h"
#include "app/tests/TestSupport.h"
#include "toolkit/ToolWindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using velmora::app::MDIfrmVelmora;

class tst_accessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyControlHasAName_data();
    void everyControlHasAName();
    void everyMenuEntryHasAnAccessKey();
    void nestedCommandReachedByAccessKeys();
    void accessKeysUniqueInEachMenu();
    void statusPanelsSpeakFrench();
};

void tst_accessibility::everyControlHasAName_data()
{
    QTest::addColumn<QString>("menu");
    for (const velmora::app::MenuRow& entry : velmora::app::kMenu) {
        if (*entry.window)
            QTest::newRow(entry.name) << QString::fromLatin1(entry.name);
    }
}

void tst_accessibility::everyControlHasAName()
{
    QFETCH(QString, menu);
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    window.show();
    auto* action = window.findChild<QAction*>(menu);
    QVERIFY(action);
    if (!action->isEnabled())
        QFAIL("the menu entry of this window is greyed");
    action->trigger();
    QMdiSubWindow* sub = window.workspace()->activeSubWindow();
    QVERIFY(sub);
    QStringList unnamed;
    for (QWidget* control : sub->widget()->findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(sub))
            continue;
        // Parts of a compound control (a combo's line edit, a view's viewport) are
        // announced through their owner.
        if (control->parentWidget()
            && (control->parentWidget()->focusProxy() == control
                || qobject_cast<QComboBox*>(control->parentWidget())))
            continue;
        if (control->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
        if (name.trimmed().isEmpty())
            unnamed << control->objectName() + QLatin1Char('(') + control->metaObject()->className()
                    + QLatin1Char(')');
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void tst_accessibility::everyMenuEntryHasAnAccessKey()
{
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    QStringList missing;
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->isSeparator() || !action->objectName().startsWith(QLatin1String("mnu")))
            continue;
        if (!action->text().contains(QLatin1Char('&')))
            missing << action->objectName();
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

void tst_accessibility::nestedCommandReachedByAccessKeys()
{
    // Alt+D opens "Divers", F its conversion submenu, P the pressure converter.
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_F);
    QTRY_COMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuConvMenu"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_P);
    QTRY_VERIFY(window.findTool(QStringLiteral("frmPress")));
    QVERIFY(!QApplication::activePopupWidget());

    // The help menu's access key is the question mark.
    QTest::keyClick(&window, Qt::Key_Question, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuHelp_AboutMenu"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void tst_accessibility::accessKeysUniqueInEachMenu()
{
    // Two entries with one access key in a menu would make the key only select, not open.
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    QList<QWidget*> menus { window.menuBar() };
    for (QMenu* menu : window.findChildren<QMenu*>())
        menus << menu;
    QStringList duplicates;
    for (QWidget* menu : menus) {
        QHash<QChar, QString> seen;
        for (QAction* action : menu->actions()) {
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            if (key.isEmpty())
                continue;
            const QChar letter = QKeySequence(key[0].key()).toString().at(0).toLower();
            if (seen.contains(letter))
                duplicates << seen.value(letter) + QLatin1Char('/') + action->text();
            seen.insert(letter, action->text());
        }
    }
    QVERIFY2(duplicates.isEmpty(), qPrintable(duplicates.join(QStringLiteral(", "))));
}

void tst_accessibility::statusPanelsSpeakFrench()
{
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const char* const names[7] = { "Version", "Écran actif", "Verrouillage des majuscules",
        "Verrouillage numérique", "Insertion", "Date", "Heure" };
    auto panel
        = [&](int i) { return window.findChild<QLabel*>(QStringLiteral("StatusBar1_%1").arg(i)); };
    for (int i = 1; i <= 7; ++i)
        QCOMPARE(panel(i)->accessibleName(), QString::fromUtf8(names[i - 1]));
    // The Insert state is said in words as well as by the grey, and follows the key.
    QCOMPARE(panel(5)->accessibleDescription(), QStringLiteral("activé"));
    QTest::keyClick(&window, Qt::Key_Insert);
    QVERIFY(!panel(5)->isEnabled());
    QCOMPARE(panel(5)->accessibleDescription(), QStringLiteral("désactivé"));
    QTest::keyClick(&window, Qt::Key_Insert);
    QCOMPARE(panel(5)->accessibleDescription(), QStringLiteral("activé"));
}

QTEST_MAIN(tst_accessibility)
#include "tst_accessibility.moc"
