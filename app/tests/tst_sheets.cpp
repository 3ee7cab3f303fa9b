// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MDIfrmVelmora.h"
#include "app/tests/TestSupport.h"
#include "toolkit/ToolWindow.h"
#include "toolkit/Twips.h"
#include "toolkit/modVelmora.h"

#include <QAction>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include <memory>

using velmora::app::MDIfrmVelmora;
using velmora::testing::TestEnvironment;
namespace modVelmora = velmora::modVelmora;
namespace toolkit = velmora::toolkit;

namespace
{

enum class Style { Header, Cell, Subscript, Solubility };

struct Cell
{
    QString name;
    QString text;
    int left;
    int top;
    Style style;
};

struct Line
{
    QString name;
    int x1;
    int y1;
    int x2;
    int y2;
};

struct Sheet
{
    QString menu;
    QString code;
    QString title;
    int width;
    int height;
    QList<Cell> cells;
    QList<Line> lines;
    QRect close;
};

Sheet spectrumSheet()
{
    Sheet sheet { QStringLiteral("mnuSpect"), QStringLiteral("SP01"),
        QStringLiteral("Spectre Electromagnétique"), 10500, 4815, {}, {},
        toolkit::twipsRect(4650, 4200, 1215, 375) };
    const int rowTops[] = { 120, 600, 1080, 1560, 2040, 2520, 3000, 3480, 3960 };
    for (int i = 0; i < 9; ++i)
        sheet.lines.append(
            { QStringLiteral("Line1_%1").arg(i), 120, rowTops[i], 10320, rowTops[i] });
    const int columnLefts[] = { 120, 2040, 5080, 6360, 8400, 10320 };
    for (int i = 0; i < 6; ++i)
        sheet.lines.append(
            { QStringLiteral("Line2_%1").arg(i), columnLefts[i], 120, columnLefts[i], 3960 });

    const char* const headers[][2]
        = { { "Région Spectrale", "240" }, { "Energie Moléculaire", "2160" }, { "λ", "5640" },
              { "ν", "6960" }, { "(Hz)", "7200" }, { "E (kcal/mol)", "8640" } };
    for (int i = 0; i < 6; ++i)
        sheet.cells.append(
            { QStringLiteral("lbl_titre_%1").arg(i), QString::fromUtf8(headers[i][0]),
                QByteArray(headers[i][1]).toInt(), 240, Style::Header });

    // clang-format off
    const char* const rows[7][5] = {
        { "Rayons X",         "Electronique (couches internes)",   "< 100 Å",      "> 3.10^16",              "> 2860" },
        { "Ultraviolet",      "Electronique (couches de valence)", "100 - 400 nm", "3.10^15 - 7,5.10^14",    "71,5 - 286" },
        { "Visible",          "Electronique (couches de valence)", "400 - 800 nm", "7,5.10^14 - 3,75.10^14", "35,7 - 71,5" },
        { "Infra Rouge",      "Vibrationnelle",                    "2 - 16 µ",     "1,5.10^14 - 2.10^13",    "2 - 14" },
        { "Micro ondes",      "Rotationnelle",                     "1 cm",         "3.10^10",                "3.10^-3" },
        { "Ondes TV",         nullptr,                             "1 dm",         "3.10^9",                 "3.10^-4" },
        { "Radio fréquences", "Etats de Spin",                     "1 - 1000 m",   "3.10^8 - 3.10^5",        "10^-6" },
    };
    // clang-format on
    const char* const names[] = { "lbl_regspec", "lbl_nrjmol", "lbl_lambd", "lbl_nu", "lbl_nrj" };
    const int lefts[] = { 240, 2160, 5200, 6480, 8640 };
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            if (!rows[row][column])
                continue;
            // The radio energy stands after its approximately-equal sign.
            const int left = (row == 6 && column == 4) ? 8880 : lefts[column];
            sheet.cells.append({ QStringLiteral("%1_%2").arg(QLatin1String(names[column])).arg(row),
                QString::fromUtf8(rows[row][column]), left, 720 + 480 * row, Style::Cell });
        }
    }
    sheet.cells.append(
        { QStringLiteral("lbl_approx"), QStringLiteral("≈"), 8640, 3600, Style::Cell });
    return sheet;
}

