// SPDX-License-Identifier: GPL-3.0-or-later
// Every window opened through the menu as a user would: every control a user can reach
// with the keyboard has a name a screen reader can announce, and every command of the
// menu has an access key or a shortcut. Keyboard only, a window takes the keys at once and
// lets them go on; on a dark theme as on a light one, what the program draws can be read.
#include "app/MDIfrmVelmora.h"
#include "app/MenuTable.h"
#include "app/frmHelp.h"
#include "app/tests/TestSupport.h"
#include "toolkit/ToolWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

using velmora::app::MDIfrmVelmora;

namespace
{

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(const QColor& colour)
{
    // Each sRGB channel from 0 to 1 is linearised: up to 0.04045 it is scaled down by 12.92 (0.04
    // gives about 0.0031), and above that it goes through the power curve, so 1.0 stays 1.0.
    auto channel
        = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // Weighted sum of the linear channels, with green weighted most. White gives 1, black gives 0,
    // and every colour falls between them.
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

// Symmetric in its two colours and always at least 1. Black against white gives (1 + 0.05) / (0 +
// 0.05) = 21, the largest value possible, and a colour against itself gives exactly 1.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The highest contrast of any pixel of `area` with `background`: how well the ink drawn
// there stands out.
double inkContrast(const QImage& image, const QRect& area, const QColor& background)
{
    // Starts at 1, the lowest contrast there is, so an empty area yields 1 and fails any threshold
    // above it.
    double best = 1.0;
    // Clipping to the image keeps pixelColor inside bounds when a text block reaches past the
    // grabbed picture.
    const QRect inside = area.intersected(image.rect());
    // QRect's bottom() and right() are inclusive, hence the <= in both loops.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = std::max(best, contrast(image.pixelColor(x, y), background));
    return best;
}

// A dark theme as a desktop gives it to Fusion: light text on dark grey.
QPalette darkPalette()
{
    // A default QPalette is built and each role is set explicitly, so nothing depends on the
    // palette the desktop currently has.
    QPalette palette;
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor text(230, 230, 230);
    const QColor greyed(127, 127, 127);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
    palette.setColor(QPalette::ToolTipBase, QColor(25, 25, 25));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, greyed);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor(255, 100, 100));
    palette.setColor(QPalette::Link, QColor(138, 180, 248));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::Light, QColor(90, 90, 90));
    palette.setColor(QPalette::Midlight, QColor(70, 70, 70));
    palette.setColor(QPalette::Mid, QColor(40, 40, 40));
    palette.setColor(QPalette::Dark, QColor(30, 30, 30));
    palette.setColor(QPalette::Shadow, Qt::black);
    // Only the Disabled group of the three text roles is greyed. Active and Inactive text keeps
    // the light colour.
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, greyed);
    return palette;
}

// While alive, the application runs Fusion with the light or the dark palette; the style
// and palette it had come back afterwards.
class Theme
{
public:
    // The previous palette and style name are captured in the initialisers, before the body
    // changes them, so the destructor restores the state from before this object existed.
    explicit Theme(bool dark)
        : m_palette(QApplication::palette())
        , m_style(QApplication::style()->name())
    {
        // The style is set first, so that style() on the next line already returns Fusion and the
        // light case gets Fusion's own standard palette.
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
    }
    // The style is restored before the palette, so the saved palette is the last thing applied. In
    // the tests a Theme is declared before the window, so the window is destroyed first.
    ~Theme()
    {
        QApplication::setStyle(m_style);
        QApplication::setPalette(m_palette);
    }
    // Not copyable: two copies would each restore the saved state when destroyed.
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

private:
    // The palette the application had at construction, put back in the destructor.
    QPalette m_palette;
    QString m_style;
};

// The text a control shows after typing, whatever kind of text control it is.
QString shownText(QWidget* control)
{
    // Line edits report their text, and combo boxes report the text currently shown, whether it
    // was typed or picked.
    if (auto* box = qobject_cast<QLineEdit*>(control))
        return box->text();
    if (auto* list = qobject_cast<QComboBox*>(control))
        return list->currentText();
    // Any other kind of control yields an empty string, so a check that typed text appears fails
    // for it.
    return QString();
}

} // namespace

