// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/tests/RecordWindowHost.h"
#include "refdata/tests/TestFiles.h"
#include "refdata/tests/WindowDesigns.h"
#include "refdata/ui/RecordTableModel.h"
#include "toolkit/ToolWindow.h"
#include "toolkit/Twips.h"
#include "toolkit/modVelmora.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using velmora::testing::RecordWindowHost;
using velmora::testing::TestEnvironment;
namespace modVelmora = velmora::modVelmora;
namespace testdata = velmora::refdata::testdata;

namespace
{

using velmora::refdata::testdesign::Design;

// Tests the three table windows (constants, pKa, redox), which show a record file in a grid. Each
// test writes a record file into the TestEnvironment's folder, triggers the window's menu action
// on a RecordWindowHost, and inspects the QTableView whose object name the matching Design gives.
// design() looks that Design up by window name in kDesigns and stops the whole run with qFatal for
// a name it does not know, so callers can use the reference it returns. init() builds a fresh
// environment and host before every test function and data row, and cleanup() tears them down in
// reverse order after resetting the default locale.
const Design& design(const QString& window)
{
    for (const Design& d : velmora::refdata::testdesign::kDesigns)
        if (window == QLatin1String(d.table))
            return d;
    qFatal("unknown window");
}

} // namespace

// Each private slot is one QtTest test function; a slot ending in _data supplies the rows that the
// slot of the same name reads with QFETCH.
class tst_frmConst : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void designAndLifeCycle_data();
    void designAndLifeCycle();
    void emptyFileShowsOneBlankRow();
    void oneRecordFillsTheOnlyRow();
    void pkTableOfFiveSortedByAcid();
    void redoxListedByPotential_data();
    void redoxListedByPotential();
    void constSortedByNameThenValueMixedNumbers();
    void cellKeepsThePadding();
    void headerClickSortsThenReverses();
    void fileTooLargeToShowSaysSo_data();
    void fileTooLargeToShowSaysSo();

private:
    // Opens a window through its menu action and returns its grid, or null when the window or grid
    // is not found.
    QTableView* open(const QString& window);
    // Returns the cells of column c, trimmed, in the row order the grid's model gives at the time
    // of the call.
    QStringList column(QTableView* grid, int c) const;
    void writeFile(const char* name, const std::string& content);

    // Created in init() before m_host and reset after it in cleanup(), the reverse of the creation
    // order.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<RecordWindowHost> m_host;
};

void tst_frmConst::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_host = std::make_unique<RecordWindowHost>();
    m_host->show();
}

void tst_frmConst::cleanup()
{
    // Put back before anything else: redoxListedByPotential sets fr_FR as the default locale for
    // one row, and fileTooLargeToShowSaysSo formats its expected count with QLocale(), so a locale
    // left over from one test would change what later tests expect.
    QLocale::setDefault(QLocale::c());
    m_host.reset();
    m_env.reset();
}

void tst_frmConst::writeFile(const char* name, const std::string& content)
{
    // Takes the content as a std::string of bytes, so a test can write exact fixed-width records,
    // a trailing fragment or an empty file.
    testdata::writeBytes(m_env->filePath(QLatin1String(name)).toStdString(), content);
}

QTableView* tst_frmConst::open(const QString& window)
{
    // Goes through the menu action, as a user would, so the host's own opening path (title, size,
    // flag, screen code) is what gets tested. If nothing opens, findTool gives null and so does
    // open(), and callers check that with QVERIFY.
    m_host->findChild<QAction*>(QLatin1String(design(window).tableMenu))->trigger();
    auto* tool = m_host->findTool(window);
    if (!tool)
        return nullptr;
    auto* grid = tool->findChild<QTableView*>(QLatin1String(design(window).grid));
    // The tester is parented to the grid, so Qt deletes it with the grid when the window closes.
    // Until then it fails the test through QtTest on any model inconsistency, including during
    // header sorts.
    if (grid)
        new QAbstractItemModelTester(
            grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest, grid);
    return grid;
}