Sheet solventSheet()
{
    Sheet sheet { QStringLiteral("mnuPropSolv"), QStringLiteral("PS01"),
        QStringLiteral("Propriétés des solvants usuels"), 6585, 9240, {}, {},
        toolkit::twipsRect(2760, 8760, 1215, 375) };
    const int columnLefts[] = { 120, 1680, 2760, 3600, 4320, 5040, 5760, 6480 };
    for (int i = 0; i < 8; ++i)
        sheet.lines.append(
            { QStringLiteral("Line1_%1").arg(i), columnLefts[i], 0, columnLefts[i], 8580 });
    sheet.lines.append({ QStringLiteral("Line2_0"), 120, 0, 6480, 0 });
    for (int i = 1; i <= 28; ++i) {
        const int y = 480 + 300 * (i - 1);
        sheet.lines.append({ QStringLiteral("Line2_%1").arg(i), 120, y, 6480, y });
    }

    sheet.cells = {
        { QStringLiteral("lblSolv"), QStringLiteral("Solvant"), 480, 75, Style::Header },
        { QStringLiteral("lbl_h2o"), QStringLiteral("Sol/H2O"), 1800, 75, Style::Header },
        { QStringLiteral("lbl_Eb"), QStringLiteral("Eb(°C)"), 2880, 75, Style::Header },
        { QStringLiteral("lbl_F"), QStringLiteral("F(°C)"), 3720, 75, Style::Header },
        { QStringLiteral("lbl_dens"), QStringLiteral("d"), 4560, 75, Style::Header },
        { QStringLiteral("lbl_20"), QStringLiteral("20"), 4680, 240, Style::Subscript },
        { QStringLiteral("lbl_mu"), QStringLiteral("μ"), 5400, 75, Style::Header },
        { QStringLiteral("lbl_eps"), QStringLiteral("ε"), 6120, 75, Style::Header },
    };

    // clang-format off
    const char* const rows[27][7] = {
    { "Et2O",        nullptr, "35",  "-116", "0.71", "1.15", "4.3" },
    { "Pentane",     nullptr, "36",  "-130", "0.63", "0",    "1.8" },
    { "CH2Cl2",      nullptr, "40",  "-95",  "1.33", "1.60", "8.9" },
    { "CS2",         nullptr, "46",  "-111", "1.26", "0",    "2.6" },
    { "CH3COCH3",    "S",     "56",  "-95",  "0.79", "2.69", "20.7" },
    { "CHCl3",       nullptr, "61",  "-64",  "1.49", "1.15", "4.8" },
    { "CH3OH",       "S",     "65",  "-98",  "0.79", "1.70", "32.7" },
    { "THF",         "S",     "66",  "-109", "0.89", "1.75", "7.6" },
    { "CCl4",        nullptr, "77",  "-23",  "1.59", "0",    "2.2" },
    { "CH3COOEt",    nullptr, "77",  "-84",  "0.90", "1.88", "6.0" },
    { "EtOH",        "S",     "78",  "-114", "0.79", "1.66", "24.6" },
    { "Benzène",     nullptr, "80",  "5.5",  "0.88", "0",    "2.3" },
    { "Cyclohexane", nullptr, "81",  "6.5",  "0.78", "0",    "2.0" },
    { "CH3CN",       "S",     "82",  "-44",  "0.78", "3.44", "37.7" },
    { "DME",         "S",     "83",  "-58",  "0.86", "1.71", "7.2" },
    { "H2O",         "-",     "100", "0",    "1.00", "1.90", "80.2" },
    { "Dioxanne",    "S",     "101", "12",   "1.03", "0.45", "2.2" },
    { "Toluène",     nullptr, "111", "-95",  "0.87", "0.31", "2.4" },
    { "Pyridine",    "S",     "115", "-42",  "0.98", "2.37", "12.4" },
    { "n-Butanol",   nullptr, "118", "-89",  "0.81", "1.68", "17.5" },
    { "CH3COOH",     "S",     "118", "17",   "1.05", "1.68", "6.2" },
    { "(CH3CO)2O",   nullptr, "140", "-73",  "1.08", "2.80", "20.7" },
    { "DMF",         "S",     "153", "-60",  "0.95", "3.86", "36.7" },
    { "DMSO",        "S",     "189", "18",   "1.10", "3.90", "46.7" },
    { "HOCH2CH2OH",  "S",     "197", "-16",  "1.11", "2.28", "37.7" },
    { "HCONH2",      "S",     "210", "3",    "1.13", "3.37", "111" },
    { "HMPT",        "S",     "233", "7",    "1.03", "5.54", "30" },
    };
    // clang-format on
    const char* const names[] = { "lbl_nom", "Label1", "lbl_EBData", "lbl_FData", "lbl_dData",
        "lbl_muData", "lbl_epsData" };
    const int lefts[] = { 240, 2210, 2880, 3720, 4440, 5160, 5880 };
    for (int row = 0; row < 27; ++row) {
        for (int column = 0; column < 7; ++column) {
            if (!rows[row][column])
                continue;
            sheet.cells.append({ QStringLiteral("%1_%2").arg(QLatin1String(names[column])).arg(row),
                QString::fromUtf8(rows[row][column]), lefts[column], 520 + 300 * row,
                column == 1 ? Style::Solubility : Style::Cell });
        }
    }
    return sheet;
}

