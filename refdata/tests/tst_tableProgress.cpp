// SPDX-License-Identifier: GPL-3.0-or-later
// Long work in the table windows (opening, a title click, "Copier"): the busy cursor, the
// progress dialog, and "Annuler", which leaves everything as it was.
#include "refdata/RecordTable.h"
#include "refdata/tests/PlainCopy.h"
#include "refdata/tests/RecordWindowHost.h"
#include "refdata/tests/TestFiles.h"
#include "refdata/ui/RecordTableModel.h"
#include "refdata/ui/RecordTableWindow.h"
#include "refdata/ui/WorkProgress.h"
#include "toolkit/modVelmora.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <random>

using velmora::refdata::RecordTable;
using velmora::refdata::RecordTableModel;
using velmora::refdata::RecordTableWindow;
using velmora::refdata::WorkProgress;
using velmora::refdata::testdata::plainCopy;
using velmora::testing::RecordWindowHost;
using velmora::testing::TestEnvironment;
namespace modVelmora = velmora::modVelmora;
namespace testdata = velmora::refdata::testdata;

namespace
{

// Enough records for every piece of work to report many times over.
constexpr int kRecords = 200000;

const std::size_t kConstKeys[] = { 0, 1 };

// Constants in no particular order, names and values of several kinds.
std::string manyConstants(int n)
{
    std::mt19937 random(7);
    std::string bytes;
    bytes.reserve(std::size_t(n) * 93);
    for (int i = 0; i < n; ++i) {
        const unsigned a = unsigned(random() % 1000000);
        std::string name = (a % 3 == 0 ? "Constante " : "\xC9l\xE9ment ") + std::to_string(a);
        std::string value
            = std::to_string(a % 977) + "," + std::to_string(a % 13) + "E-" + std::to_string(a % 7);
        bytes += testdata::constRecord(name, value);
    }
    return bytes;
}

// What a user sees of the progress dialog while the work goes on; it can press "Annuler",
// or do something else at that moment.
class DialogWatcher : public QObject
{
public:
    explicit DialogWatcher(std::function<void(QProgressDialog*)> act = {})
        : m_act(std::move(act))
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogWatcher::look);
        m_timer.start(0);
    }

    static DialogWatcher* cancelling()
    {
        return new DialogWatcher([](QProgressDialog* dialog) {
            auto* button = dialog->findChild<QPushButton*>();
            QVERIFY(button);
            QCOMPARE(button->text(), QStringLiteral("Annuler"));
            QTest::mouseClick(button, Qt::LeftButton);
        });
    }

    bool seen = false;
    QString label, title;
    Qt::WindowModality modality = Qt::NonModal;
    int cursorShape = -1; // the program's cursor while the dialog was up
    bool acted = false;

private:
    void look()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(top);
            if (!dialog || !dialog->isVisible())
                continue;
            if (!seen) {
                seen = true;
                label = dialog->labelText();
                title = dialog->windowTitle();
                modality = dialog->windowModality();
                const QCursor* cursor = QApplication::overrideCursor();
                cursorShape = cursor ? int(cursor->shape()) : -1;
            }
            if (m_act && !acted) {
                acted = true;
                m_act(dialog);
            }
            return;
        }
    }

    std::function<void(QProgressDialog*)> m_act;
    QTimer m_timer;
};

std::vector<std::size_t> recordsShown(QTableView* grid)
{
    const RecordTable& table = static_cast<RecordTableModel*>(grid->model())->table();
    std::vector<std::size_t> out(table.rowCount());
    for (std::size_t r = 0; r < out.size(); ++r)
        out[r] = table.recordNumber(r);
    return out;
}

} // namespace

class tst_tableProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void cancelledOpeningLeavesTheWindowClosed();
    void sortCancelledKeepsOrderAndArrow();
    void copyCancelledKeepsTheClipboard();
    void copyIsTheGridTextForEveryByte();
    void closingDuringWorkStopsItFirst_data();
    void closingDuringWorkStopsItFirst();

private:
    QTableView* open(DialogWatcher* watcher = nullptr);
    void clickTitle(QTableView* grid, int column);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<RecordWindowHost> m_host;
    std::string m_bytes;
};

void tst_tableProgress::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_host = std::make_unique<RecordWindowHost>();
    m_host->show();
    // Every piece of work shows its dialog at once, however short.
    WorkProgress::setShowDelay(0);
    if (m_bytes.empty())
        m_bytes = manyConstants(kRecords);
    testdata::writeBytes(m_env->filePath(QStringLiteral("const.rec")).toStdString(), m_bytes);
}

void tst_tableProgress::cleanup()
{
    WorkProgress::setShowDelay(-1);
    m_host.reset();
    m_env.reset();
    QVERIFY(!QApplication::overrideCursor());
}