QStringList tst_frmConst::column(QTableView* grid, int c) const
{
    QStringList out;
    // Cells come padded to their field width (see cellKeepsThePadding), hence the trim. Rows are
    // read in the model's order, which a header click changes, as headerClickSortsThenReverses
    // relies on.
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString().trimmed();
    return out;
}

void tst_frmConst::designAndLifeCycle_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("constants") << QStringLiteral("frmConst");
    QTest::newRow("acidity") << QStringLiteral("frmPK");
    QTest::newRow("redox") << QStringLiteral("frmRedox");
}

void tst_frmConst::designAndLifeCycle()
{
    QFETCH(QString, window);
    const Design& d = design(window);
    auto* menu = m_host->findChild<QAction*>(QLatin1String(d.tableMenu));
    auto* editorMenu = m_host->findChild<QAction*>(QLatin1String(d.editorMenu));
    // The menu entry is enabled before opening, disabled while the window is open, and enabled
    // again after it closes.
    QVERIFY(menu->isEnabled());
    QTableView* grid = open(window);
    QVERIFY(grid);
    auto* tool = m_host->findTool(window);
    QCOMPARE(tool->windowTitle(), QString::fromUtf8(d.tableCaption));
    // The designed client size is given in twips; twipsSize converts it to the pixel size the tool
    // window must have.
    QCOMPARE(tool->size(), velmora::toolkit::twipsSize(d.client.width(), d.client.height()));
    QCOMPARE(modVelmora::screenCode(), QLatin1String(d.tableCode));
    // The Design points at the window's open flag: 1 while the window is open, 0 after it closes.
    QCOMPARE(*d.flag, 1);
    QVERIFY(!menu->isEnabled());
    // The editor of the same file stays on offer: it asks before closing the table.
    QVERIFY(editorMenu->isEnabled());

    // One model column per designed header, with the row numbers of the vertical header hidden.
    QCOMPARE(grid->model()->columnCount(), d.headers.size());
    QVERIFY(grid->verticalHeader()->isHidden());
    for (int c = 0; c < d.headers.size(); ++c) {
        QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), d.headers[c]);
        QCOMPARE(grid->columnWidth(c), velmora::toolkit::twips(d.columnTwips[std::size_t(c)]));
        // This test writes no record file, yet reads row 0: the model must give a row even without
        // records, as emptyFileShowsOneBlankRow also checks.
        const auto align
            = grid->model()->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        // Only the horizontal bits of the cell alignment are compared with the design; the
        // vertical ones are left free.
        QCOMPARE(align & Qt::AlignHorizontal_Mask, d.alignments[std::size_t(c)]);
        QCOMPARE(grid->model()
                     ->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole)
                     .value<Qt::Alignment>(),
            Qt::Alignment(Qt::AlignCenter));
    }

    auto* button = tool->findChild<QPushButton*>(QLatin1String(d.closeButton));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Fermer"));
    // The window is closed with its own "Fermer" button. QTRY_VERIFY polls because the window may
    // leave the host only after the click has returned.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(!m_host->findTool(window));
    QVERIFY(menu->isEnabled());
    // Closing clears the screen code that opening had set to the window's code.
    QCOMPARE(modVelmora::screenCode(), QString());
    QCOMPARE(*d.flag, 0);
}

void tst_frmConst::emptyFileShowsOneBlankRow()
{
    // A file of zero bytes still gives exactly one row, with empty cells, rather than no row at
    // all.
    writeFile("const.rec", "");
    QTableView* grid = open(QStringLiteral("frmConst"));
    QVERIFY(grid);
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QString());
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QString());
}

