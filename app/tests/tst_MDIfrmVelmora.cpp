// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MDIfrmVelmora.h"
#include "app/MenuTable.h"
#include "app/RecordFilesSetup.h"
#include "app/ToolRegistry.h"
#include "app/frmAbout.h"
#include "app/frmHelp.h"
#include "app/tests/TestSupport.h"
#include "refdata/tests/TestFiles.h"
#include "refdata/ui/RecordFiles.h"
#include "toolkit/ToolWindow.h"
#include "toolkit/Twips.h"
#include "toolkit/modVelmora.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStatusBar>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>
#ifndef _WIN32
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using velmora::app::MDIfrmVelmora;
using velmora::testing::TestEnvironment;
namespace modVelmora = velmora::modVelmora;
namespace toolkit = velmora::toolkit;

namespace
{

// A stand-in for a table or editor window: it follows the designed life cycle of the
// record windows (flag and menu entry at load and unload).
class FakeRecordWindow : public toolkit::ToolWindow
{
public:
    FakeRecordWindow(const QString& name, const QString& menu, std::optional<int>* flag)
        : ToolWindow(name, QStringLiteral("XX01"))
        , m_menu(menu)
        , m_flag(flag)
    {
        setClientSizeTwips(3000, 2000);
        *m_flag = 1;
        modVelmora::setMenuEnabled(m_menu, false);
    }

protected:
    void Form_Unload() override
    {
        modVelmora::setMenuEnabled(m_menu, true);
        *m_flag = 0;
        ToolWindow::Form_Unload();
    }

private:
    QString m_menu;
    std::optional<int>* m_flag;
};

// Every record file's table and editor, with its menu entries and in-use flag, as the
// program describes them.
void registerFakes()
{
    for (const velmora::refdata::RecordFileDescription& file : velmora::refdata::recordFiles()) {
        const QString table = QLatin1String(file.table.window.className);
        const QString tableMenu = QLatin1String(file.table.window.menuEntry);
        const QString editor = QLatin1String(file.editor.window.className);
        const QString editorMenu = QLatin1String(file.editor.window.menuEntry);
        auto* flag = &file.inUse;
        velmora::app::overrideToolCreator(
            table, [=] { return new FakeRecordWindow(table, tableMenu, flag); });
        velmora::app::overrideToolCreator(
            editor, [=] { return new FakeRecordWindow(editor, editorMenu, flag); });
    }
}

void unregisterFakes()
{
    for (const velmora::refdata::RecordFileDescription& file : velmora::refdata::recordFiles()) {
        velmora::app::overrideToolCreator(QLatin1String(file.table.window.className), {});
        velmora::app::overrideToolCreator(QLatin1String(file.editor.window.className), {});
    }
}

QAction* menuAction(QWidget* window, const char* name)
{
    auto* action = window->findChild<QAction*>(QLatin1String(name));
    if (!action)
        qWarning("no menu action %s", name);
    return action;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class tst_MDIfrmVelmora : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void menuMatchesTheDesign_data();
    void menuMatchesTheDesign();
    void menuHoldsOnlyDesignedEntries();
    void menuTopLevelOrder();
    void statusBarPanels();

    void recordFilesCreatedEmpty();
    void recordFilesPresentAreUnchanged();
    void recordFilesGoToUserFolderWhenProgramFolderFails();
    void recordFilesNowhereSaysSoOnce();
    void secondCopyLeavesRecordFilesAlone();
    void secondCopyTouchesNoLeftoverOfTheFirst();
    void oneUnusableFileIsNamedAndTheOthersStay_data();
    void oneUnusableFileIsNamedAndTheOthersStay();
    void unreadableFileIsNamed();
    void dataFolderRefusedSaysSo();
    void leftoverLockFilesDoNotLockOut_data();
    void leftoverLockFilesDoNotLockOut();
    void lockThatCannotBeTakenSaysWhy();

    void oneInstancePerClassAndFreshAfterClose();
    void closingMainWindowUnloadsChildren();
    void activatedWindowTakesTheKeyboard();
    void enterPressesTheFocusedButton();
    void arrangeSideBySideAndStacked();

    void helpShellResults_data();
    void helpShellResults();
    void helpFallsBackToBuiltInBrowser();
    void failingXdgOpenOffersTheBuiltInBrowser_data();
    void failingXdgOpenOffersTheBuiltInBrowser();
    void helpWindowReadsPageFromProgramDirectory();
    void installedCopyFindsItsHelpInShare();
    void aboutBoxShownAndHiddenAgain();
    void calculatorMissingIsReported();
    void quitEndsWithoutQuestion();
    void quitLeavesTheEventLoopWithoutAnyUnload();
    void realMessageBoxesShowTheDesignedStyles();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void tst_MDIfrmVelmora::init()
{
    m_env = std::make_unique<TestEnvironment>();
    registerFakes();
}

void tst_MDIfrmVelmora::cleanup()
{
    unregisterFakes();
    m_env.reset();
}

namespace
{

// The menu as the design gives it: name, caption with its access key, shortcut and parent.
// Typed here, not read from app/MenuTable.h: this list is the check that the menu table
// says what the design says, so a new entry gets its row here as well (docs/ARCHITECTURE.md,
// "Add a tool window"), and menuHoldsOnlyDesignedEntries fails until it has.
// clang-format off
const char* const kDesignedEntries[][4] = {
    { "mnuProp_Atom",    "&Propriétés Atomiques et Thermodynamiques", "Ctrl+F1", "mnuTab_Per" },
    { "mnuTendances",    "&Tendances périodiques",                   "",        "mnuTab_Per" },
    { "mnuIsotopes",     "&Isotopes",                                "",        "mnuTab_Per" },
    { "mnuExit",         "&Quitter",                                 "",        "mnuTab_Per" },
    { "mnuConst",        "&Constantes Physiques Fondamentales",      "Ctrl+F2", "mnuCst" },
    { "mnuPK",           "Constantes d'&acidité",                    "Ctrl+F3", "mnuCst" },
    { "mnuRedox",        "&Potentiels rédox de référence",           "Ctrl+F4", "mnuCst" },
    { "mnuPrepa",        "&Préparation",                             "",        "mnuOrga" },
    { "mnuCalcMassAto",  "Calcul de Masse &Molaire",                 "Ctrl+F5", "mnuOrga" },
    { "mnuCalcComp",     "Calcul de &Composition massique",          "Ctrl+F6", "mnuOrga" },
    { "mnuFormCompOrg",  "&Formules de composés organiques",         "",        "mnuOrga" },
    { "mnuMiscibilite",  "&Miscibilité",                             "Ctrl+F7", "mnuSolvant" },
    { "mnuPropSolv",     "Pr&opriétés",                              "Ctrl+F8", "mnuSolvant" },
    { "mnuSpect",        "&Spectre Electromagnétique",               "Ctrl+F9", "mnuMiscel" },
    { "mnuConv",         "&Facteurs de Conversion entre unités",     "",        "mnuMiscel" },
    { "mnuPress",        "&Pression",                                "",        "mnuConv" },
    { "mnuNRJ",          "&Energie",                                 "",        "mnuConv" },
    { "mnuCalculatrice", "&Calculatrice",                            "",        "mnuMiscel" },
    { "mnuPH",           "&pH d'une solution",                       "",        "mnuCalculs" },
    { "mnuTitrage",      "Courbe de &titrage",                       "",        "mnuCalculs" },
    { "mnuNernst",       "Potentiels d'é&lectrode",                  "",        "mnuCalculs" },
    { "mnuSolution",     "Préparation d'une &solution",              "",        "mnuCalculs" },
    { "mnuGaz",          "&Gaz",                                     "",        "mnuCalculs" },
    { "mnuEquation",     "É&quilibrer une équation",                 "",        "mnuCalculs" },
    { "mnuRadio",        "&Décroissance radioactive",                "",        "mnuCalculs" },
    { "mnuDBConst",      "&Constantes Physiques Fondamentales",      "",        "mnuDB" },
    { "mnuDBPK",         "Constantes d'&acidité",                    "",        "mnuDB" },
    { "mnuDBRedox",      "&Potentiels rédox de référence",           "",        "mnuDB" },
    { "mnuFenHoriz",     "Mosaïque &horizontale",                    "",        "mnuFen" },
    { "mnuFenVert",      "Mosaïque &verticale",                      "",        "mnuFen" },
    { "mnuFenCasc",      "En &Cascade",                              "",        "mnuFen" },
    { "mnuFenIcones",    "&Réorganiser les icônes",                  "",        "mnuFen" },
    { "mnuHelp",         "&Aide",                                    "",        "mnuHelp_About" },
    { "mnuAbout",        "A &propos",                                "",        "mnuHelp_About" },
};
// clang-format on

} // namespace

void tst_MDIfrmVelmora::menuMatchesTheDesign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("parent");

    for (const auto& row : kDesignedEntries)
        QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1])
                              << QString::fromUtf8(row[2]) << QString::fromUtf8(row[3]);
}

