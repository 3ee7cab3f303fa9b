// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/ElementTable.h"
#include "elements/ui/frmTab_Per_Prop_Atom.h"
#include "toolkit/Twips.h"
#include "toolkit/modVelmora.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <map>
#include <memory>

using velmora::elements::frmTab_Per_Prop_Atom;
using velmora::testing::TestEnvironment;
using velmora::toolkit::twipsPoint;
using velmora::toolkit::twipsRect;
namespace modVelmora = velmora::modVelmora;

namespace
{

// The long form of the table as a reader sees it: one line per period, one cell per
// column 1 to 18, "." for an empty cell; then the two f-block rows.
const char* const kPeriods[7] = {
    "H  .  .  .   .   .   .   .   .   .   .   .   .   .   .   .   .   He",
    "Li Be .  .   .   .   .   .   .   .   .   .   B   C   N   O   F   Ne",
    "Na Mg .  .   .   .   .   .   .   .   .   .   Al  Si  P   S   Cl  Ar",
    "K  Ca Sc Ti  V   Cr  Mn  Fe  Co  Ni  Cu  Zn  Ga  Ge  As  Se  Br  Kr",
    "Rb Sr Y  Zr  Nb  Mo  Tc  Ru  Rh  Pd  Ag  Cd  In  Sn  Sb  Te  I   Xe",
    "Cs Ba La Hf  Ta  W   Re  Os  Ir  Pt  Au  Hg  Tl  Pb  Bi  Po  At  Rn",
    "Fr Ra Ac Unq Unp Unh Uns Uno Une Uun Uuu Uub Uut Uuq Uup Uuh Uus Uuo",
};
// Rows of the f-block, fourteen symbols each. buttonsStandInTheLongForm places them from their own
// left edge, not by column.
const char* const kLanthanides = "Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb Lu";
const char* const kActinides = "Th Pa U Np Pu Am Cm Bk Cf Es Fm Md No Lr";

// Splits one layout row on spaces and drops the runs of padding, so "H  .  ." gives "H", ".", ".".
// The "." cells keep each period at 18 entries.
QStringList cells(const char* row)
{
    return QString::fromLatin1(row).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Maps a symbol to the object name of its button: "Fe" gives "cmd_Fe", but "Unq" gives "cmd_unq".
// buttonFontsFollowTheAtomicNumber checks that lowercase name both ways.
QString buttonName(const QString& symbol)
{
    return symbol == QLatin1String("Unq") ? QStringLiteral("cmd_unq")
                                          : QStringLiteral("cmd_") + symbol;
}

// Every text the data sheet shows, by label name, read while it is open.
struct SheetReading
{
    // True only when the timer found a visible window named frmData. Every other field keeps its
    // default otherwise.
    bool seen = false;
    bool visible = false;
    bool applicationModal = false;
    bool topLevel = false;
    // Set from clickReturned inside the timer. True means the sheet was read while
    // QTest::mouseClick had not yet returned, that is, inside the sheet's own modal loop.
    bool clickStillRunning = false;
    QPoint position;
    QString codeWhileOpen;
    // Screen code read right after sheet->close(), still inside the timer and before the click
    // returns.
    QString codeAfterClose;
    std::map<QString, QString> texts;
    // Per label, whether its size equals its sizeHint exactly.
    std::map<QString, bool> sizedToText;
    QStringList clipped; // labels whose text does not fit in the sheet
};

// The 21 labels of the sheet that show data: the twenty routed in checkAgainstRecord plus lbl_dec.
// clickShowsTheElement expects all 21 to be found.
const char* const kValueLabels[] = { "lbl_aSym", "lbl_aNom", "lbl_dec", "lbl_aNA", "lbl_aMA",
    "lbl_aAI", "lbl_aPaul", "lbl_aStruct", "lbl_aEO", "lbl_aRA", "lbl_aRC", "lbl_aRI", "lbl_aRI2",
    "lbl_aEM", "lbl_aCC", "lbl_aMV", "lbl_aSC", "lbl_aTF", "lbl_aTE", "lbl_aPR", "lbl_aPR2" };

// Clicks an element button as the user does and reads the modal sheet from a timer, then
// closes it with its close box (a close event), which lets the click return.
SheetReading clickAndRead(QPushButton* button)
{
    SheetReading reading;
    bool clickReturned = false;
    // A zero timer queued before the click fires on the next event loop pass. That pass is the one
    // the modal sheet runs while mouseClick is still inside the click. The lambda captures the
    // locals by reference.
    QTimer::singleShot(0, [&] {
        QWidget* sheet = nullptr;
        // Keeps the last visible top-level frmData window in the list. Hidden windows with that
        // name do not count.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("frmData") && widget->isVisible())
                sheet = widget;
        if (!sheet) {
            // Whatever else is modal, close it so that the click can return and fail.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        reading.seen = true;
        reading.visible = sheet->isVisible();
        // Both conditions are needed: the window must declare application modality and must also
        // be the widget Qt currently treats as the active modal one.
        reading.applicationModal = sheet->windowModality() == Qt::ApplicationModal
            && QApplication::activeModalWidget() == sheet;
        reading.topLevel = sheet->isWindow();
        reading.clickStillRunning = !clickReturned;
        reading.position = sheet->pos();
        // Read while the sheet is still open, so it holds the code the sheet sets for itself.
        reading.codeWhileOpen = modVelmora::screenCode();
        for (const char* name : kValueLabels) {
            auto* label = sheet->findChild<QLabel*>(QLatin1String(name));
            if (!label)
                continue;
            reading.texts[QLatin1String(name)] = label->text();
            // Exact equality: a label left at the size fitted to an earlier, longer or shorter
            // text fails here. secondClickRewritesEveryLabel relies on this.
            reading.sizedToText[QLatin1String(name)] = label->size() == label->sizeHint();
            const bool wraps = label->wordWrap();
            // A label counts as clipped when its right edge reaches or passes the sheet's width. A
            // word-wrapped label is also clipped when the height it needs at its current width
            // exceeds its actual height.
            if (label->geometry().right() >= sheet->width()
                || (wraps && label->heightForWidth(label->width()) > label->height()))
                reading.clipped << QLatin1String(name);
        }
        // Closing here delivers a close event, ends the modal loop and lets mouseClick return.
        // codeAfterClose is read before control leaves the timer.
        sheet->close();
        reading.codeAfterClose = modVelmora::screenCode();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // Set only after the click returns, so a timer that ran during the click saw it false.
    clickReturned = true;
    return reading;
}

// record[f] gives a std::string_view, which need not be null-terminated, so the length is passed
// explicitly to the UTF-8 conversion.
QString field(const velmora::elements::ElementRecord& record, velmora::elements::Field f)
{
    const std::string_view text = record[f];
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The data sheet a click has just opened; any other modal window is closed, so that the
// click returns and the test fails on what it then reads.
QWidget* openedDataSheet()
{
    // Unlike clickAndRead, which searches the top-level widgets, this looks only at the active
    // modal widget. A non-null result therefore also means the sheet is the modal one.
    QWidget* sheet = QApplication::activeModalWidget();
    if (sheet && sheet->objectName() == QLatin1String("frmData"))
        return sheet;
    if (sheet)
        sheet->close();
    return nullptr;
}

} // namespace

class tst_frmTab_Per_Prop_Atom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Each test function gets a fresh environment and a fresh, shown table window.
        m_env = std::make_unique<TestEnvironment>();
        m_window = std::make_unique<frmTab_Per_Prop_Atom>();
        m_window->show();
        // Waits until the window is exposed, so that geometry, grabs and focus checks see a
        // mapped, laid-out window.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // The window goes first, then the environment, the reverse of creation. The window is
        // therefore destroyed while the environment still exists.
        m_window.reset();
        m_env.reset();
    }

    void buttonsStandInTheLongForm()
    {
        // Collects every symbol checked, so the final count shows that 118 distinct buttons were
        // placed, none counted twice.
        QSet<QString> placed;
        // Finds the button by name, then checks its caption and its exact geometry. QVERIFY2 names
        // the missing symbol.
        auto check = [&](const QString& symbol, QRect expected) {
            auto* button = m_window->findChild<QPushButton*>(buttonName(symbol));
            QVERIFY2(button, qPrintable(symbol));
            QCOMPARE(button->text(), symbol);
            QCOMPARE(button->geometry(), expected);
            placed.insert(symbol);
        };

        for (int period = 1; period <= 7; ++period) {
            const QStringList row = cells(kPeriods[period - 1]);
            // Every period string must spell all 18 columns, gaps included, or the column
            // arithmetic below would shift.
            QCOMPARE(row.size(), 18);
            for (int column = 1; column <= 18; ++column) {
                const QString symbol = row[column - 1];
                if (symbol == QLatin1String("."))
                    continue;
                // Cells are 375 wide and high from the origin 600, 1080. Fe in period 4, column 8
                // gives left 600 + 375*7 = 3225 and top 1080 + 375*3 = 2205.
                const QRect expected
                    = twipsRect(600 + 375 * (column - 1), 1080 + 375 * (period - 1), 375, 375);
                check(symbol, expected);
                // A failing QVERIFY or QCOMPARE inside the lambda returns only from the lambda.
                // The failure is checked here so the test stops at the first bad button.
                if (QTest::currentTestFailed())
                    return;
            }
        }
        const struct
        {
            const char* row;
            int top;
        } fBlock[] = { { kLanthanides, 4080 }, { kActinides, 4455 } };
        for (const auto& rowSpec : fBlock) {
            const QStringList row = cells(rowSpec.row);
            QCOMPARE(row.size(), 14);
            for (int k = 0; k < 14; ++k) {
                check(row[k], twipsRect(2160 + 375 * k, rowSpec.top, 375, 375));
                if (QTest::currentTestFailed())
                    return;
            }
        }
        // The periods hold 2 + 8 + 8 + 4*18 = 90 cells and the f-block 2*14 = 28, 118 in all. The
        // second check shows the window holds no other push buttons.
        QCOMPARE(placed.size(), 118);
        QCOMPARE(m_window->findChildren<QPushButton*>().size(), 118);
    }

    void buttonFontsFollowTheAtomicNumber()
    {
        // Walks the atomic numbers rather than the layout, so each record's symbol must map to an
        // existing button.
        for (int z = 1; z <= 118; ++z) {
            const QString symbol = field(
                *velmora::elements::findByAtomicNumber(z), velmora::elements::Field::Symbol);
            auto* button = m_window->findChild<QPushButton*>(buttonName(symbol));
            QVERIFY2(button, qPrintable(symbol));
            // Z 104 to 118, the systematic names, use Courier New at 6.75 points. Every other
            // button uses Times New Roman at 8.25.
            QCOMPARE(button->font().family(),
                z >= 104 ? QStringLiteral("Courier New") : QStringLiteral("Times New Roman"));
            QCOMPARE(button->font().pointSizeF(), z >= 104 ? 6.75 : 8.25);
        }
        QVERIFY(m_window->findChild<QPushButton*>(QStringLiteral("cmd_unq")));
        QVERIFY(!m_window->findChild<QPushButton*>(QStringLiteral("cmd_Unq")));
    }

    // One row per label: object name, caption, top-left corner in design units and font. Every
    // label is also checked for bold.
    void windowAndLabels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");

        const QString times = QStringLiteral("Times New Roman");
        struct Row
        {
            const char* name;
            const char* caption;
            int left;
            int top;
        };
        const Row rows[] = {
            { "lbl_IA", "IA", 675, 795 },
            { "lbl_IIIB", "IIIB", 1365, 1920 },
            { "lbl_IVB", "IVB", 1740, 1920 },
            { "lbl_Vb", "VB", 2145, 1920 },
            { "lbl_VIB", "VIB", 2490, 1920 },
            { "lbl_VIIB", "VIIB", 2835, 1920 },
            { "lbl_VIII", "VIII", 3615, 1920 },
            { "lbl_IB", "IB", 4425, 1920 },
            { "lbl_IIB", "IIB", 4770, 1920 },
            { "lbl_IIIA", "IIIA", 5115, 1170 },
            { "lbl_IVA", "IVA", 5490, 1170 },
            { "lbl_VA", "VA", 5895, 1170 },
            { "lbl_VIA", "VIA", 6240, 1170 },
            { "lbl_VIIA", "VIIA", 6585, 1170 },
            { "lbl_X", "X", 7080, 795 },
            { "lbl_Ln", "Ln", 1740, 4185 },
            { "lbl_An", "An", 1740, 4560 },
            { "lbl_Ln2", "Ln : lanthanides", 255, 4035 },
            { "lbl_An2", "An : actinides", 255, 4335 },
            { "lbl_X2", "X : gaz rares", 240, 4635 },
        };
        // All the rows of the table share Times New Roman at 9.75 points.
        for (const Row& row : rows)
            QTest::newRow(row.name)
                << QString::fromLatin1(row.name) << QString::fromUtf8(row.caption) << row.left
                << row.top << times << 9.75;
        // lbl_IIA is the one label in a different font and size.
        QTest::newRow("lbl_IIA") << QStringLiteral("lbl_IIA") << QStringLiteral("IIA") << 1020
                                 << 1170 << QStringLiteral("MS Sans Serif") << 8.25;
        // Period numbers 1 to 7 sit at left 345, with tops stepping by 375 from 1185, so lbl_7 is
        // at 1185 + 375*6 = 3435.
        for (int n = 1; n <= 7; ++n)
            QTest::newRow(qPrintable(QStringLiteral("lbl_%1").arg(n)))
                << QStringLiteral("lbl_%1").arg(n) << QString::number(n) << 345
                << 1185 + 375 * (n - 1) << times << 9.75;
    }
    void windowAndLabels()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(QString, family);
        QFETCH(double, points);

        // The window title and size repeat for every data row, so each row also checks the window
        // itself.
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Tableau Périodique des éléments"));
        QCOMPARE(m_window->size(), velmora::toolkit::twipsSize(7650, 5115));

        auto* label = m_window->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->pos(), twipsPoint(left, top));
        QCOMPARE(label->font().family(), family);
        QCOMPARE(label->font().pointSizeF(), points);
        QVERIFY(label->font().bold());
        // The whole caption is visible.
        QVERIFY(label->width() >= label->sizeHint().width());
        // The height may fall one pixel short of the size hint; the width may not.
        QVERIFY(label->height() >= label->sizeHint().height() - 1);
    }