// QTest runs the private slots in the order they are declared. Each slot whose name ends in _data
// supplies the rows for the slot of the same name without that suffix.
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
    void openedWindowTakesTheKeys_data();
    void openedWindowTakesTheKeys();
    void tabLeavesTheGrid_data();
    void tabLeavesTheGrid();
    void closeKeyClosesTheToolWindow_data();
    void closeKeyClosesTheToolWindow();
    void controlTabSwitchesWindows();
    void drawnLinesFollowThePalette_data();
    void drawnLinesFollowThePalette();
    void helpFollowsThePalette_data();
    void helpFollowsThePalette();
    void focusFrameStandsOut_data();
    void focusFrameStandsOut();
};

// One row per menu-table entry for which *entry.window is true, named and keyed by the entry's
// name, so adding a window to the table adds it here automatically.
void tst_accessibility::everyControlHasAName_data()
{
    QTest::addColumn<QString>("menu");
    for (const velmora::app::MenuRow& entry : velmora::app::kMenu) {
        if (*entry.window)
            QTest::newRow(entry.name) << QString::fromLatin1(entry.name);
    }
}

// Opens the window through its menu action and collects every focusable, visible control whose
// accessible name is empty or only whitespace. The failure message lists them as
// objectName(ClassName).
void tst_accessibility::everyControlHasAName()
{
    QFETCH(QString, menu);
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    window.show();
    auto* action = window.findChild<QAction*>(menu);
    QVERIFY(action);
    // A greyed action would trigger nothing, so the test stops here with a clear reason rather
    // than failing later on a missing subwindow.
    if (!action->isEnabled())
        QFAIL("the menu entry of this window is greyed");
    action->trigger();
    // The window opened by the trigger is expected to be the active subwindow as soon as trigger()
    // returns.
    QMdiSubWindow* sub = window.workspace()->activeSubWindow();
    QVERIFY(sub);
    QStringList unnamed;
    // findChildren is recursive, so controls nested inside group boxes and frames are checked too.
    for (QWidget* control : sub->widget()->findChildren<QWidget*>()) {
        // Controls that can never take the keys, or that are hidden inside this subwindow, are
        // left out.
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(sub))
            continue;
        // Parts of a compound control (a combo's line edit, a view's viewport) are
        // announced through their owner.
        if (control->parentWidget()
            && (control->parentWidget()->focusProxy() == control
                || qobject_cast<QComboBox*>(control->parentWidget())))
            continue;
        // Widgets whose object names start with qt_ are Qt's own internal helpers and are skipped.
        if (control->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // The name is read through Qt's accessibility interface, as a screen reader would get it,
        // so it may come from a label's buddy or a button's text as well as from accessibleName.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
        // An accessible name made only of spaces counts as missing.
        if (name.trimmed().isEmpty())
            unnamed << control->objectName() + QLatin1Char('(') + control->metaObject()->className()
                    + QLatin1Char(')');
    }
    // Every unnamed control is reported in one failure rather than stopping at the first.
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

// The window is never shown: the actions exist once it is constructed, and only their text is
// checked.
void tst_accessibility::everyMenuEntryHasAnAccessKey()
{
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    QStringList missing;
    for (QAction* action : window.findChildren<QAction*>()) {
        // Only actions whose object names start with mnu count as menu commands. Separators and
        // other actions are ignored.
        if (action->isSeparator() || !action->objectName().startsWith(QLatin1String("mnu")))
            continue;
        // The check is that an ampersand is present somewhere in the text, not which letter
        // follows it.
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
    // The window must be active before the key clicks, or Alt+D would not reach its menu bar.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    // Popups open through the event loop, so each step waits with QTRY rather than checking at
    // once.
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_F);
    // The popup's object name shows that F opened the conversion submenu rather than some other
    // entry of the menu.
    QTRY_COMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuConvMenu"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_P);
    // The pressure tool is looked up by name, which proves that P ran the command.
    QTRY_VERIFY(window.findTool(QStringLiteral("frmPress")));
    // Running the command also closes the whole chain of popups.
    QVERIFY(!QApplication::activePopupWidget());

    // The help menu's access key is the question mark.
    QTest::keyClick(&window, Qt::Key_Question, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    // Alt+? opens the help menu, identified by its object name.
    QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuHelp_AboutMenu"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

// Collects clashes from the menu bar and from every menu, comparing access keys without regard to
// case.
void tst_accessibility::accessKeysUniqueInEachMenu()
{
    // Two entries with one access key in a menu would make the key only select, not open.
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    // The menu bar is added by hand because it is not a QMenu, and the access keys of the
    // top-level menus live there.
    QList<QWidget*> menus { window.menuBar() };
    for (QMenu* menu : window.findChildren<QMenu*>())
        menus << menu;
    QStringList duplicates;
    for (QWidget* menu : menus) {
        // A fresh table for each menu: the same letter in two different menus is allowed.
        QHash<QChar, QString> seen;
        for (QAction* action : menu->actions()) {
            // mnemonic() returns Alt plus the letter after the ampersand, or an empty sequence
            // when the text has none.
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            if (key.isEmpty())
                continue;
            // Only the key part is kept, without the Alt modifier, and lowered. For example,
            // "&Divers" gives Alt+D, then the key D, then the text "D", then 'd'.
            const QChar letter = QKeySequence(key[0].key()).toString().at(0).toLower();
            // Each clash is reported as the earlier text, a slash, then the later text.
            if (seen.contains(letter))
                duplicates << seen.value(letter) + QLatin1Char('/') + action->text();
            // insert overwrites, so with three entries on one letter the third is reported against
            // the second.
            seen.insert(letter, action->text());
        }
    }
    QVERIFY2(duplicates.isEmpty(), qPrintable(duplicates.join(QStringLiteral(", "))));
}

// Status panels are QLabels named StatusBar1_1 to StatusBar1_7, and each one's accessible name
// must match the French list in order.
void tst_accessibility::statusPanelsSpeakFrench()
{
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The array is indexed from zero, while the panels are numbered from one, hence names[i - 1].
    const char* const names[7] = { "Version", "Écran actif", "Verrouillage des majuscules",
        "Verrouillage numérique", "Insertion", "Date", "Heure" };
    // Looks each panel up by name on every call, so the checks below see its current state.
    auto panel
        = [&](int i) { return window.findChild<QLabel*>(QStringLiteral("StatusBar1_%1").arg(i)); };
    for (int i = 1; i <= 7; ++i)
        QCOMPARE(panel(i)->accessibleName(), QString::fromUtf8(names[i - 1]));
    // The Insert state is said in words as well as by the grey, and follows the key.
    QCOMPARE(panel(5)->accessibleDescription(), QStringLiteral("activé"));
    // Insert is sent to the main window, and the fifth panel must follow it in both its enabled
    // state and its description.
    QTest::keyClick(&window, Qt::Key_Insert);
    // Disabled means greyed, which is the state the description now says in words.
    QVERIFY(!panel(5)->isEnabled());
    QCOMPARE(panel(5)->accessibleDescription(), QStringLiteral("désactivé"));
    QTest::keyClick(&window, Qt::Key_Insert);
    QCOMPARE(panel(5)->accessibleDescription(), QStringLiteral("activé"));
}

void tst_accessibility::openedWindowTakesTheKeys_data()
{
    // The control that takes the keys when the window opens, and text typed right away
    // (none where the control takes no text). Typed from each window's design, as its
    // check; the windows themselves come from the menu table, and one without a row here
    // fails (docs/ARCHITECTURE.md, "Add a tool window").
    struct Expected
    {
        // Object name of the menu action that opens the window.
        const char* menu;
        // Object name of the control expected to have the focus as soon as the window opens.
        const char* control;
        // Text typed straight after opening and expected to appear in that control. An empty
        // string means nothing is typed.
        const char* typed;
    };
    // The table's order does not matter. Rows are looked up by menu name, and an entry here with
    // no menu-table row is simply never used.
    static constexpr Expected kExpected[] = {
        { "mnuProp_Atom", "cmd_H", "" },
        { "mnuIsotopes", "cboElement", "" },
        { "mnuConst", "grdConstFond", "" },
        { "mnuPK", "grdPK", "" },
        { "mnuRedox", "grdRedox", "" },
        { "mnuPrepa", "cboFct1", "" },
        { "mnuCalcMassAto", "txtFormule", "Ca(OH)2" },
        { "mnuCalcComp", "txtFormule", "CuSO4" },
        { "mnuMiscibilite", "cbo_solvant", "Eau" },
        { "mnuPropSolv", "cmdClose", "" },
        { "mnuSpect", "cmdClose", "" },
        { "mnuPress", "txtData1", "101325" },
        { "mnuNRJ", "txtData1", "12.5" },
        // Empty record files: nothing to browse yet, so "Nouveau" comes first.
        { "mnuDBConst", "cmdNew", "" },
        { "mnuDBPK", "cmdNew", "" },
        { "mnuDBRedox", "cmdNew", "" },
        { "mnuPH", "cboCouple", "" },
        { "mnuTitrage", "cboTitrage", "" },
        { "mnuNernst", "cboCouple", "" },
        { "mnuSolution", "txtFormule", "NaCl" },
        { "mnuGaz", "txtP", "1,5" },
        { "mnuEquation", "txtEquation", "Fe + O2 = Fe2O3" },
        { "mnuRadio", "cboIsotope", "" },
        { "mnuTendances", "cboPropriete", "" },
    };
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    // The rows come from the menu table, so the set of windows tested is the set the menu can
    // open.
    for (const velmora::app::MenuRow& entry : velmora::app::kMenu) {
        if (!*entry.window)
            continue;
        // Linear search by menu name. The string_view compares contents rather than pointers.
        const auto* row = std::find_if(std::begin(kExpected), std::end(kExpected),
            [&](const Expected& e) { return std::string_view(e.menu) == entry.name; });
        // A failed QVERIFY2 inside a data function stops the whole test function, naming the menu
        // entry that has no expectation here.
        QVERIFY2(row != std::end(kExpected), entry.name);
        // The row's name is the menu entry's name, and its three columns come from the matching
        // expectation.
        QTest::newRow(entry.name) << QString::fromLatin1(row->menu)
                                  << QString::fromLatin1(row->control)
                                  << QString::fromLatin1(row->typed);
    }
}

void tst_accessibility::openedWindowTakesTheKeys()
{
    QFETCH(QString, menu);
    QFETCH(QString, control);
    QFETCH(QString, typed);
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* action = window.findChild<QAction*>(menu);
    QVERIFY(action);
    // Opens the window as the menu would, without going through the popup.
    action->trigger();
    QMdiSubWindow* sub = window.workspace()->activeSubWindow();
    QVERIFY(sub);
    // The focus is set through the event loop, so the test waits for it.
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), control);
    // The focus must be inside the new subwindow, not merely on a control of the same name
    // elsewhere.
    QVERIFY(sub->isAncestorOf(QApplication::focusWidget()));
    if (!typed.isEmpty()) {
        QTest::keyClicks(QApplication::focusWidget(), typed);
        // The control is found by name in the tool and read through shownText, so for a combo box
        // it is the current text that is compared.
        QCOMPARE(shownText(sub->widget()->findChild<QWidget*>(control)), typed);
    }

    // Brought back by its command after the keys went elsewhere, it starts again from its
    // first control. (The tables and editors grey their entry while open.)
    if (!action->isEnabled())
        return;
    // Opens a different window to take the focus away: the spectrum window, or the solvent window
    // when the spectrum window is itself under test.
    const QString other = menu == QLatin1String("mnuSpect") ? QStringLiteral("mnuPropSolv")
                                                            : QStringLiteral("mnuSpect");
    window.findChild<QAction*>(other)->trigger();
    // Waits until the focus has really left this subwindow, so the next check shows the focus
    // being put back.
    QTRY_VERIFY(!sub->isAncestorOf(QApplication::focusWidget()));
    // Triggering the same command again must bring back the existing subwindow, not open a second
    // one.
    action->trigger();
    // The reactivated subwindow is the same object as before.
    QCOMPARE(window.workspace()->activeSubWindow(), sub);
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), control);
}