void tst_MDIfrmVelmora::menuMatchesTheDesign()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(QString, parent);

    MDIfrmVelmora window;
    auto* action = window.findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    auto* parentAction = window.findChild<QAction*>(parent);
    QVERIFY(parentAction);
    QVERIFY(parentAction->menu());
    QVERIFY(parentAction->menu()->actions().contains(action));
}

void tst_MDIfrmVelmora::menuHoldsOnlyDesignedEntries()
{
    for (const velmora::app::MenuRow& row : velmora::app::kMenu) {
        if (!*row.parent || row.kind == velmora::app::MenuKind::Separator)
            continue;
        const bool designed = std::any_of(std::begin(kDesignedEntries), std::end(kDesignedEntries),
            [&row](const auto& entry) { return std::string_view(entry[0]) == row.name; });
        QVERIFY2(designed,
            qPrintable(QStringLiteral("%1 of app/MenuTable.h has no row in kDesignedEntries")
                           .arg(QLatin1String(row.name))));
    }
}

// The order of the menus and of the entries in those that hold separators, as designed
// (typed here for the same reason as kDesignedEntries).
void tst_MDIfrmVelmora::menuTopLevelOrder()
{
    MDIfrmVelmora window;
    QStringList names;
    for (QAction* action : window.menuBar()->actions())
        names << action->objectName();
    QCOMPARE(names,
        QStringList({ "mnuTab_Per", "mnuCst", "mnuOrga", "mnuSolvant", "mnuMiscel", "mnuCalculs",
            "mnuDB", "mnuFen", "mnuHelp_About" }));

    // Order inside a submenu, separators included.
    // The windows added to the periodic table come after its designed entry and a
    // separator; "Quitter" stays last.
    QStringList table;
    for (QAction* action : menuAction(&window, "mnuTab_Per")->menu()->actions())
        table << action->objectName();
    QCOMPARE(table,
        QStringList({ "mnuProp_Atom", "separator4", "mnuTendances", "mnuIsotopes", "mnuExit" }));
    QVERIFY(menuAction(&window, "separator4")->isSeparator());

    QStringList orga;
    for (QAction* action : menuAction(&window, "mnuOrga")->menu()->actions())
        orga << action->objectName();
    QCOMPARE(orga,
        QStringList({ "mnuPrepa", "separator1", "mnuCalcMassAto", "mnuCalcComp", "separator2",
            "mnuFormCompOrg" }));
    QVERIFY(menuAction(&window, "separator1")->isSeparator());
    QVERIFY(!menuAction(&window, "mnuFormCompOrg")->isEnabled());

    QStringList divers;
    for (QAction* action : menuAction(&window, "mnuMiscel")->menu()->actions())
        divers << action->objectName();
    QCOMPARE(divers, QStringList({ "mnuSpect", "mnuConv", "mnuCalculatrice" }));

    // "&Constantes" already answers Alt+C: the calculations take Alt+L. The acid-base and
    // redox calculations come first, the bench calculations after a separator.
    QCOMPARE(menuAction(&window, "mnuCalculs")->text(), QStringLiteral("Ca&lculs"));
    QStringList calculs;
    for (QAction* action : menuAction(&window, "mnuCalculs")->menu()->actions())
        calculs << action->objectName();
    QCOMPARE(calculs,
        QStringList({ "mnuPH", "mnuTitrage", "mnuNernst", "separator3", "mnuSolution", "mnuGaz",
            "mnuEquation", "mnuRadio" }));
    QVERIFY(menuAction(&window, "separator3")->isSeparator());
}