QTableView* tst_tableProgress::open(DialogWatcher* watcher)
{
    std::unique_ptr<DialogWatcher> watching(watcher ? watcher : new DialogWatcher);
    m_host->findChild<QAction*>(QStringLiteral("mnuConst"))->trigger();
    // The window manager gives the focus back to the main window once the dialog is gone;
    // the test platform has none.
    m_host->activateWindow();
    if (!QTest::qWaitForWindowActive(m_host.get()))
        return nullptr;
    auto* tool = m_host->findTool(QStringLiteral("frmConst"));
    return tool ? tool->findChild<QTableView*>(QStringLiteral("grdConstFond")) : nullptr;
}

void tst_tableProgress::clickTitle(QTableView* grid, int c)
{
    QHeaderView* header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
        QPoint(
            header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2));
}

void tst_tableProgress::cancelledOpeningLeavesTheWindowClosed()
{
    auto* menu = m_host->findChild<QAction*>(QStringLiteral("mnuConst"));
    const std::optional<int> flagBefore = modVelmora::ConstTableOpen;
    const QString codeBefore = modVelmora::screenCode();
    DialogWatcher* watcher = DialogWatcher::cancelling();
    std::unique_ptr<DialogWatcher> keep(watcher);
    menu->trigger();
    QVERIFY(watcher->seen);
    QCOMPARE(watcher->label, QStringLiteral("Lecture de la table…"));
    QCOMPARE(watcher->title, QStringLiteral("Velmora"));
    QVERIFY(watcher->modality != Qt::NonModal);
    QCOMPARE(watcher->cursorShape, int(Qt::WaitCursor));
    QVERIFY(!QApplication::overrideCursor());
    QTRY_VERIFY(!m_host->findTool(QStringLiteral("frmConst")));
    QVERIFY(menu->isEnabled());
    QCOMPARE(modVelmora::ConstTableOpen, flagBefore);
    QCOMPARE(modVelmora::screenCode(), codeBefore);
    QVERIFY(m_env->messages.isEmpty());

    // Opened again, to the end this time: the whole table, the usual flag.
    auto* observer = new DialogWatcher;
    QTableView* grid = open(observer);
    QVERIFY(grid);
    QCOMPARE(grid->model()->rowCount(), kRecords);
    QCOMPARE(*modVelmora::ConstTableOpen, 1);
    QVERIFY(!menu->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    const RecordTable plain(velmora::refdata::kConstLayout, m_bytes, kConstKeys);
    std::vector<std::size_t> expected(plain.rowCount());
    for (std::size_t r = 0; r < expected.size(); ++r)
        expected[r] = plain.recordNumber(r);
    QVERIFY(recordsShown(grid) == expected);
}

void tst_tableProgress::sortCancelledKeepsOrderAndArrow()
{
    QTableView* grid = open();
    QVERIFY(grid);
    QHeaderView* header = grid->horizontalHeader();
    const std::vector<std::size_t> keyOrder = recordsShown(grid);
    grid->setCurrentIndex(grid->model()->index(5, 1));
    const QString current = grid->currentIndex().data().toString();

    {
        std::unique_ptr<DialogWatcher> watcher(DialogWatcher::cancelling());
        clickTitle(grid, 1);
        QVERIFY(watcher->seen);
        QCOMPARE(watcher->label, QStringLiteral("Tri de la table…"));
        QCOMPARE(watcher->modality, Qt::WindowModal);
        QCOMPARE(watcher->cursorShape, int(Qt::WaitCursor));
    }
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(recordsShown(grid) == keyOrder);
    QVERIFY(!header->isSortIndicatorShown());
    QCOMPARE(grid->currentIndex().row(), 5);

    // To the end: the listing of a plain sort, the arrow, the current cell on its record.
    {
        DialogWatcher watcher;
        clickTitle(grid, 1);
        QVERIFY(watcher.seen);
    }
    RecordTable plain(velmora::refdata::kConstLayout, m_bytes, kConstKeys);
    plain.sortByColumn(1, false);
    std::vector<std::size_t> byValue(plain.rowCount());
    for (std::size_t r = 0; r < byValue.size(); ++r)
        byValue[r] = plain.recordNumber(r);
    QVERIFY(recordsShown(grid) == byValue);
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(grid->currentIndex().data().toString(), current);

    // The second click, which would reverse, cancelled: still ascending.
    {
        std::unique_ptr<DialogWatcher> watcher(DialogWatcher::cancelling());
        clickTitle(grid, 1);
        QVERIFY(watcher->acted);
    }
    QVERIFY(recordsShown(grid) == byValue);
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    {
        DialogWatcher watcher;
        clickTitle(grid, 1);
    }
    std::reverse(byValue.begin(), byValue.end());
    QVERIFY(recordsShown(grid) == byValue);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

void tst_tableProgress::copyCancelledKeepsTheClipboard()
{
    QTableView* grid = open();
    QVERIFY(grid);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
        grid->visualRect(grid->model()->index(0, 0)).center());
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(grid->selectionModel()->selectedRows().size(), kRecords);
    QGuiApplication::clipboard()->setText(QStringLiteral("déjà là"));
    {
        std::unique_ptr<DialogWatcher> watcher(DialogWatcher::cancelling());
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(watcher->seen);
        QCOMPARE(watcher->label, QStringLiteral("Copie dans le presse-papiers…"));
        QCOMPARE(watcher->cursorShape, int(Qt::WaitCursor));
    }
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("déjà là"));

    m_host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    grid->setFocus();
    {
        DialogWatcher watcher;
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(watcher.seen);
    }
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied.count(QLatin1Char('\n')), kRecords);
    QVERIFY(copied == plainCopy(grid));
}