void tst_accessibility::tabLeavesTheGrid_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("button");
    // Each row names a window with a grid, the grid, and the button that Tab is expected to reach
    // next.
    QTest::newRow("constantes") << "mnuConst"
                                << "grdConstFond"
                                << "cmd_OK";
    QTest::newRow("pKa") << "mnuPK"
                         << "grdPK"
                         << "cmdClose";
    QTest::newRow("rédox") << "mnuRedox"
                           << "grdRedox"
                           << "cmdClose";
}

// Inside the grid the arrow keys move between cells, while Tab and Shift+Tab move the focus out of
// it.
void tst_accessibility::tabLeavesTheGrid()
{
    QFETCH(QString, menu);
    QFETCH(QString, grid);
    QFETCH(QString, button);
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.findChild<QAction*>(menu)->trigger();
    QWidget* tool = window.workspace()->activeSubWindow()->widget();
    auto* view = tool->findChild<QTableView*>(grid);
    auto* close = tool->findChild<QPushButton*>(button);
    QVERIFY(view && close);
    // The grid must hold the focus on opening before any key is sent.
    QTRY_COMPARE(QApplication::focusWidget(), view);

    // The arrows still move between the cells of the grid.
    view->setCurrentIndex(view->model()->index(0, 0));
    // Needs a grid of at least two columns: from (0, 0), Right must move to column 1.
    QTest::keyClick(view, Qt::Key_Right);
    // Moving between cells changes the current index, and the focus stays on the view.
    QCOMPARE(view->currentIndex().column(), 1);
    QCOMPARE(QApplication::focusWidget(), view);

    // Tab goes on to "Fermer", Shift+Tab back to the grid, on the cell it left.
    QTest::keyClick(view, Qt::Key_Tab);
    // Tab must leave the grid rather than move to the next cell.
    QCOMPARE(QApplication::focusWidget(), close);
    // Shift+Tab is sent as Backtab with Shift, as a keyboard produces it.
    QTest::keyClick(close, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), view);
    // Coming back to the grid keeps the cell that was current when the focus left.
    QCOMPARE(view->currentIndex().column(), 1);
    // Shift+Tab leaves the grid too, and Enter then presses what has the focus.
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    // Shift+Tab from the grid also leaves the grid instead of moving back a cell.
    QVERIFY(QApplication::focusWidget() != view);
    // In these windows the button is expected to be the control reached both forwards and
    // backwards from the grid.
    QCOMPARE(QApplication::focusWidget(), close);
    // Return presses the focused button, and pressing it must close the tool window.
    QTest::keyClick(close, Qt::Key_Return);
    // Closing may finish through the event loop, so the test waits until no subwindow is left.
    QTRY_VERIFY(window.workspace()->subWindowList().isEmpty());
}