void tst_MDIfrmVelmora::statusBarPanels()
{
    MDIfrmVelmora window;
    window.resize(1500, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* bar = window.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    QVERIFY(bar);
    const char* const tooltips[7]
        = { "", "Actual screen", "", "", "", "Current date", "Current time" };
    for (int i = 1; i <= 7; ++i) {
        auto* panel = bar->findChild<QLabel*>(QStringLiteral("StatusBar1_%1").arg(i));
        QVERIFY2(panel, qPrintable(QString::number(i)));
        QCOMPARE(panel->toolTip(), QString::fromLatin1(tooltips[i - 1]));
        if (i > 1)
            QCOMPARE(panel->width(), toolkit::twips(1764));
    }
    auto panel
        = [&](int i) { return bar->findChild<QLabel*>(QStringLiteral("StatusBar1_%1").arg(i)); };
    QCOMPARE(panel(1)->text(), QStringLiteral("Velmora V. 1.3.0"));
    QCOMPARE(panel(1)->width(), toolkit::twips(9712));
    QCOMPARE(panel(2)->text(), QString());
    QCOMPARE(panel(3)->text(), QStringLiteral("CAPS"));
    QCOMPARE(panel(4)->text(), QStringLiteral("NUM"));
    QCOMPARE(panel(5)->text(), QStringLiteral("INS"));
    QCOMPARE(panel(6)->text(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    QVERIFY(!panel(7)->text().isEmpty());

    modVelmora::setScreenCode(QStringLiteral("MM01"));
    QCOMPARE(panel(2)->text(), QStringLiteral("MM01"));
}

void tst_MDIfrmVelmora::recordFilesCreatedEmpty()
{
    MDIfrmVelmora window;
    for (const char* name : { "const.rec", "pkcst.rec", "redox.rec" }) {
        QFileInfo info(m_env->filePath(QLatin1String(name)));
        QVERIFY2(info.exists(), name);
        QCOMPARE(info.size(), 0);
    }
    QCOMPARE(modVelmora::dataDirectory(), m_env->path());
    QVERIFY(m_env->messages.isEmpty());
}

void tst_MDIfrmVelmora::recordFilesPresentAreUnchanged()
{
    QByteArray constBytes(93 * 2, 'x');
    constBytes[5] = char(0xE9);
    const QByteArray redoxBytes("partial record");
    writeFile(m_env->filePath("const.rec"), constBytes);
    writeFile(m_env->filePath("redox.rec"), redoxBytes);
    {
        MDIfrmVelmora window;
    }
    QCOMPARE(readAll(m_env->filePath("const.rec")), constBytes);
    QCOMPARE(readAll(m_env->filePath("redox.rec")), redoxBytes);
    QCOMPARE(readAll(m_env->filePath("pkcst.rec")), QByteArray());
}

void tst_MDIfrmVelmora::recordFilesGoToUserFolderWhenProgramFolderFails()
{
    // A program "directory" that is a plain file cannot hold files, even for root.
    const QString blocked = m_env->filePath("blocked");
    writeFile(blocked, "not a folder");
    modVelmora::setProgramDirectory(blocked);
    QStandardPaths::setTestModeEnabled(true);
    const QString userFolder
        = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir(userFolder).removeRecursively();
    {
        MDIfrmVelmora window;
        QCOMPARE(modVelmora::dataDirectory(), userFolder);
        QVERIFY(QFileInfo::exists(QDir(userFolder).filePath("pkcst.rec")));
        QTest::qWait(20);
        QVERIFY(m_env->messages.isEmpty());
    }
    QDir(userFolder).removeRecursively();
    QStandardPaths::setTestModeEnabled(false);
}

void tst_MDIfrmVelmora::recordFilesNowhereSaysSoOnce()
{
    const QString blocked = m_env->filePath("blocked");
    writeFile(blocked, "not a folder");
    modVelmora::setProgramDirectory(blocked);
    QStandardPaths::setTestModeEnabled(true);
    const QString userFolder
        = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(QFileInfo(userFolder).path());
    QDir(userFolder).removeRecursively();
    writeFile(userFolder, "not a folder either");
    {
        MDIfrmVelmora window;
        window.show();
        QTRY_COMPARE(m_env->messages.size(), 1);
        const QString text = m_env->messages.first().text;
        QVERIFY2(text.contains(QStringLiteral("Le dossier de données %1 ne peut pas être créé : "
                                              "un fichier, et non un dossier, porte son nom")
                                   .arg(QDir::toNativeSeparators(userFolder))),
            qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("introuvable")));
        QVERIFY(text.contains(QStringLiteral("const.rec")));
        QVERIFY(text.contains(QStringLiteral("redox.rec")));
        QCOMPARE(m_env->messages.first().style, int(toolkit::kStyleOkInformation));
        QTest::qWait(50);
        QCOMPARE(m_env->messages.size(), 1);
        // The program goes on: the menu still works.
        QVERIFY(menuAction(&window, "mnuAbout")->isEnabled());
    }
    QFile::remove(userFolder);
    QStandardPaths::setTestModeEnabled(false);
}

#ifndef _WIN32
namespace
{

// Another running copy: a child process that holds the lock until it is killed.
pid_t holdLockInAnotherProcess(const QString& path)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const QByteArray file = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(file.constData(), O_RDWR | O_CREAT, 0666);
        const char answer = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        if (answer != 'y')
            ::_exit(0);
        for (;;)
            ::pause();
    }
    char answer = 'n';
    (void)!::read(ready[0], &answer, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    if (answer != 'y') {
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

// Ends that copy when the test ends, passed or failed.
struct EndsAtScopeExit
{
    pid_t pid;
    void end()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    ~EndsAtScopeExit() { end(); }
};

} // namespace
#endif

namespace
{

// The menu entries of the record files' tables, then of their editors.
std::vector<const char*> recordMenus(bool tables, bool editors)
{
    std::vector<const char*> names;
    for (const velmora::refdata::RecordFileDescription& file : velmora::refdata::recordFiles())
        if (tables)
            names.push_back(file.table.window.menuEntry);
    for (const velmora::refdata::RecordFileDescription& file : velmora::refdata::recordFiles())
        if (editors)
            names.push_back(file.editor.window.menuEntry);
    return names;
}

const std::vector<const char*> kAllRecordMenus = recordMenus(true, true);

} // namespace

void tst_MDIfrmVelmora::secondCopyLeavesRecordFilesAlone()
{
#ifdef _WIN32
    QSKIP("the other copy is a forked child here; on Windows the folder lock (LockFileEx) "
          "is tested by the record-file suite");
#else
    EndsAtScopeExit firstCopy { holdLockInAnotherProcess(m_env->filePath("velmora.lock")) };
    QVERIFY(firstCopy.pid > 0);
    {
        MDIfrmVelmora window;
        window.show();
        QTRY_COMPARE(m_env->messages.size(), 1);
        QVERIFY(m_env->messages.first().text.contains(QStringLiteral("déjà ouvert")));
        for (const char* name : kAllRecordMenus)
            QVERIFY2(!menuAction(&window, name)->isEnabled(), name);
    }
    // Once that copy is gone, however it ended, the next start has the files.
    firstCopy.end();
    m_env->messages.clear();
    MDIfrmVelmora window;
    window.show();
    QTest::qWait(50);
    QVERIFY(m_env->messages.isEmpty());
    for (const char* name : kAllRecordMenus)
        QVERIFY2(menuAction(&window, name)->isEnabled(), name);
#endif
}

// The first copy is deleting a record (its scratch files are there) while the user starts
// a second one with a record file missing: the second copy takes nothing of the first's
// for a leftover, and creates nothing in the folder, not even the missing file.
void tst_MDIfrmVelmora::secondCopyTouchesNoLeftoverOfTheFirst()
{
#ifdef _WIN32
    QSKIP("the other copy is a forked child here; on Windows the folder lock (LockFileEx) "
          "is tested by the record-file suite");
#else
    const QByteArray copying(3 * 93, 'c');
    const QByteArray finished(2 * 42, 'p');
    writeFile(m_env->filePath("const.rec"), QByteArray(4 * 93, 'k'));
    writeFile(m_env->filePath("redox.rec"), QByteArray());
    writeFile(m_env->filePath("const.rec.velmora-temp"), copying);
    writeFile(m_env->filePath("pkcst.rec.velmora-done"), finished);
    EndsAtScopeExit firstCopy { holdLockInAnotherProcess(m_env->filePath("velmora.lock")) };
    QVERIFY(firstCopy.pid > 0);
    {
        MDIfrmVelmora window;
        window.show();
        QTRY_COMPARE(m_env->messages.size(), 1);
        QVERIFY(m_env->messages.first().text.contains(QStringLiteral("déjà ouvert")));
        QCOMPARE(readAll(m_env->filePath("const.rec.velmora-temp")), copying);
        QCOMPARE(readAll(m_env->filePath("pkcst.rec.velmora-done")), finished);
        QVERIFY(!QFileInfo::exists(m_env->filePath("pkcst.rec")));
    }
    // Once the first copy has ended (killed here), the next start tidies by the rules:
    // the unfinished copy goes, the finished one takes the name its file lost.
    firstCopy.end();
    m_env->messages.clear();
    MDIfrmVelmora window;
    QVERIFY(!QFileInfo::exists(m_env->filePath("const.rec.velmora-temp")));
    QVERIFY(!QFileInfo::exists(m_env->filePath("pkcst.rec.velmora-done")));
    QCOMPARE(readAll(m_env->filePath("pkcst.rec")), finished);
    QCOMPARE(readAll(m_env->filePath("const.rec")), QByteArray(4 * 93, 'k'));
#endif
}

void tst_MDIfrmVelmora::leftoverLockFilesDoNotLockOut_data()
{
    QTest::addColumn<QByteArray>("content");
    // A crash or a power cut while an older copy wrote it; one written on another machine
    // of a shared home; one of a copy that is no longer running.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("another machine") << QByteArray("4242\nvelmora\nlabo-poste-12\n");
    QTest::newRow("dead process") << QByteArray("999999\nvelmora\n")
            + QSysInfo::machineHostName().toUtf8();
}

void tst_MDIfrmVelmora::leftoverLockFilesDoNotLockOut()
{
    QFETCH(QByteArray, content);
    writeFile(m_env->filePath("velmora.lock"), content);
    {
        MDIfrmVelmora window;
        window.show();
        QTest::qWait(50);
        QVERIFY(m_env->messages.isEmpty());
        for (const char* name : kAllRecordMenus)
            QVERIFY2(menuAction(&window, name)->isEnabled(), name);
            // And this copy does hold the files now.
#ifdef _WIN32
        // Windows locks belong to a handle: another one, as another copy would open, fails.
        const int other = velmora::refdata::systemFileSystem().lockExclusive(
            m_env->filePath("velmora.lock").toUtf8().toStdString());
        QCOMPARE(other, -1);
#else
        EndsAtScopeExit second { holdLockInAnotherProcess(m_env->filePath("velmora.lock")) };
        QCOMPARE(second.pid, pid_t(-1));
#endif
    }
    QCOMPARE(readAll(m_env->filePath("velmora.lock")), content);
}

void tst_MDIfrmVelmora::lockThatCannotBeTakenSaysWhy()
{
    // Something that cannot be a lock file sits in its place (root cannot get past that).
    QVERIFY(QDir(m_env->path()).mkdir(QStringLiteral("velmora.lock")));
    MDIfrmVelmora window;
    window.show();
    QTRY_COMPARE(m_env->messages.size(), 1);
    const QString text = m_env->messages.first().text;
    QVERIFY2(!text.contains(QStringLiteral("déjà ouvert")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("verrou")), qPrintable(text));
#ifdef _WIN32
    // Windows refuses to open a folder as a file with "access denied".
    QVERIFY2(text.contains(QStringLiteral("l'accès est refusé")), qPrintable(text));
#else
    QVERIFY2(text.contains(QStringLiteral("c'est un dossier")), qPrintable(text));
#endif
    // Reading stays possible; writing waits until the lock can be taken.
    for (const char* name : recordMenus(true, false))
        QVERIFY2(menuAction(&window, name)->isEnabled(), name);
    for (const char* name : recordMenus(false, true))
        QVERIFY2(!menuAction(&window, name)->isEnabled(), name);
}

void tst_MDIfrmVelmora::oneUnusableFileIsNamedAndTheOthersStay_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("readable");
    QTest::newRow("folder") << "folder"
                            << "est un dossier, et non un fichier" << false;
    if (velmora::refdata::testdata::kSystemHasFifos)
        QTest::newRow("fifo") << "fifo"
                              << "n'est pas un fichier ordinaire" << false;
    QTest::newRow("read-only") << "read-only"
                               << "est en lecture seule" << true;
}

void tst_MDIfrmVelmora::oneUnusableFileIsNamedAndTheOthersStay()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QFETCH(bool, readable);
    const QString constPath = m_env->filePath("const.rec");
    const QByteArray pkBytes = QByteArray(42, 'p');
    writeFile(m_env->filePath("pkcst.rec"), pkBytes);
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(m_env->path()).mkdir(QStringLiteral("const.rec")));
    } else if (kind == QLatin1String("fifo")) {
        QVERIFY(velmora::refdata::testdata::makeFifo(QFile::encodeName(constPath).constData()));
    } else {
        writeFile(constPath, QByteArray(93, 'c'));
        QVERIFY(QFile::setPermissions(constPath, QFile::ReadOwner | QFile::ReadGroup));
    }
    QStandardPaths::setTestModeEnabled(true);
    const QString userFolder
        = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir(userFolder).removeRecursively();
    {
        MDIfrmVelmora window;
        window.show();
        QTRY_COMPARE(m_env->messages.size(), 1);
        QTest::qWait(20);
        QCOMPARE(m_env->messages.size(), 1);
        const QString text = m_env->messages.first().text;
        QVERIFY2(text.contains(QStringLiteral("const.rec ") + reason), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("pkcst.rec")), qPrintable(text));
        QVERIFY2(text.contains(readable ? QStringLiteral("seulement de consulter")
                                        : QStringLiteral("restent fermés")),
            qPrintable(text));
        // The files stay in the program's folder, and nothing moves to the user's.
        QCOMPARE(modVelmora::dataDirectory(), m_env->path());
        QVERIFY(!QFileInfo::exists(userFolder));
        QCOMPARE(menuAction(&window, "mnuConst")->isEnabled(), readable);
        QCOMPARE(menuAction(&window, "mnuDBConst")->isEnabled(), readable);
        for (const char* name : { "mnuPK", "mnuRedox", "mnuDBPK", "mnuDBRedox" })
            QVERIFY2(menuAction(&window, name)->isEnabled(), name);
    }
    QCOMPARE(readAll(m_env->filePath("pkcst.rec")), pkBytes);
    QCOMPARE(readAll(m_env->filePath("redox.rec")), QByteArray());
    if (readable)
        QCOMPARE(readAll(constPath), QByteArray(93, 'c'));
    QStandardPaths::setTestModeEnabled(false);
}