Sheet sheetNamed(const QString& className)
{
    return className == QLatin1String("frmSpect") ? spectrumSheet() : solventSheet();
}

// Where the glyphs of a label are drawn, in the sheet's coordinates.
QRect inkRect(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    return metrics.tightBoundingRect(label->text())
        .translated(label->pos() + QPoint(0, metrics.ascent()));
}

} // namespace

class tst_sheets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void cellsAtTheirPlaces_data();
    void cellsAtTheirPlaces();
    void linesAtTheirPlaces_data();
    void linesAtTheirPlaces();
    void nothingOverlaps_data();
    void nothingOverlaps();
    void closes_data();
    void closes();
    void reopensWithTheSameContent_data();
    void reopensWithTheSameContent();

private:
    toolkit::ToolWindow* open(const QString& className);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MDIfrmVelmora> m_main;
};

void tst_sheets::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_main = std::make_unique<MDIfrmVelmora>();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void tst_sheets::cleanup()
{
    m_main.reset();
    m_env.reset();
}

toolkit::ToolWindow* tst_sheets::open(const QString& className)
{
    return velmora::testing::openFromMenu(*m_main, sheetNamed(className).menu, className);
}

static void addSheetRows()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("frmSpect") << QStringLiteral("frmSpect");
    QTest::newRow("frmPropSolv") << QStringLiteral("frmPropSolv");
}

void tst_sheets::cellsAtTheirPlaces_data()
{
    addSheetRows();
}

void tst_sheets::cellsAtTheirPlaces()
{
    QFETCH(QString, className);
    const Sheet sheet = sheetNamed(className);
    toolkit::ToolWindow* window = open(className);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), sheet.title);
    QCOMPARE(window->size(), toolkit::twipsSize(sheet.width, sheet.height));
    QCOMPARE(modVelmora::screenCode(), sheet.code);

    for (const Cell& cell : sheet.cells) {
        auto* label = window->findChild<QLabel*>(cell.name);
        QVERIFY2(label, qPrintable(cell.name));
        QCOMPARE(label->text(), cell.text);
        QCOMPARE(label->pos(), toolkit::twipsPoint(cell.left, cell.top));
        QVERIFY2(label->font().bold(), qPrintable(cell.name));
        QCOMPARE(label->font().pointSizeF(), cell.style == Style::Header ? 12.0 : 9.75);
        QCOMPARE(label->font().italic(), cell.style == Style::Solubility);
        QCOMPARE(label->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
    // No other text: empty cells have no label.
    QCOMPARE(window->findChildren<QLabel*>().size(), sheet.cells.size());

    auto* close = window->findChild<QPushButton*>(QStringLiteral("cmdClose"));
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("Fermer"));
    QCOMPARE(close->geometry(), sheet.close);
    QVERIFY(close->font().bold());
}

void tst_sheets::linesAtTheirPlaces_data()
{
    addSheetRows();
}