// Rows cover windows that open with the focus in different kinds of control, each row giving the
// name findTool looks up.
void tst_accessibility::closeKeyClosesTheToolWindow_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("className");
    QTest::newRow("formula box") << "mnuCalcMassAto"
                                 << "frmCalculMA";
    QTest::newRow("grid") << "mnuConst"
                          << "frmConst";
    QTest::newRow("element button") << "mnuProp_Atom"
                                    << "frmTab_Per_Prop_Atom";
    QTest::newRow("list") << "mnuMiscibilite"
                          << "frmMiscibilite";
    QTest::newRow("pH") << "mnuPH"
                        << "frmPH";
    QTest::newRow("titrage") << "mnuTitrage"
                             << "frmTitrage";
    QTest::newRow("Nernst") << "mnuNernst"
                            << "frmNernst";
    QTest::newRow("isotopes") << "mnuIsotopes"
                              << "frmIsotopes";
    QTest::newRow("tendances") << "mnuTendances"
                               << "frmTendances";
}

void tst_accessibility::closeKeyClosesTheToolWindow()
{
    QFETCH(QString, menu);
    QFETCH(QString, className);
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The focus lands in a different kind of control for each row, and Ctrl+W must work from each
    // of them.
    window.findChild<QAction*>(menu)->trigger();
    QTRY_VERIFY(QApplication::focusWidget());
    // The tool must exist under that name before the close key, so that its absence afterwards
    // means something.
    QVERIFY(window.findTool(className));
    // Ctrl+W is sent to whatever control has the focus, not to the main window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    // Waits until findTool no longer finds the window.
    QTRY_VERIFY(!window.findTool(className));
    // After the window closes, screenCode reports an empty string.
    QCOMPARE(velmora::modVelmora::screenCode(), QString());
    // The guarded entries come back with their window closed.
    for (QAction* action : window.findChildren<QAction*>())
        if (action->objectName() == menu)
            QVERIFY(action->isEnabled());
}