void tst_frmConst::oneRecordFillsTheOnlyRow()
{
    // A trailing fragment is not a record.
    writeFile("const.rec", testdata::constRecord("Constante de Planck", "6,626E-34 J.s") + "abc");
    QTableView* grid = open(QStringLiteral("frmConst"));
    QVERIFY(grid);
    // A single row: the three bytes "abc" after the whole record do not make a second row.
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(column(grid, 0), QStringList { "Constante de Planck" });
    QCOMPARE(column(grid, 1), QStringList { "6,626E-34 J.s" });
}

void tst_frmConst::pkTableOfFiveSortedByAcid()
{
    // Written out of order. For these ASCII names, ordinary string order gives CH3COOH < H3PO4 <
    // HCOOH < HF < NH4+ ('3' before 'C', 'C' before 'F', 'H' before 'N').
    writeFile("pkcst.rec",
        testdata::pkRecord("NH4+", "NH3", "9.25") + testdata::pkRecord("CH3COOH", "CH3COO-", "4.76")
            + testdata::pkRecord("HF", "F-", "3.17") + testdata::pkRecord("H3PO4", "H2PO4-", "2.15")
            + testdata::pkRecord("HCOOH", "HCOO-", "3.75"));
    QTableView* grid = open(QStringLiteral("frmPK"));
    QVERIFY(grid);
    QCOMPARE(grid->model()->rowCount(), 5);
    QCOMPARE(column(grid, 0), (QStringList { "CH3COOH", "H3PO4", "HCOOH", "HF", "NH4+" }));
    // The pKa column follows its acid, so sorting moves whole records and not one column alone.
    QCOMPARE(column(grid, 2), (QStringList { "4.76", "2.15", "3.75", "3.17", "9.25" }));
}

// A click on a column title lists the rows by that column, pKa values as numbers; a second
// click reverses; another title starts again in ascending order. The window opens in the
// designed order, with no sort arrow.
void tst_frmConst::headerClickSortsThenReverses()
{
    writeFile("pkcst.rec",
        testdata::pkRecord("NH4+", "NH3", "9.25") + testdata::pkRecord("HCl", "Cl-", "-7")
            + testdata::pkRecord("H2O", "OH-", "15.7")
            + testdata::pkRecord("CH3COOH", "CH3COO-", "4.76")
            + testdata::pkRecord("H3O+", "H2O", "-1.74"));
    QTableView* grid = open(QStringLiteral("frmPK"));
    QVERIFY(grid);
    QHeaderView* header = grid->horizontalHeader();
    QVERIFY(!header->isSortIndicatorShown());
    // The window first lists the rows by acid name: H2O before H3O+ because '2' comes before '3',
    // and H3O+ before HCl because '3' comes before 'C'.
    QCOMPARE(column(grid, 0), (QStringList { "CH3COOH", "H2O", "H3O+", "HCl", "NH4+" }));
    // Row 1 is H2O. After the sort, the current index must still be on H2O, now at row 4.
    grid->setCurrentIndex(grid->model()->index(1, 0));

    // Clicks the middle of section c in the header's viewport, which receives the header's mouse
    // events, so the header's own reaction to a click is what gets tested.
    const auto clickTitle = [&](int c) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(c) + header->sectionSize(c) / 2,
                header->height() / 2));
    };
    clickTitle(2);
    // Ascending by value, not by text. As text, "-1.74" would come before "-7" and "15.7" before
    // "4.76", because '1' sorts before both '7' and '4'.
    QCOMPARE(column(grid, 2), (QStringList { "-7", "-1.74", "4.76", "9.25", "15.7" }));
    QCOMPARE(column(grid, 0), (QStringList { "HCl", "H3O+", "CH3COOH", "NH4+", "H2O" }));
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), 2);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // The current cell stays on its record.
    QCOMPARE(grid->currentIndex().data().toString().trimmed(), QStringLiteral("H2O"));

    // A second click on the same title reverses the order and turns the indicator to descending.
    clickTitle(2);
    QCOMPARE(column(grid, 2), (QStringList { "15.7", "9.25", "4.76", "-1.74", "-7" }));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // A different title starts again in ascending order, whatever the last order was; the base
    // column sorts as text, so "CH3COO-" comes before "Cl-".
    clickTitle(1);
    QCOMPARE(column(grid, 1), (QStringList { "CH3COO-", "Cl-", "H2O", "NH3", "OH-" }));
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    clickTitle(1);
    QCOMPARE(column(grid, 1), (QStringList { "OH-", "NH3", "H2O", "Cl-", "CH3COO-" }));

    // Closed and opened again: the designed order.
    m_host->findTool(QStringLiteral("frmPK"))->unload();
    // QTRY_VERIFY waits until unload() has actually removed the window before it is opened again.
    QTRY_VERIFY(!m_host->findTool(QStringLiteral("frmPK")));
    grid = open(QStringLiteral("frmPK"));
    QVERIFY(grid);
    QCOMPARE(column(grid, 0), (QStringList { "CH3COOH", "H2O", "H3O+", "HCl", "NH4+" }));
    // The reopened window shows no sort indicator, as on its first opening.
    QVERIFY(!grid->horizontalHeader()->isSortIndicatorShown());
}