void tst_sheets::linesAtTheirPlaces()
{
    QFETCH(QString, className);
    const Sheet sheet = sheetNamed(className);
    toolkit::ToolWindow* window = open(className);
    QVERIFY(window);
    for (const Line& line : sheet.lines) {
        auto* frame = window->findChild<QFrame*>(line.name);
        QVERIFY2(frame, qPrintable(line.name));
        const QPoint from = toolkit::twipsPoint(line.x1, line.y1);
        const QPoint to = toolkit::twipsPoint(line.x2, line.y2);
        QCOMPARE(frame->geometry(), QRect(from, to));
        QVERIFY(frame->isVisible());
    }
    int frames = 0;
    for (QFrame* frame : window->findChildren<QFrame*>())
        frames += frame->objectName().startsWith(QLatin1String("Line")) ? 1 : 0;
    QCOMPARE(frames, sheet.lines.size());
}

void tst_sheets::nothingOverlaps_data()
{
    addSheetRows();
}

void tst_sheets::nothingOverlaps()
{
    QFETCH(QString, className);
    toolkit::ToolWindow* window = open(className);
    QVERIFY(window);
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    QList<QRect> lines;
    for (QFrame* frame : window->findChildren<QFrame*>()) {
        if (frame->objectName().startsWith(QLatin1String("Line")))
            lines.append(frame->geometry());
    }
    const QRect close = window->findChild<QPushButton*>(QStringLiteral("cmdClose"))->geometry();
    for (int i = 0; i < labels.size(); ++i) {
        const QRect ink = inkRect(labels[i]);
        const QString name = labels[i]->objectName();
        QVERIFY2(window->rect().contains(ink), qPrintable(name));
        QVERIFY2(!ink.intersects(close), qPrintable(name));
        for (const QRect& line : lines)
            QVERIFY2(!ink.intersects(line), qPrintable(name));
        for (int j = i + 1; j < labels.size(); ++j)
            QVERIFY2(!ink.intersects(inkRect(labels[j])),
                qPrintable(name + QLatin1Char('/') + labels[j]->objectName()));
    }
}

void tst_sheets::closes_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("key");
    for (const char* name : { "frmSpect", "frmPropSolv" }) {
        const QString className = QLatin1String(name);
        QTest::addRow("%s Fermer", name) << className << 0;
        QTest::addRow("%s Entrée", name) << className << int(Qt::Key_Return);
        QTest::addRow("%s Entrée du pavé", name) << className << int(Qt::Key_Enter);
        QTest::addRow("%s Echap", name) << className << int(Qt::Key_Escape);
        QTest::addRow("%s Echap sur la feuille", name) << className << -int(Qt::Key_Escape);
    }
}

void tst_sheets::closes()
{
    QFETCH(QString, className);
    QFETCH(int, key);
    toolkit::ToolWindow* window = open(className);
    QVERIFY(window);
    auto* close = window->findChild<QPushButton*>(QStringLiteral("cmdClose"));
    if (key == 0) {
        QTest::mouseClick(close, Qt::LeftButton);
    } else if (key > 0) {
        close->setFocus();
        QTest::keyClick(close, Qt::Key(key));
    } else {
        QTest::keyClick(window, Qt::Key(-key));
    }
    QTRY_VERIFY(!m_main->findTool(className));
    QCOMPARE(modVelmora::screenCode(), QString());
    QVERIFY(m_main->workspace()->subWindowList().isEmpty());
}

void tst_sheets::reopensWithTheSameContent_data()
{
    addSheetRows();
}

void tst_sheets::reopensWithTheSameContent()
{
    QFETCH(QString, className);
    QPointer<toolkit::ToolWindow> window = open(className);
    QVERIFY(window);
    const QString first = sheetNamed(className).cells.first().name;
    window->findChild<QLabel*>(first)->setText(QStringLiteral("changé"));

    // Chosen again while open: the same window comes to the front.
    QCOMPARE(open(className), window.data());
    modVelmora::setScreenCode(QString());
    window->activate();
    QCOMPARE(modVelmora::screenCode(), sheetNamed(className).code);

    window->unload();
    QTRY_VERIFY(!window);
    window = open(className);
    QVERIFY(window);
    QCOMPARE(window->findChild<QLabel*>(first)->text(), sheetNamed(className).cells.first().text);
}

QTEST_MAIN(tst_sheets)
#include "tst_sheets.moc"