// Ctrl+Tab moves between open tool windows, and each window keeps its focused control and the text
// typed into it.
void tst_accessibility::controlTabSwitchesWindows()
{
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The calculator is opened first and "H2" is typed into the control that gets the focus.
    window.findChild<QAction*>(QStringLiteral("mnuCalcMassAto"))->trigger();
    QTRY_VERIFY(QApplication::focusWidget());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("H2"));
    // The converter is opened second and becomes the active window, with its focus on txtData1.
    window.findChild<QAction*>(QStringLiteral("mnuPress"))->trigger();
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtData1"));

    // Ctrl+Tab: back to the calculator, in its formula box, where typing goes on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    // The first Ctrl+Tab goes back to the window used before, the calculator.
    QTRY_COMPARE(
        window.workspace()->activeSubWindow()->objectName(), QStringLiteral("frmCalculMA"));
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtFormule"));
    // While the calculator is active, screenCode reports MM01.
    QCOMPARE(velmora::modVelmora::screenCode(), QStringLiteral("MM01"));
    // Typing resumes where it stopped: "H2" plus "O" must read "H2O", so the earlier text was
    // kept.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("O"));
    // The cast assumes the focus is on a line edit, which the previous comparison by name implies.
    QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), QStringLiteral("H2O"));

    // And once more to the converter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    // The second Ctrl+Tab returns to the converter, so the switching works in both directions.
    QTRY_COMPARE(window.workspace()->activeSubWindow()->objectName(), QStringLiteral("frmPress"));
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtData1"));
}