void tst_frmConst::redoxListedByPotential_data()
{
    // The order does not depend on the regional settings.
    QTest::addColumn<QString>("locale");
    QTest::newRow("fr_FR") << QStringLiteral("fr_FR");
    QTest::newRow("C") << QStringLiteral("C");
}

void tst_frmConst::redoxListedByPotential()
{
    QFETCH(QString, locale);
    // Set before the window opens, so the model is built and sorted under this locale; cleanup()
    // puts the C locale back.
    QLocale::setDefault(QLocale(locale));
    // Entered in any order, with a decimal comma and an exponent among them; the couple
    // added last is listed at the place of its potential.
    writeFile("redox.rec",
        testdata::redoxRecord("Cu\xB2+", "Cu", "0.34") + testdata::redoxRecord("Ag+", "Ag", "0,80")
            + testdata::redoxRecord("Zn\xB2+", "Zn", "-0.76")
            + testdata::redoxRecord("H+", "H2", "0") + testdata::redoxRecord("F2", "F-", "2.87")
            + testdata::redoxRecord("Li+", "Li", "-3.04")
            + testdata::redoxRecord("Fe\xB2+", "Fe", "-0.44"));
    QTableView* grid = open(QStringLiteral("frmRedox"));
    QVERIFY(grid);
    // Sorted by value in both locales. "0,80", with a decimal comma, ranks as 0.80, between 0.34
    // and 2.87, while the cell keeps the text as it was written.
    QCOMPARE(
        column(grid, 2), (QStringList { "-3.04", "-0.76", "-0.44", "0", "0.34", "0,80", "2.87" }));
    // The couple names follow their potentials, so whole records move with the sort.
    QCOMPARE(column(grid, 0), (QStringList { "Li+", "Zn²+", "Fe²+", "H+", "Cu²+", "Ag+", "F2" }));
}

void tst_frmConst::constSortedByNameThenValueMixedNumbers()
{
    // Mixes numeric and text names, accents, case and two records with the same name but different
    // values.
    writeFile("const.rec",
        testdata::constRecord("Vitesse de la lumi\xE8re", "299792458 m/s")
            + testdata::constRecord("Boltzmann", "1.38E-23")
            + testdata::constRecord("Avogadro", "6,022E23")
            + testdata::constRecord("\xC9lectron", "9.109E-31 kg")
            + testdata::constRecord("Boltzmann", "1.380649E-23")
            + testdata::constRecord("2", "deux") + testdata::constRecord("10", "dix")
            + testdata::constRecord("elementaire", "1.602E-19"));
    QTableView* grid = open(QStringLiteral("frmConst"));
    QVERIFY(grid);
    // Numbers first and by value; text without regard to case or accents; then values.
    QCOMPARE(column(grid, 0),
        (QStringList { "2", "10", "Avogadro", "Boltzmann", "Boltzmann", "Électron", "elementaire",
            "Vitesse de la lumière" }));
    // Rows 3 and 4 are the two Boltzmann records, so their values decide the order. As numbers,
    // 1.38E-23 < 1.380649E-23. As text the order would be reversed, because '0' sorts before 'E'.
    QCOMPARE(column(grid, 1).mid(3, 2), (QStringList { "1.38E-23", "1.380649E-23" }));
}