// Every byte a record can hold, tabs and line breaks and non-breaking spaces among them,
// around and inside the cells, copied through a selection with holes in it: the same text
// as the grid shows, cell by cell.
void tst_tableProgress::copyIsTheGridTextForEveryByte()
{
    WorkProgress::setShowDelay(-1);
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        const std::string c(1, char(b));
        bytes += testdata::constRecord(c + "x" + c + c, " " + c + " \xA0" + c + "v" + c);
    }
    bytes += testdata::constRecord("\xA0\t x \x85", "\r\n");
    testdata::writeBytes(m_env->filePath(QStringLiteral("const.rec")).toStdString(), bytes);
    QTableView* grid = open();
    QVERIFY(grid);
    auto* window = qobject_cast<RecordTableWindow*>(m_host->findTool(QStringLiteral("frmConst")));
    QVERIFY(window);

    grid->selectAll();
    QCOMPARE(window->selectionAsText(), plainCopy(grid));
    QVERIFY(window->selectionAsText().contains(QChar(0x2026))); // \x85 is an ellipsis

    // Holes: rows 3 to 9 in the first column only, a lone cell further down, the second
    // column of row 40 and rows 100 to 120 whole.
    auto* selection = grid->selectionModel();
    QAbstractItemModel* model = grid->model();
    selection->clearSelection();
    selection->select(
        QItemSelection(model->index(3, 0), model->index(9, 0)), QItemSelectionModel::Select);
    selection->select(model->index(30, 1), QItemSelectionModel::Select);
    selection->select(model->index(40, 1), QItemSelectionModel::Select);
    selection->select(
        QItemSelection(model->index(100, 0), model->index(120, 1)), QItemSelectionModel::Select);
    selection->select(model->index(105, 0), QItemSelectionModel::Deselect);
    QCOMPARE(window->selectionAsText(), plainCopy(grid));

    // One column only: no tab at all.
    selection->clearSelection();
    selection->select(
        QItemSelection(model->index(0, 1), model->index(256, 1)), QItemSelectionModel::Select);
    QCOMPARE(window->selectionAsText(), plainCopy(grid));
    QVERIFY(!window->selectionAsText().contains(QLatin1Char('\t')));
}

void tst_tableProgress::closingDuringWorkStopsItFirst_data()
{
    QTest::addColumn<bool>("wholeProgram");
    QTest::newRow("the window") << false;
    QTest::newRow("every window, as when the program closes") << true;
}

// The program closing its windows while a sort runs (a user cannot: the dialog is modal):
// the sort stops, then the window closes, in the usual way.
void tst_tableProgress::closingDuringWorkStopsItFirst()
{
    QFETCH(bool, wholeProgram);
    QTableView* grid = open();
    QVERIFY(grid);
    QPointer<QWidget> tool = m_host->findTool(QStringLiteral("frmConst"));
    const std::vector<std::size_t> keyOrder = recordsShown(grid);
    {
        DialogWatcher watcher([&](QProgressDialog*) {
            if (wholeProgram)
                m_host->workspace()->closeAllSubWindows(); // what the main window's closing does
            else
                qobject_cast<RecordTableWindow*>(tool.data())->unload();
            // Still there while its table is in use.
            QVERIFY(tool);
        });
        clickTitle(grid, 0);
        QVERIFY(watcher.acted);
    }
    QVERIFY(!QApplication::overrideCursor());
    QTRY_VERIFY(!tool);
    QCOMPARE(*modVelmora::ConstTableOpen, 0);
    QVERIFY(m_host->findChild<QAction*>(QStringLiteral("mnuConst"))->isEnabled());
}

QTEST_MAIN(tst_tableProgress)
#include "tst_tableProgress.moc"