// Each window is tested under both themes, giving rows named like "dark spectre" and "light
// spectre".
void tst_accessibility::drawnLinesFollowThePalette_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("lines");
    // The order true then false runs the dark rows first.
    for (const bool dark : { true, false }) {
        const char* theme = dark ? "dark" : "light";
        // Each list names QFrame children of the tool whose drawn colour is sampled.
        QTest::addRow("%s spectre", theme)
            << dark << "mnuSpect" << QStringList { "Line1_0", "Line1_8", "Line2_0", "Line2_5" };
        QTest::addRow("%s solvants", theme)
            << dark << "mnuPropSolv" << QStringList { "Line1_0", "Line1_7", "Line2_1", "Line2_28" };
        QTest::addRow("%s crochet VIII", theme)
            << dark << "mnuProp_Atom" << QStringList { "Line1", "Line2", "Line3", "Line4" };
    }
}

// The test grabs the tool window and compares the pixel at the centre of each named line with the
// window background, requiring 3:1.
void tst_accessibility::drawnLinesFollowThePalette()
{
    QFETCH(bool, dark);
    QFETCH(QString, menu);
    QFETCH(QStringList, lines);
    // Declared before the environment and the window, so the window is built under the theme and
    // destroyed before the theme is restored.
    Theme theme(dark);
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    window.show();
    // Exposed is enough here: only painting is checked, not keyboard focus.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QAction*>(menu)->trigger();
    QWidget* tool = window.workspace()->activeSubWindow()->widget();
    // grab() renders the tool widget and its children into an image in the tool's own coordinates.
    const QImage image = tool->grab().toImage();
    // The top left corner is clear of every line and label.
    const QColor background = image.pixelColor(2, 2);
    // The sampled corner must be the palette's Window colour, which shows the window follows the
    // palette the Theme set.
    QCOMPARE(background, QApplication::palette().color(QPalette::Window));
    for (const QString& name : lines) {
        auto* line = tool->findChild<QFrame*>(name);
        QVERIFY2(line, qPrintable(name));
        // The ink is one pixel, taken at the centre of the line's geometry.
        const QColor ink = image.pixelColor(line->geometry().center());
        // The failure message gives the line's name, both colours as hex, and the ratio to two
        // decimals, followed by ":1".
        QVERIFY2(contrast(ink, background) >= 3.0,
            qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                           .arg(name, ink.name(), background.name())
                           .arg(contrast(ink, background), 0, 'f', 2)));
    }
}