    void titleLabel()
    {
        auto* title = m_window->findChild<QLabel*>(QStringLiteral("lblTab_Period"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Tableau Périodique des éléments"));
        QCOMPARE(title->geometry(), twipsRect(1365, 240, 4905, 360));
        QCOMPARE(title->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(title->font().pointSizeF(), 15.75);
        QVERIFY(title->font().bold());
        // The title's full text must fit within its width.
        QVERIFY(title->sizeHint().width() <= title->width());
    }

    // The bracket over group VIII is drawn where designed: dark pixels along its four
    // segments, background in the middle of the space it encloses.
    void groupEightBracketIsDrawn()
    {
        // Grabs the rendered window. Each design point is converted with twipsPoint and read from
        // the image.
        const QImage image = m_window->grab().toImage();
        // The background colour is sampled in an empty area above the table, and every other point
        // is compared against it.
        const QColor background = image.pixelColor(twipsPoint(3000, 600));
        auto dark = [&](int x, int y) {
            const QColor c = image.pixelColor(twipsPoint(x, y));
            // A pixel counts as dark only when it differs from the background and its lightness is
            // below 100, on Qt's 0 to 255 scale.
            return c != background && c.lightness() < 100;
        };
        // Points along the horizontal segment at 2040, three on each side of a middle stretch that
        // is left unchecked.
        for (int x : { 3375, 3480, 3585, 3975, 4080, 4185 })
            QVERIFY2(dark(x, 2040), qPrintable(QString::number(x)));
        // The two vertical ends at 3360 and 4200, each sampled at three heights below the
        // horizontal segment.
        for (int y : { 2055, 2100, 2145 }) {
            QVERIFY(dark(3360, y));
            QVERIFY(dark(4200, y));
        }
        // A point between the segments must be exactly background, so a filled shape would fail
        // here.
        QCOMPARE(image.pixelColor(twipsPoint(3450, 2130)), background);
    }

    // Every button tells its element's name, atomic number and atomic mass when the pointer
    // rests on it; 104 to 118 also the name and symbol IUPAC has given since, while the
    // button keeps its systematic symbol.
    void buttonTips()
    {
        struct Official
        {
            const char* symbol;
            const char* name;
            const char* officialSymbol;
        };
        // Indexed by z - 104, so the fifteen entries must stay in atomic-number order from 104 to
        // 118.
        const Official officials[] = {
            { "Unq", "rutherfordium", "Rf" },
            { "Unp", "dubnium", "Db" },
            { "Unh", "seaborgium", "Sg" },
            { "Uns", "bohrium", "Bh" },
            { "Uno", "hassium", "Hs" },
            { "Une", "meitnérium", "Mt" },
            { "Uun", "darmstadtium", "Ds" },
            { "Uuu", "roentgenium", "Rg" },
            { "Uub", "copernicium", "Cn" },
            { "Uut", "nihonium", "Nh" },
            { "Uuq", "flérovium", "Fl" },
            { "Uup", "moscovium", "Mc" },
            { "Uuh", "livermorium", "Lv" },
            { "Uus", "tennesse", "Ts" },
            { "Uuo", "oganesson", "Og" },
        };
        for (int z = 1; z <= 118; ++z) {
            const auto& record = *velmora::elements::findByAtomicNumber(z);
            const QString symbol = field(record, velmora::elements::Field::Symbol);
            auto* button = m_window->findChild<QPushButton*>(buttonName(symbol));
            QVERIFY2(button, qPrintable(symbol));
            QCOMPARE(button->text(), symbol);
            // The tip is split on line feeds. lines.value returns an empty string for a missing
            // line, so a short tip fails the comparison instead of reading out of range.
            const QStringList lines = button->toolTip().split(QLatin1Char('\n'));
            QCOMPARE(lines.value(0), field(record, velmora::elements::Field::Name));
            QCOMPARE(lines.value(1), QStringLiteral("Numéro atomique : %1").arg(z));
            const QString mass = field(record, velmora::elements::Field::AtomicMass);
            // Only the prefix is checked, because the text after the mass varies. The exact tips
            // below show a unit after a measured mass and a note on the reference isotope after a
            // bracketed one.
            QVERIFY2(lines.value(2).startsWith(QStringLiteral("Masse atomique : ") + mass),
                qPrintable(lines.value(2)));
            // Below 104 the tip must have exactly these three lines.
            if (z < 104) {
                QVERIFY2(lines.size() == 3, qPrintable(symbol));
                continue;
            }
            // A button at 104 or above must carry the systematic symbol listed here. The official
            // symbol appears only in the tip.
            const Official& official = officials[z - 104];
            QCOMPARE(symbol, QString::fromLatin1(official.symbol));
            QCOMPARE(lines.size(), 4);
            // The fourth line is checked at both ends. The part in between is compared in full
            // only by the Uuo tip at the end.
            QVERIFY2(
                lines[3].startsWith(QStringLiteral("Nom officiel (UICPA, ")), qPrintable(lines[3]));
            QVERIFY2(lines[3].endsWith(QStringLiteral(") : %1, symbole %2")
                                           .arg(QString::fromUtf8(official.name),
                                               QLatin1String(official.officialSymbol))),
                qPrintable(lines[3]));
        }
        // Three complete tips pin down the exact wording: a stable element, one with a bracketed
        // mass, and one with an official name.
        QCOMPARE(m_window->findChild<QPushButton*>(QStringLiteral("cmd_Ag"))->toolTip(),
            QStringLiteral("Argent\nNuméro atomique : 47\nMasse atomique : 107.8682 g/mol"));
        QCOMPARE(m_window->findChild<QPushButton*>(QStringLiteral("cmd_Po"))->toolTip(),
            QStringLiteral("Polonium\nNuméro atomique : 84\nMasse atomique : (209), nombre de "
                           "masse de l'isotope de référence"));
        QCOMPARE(m_window->findChild<QPushButton*>(QStringLiteral("cmd_Uuo"))->toolTip(),
            QStringLiteral("Ununoctium\nNuméro atomique : 118\nMasse atomique : (294), nombre de "
                           "masse de l'isotope de référence\nNom officiel (UICPA, 2016) : "
                           "oganesson, symbole Og"));
    }

    void clickShowsTheElement_data()
    {
        QTest::addColumn<QString>("symbol");
        // Each entry is "label=text". The text is everything after the first "=", so it may itself
        // contain line feeds.
        QTest::addColumn<QStringList>("expected"); // label=text pairs

        QTest::newRow("Ag") << QStringLiteral("Ag")
                            << QStringList {
                                   "lbl_aSym=Ag",
                                   "lbl_aNom=Argent",
                                   "lbl_aNA=47",
                                   "lbl_aMA=107.8682",
                                   "lbl_aAI=107/109",
                                   "lbl_aPaul=1.93",
                                   "lbl_aStruct=[Kr] 4d10 5s1",
                                   "lbl_aEO=1/ (2/) (3/)",
                                   "lbl_aRA=144.4",
                                   "lbl_aRC=134",
                                   "lbl_aRI=(+1) 113",
                                   "lbl_aRI2=(+2) 89",
                                   "lbl_aEM=solide",
                                   "lbl_aCC=25.351",
                                   "lbl_aMV=10500 à 298 K",
                                   "lbl_aSC=cubique faces centrées",
                                   "lbl_aTF=1235.08",
                                   "lbl_aTE=2485",
                                   "lbl_aPR=(+1) 0.7991",
                                   "lbl_aPR2=-",
                                   "lbl_dec=Connu des civilisations anciennes\n"
                                   "[Anglais, siolfur = argent ; Latin, argentum]",
                               };
        // Unq has no data beyond its identity, mass and configuration. Every other value label
        // shows "-" and lbl_dec is empty.
        QStringList unq { "lbl_aSym=Unq", "lbl_aNom=Unnilquadium", "lbl_aNA=104", "lbl_aMA=261",
            "lbl_aStruct=[Rn] 5f14 6d2 7s2", "lbl_dec=" };
        for (const char* name : { "lbl_aAI", "lbl_aPaul", "lbl_aEO", "lbl_aRA", "lbl_aRC",
                 "lbl_aRI", "lbl_aRI2", "lbl_aEM", "lbl_aCC", "lbl_aMV", "lbl_aSC", "lbl_aTF",
                 "lbl_aTE", "lbl_aPR", "lbl_aPR2" })
            unq << QString::fromLatin1(name) + QStringLiteral("=-");
        QTest::newRow("Unq") << QStringLiteral("Unq") << unq;
        QTest::newRow("Bi") << QStringLiteral("Bi")
                            << QStringList {
                                   "lbl_aSym=Bi",
                                   "lbl_aNom=Bismuth",
                                   "lbl_aNA=83",
                                   "lbl_aMA=208.9804",
                                   "lbl_aAI=209+",
                                   "lbl_aPaul=2.02",
                                   "lbl_aStruct=[Xe] 4f14 5d10 6s2 6p3",
                                   "lbl_aEO=(-3) 3/ (5)",
                                   "lbl_aRA=155",
                                   "lbl_aRC=152",
                                   "lbl_aRI=(+3) 96",
                                   "lbl_aRI2=(+5) 74",
                                   "lbl_aEM=solide",
                                   "lbl_aCC=25.52",
                                   "lbl_aMV=9747 à 298 K",
                                   "lbl_aSC=rhomboédrique",
                                   "lbl_aTF=544.5",
                                   "lbl_aTE=1833 ± 5",
                                   "lbl_aPR=(+3) 0.317",
                                   "lbl_aPR2=(-3) -0.97",
                                   "lbl_dec=Connu dès le XVe siècle, découvreur inconnu\n"
                                   "[Allemand, bisemutum]",
                               };
        // The Latin name of mercury is hydrargyrum (from hydor, water, and argyros, silver).
        QTest::newRow("Hg") << QStringLiteral("Hg")
                            << QStringList {
                                   "lbl_aSym=Hg",
                                   "lbl_aNom=Mercure",
                                   "lbl_aNA=80",
                                   "lbl_aEM=liquide",
                                   "lbl_dec=Connu des civilisations anciennes.\n"
                                   "[D'après la planète Mercure. Latin, hydrargyrum = argent "
                                   "liquide]",
                               };
    }
    // Opens the sheet of one element through the real click and compares the listed labels with
    // their expected texts.
    void clickShowsTheElement()
    {
        QFETCH(QString, symbol);
        QFETCH(QStringList, expected);

        auto* button = m_window->findChild<QPushButton*>(buttonName(symbol));
        QVERIFY(button);
        const SheetReading reading = clickAndRead(button);
        QVERIFY(reading.seen);
        // All 21 labels of kValueLabels must be found in the sheet, not just the ones the row
        // lists.
        QCOMPARE(reading.texts.size(), std::size_t(21));
        for (const QString& pair : expected) {
            // section(0, 0) takes the text before the first "=" and section(1) everything after
            // it. So "lbl_aEO=1/ (2/) (3/)" gives the name and "1/ (2/) (3/)".
            const QString name = pair.section(QLatin1Char('='), 0, 0);
            const QString text = pair.section(QLatin1Char('='), 1);
            // A row may list only some labels, as Hg does, and only those are compared.
            QCOMPARE(reading.texts.at(name), text);
        }
    }

    // The sheet is a modal top-level window at its designed place on the screen, wherever
    // the table is, and the click returns only once it is closed.
    void sheetIsModalAtItsScreenPlace()
    {
        // Moving the table first shows that the sheet's position does not follow it.
        m_window->move(700, 300);
        auto* button = m_window->findChild<QPushButton*>(QStringLiteral("cmd_Fe"));
        const SheetReading reading = clickAndRead(button);
        QVERIFY(reading.seen);
        QVERIFY(reading.visible);
        QVERIFY(reading.topLevel);
        QVERIFY(reading.applicationModal);
        QVERIFY(reading.clickStillRunning);
        // The sheet stands at 1000, 1500 in design units, read from its pos(), regardless of the
        // table at 700, 300.
        QCOMPARE(reading.position, twipsPoint(1000, 1500));
        // The screen code is TP02 while the sheet is open and empty right after it closes, before
        // the click has returned.
        QCOMPARE(reading.codeWhileOpen, QStringLiteral("TP02"));
        QCOMPARE(reading.codeAfterClose, QString());
        // Back on the table: its code again, and no sheet left open.
        QCOMPARE(modVelmora::screenCode(), QStringLiteral("TP01"));
        // Posted deletions are processed first, so a closed sheet deleted with deleteLater is gone
        // before the scan below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY(widget->objectName() != QLatin1String("frmData") || !widget->isVisible());
    }

    // Each click rewrites every value label, including the sizes of the labels sized to
    // their text, whatever the previous element showed.
    void secondClickRewritesEveryLabel()
    {
        // Alternates full records with Unq's "-" values and ends on the element it began with.
        // Stale text or sizes left by any neighbour would show.
        const char* const sequence[] = { "Bi", "Unq", "Ag", "C", "Bi" };
        for (const char* symbol : sequence) {
            // The record is looked up by symbol here, and checkAgainstRecord compares every label
            // against it.
            const auto* record = velmora::elements::findBySymbol(symbol);
            QVERIFY(record);
            auto* button
                = m_window->findChild<QPushButton*>(buttonName(QString::fromLatin1(symbol)));
            const SheetReading reading = clickAndRead(button);
            QVERIFY(reading.seen);
            checkAgainstRecord(reading, *record);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Every one of the 118 buttons routes its own record, field by field, to the sheet,
    // where it fits.
    void everyButtonShowsItsRecord()
    {
        // Clicks all 118 buttons in atomic-number order, each opening and closing its own sheet
        // through clickAndRead.
        for (int z = 1; z <= 118; ++z) {
            const auto& record = *velmora::elements::findByAtomicNumber(z);
            const QString symbol = field(record, velmora::elements::Field::Symbol);
            auto* button = m_window->findChild<QPushButton*>(buttonName(symbol));
            QVERIFY2(button, qPrintable(symbol));
            const SheetReading reading = clickAndRead(button);
            QVERIFY2(reading.seen, qPrintable(symbol));
            checkAgainstRecord(reading, record);
            // Every text can be read whole.
            QVERIFY2(reading.clipped.isEmpty(),
                qPrintable(symbol + QLatin1Char(' ') + reading.clipped.join(QLatin1Char(' '))));
            // Stops at the first failing element, so the messages name only that one.
            if (QTest::currentTestFailed())
                return;
        }
    }

    void screenCodeOnLoadAndBackgroundClick()
    {
        // The window from init is destroyed and the code cleared first. TP01 can then come only
        // from constructing the new window.
        m_window.reset();
        modVelmora::setScreenCode(QString());
        m_window = std::make_unique<frmTab_Per_Prop_Atom>();
        // Checked before show, so the code is set during construction.
        QCOMPARE(modVelmora::screenCode(), QStringLiteral("TP01"));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

        // A code set by anything else must be replaced by TP01 when the empty background is
        // clicked.
        modVelmora::setScreenCode(QStringLiteral("XX01"));
        // Empty background between the title and the first row.
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, twipsPoint(3000, 750));
        QCOMPARE(modVelmora::screenCode(), QStringLiteral("TP01"));

        m_window->close();
        // Closing the table clears the code to an empty string.
        QCOMPARE(modVelmora::screenCode(), QString());
    }

    // The arrow keys move across the table as it is drawn: along the row over its gaps,
    // along the column, between the table and the f-block rows below their columns, and
    // not at all at an edge or with nothing above or below. Tab keeps the atomic numbers.
    void arrowKeysFollowTheDrawnTable_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        // One move: the focused start button, the key and the button expected to hold focus
        // afterwards. Vertical moves go by column: Ce starts at 2160, inside column 5 (2100 to
        // 2475), so Up reaches Unp. Lu at 7035 lies in column 18, so Up reaches Uuo. Tab follows
        // atomic number instead, from La (57) to Ce (58).
        struct Move
        {
            const char* from;
            Qt::Key key;
            const char* to;
        };
        // clang-format off
        static constexpr Move kMoves[] = {
            { "H",   Qt::Key_Right, "He" },  { "He",  Qt::Key_Right, "He" },
            { "H",   Qt::Key_Left,  "H" },   { "H",   Qt::Key_Up,    "H" },
            { "H",   Qt::Key_Down,  "Li" },  { "He",  Qt::Key_Down,  "Ne" },
            { "Ne",  Qt::Key_Up,    "He" },  { "Be",  Qt::Key_Right, "B" },
            { "B",   Qt::Key_Left,  "Be" },  { "B",   Qt::Key_Up,    "B" },
            { "Sc",  Qt::Key_Up,    "Sc" },  { "Fe",  Qt::Key_Down,  "Ru" },
            { "Fe",  Qt::Key_Up,    "Fe" },  { "La",  Qt::Key_Right, "Hf" },
            { "Hf",  Qt::Key_Left,  "La" },  { "La",  Qt::Key_Down,  "Ac" },
            { "Ac",  Qt::Key_Down,  "Ac" },  { "Fr",  Qt::Key_Down,  "Fr" },
            { "Unp", Qt::Key_Down,  "Ce" },  { "Ce",  Qt::Key_Up,    "Unp" },
            { "Pr",  Qt::Key_Up,    "Unh" }, { "Ce",  Qt::Key_Down,  "Th" },
            { "Th",  Qt::Key_Up,    "Ce" },  { "Th",  Qt::Key_Down,  "Th" },
            { "Ce",  Qt::Key_Left,  "Ce" },  { "Ce",  Qt::Key_Right, "Pr" },
            { "Lu",  Qt::Key_Right, "Lu" },  { "Lu",  Qt::Key_Up,    "Uuo" },
            { "Uuo", Qt::Key_Down,  "Lu" },  { "Lr",  Qt::Key_Down,  "Lr" },
            { "H",   Qt::Key_Tab,   "He" },  { "La",  Qt::Key_Tab,   "Ce" },
            { "Lu",  Qt::Key_Tab,   "Hf" },  { "Ac",  Qt::Key_Tab,   "Th" },
        };
        // clang-format on
        for (const Move& move : kMoves) {
            // Row names join the start symbol and the key's text, such as "H Right".
            QTest::addRow("%s %s", move.from, qPrintable(QKeySequence(move.key).toString()))
                << QString::fromLatin1(move.from) << int(move.key) << QString::fromLatin1(move.to);
        }
    }
    void arrowKeysFollowTheDrawnTable()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        auto* start = m_window->findChild<QPushButton*>(buttonName(from));
        QVERIFY(start);
        // Focus is set and confirmed before the key, so a failure below concerns the key handling
        // alone.
        start->setFocus();
        QCOMPARE(m_window->focusWidget(), start);
        // The key goes to the start button, and the result is read from the window's focus widget.
        QTest::keyClick(start, Qt::Key(key));
        QVERIFY(m_window->focusWidget());
        QCOMPARE(m_window->focusWidget()->objectName(), buttonName(to));
    }

    // Keyboard only: Space on an element opens its sheet, which takes the keys on "Imprimer";
    // Escape closes it and the keys are back on the element.
    void sheetByKeyboard()
    {
        // Key events and focus need the window to be active, not just exposed.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto* silver = m_window->findChild<QPushButton*>(QStringLiteral("cmd_Ag"));
        silver->setFocus(Qt::TabFocusReason);
        QString focusInSheet;
        QString shown;
        // A button clicks when the key comes up: the sheet opens on the release.
        QTest::keyPress(silver, Qt::Key_Space);
        QTimer::singleShot(0, [&] {
            QWidget* sheet = openedDataSheet();
            if (!sheet)
                return;
            // Focus can reach the sheet after the sheet appears, so it is polled until the focus
            // widget lies inside the sheet.
            if (QTest::qWaitFor([&] { return sheet->isAncestorOf(QApplication::focusWidget()); }))
                focusInSheet = QApplication::focusWidget()->objectName();
            shown = sheet->findChild<QLabel*>(QStringLiteral("lbl_aNom"))->text();
            // The QPointer becomes null if Escape deletes the sheet, so the fallback close runs
            // only on a sheet that still exists and is visible.
            QPointer<QWidget> open(sheet);
            // Escape goes to whatever has focus inside the sheet, or to the sheet itself when
            // nothing does.
            QTest::keyClick(sheet->focusWidget() ? sheet->focusWidget() : sheet, Qt::Key_Escape);
            if (open && open->isVisible())
                open->close(); // Escape failed: let the click return
        });
        // Does not return until the sheet closes, so shown and focusInSheet are filled by the time
        // it does.
        QTest::keyRelease(silver, Qt::Key_Space);
        QCOMPARE(shown, QStringLiteral("Argent"));
        QCOMPARE(focusInSheet, QStringLiteral("cmdImp"));
        // Focus is expected back on the button once no modal widget remains. QTRY_VERIFY polls
        // until then.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(m_window->focusWidget(), silver);
    }

    // While the data sheet is open the rest of the program takes no input: the sheet is a
    // dialog above the window that opened it, offers no minimise or maximise button, and
    // comes straight back when it is minimised all the same.
    void sheetCannotBeMinimisedAway()
    {
        // These are filled inside the timer while the sheet is open and checked after the click
        // returns.
        Qt::WindowFlags flags;
        bool keptAbove = false;
        bool minimised = false;
        bool back = false;
        QTimer::singleShot(0, [&] {
            QWidget* sheet = openedDataSheet();
            // If the active modal window is not the sheet, the flags and booleans keep their
            // defaults and the checks below fail.
            if (!sheet)
                return;
            flags = sheet->windowFlags();
            // The sheet's native window must have the table's native window as its transient
            // parent. A missing window handle counts as not kept above.
            keptAbove = sheet->windowHandle()
                && sheet->windowHandle()->transientParent() == m_window->windowHandle();
            // minimised records that the request took effect. back then requires the sheet to
            // leave the minimised state without help, stay visible and remain the active modal
            // widget.
            sheet->showMinimized();
            minimised = sheet->isMinimized();
            back = QTest::qWaitFor([&] { return !sheet->isMinimized(); });
            back = back && sheet->isVisible() && QApplication::activeModalWidget() == sheet;
            // Closed from inside the timer so the click below can return.
            sheet->close();
        });
        QTest::mouseClick(
            m_window->findChild<QPushButton*>(QStringLiteral("cmd_Fe")), Qt::LeftButton);
        // The window type, masked out of the flags, must be exactly Dialog. CustomizeWindowHint
        // with only the close button hint leaves no minimise or maximise button.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(keptAbove);
        QVERIFY(minimised);
        QVERIFY(back);
    }

private:
    // Compares each value label of a reading with the record field routed to it, as text, and
    // requires each of these 20 labels to be sized to its text. lbl_dec is compared separately and
    // is not checked for size.
    void checkAgainstRecord(
        const SheetReading& reading, const velmora::elements::ElementRecord& record)
    {
        using velmora::elements::Field;
        const std::pair<const char*, Field> routes[] = {
            { "lbl_aSym", Field::Symbol },
            { "lbl_aNom", Field::Name },
            { "lbl_aNA", Field::AtomicNumber },
            { "lbl_aMA", Field::AtomicMass },
            { "lbl_aAI", Field::IsotopicAbundance },
            { "lbl_aPaul", Field::Electronegativity },
            { "lbl_aStruct", Field::ElectronConfiguration },
            { "lbl_aEO", Field::OxidationStates },
            { "lbl_aRA", Field::AtomicRadius },
            { "lbl_aRC", Field::CovalentRadius },
            { "lbl_aRI", Field::IonicRadius1 },
            { "lbl_aRI2", Field::IonicRadius2 },
            { "lbl_aEM", Field::State },
            { "lbl_aCC", Field::HeatCapacity },
            { "lbl_aMV", Field::Density },
            { "lbl_aSC", Field::CrystalStructure },
            { "lbl_aTF", Field::MeltingPoint },
            { "lbl_aTE", Field::BoilingPoint },
            { "lbl_aPR", Field::Potential1 },
            { "lbl_aPR2", Field::Potential2 },
        };
        const QString symbol = field(record, Field::Symbol);
        for (const auto& [name, f] : routes) {
            const QString label = QLatin1String(name);
            // The count check comes first, so a missing label fails with its name before at() is
            // reached.
            QVERIFY2(reading.texts.count(label), name);
            QCOMPARE(reading.texts.at(label), field(record, f));
            QVERIFY2(reading.sizedToText.at(label), qPrintable(symbol + QLatin1Char(' ') + label));
        }
        QString discovery = field(record, Field::Discovery);
        // Line breaks stored as carriage returns in the record are expected as line feeds in the
        // label, like the "\n" in the lbl_dec rows of clickShowsTheElement.
        discovery.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QCOMPARE(reading.texts.at(QStringLiteral("lbl_dec")), discovery);
    }

    // Created in init and destroyed in cleanup around each test function.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frmTab_Per_Prop_Atom> m_window;
};

// QTEST_MAIN supplies main, creates a QApplication and runs each private slot as a test, with init
// before and cleanup after each one.
QTEST_MAIN(tst_frmTab_Per_Prop_Atom)
#include "tst_frmTab_Per_Prop_Atom.moc"