void tst_MDIfrmVelmora::unreadableFileIsNamed()
{
    // Permissions do not stop root from reading: the refusal comes from the file layer.
    struct Unreadable : velmora::refdata::FileSystem
    {
        int openReadOnly(const std::string& path) override
        {
            if (path.ends_with("/redox.rec")) {
                errno = EACCES;
                return -1;
            }
            return FileSystem::openReadOnly(path);
        }
    } fileSystem;
    const QByteArray redoxBytes(76, 'r');
    writeFile(m_env->filePath("redox.rec"), redoxBytes);
    const auto setup
        = velmora::app::setUpRecordFiles(m_env->path(), QString(), QString(), fileSystem);
    QCOMPARE(setup.dataDirectory, m_env->path());
    QCOMPARE(setup.failedFiles(), QStringList { "redox.rec" });
    const QString text = velmora::app::recordFilesProblemText(setup);
    QVERIFY2(text.contains(QStringLiteral("redox.rec ne peut pas être lu (l'accès est refusé)")),
        qPrintable(text));
    QCOMPARE(readAll(m_env->filePath("redox.rec")), redoxBytes);
    QVERIFY(QFileInfo::exists(m_env->filePath("const.rec")));
}

// A data folder the system refuses to create: the message says access is refused, not that
// something is missing. Root may create folders almost anywhere but in /sys; anyone else is
// refused in a folder without write permission.
void tst_MDIfrmVelmora::dataFolderRefusedSaysSo()
{
#ifdef _WIN32
    QSKIP("folder permissions and /sys are POSIX; Windows lets the user create the folder");
#else
    QString parent = m_env->filePath("closed");
    if (::geteuid() == 0) {
        parent = QStringLiteral("/sys/velmora-test");
    } else {
        QVERIFY(QDir().mkpath(parent));
        QVERIFY(QFile::setPermissions(parent, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    const auto reopen = qScopeGuard([&] {
        QFile::setPermissions(
            parent, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    const QString userFolder = parent + "/home/.local/share/Velmora";
    if (QDir().mkpath(userFolder)) {
        QDir(parent).removeRecursively();
        QSKIP("this system lets the folder be created, so the case cannot arise");
    }
    const QString blocked = m_env->filePath("blocked");
    writeFile(blocked, "not a folder");
    const auto setup = velmora::app::setUpRecordFiles(blocked, userFolder);
    QVERIFY(!setup.ready);
    QCOMPARE(setup.dataDirectory, userFolder);
    QCOMPARE(setup.failedFiles(), velmora::app::kRecordFileNames);
    QCOMPARE(setup.folderReason, QStringLiteral("l'accès est refusé"));
    const QString text = velmora::app::recordFilesProblemText(setup);
    QVERIFY2(text.startsWith(QStringLiteral("Le dossier de données %1 ne peut pas être créé : "
                                            "l'accès est refusé.")
                                 .arg(QDir::toNativeSeparators(userFolder))),
        qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("introuvable")), qPrintable(text));
#endif
}

void tst_MDIfrmVelmora::oneInstancePerClassAndFreshAfterClose()
{
    MDIfrmVelmora window;
    window.show();
    menuAction(&window, "mnuPK")->trigger();
    auto* first = window.findTool("frmPK");
    QVERIFY(first);
    QCOMPARE(modVelmora::screenCode(), QStringLiteral("XX01"));
    // Re-opening through the window itself is impossible (entry greyed), but showTool
    // must still never duplicate.
    QCOMPARE(window.showTool("frmPK"), first);
    QCOMPARE(window.workspace()->subWindowList().size(), 1);
    QCOMPARE(window.workspace()->subWindowList().first()->objectName(), QStringLiteral("frmPK"));
    QPointer<QWidget> guard(first);
    first->unload();
    QTRY_VERIFY(guard.isNull()); // destroyed on close
    QCOMPARE(modVelmora::screenCode(), QString());
    menuAction(&window, "mnuPK")->trigger();
    QVERIFY(window.findTool("frmPK"));
}

void tst_MDIfrmVelmora::closingMainWindowUnloadsChildren()
{
    auto window = std::make_unique<MDIfrmVelmora>();
    window->show();
    menuAction(window.get(), "mnuRedox")->trigger();
    QCOMPARE(modVelmora::RedoxTableOpen, std::optional<int>(1));
    window->close();
    QCOMPARE(modVelmora::RedoxTableOpen, std::optional<int>(0));
}

void tst_MDIfrmVelmora::activatedWindowTakesTheKeyboard()
{
    MDIfrmVelmora window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    menuAction(&window, "mnuMiscibilite")->trigger();
    menuAction(&window, "mnuPress")->trigger();
    QMdiSubWindow* miscibility = nullptr;
    for (QMdiSubWindow* sub : window.workspace()->subWindowList())
        if (sub->objectName() == QLatin1String("frmMiscibilite"))
            miscibility = sub;
    QVERIFY(miscibility);
    // A click on the title bar of the other window brings it forward: its keys must
    // follow, so that Escape reaches its "Fermer".
    QTest::mouseClick(miscibility, Qt::LeftButton, {}, QPoint(miscibility->width() / 2, 8));
    QTRY_COMPARE(window.workspace()->activeSubWindow(), miscibility);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QVERIFY2(miscibility->widget()->isAncestorOf(focus), focus->metaObject()->className());
    QTest::keyClick(focus, Qt::Key_Escape);
    QTRY_VERIFY(!window.findTool(QStringLiteral("frmMiscibilite")));
}

void tst_MDIfrmVelmora::enterPressesTheFocusedButton()
{
    MDIfrmVelmora window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    menuAction(&window, "mnuCalcMassAto")->trigger();
    auto* tool = window.findTool(QStringLiteral("frmCalculMA"));
    QVERIFY(tool);
    tool->findChild<QLineEdit*>(QStringLiteral("txtFormule"))->setText(QStringLiteral("H2O"));
    auto* calculate = tool->findChild<QPushButton*>(QStringLiteral("cmdCalc"));
    calculate->setFocus();
    QTest::keyClick(calculate, Qt::Key_Return);
    QCOMPARE(
        tool->findChild<QLineEdit*>(QStringLiteral("txtMA"))->text(), QStringLiteral("18.0152"));
}

void tst_MDIfrmVelmora::arrangeSideBySideAndStacked()
{
    MDIfrmVelmora window;
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    menuAction(&window, "mnuConst")->trigger();
    menuAction(&window, "mnuPK")->trigger();
    menuAction(&window, "mnuRedox")->trigger();
    const auto subs = window.workspace()->subWindowList();
    QCOMPARE(subs.size(), 3);

    const QSize area = window.workspace()->viewport()->size();
    menuAction(&window, "mnuFenHoriz")->trigger();
    for (int i = 1; i < subs.size(); ++i) {
        QCOMPARE(subs[i]->y(), subs[0]->y());
        QVERIFY(subs[i]->x() > subs[i - 1]->x());
    }
    for (QMdiSubWindow* sub : subs) // side by side, each as tall as the workspace
        QCOMPARE(sub->height(), area.height());
    menuAction(&window, "mnuFenVert")->trigger();
    for (int i = 1; i < subs.size(); ++i) {
        QCOMPARE(subs[i]->x(), subs[0]->x());
        QVERIFY(subs[i]->y() > subs[i - 1]->y());
    }
    for (QMdiSubWindow* sub : subs) // one above another, each as wide as the workspace
        QCOMPARE(sub->width(), area.width());
    menuAction(&window, "mnuFenCasc")->trigger();
    QVERIFY(subs[1]->x() != subs[0]->x() && subs[1]->y() != subs[0]->y());

    // The window list names the open windows.
    QMenu* fen = menuAction(&window, "mnuFen")->menu();
    QMetaObject::invokeMethod(fen, "aboutToShow");
    QStringList listed;
    for (QAction* action : fen->actions())
        if (action->objectName().startsWith(QStringLiteral("mnuFenList_")))
            listed << action->text();
    QCOMPARE(listed.size(), 3);
    QVERIFY(listed.first().startsWith(QStringLiteral("&1 ")));
}

void tst_MDIfrmVelmora::helpShellResults_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    // Every failure is said in French, with the file (%1) or the folder (%2) it is about;
    // success says nothing.
    const QString start = QStringLiteral("L'aide ne peut pas être ouverte : ");
    QTest::newRow("2") << 2 << start + QStringLiteral("le fichier %1 est introuvable.");
    QTest::newRow("3") << 3 << start + QStringLiteral("le dossier %2 est introuvable.");
    QTest::newRow("8") << 8
                       << start
            + QStringLiteral("la mémoire est insuffisante pour lancer le programme qui "
                             "l'affiche.");
    QTest::newRow("10") << 10
                        << start
            + QStringLiteral("le programme associé aux pages HTML ne peut pas être lancé sur "
                             "ce système.");
    QTest::newRow("access denied")
        << 5 << start + QStringLiteral("l'accès au fichier %1 est refusé.");
    QTest::newRow("no answer") << 28
                               << start
            + QStringLiteral("le programme associé aux pages HTML n'a pas répondu.");
    QTest::newRow("unexplained failure")
        << 4 << start + QStringLiteral("le système a refusé de l'ouvrir (code 4).");
    QTest::newRow("success") << 42 << QString();
    QTest::newRow("first success code") << 33 << QString();
}

void tst_MDIfrmVelmora::helpShellResults()
{
    QFETCH(int, result);
    QFETCH(QString, message);
    m_env->shellResult = result;
    MDIfrmVelmora window;
    menuAction(&window, "mnuHelp")->trigger();
    QCOMPARE(m_env->shellCalls,
        QStringList({ QDir(m_env->path()).filePath("helpfiles") + "|aide.htm|open" }));
    if (message.isEmpty()) {
        QVERIFY(m_env->messages.isEmpty());
    } else {
        const QString folder = QDir(m_env->path()).filePath("helpfiles");
        const QString file = QDir(folder).filePath("aide.htm");
        QCOMPARE(m_env->messages.size(), 1);
        QCOMPARE(m_env->messages.first().text,
            QString(message)
                .replace(QLatin1String("%1"), QDir::toNativeSeparators(file))
                .replace(QLatin1String("%2"), QDir::toNativeSeparators(folder)));
        QCOMPARE(m_env->messages.first().title, QStringLiteral("Erreur"));
        QCOMPARE(m_env->messages.first().style, int(toolkit::kStyleOkInformation));
    }
    QVERIFY(!window.helpWindow());
}

void tst_MDIfrmVelmora::helpFallsBackToBuiltInBrowser()
{
    m_env->shellResult = toolkit::kShellNoAssociation;
    MDIfrmVelmora window;
    window.show();
    m_env->answers = { toolkit::kAnswerNo };
    menuAction(&window, "mnuHelp")->trigger();
    QCOMPARE(m_env->messages.size(), 1);
    QCOMPARE(m_env->messages.first().text,
        QStringLiteral("Impossibilité d'ouvrir l'aide HTML, aucun programme associé."
                       "Souhaitez-vous ouvrir l'aide HTML avec le navigateur intégré ?"));
    QCOMPARE(m_env->messages.first().title, QStringLiteral("Ouverture de l'aide"));
    QCOMPARE(m_env->messages.first().style, int(toolkit::kStyleYesNoCritical));
    QVERIFY(!window.helpWindow());

    m_env->answers = { toolkit::kAnswerYes };
    menuAction(&window, "mnuHelp")->trigger();
    QVERIFY(window.helpWindow());
    QVERIFY(window.helpWindow()->isVisible());
    QVERIFY(window.helpWindow()->isWindow());
    QCOMPARE(window.helpWindow()->windowTitle(), QStringLiteral("Aide"));
    QCOMPARE(modVelmora::screenCode(), QStringLiteral("HE01"));

    // Accepting again brings the same window back.
    auto* first = window.helpWindow();
    m_env->answers = { toolkit::kAnswerYes };
    menuAction(&window, "mnuHelp")->trigger();
    QCOMPARE(window.helpWindow(), first);
    first->close();
    QCOMPARE(modVelmora::screenCode(), QString());
}

void tst_MDIfrmVelmora::failingXdgOpenOffersTheBuiltInBrowser_data()
{
    QTest::addColumn<int>("exitCode"); // of the desktop's opener; -1: there is none
    QTest::addColumn<bool>("offered");
    QTest::newRow("no program for HTML (3)") << 3 << true;
    QTest::newRow("opening failed (4)") << 4 << true;
    QTest::newRow("opened (0)") << 0 << false;
    QTest::newRow("no xdg-open at all") << -1 << true;
}

// The real shell layer with a stand-in xdg-open on PATH: it starts, but reports that no
// browser took the page. The offer of the built-in browser then comes, as it does when
// nothing can open HTML at all.
void tst_MDIfrmVelmora::failingXdgOpenOffersTheBuiltInBrowser()
{
#ifdef _WIN32
    QSKIP("xdg-open is the Linux desktop's opener; Windows answers through ShellExecuteW at once");
#endif
    QFETCH(int, exitCode);
    QFETCH(bool, offered);
    QDir(m_env->path()).mkdir("helpfiles");
    writeFile(m_env->filePath("helpfiles/aide.htm"), "<html><body>Aide</body></html>");
    QTemporaryDir bin;
    const QString opened = bin.filePath(QStringLiteral("opened"));
    if (exitCode >= 0) {
        const QString script = bin.filePath(QStringLiteral("xdg-open"));
        writeFile(script,
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" > \"${0%/*}/opened\"\nexit %1\n")
                .arg(exitCode)
                .toUtf8());
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray oldPath = qgetenv("PATH");
    const QByteArray oldBrowser = qgetenv("BROWSER");
    const auto restore = qScopeGuard([&] {
        qputenv("PATH", oldPath);
        if (!oldBrowser.isNull())
            qputenv("BROWSER", oldBrowser);
    });
    qputenv("PATH", QFile::encodeName(bin.path()));
    qunsetenv("BROWSER");
    toolkit::setShellOpenHandler({});

    MDIfrmVelmora window;
    window.show();
    m_env->answers = { toolkit::kAnswerYes };
    menuAction(&window, "mnuHelp")->trigger();
    if (exitCode >= 0) {
        // The stand-in opener creates its file, then writes the address into it: wait for both.
        QTRY_VERIFY(QFileInfo(opened).size() > 0);
        QFile file(opened);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QUrl(QString::fromUtf8(file.readAll().trimmed())),
            QUrl::fromLocalFile(m_env->filePath("helpfiles/aide.htm")));
    }
    if (!offered) {
        // The opener has ended well: nothing more comes.
        QTest::qWait(300);
        QVERIFY(m_env->messages.isEmpty());
        QVERIFY(!window.helpWindow());
        return;
    }
    QTRY_COMPARE(m_env->messages.size(), 1);
    QCOMPARE(m_env->messages.first().title, QStringLiteral("Ouverture de l'aide"));
    QVERIFY(m_env->messages.first().text.startsWith(
        QStringLiteral("Impossibilité d'ouvrir l'aide HTML, aucun programme associé.")));
    QVERIFY(window.helpWindow());
    QVERIFY(window.helpWindow()->isVisible());
    window.helpWindow()->close();
}

void tst_MDIfrmVelmora::helpWindowReadsPageFromProgramDirectory()
{
    QDir(m_env->path()).mkdir("helpfiles");
    writeFile(m_env->filePath("helpfiles/aide.htm"),
        "<html><body><h1>Page d'aide de test é</h1></body></html>");
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QDir::tempPath());
    velmora::app::frmHelp help;
    QDir::setCurrent(previous);
    auto* browser = help.findChild<QTextBrowser*>("brwWWW");
    QVERIFY(browser);
    QCOMPARE(browser->source(), QUrl::fromLocalFile(m_env->filePath("helpfiles/aide.htm")));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Page d'aide de test é")));
    QCOMPARE(help.size(), toolkit::twipsSize(11910, 8235));
}

// An installed copy: the program in bin/, its help page in share/velmora/helpfiles/. Both
// the desktop's browser and the built-in one are given that page; a help folder beside the
// program (a build tree) would come first.
void tst_MDIfrmVelmora::installedCopyFindsItsHelpInShare()
{
    const QString program = m_env->filePath("prefix/bin");
    const QString files = m_env->filePath("prefix/share/velmora");
    QVERIFY(QDir().mkpath(program));
    QVERIFY(QDir().mkpath(files + "/helpfiles"));
    writeFile(files + "/helpfiles/aide.htm", "<html><body><p>Aide installée</p></body></html>");
    modVelmora::setProgramDirectory(program);
    QCOMPARE(modVelmora::programFilesDirectory(), files);
    {
        MDIfrmVelmora window;
        menuAction(&window, "mnuHelp")->trigger();
        QCOMPARE(m_env->shellCalls, QStringList({ files + "/helpfiles|aide.htm|open" }));
        velmora::app::frmHelp help;
        auto* browser = help.findChild<QTextBrowser*>("brwWWW");
        QVERIFY(browser);
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Aide installée")));
    }

    QVERIFY(QDir().mkpath(program + "/helpfiles"));
    QCOMPARE(modVelmora::programFilesDirectory(), program);
    m_env->shellCalls.clear();
    MDIfrmVelmora window;
    menuAction(&window, "mnuHelp")->trigger();
    QCOMPARE(m_env->shellCalls, QStringList({ program + "/helpfiles|aide.htm|open" }));
}

void tst_MDIfrmVelmora::aboutBoxShownAndHiddenAgain()
{
    MDIfrmVelmora window;
    window.show();
    QString codeWhileShown;
    for (int round = 0; round < 2; ++round) {
        QTimer::singleShot(50, [&] {
            auto* about = window.findChild<velmora::app::frmAbout*>("frmAbout");
            QVERIFY(about && about->isVisible());
            codeWhileShown = modVelmora::screenCode();
            // First round: Escape; second: the OK button.
            if (round == 0)
                QTest::keyClick(about, Qt::Key_Escape);
            else
                QTest::mouseClick(about->findChild<QPushButton*>("cmd_OK"), Qt::LeftButton);
        });
        menuAction(&window, "mnuAbout")->trigger();
        QCOMPARE(codeWhileShown, QStringLiteral("AB01"));
        QCOMPARE(modVelmora::screenCode(), QString());
        QVERIFY(!window.aboutBox()->isVisible());
    }
    auto* about = window.aboutBox();
    // Modal, so it offers no button that would hide it while it blocks the program.
    QCOMPARE(about->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(!about->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(about->isModal());
    QCOMPARE(about->windowTitle(), QStringLiteral("A propos ..."));
    QCOMPARE(about->size(), toolkit::twipsSize(5640, 3945));
    QCOMPARE(about->findChild<QPushButton*>("cmd_OK")->text(), QStringLiteral("OK"));
}

void tst_MDIfrmVelmora::calculatorMissingIsReported()
{
    MDIfrmVelmora window;
    menuAction(&window, "mnuCalculatrice")->trigger();
    QCOMPARE(m_env->calculatorStarts, 1);
    QVERIFY(m_env->messages.isEmpty());
    m_env->calculatorFound = false;
    menuAction(&window, "mnuCalculatrice")->trigger();
    QCOMPARE(m_env->messages.size(), 1);
}

void tst_MDIfrmVelmora::quitEndsWithoutQuestion()
{
    MDIfrmVelmora window;
    window.show();
    menuAction(&window, "mnuDBConst")->trigger();
    int exits = 0;
    window.setExitHandler([&] { ++exits; });
    menuAction(&window, "mnuExit")->trigger();
    QCOMPARE(exits, 1);
    QVERIFY(m_env->messages.isEmpty());
    // Nothing was unloaded by the exit itself.
    QCOMPARE(modVelmora::ConstTableOpen, std::optional<int>(1));
}

void tst_MDIfrmVelmora::quitLeavesTheEventLoopWithoutAnyUnload()
{
    // The real "&Quitter": the event loop ends, and neither that nor destroying the
    // windows afterwards runs an unload (the editor's flag and the screen code stay).
    auto window = std::make_unique<MDIfrmVelmora>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    menuAction(window.get(), "mnuDBPK")->trigger();
    QCOMPARE(modVelmora::PKTableOpen, std::optional<int>(1));
    QTimer::singleShot(0, window.get(), [&] { menuAction(window.get(), "mnuExit")->trigger(); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(m_env->messages.isEmpty());
    QCOMPARE(modVelmora::PKTableOpen, std::optional<int>(1));
    QCOMPARE(modVelmora::screenCode(), QStringLiteral("XX01"));
    window.reset();
    QCOMPARE(modVelmora::PKTableOpen, std::optional<int>(1));
    QCOMPARE(modVelmora::screenCode(), QStringLiteral("XX01"));
    modVelmora::PKTableOpen.reset();
    modVelmora::setScreenCode(QString());
}

void tst_MDIfrmVelmora::realMessageBoxesShowTheDesignedStyles()
{
    // The boxes themselves, not the recording stand-in: style 20 is Oui/Non with the
    // critical icon and Oui by default, answering 6 or 7; style 64 is OK with the
    // information icon.
    toolkit::setMessageBoxHandler({});
    MDIfrmVelmora window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    menuAction(&window, "mnuDBConst")->trigger();

    struct Seen
    {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QString defaultButton;
    };
    auto answerWith = [](Seen* seen, const QString& button) {
        QTimer::singleShot(0, [=] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                seen->buttons << b->text();
            if (box->defaultButton())
                seen->defaultButton = box->defaultButton()->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == button)
                    QTest::mouseClick(b, Qt::LeftButton);
        });
    };

    Seen no;
    answerWith(&no, QStringLiteral("&Non"));
    menuAction(&window, "mnuConst")->trigger();
    QCOMPARE(no.title, QStringLiteral("Gestionnaire de Base de Données ouvert"));
    QCOMPARE(no.icon, QMessageBox::Critical);
    QCOMPARE(no.buttons, QStringList({ "&Oui", "&Non" }));
    QCOMPARE(no.defaultButton, QStringLiteral("&Oui"));
    QCOMPARE(modVelmora::MsgAnswer, int(toolkit::kAnswerNo));
    QVERIFY(window.findTool("frmDBConst"));
    QVERIFY(!window.findTool("frmConst"));

    Seen yes;
    answerWith(&yes, QStringLiteral("&Oui"));
    menuAction(&window, "mnuConst")->trigger();
    QCOMPARE(modVelmora::MsgAnswer, int(toolkit::kAnswerYes));
    QVERIFY(!window.findTool("frmDBConst"));
    QVERIFY(window.findTool("frmConst"));

    m_env->shellResult = toolkit::kShellFileNotFound;
    Seen error;
    answerWith(&error, QStringLiteral("OK"));
    menuAction(&window, "mnuHelp")->trigger();
    QCOMPARE(error.title, QStringLiteral("Erreur"));
    QCOMPARE(error.text,
        QStringLiteral("L'aide ne peut pas être ouverte : le fichier %1 est introuvable.")
            .arg(QDir::toNativeSeparators(m_env->filePath("helpfiles/aide.htm"))));
    QCOMPARE(error.icon, QMessageBox::Information);
    QCOMPARE(error.buttons, QStringList({ "OK" }));
}

QTEST_MAIN(tst_MDIfrmVelmora)
#include "tst_MDIfrmVelmora.moc"