// One row per theme.
void tst_accessibility::helpFollowsThePalette_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << true;
    QTest::newRow("light") << false;
}

// Opens the help page with the dark or the light palette and checks that its headings and keyboard
// section stand out from the page, and that key names keep their monospaced face.
void tst_accessibility::helpFollowsThePalette()
{
    QFETCH(bool, dark);
    Theme theme(dark);
    velmora::testing::TestEnvironment environment;
    // QFINDTESTDATA searches for the page starting from the test's source location and returns an
    // empty string when it is not found, hence the check that follows.
    const QString page = QFINDTESTDATA("../../resources/helpfiles/aide.htm");
    QVERIFY(!page.isEmpty());
    // The page is copied into a helpfiles folder under the environment's path.
    QVERIFY(QDir(environment.path()).mkpath(QStringLiteral("helpfiles")));
    QVERIFY(QFile::copy(page, environment.filePath(QStringLiteral("helpfiles/aide.htm"))));
    // The environment is set so the shell reports no association and Yes is the one queued answer.
    // With this, triggering mnuHelp is expected to leave a help window that helpWindow() returns.
    environment.shellResult = velmora::toolkit::kShellNoAssociation;
    environment.answers = { velmora::toolkit::kAnswerYes };
    MDIfrmVelmora window;
    // The window is never shown. The browser is grabbed directly, which renders it even when it is
    // not visible.
    window.findChild<QAction*>(QStringLiteral("mnuHelp"))->trigger();
    QWidget* help = window.helpWindow();
    QVERIFY(help);
    // brwWWW is the browser inside the help window whose document is measured.
    auto* browser = help->findChild<QTextBrowser*>(QStringLiteral("brwWWW"));
    QVERIFY(browser);
    browser->resize(browser->width(), 20000); // the whole page at once, no scrolling
    // The page background is the Base role, not Window, because a text browser paints its viewport
    // with Base.
    const QColor background = QApplication::palette().color(QPalette::Base);
    const QImage image = browser->viewport()->grab().toImage();
    // A pixel near the corner must be the palette's Base colour, so the page itself follows the
    // theme.
    QCOMPARE(image.pixelColor(1, 1), background);

    // Every heading and the keyboard section's text stand out from the page as body text
    // must (4.5:1).
    QTextDocument* document = browser->document();
    // Counts heading blocks, so a page that lays out with too few headings fails below.
    int headings = 0;
    bool keyboardSectionSeen = false;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A block is checked if it is a heading or if its text contains "Ctrl+W", which marks the
        // keyboard section.
        const bool heading = block.blockFormat().headingLevel() > 0;
        const bool keyboard = block.text().contains(QLatin1String("Ctrl+W"));
        if (!heading && !keyboard)
            continue;
        headings += heading ? 1 : 0;
        keyboardSectionSeen = keyboardSectionSeen || keyboard;
        // The block's rectangle is in document coordinates. With the browser tall enough that it
        // never scrolls, these match the viewport image.
        const QRect area = document->documentLayout()->blockBoundingRect(block).toRect();
        // A block below the grabbed image would measure nothing, so it fails here and is named in
        // the message.
        QVERIFY2(area.bottom() < image.height(), qPrintable(block.text()));
        // The highest contrast of any pixel in the block's rectangle stands for its text, so one
        // fully drawn glyph is enough.
        const double measured = inkContrast(image, area, background);
        // The failure message gives the block's text and its ratio to two decimals.
        QVERIFY2(measured >= 4.5,
            qPrintable(QStringLiteral("%1: %2:1").arg(block.text()).arg(measured, 0, 'f', 2)));
    }
    // At least ten headings must have been measured.
    QVERIFY(headings >= 10);
    QVERIFY(keyboardSectionSeen);

    // The page's own rules still apply around the ones meant for browsers only: keys are in
    // the monospaced face.
    bool monospacedKey = false;
    // Every fragment of every block is scanned. The flag takes its value from the last fragment
    // whose text is exactly "Ctrl+Tab".
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().text() == QLatin1String("Ctrl+Tab"))
                monospacedKey
                    = fragment.fragment().charFormat().fontFamilies().toStringList().contains(
                        QStringLiteral("Liberation Mono"));
    // Fails when no such fragment exists, or when the last one's font families do not include
    // Liberation Mono.
    QVERIFY(monospacedKey);
}