void tst_frmConst::cellKeepsThePadding()
{
    writeFile("const.rec", testdata::constRecord("abc", "1"));
    QTableView* grid = open(QStringLiteral("frmConst"));
    QVERIFY(grid);
    const QString name = grid->model()->index(0, 0).data().toString();
    // The model gives the field as stored, not trimmed: "abc" followed by 49 blanks fills the
    // 52-byte name field.
    QCOMPARE(name.size(), 52);
    QCOMPARE(name, QStringLiteral("abc") + QString(49, QLatin1Char(' ')));
    // The value "1" likewise fills the 41-byte value field, so a record here is 52 + 41 = 93
    // bytes.
    QCOMPARE(grid->model()->index(0, 1).data().toString().size(), 41);
}

void tst_frmConst::fileTooLargeToShowSaysSo_data()
{
    // Each row gives a file size in bytes; the file is extended to that size without being
    // written.
    QTest::addColumn<qint64>("size");
    // Sparse files: they take no room on the disk, and must take none in memory either.
    QTest::newRow("64 GB") << qint64(64) * 1024 * 1024 * 1024;
    // 20,000,001 records of 93 bytes each; the row's name takes 20,000,000 records as the most the
    // window shows.
    QTest::newRow("one record too many") << qint64(20'000'001) * 93;
}

void tst_frmConst::fileTooLargeToShowSaysSo()
{
    QFETCH(qint64, size);
    const QString path = m_env->filePath(QStringLiteral("const.rec"));
    // writeFile creates the file first, so that QFile::resize has a file to extend.
    writeFile("const.rec", "");
    QVERIFY(QFile::resize(path, size));
    QTableView* grid = open(QStringLiteral("frmConst"));
    QVERIFY(grid);
    // QTRY_COMPARE because the message may arrive after open() has returned.
    QTRY_COMPARE(m_env->messages.size(), 1);
    const QString text = m_env->messages.first().text;
    QVERIFY2(text.contains(QStringLiteral("const.rec est trop grand pour être affiché")),
        qPrintable(text));
    // The message gives the record count size / 93 in the current locale's format. For 64 GiB,
    // 68,719,476,736 / 93 = 738,919,104 in integer division, with 64 bytes left over.
    QVERIFY2(text.contains(QLocale().toString(qulonglong(size / 93))), qPrintable(text));
    // Nothing is loaded, so the grid shows the single blank row of an empty file.
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QString());
    // Showing the message leaves the file's size as it was.
    QCOMPARE(QFileInfo(path).size(), size);

    // The editor reads one record at a time: it can still browse such a file.
    QVERIFY(m_host->findTool(QStringLiteral("frmConst")));
    m_host->findTool(QStringLiteral("frmConst"))->unload();
    // The editor is opened from its own menu entry, mnuDBConst, after the table window is
    // unloaded.
    m_host->findChild<QAction*>(QStringLiteral("mnuDBConst"))->trigger();
    QWidget* editor = m_host->findTool(QStringLiteral("frmDBConst"));
    QVERIFY(editor);
    const QString count = QString::number(size / 93);
    // The editor opens on the last record and shows "n/n", with n = size / 93 in plain digits and
    // no locale grouping.
    QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("lblValnum"))->text(),
        count + QLatin1Char('/') + count);
    QCOMPARE(QFileInfo(path).size(), size);
}

QTEST_MAIN(tst_frmConst)
#include "tst_frmConst.moc"