// One row per theme.
void tst_accessibility::focusFrameStandsOut_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << true;
    QTest::newRow("light") << false;
}

// The test grabs the close button with the focus and again without it, then compares the pixels
// the focus changed against the button's face.
void tst_accessibility::focusFrameStandsOut()
{
    // The focused button of a window opened from the menu, drawn with and without the
    // focus: what the focus adds stands out from the button's face (3:1).
    QFETCH(bool, dark);
    // The theme comes first, so the calls below run with Fusion and the chosen palette already in
    // place.
    Theme theme(dark);
    // Called after the theme is set, with no style restore of its own here.
    velmora::toolkit::installFocusFrameStyle();
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.findChild<QAction*>(QStringLiteral("mnuSpect"))->trigger();
    auto* close = window.workspace()->activeSubWindow()->widget()->findChild<QPushButton*>(
        QStringLiteral("cmdClose"));
    QTRY_COMPARE(QApplication::focusWidget(), close);
    // Grabbed while the button holds the focus, which the previous line waited for.
    const QImage focused = close->grab().toImage();
    // The focus is cleared without moving it elsewhere, so the second grab differs only by the
    // focus.
    close->clearFocus();
    QVERIFY(!close->hasFocus());
    // The button as drawn without the focus, which serves as the reference picture.
    const QImage plain = close->grab().toImage();
    // The pixel-by-pixel comparison below needs both grabs to be the same size.
    QCOMPARE(focused.size(), plain.size());
    // The face colour is taken from the unfocused picture, three pixels down at the horizontal
    // middle.
    const QColor face = plain.pixelColor(plain.width() / 2, 3);
    // As in inkContrast, the search starts at 1, the lowest possible ratio.
    double best = 1.0;
    int changed = 0;
    // Pixels are compared as raw values, and only those that differ are measured against the face.
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (focused.pixel(x, y) != plain.pixel(x, y)) {
                ++changed;
                best = std::max(best, contrast(focused.pixelColor(x, y), face));
            }
    // If the focus changed no pixel, nothing marks the focus on screen.
    QVERIFY(changed > 0);
    // The most visible changed pixel must reach 3:1 against the face, and the failure message
    // gives the ratio reached.
    QVERIFY2(best >= 3.0, qPrintable(QString::number(best)));
}

// QTEST_MAIN creates the application and runs this class's slots. The class is declared in this
// .cpp file, so its moc output is included at the end.
QTEST_MAIN(tst_accessibility)
#include "tst_accessibility.moc"
