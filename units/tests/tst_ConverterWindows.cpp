// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Numbers.h"
#include "toolkit/Twips.h"
#include "toolkit/modVelmora.h"
#include "toolkit/tests/ContextMenu.h"
#include "toolkit/tests/Controls.h"
#include "toolkit/tests/TestEnvironment.h"
#include "units/tests/ConversionCases.h"
#include "units/ui/ConverterDesigns.h"
#include "units/ui/frmNRJ.h"
#include "units/ui/frmPress.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

#include <memory>

using velmora::testing::child;
using velmora::testing::clickButton;
using velmora::testing::TestEnvironment;
using namespace velmora::units;
namespace testdata = velmora::units::testdata;
namespace modVelmora = velmora::modVelmora;

namespace
{

// The unit buttons of a converter, in unit order, as its window is built; designedControls
// checks them against the design.
const ConverterDesign& designOf(Quantity quantity)
{
    return quantity == Quantity::Pressure ? pressureDesign() : energyDesign();
}

QString sourceName(Quantity quantity, std::size_t unit)
{
    return QLatin1String(designOf(quantity).units[unit].sourceName);
}

QString targetName(Quantity quantity, std::size_t unit)
{
    return QLatin1String(designOf(quantity).units[unit].targetName);
}

std::unique_ptr<ConverterWindow> openWindow(Quantity quantity)
{
    std::unique_ptr<ConverterWindow> window;
    if (quantity == Quantity::Pressure)
        window = std::make_unique<frmPress>();
    else
        window = std::make_unique<frmNRJ>();
    window->show();
    return window;
}

QString withSeparator(QString shown, QChar separator)
{
    // The number changes; unit texts such as "kJ.mol-1" keep their point.
    const int numberEnd = shown.indexOf(QLatin1Char(' '));
    for (int i = 0; i < numberEnd; ++i)
        if (shown[i] == QLatin1Char('.'))
            shown[i] = separator;
    return shown;
}

struct LocaleCase
{
    const char* tag;
    QLocale locale;
    char separator;
};

const LocaleCase kLocales[] = {
    { "C", QLocale::c(), '.' },
    { "fr_FR", QLocale(QLocale::French, QLocale::France), ',' },
};

} // namespace

class tst_ConverterWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void designedControls_data();
    void designedControls();
    void everyPairThroughTheWindow_data();
    void everyPairThroughTheWindow();
    void shownTexts_data();
    void shownTexts();
    void targetWithoutSourceDoesNothing();
    void newValueWaitsForTheNextPick();
    void valueBeyondRangeShowsOverflow_data();
    void valueBeyondRangeShowsOverflow();
    void keyFilter_data();
    void keyFilter();
    void pasteFollowsTheKeyFilter_data();
    void pasteFollowsTheKeyFilter();
    void fermerEmptiesBothBoxesAndClears();
    void escapePressesFermer();
    void enterPressesFermerOutsideTheValueBox();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void tst_ConverterWindows::init()
{
    m_env = std::make_unique<TestEnvironment>();
    QLocale::setDefault(QLocale::c());
}

void tst_ConverterWindows::cleanup()
{
    QLocale::setDefault(QLocale::c());
    m_env.reset();
}

void tst_ConverterWindows::designedControls_data()
{
    QTest::addColumn<int>("quantity");
    QTest::newRow("frmPress") << int(Quantity::Pressure);
    QTest::newRow("frmNRJ") << int(Quantity::Energy);
}

void tst_ConverterWindows::designedControls()
{
    QFETCH(int, quantity);
    const auto q = Quantity(quantity);
    auto window = openWindow(q);
    const bool pressure = q == Quantity::Pressure;

    QCOMPARE(window->objectName(), pressure ? "frmPress" : "frmNRJ");
    QCOMPARE(window->windowTitle(), pressure ? "Conversion de Pression" : "Conversion d'Energie");
    QCOMPARE(window->size(),
        pressure ? velmora::toolkit::twipsSize(7815, 4020)
                 : velmora::toolkit::twipsSize(7785, 4785));
    QCOMPARE(modVelmora::screenCode(), pressure ? "PR01" : "NR01");

    struct LabelRow
    {
        const char* name;
        const char* caption;
        int left, top;
        bool bold;
        double points;
    };
    // clang-format off
    const LabelRow pressureLabels[] = {
        { "lblConv1", "Pression :", 480, 360, true, 12 },
        { "lblConv2", "1 bar  équivaut à  10^5 Pa  ou à  0.986 923 atm  ou à  750.062 torr", 480, 720, false, 9.75 },
        { "lblConv3", "1 atm  équivaut à  1.013 25.10^5 Pa  ou à  1.013 25 bar  ou à  760 torr", 480, 1080, false, 9.75 },
        { "lblData1", "Donnée", 600, 1560, true, 9.75 },
        { "lblResult1", "Résultat", 3840, 1560, true, 9.75 },
    };
    const LabelRow energyLabels[] = {
        { "lblConv4", "Energie :", 480, 240, true, 12 },
        { "lblConv5", "1 kJ.mol-1 équivaut à  0.239 006 kcal.mol-1  ou à  1.036 427.10^-2 eV  ou à  83.593 5 cm-1", 480, 600, false, 9.75 },
        { "lblConv6", "ou à  2.506 069.10^12 Hz  ou à  120.272 K", 1320, 840, false, 9.75 },
        { "lblConv7", "1 eV équivaut à  96.485 3 kJ.mol-1  ou à  8 065.54 cm-1  ou à  1.160 45.10^4 K", 480, 1200, false, 9.75 },
        { "lblConv8", "ou à  23.060 5 kcal.mol-1  ou à  2.417 989.10^14 Hz", 1320, 1440, false, 9.75 },
        { "lblData1", "Donnée", 120, 1920, true, 9.75 },
        { "lblResult1", "Résultat", 3480, 1920, true, 9.75 },
    };
    // clang-format on
    const auto labels = pressure ? std::span<const LabelRow>(pressureLabels)
                                 : std::span<const LabelRow>(energyLabels);
    for (const LabelRow& row : labels) {
        auto* label = child<QLabel>(window.get(), QLatin1String(row.name));
        QVERIFY(label);
        QCOMPARE(label->text(), QString::fromUtf8(row.caption));
        QCOMPARE(label->pos(), velmora::toolkit::twipsPoint(row.left, row.top));
        QCOMPARE(label->font().bold(), row.bold);
        QCOMPARE(label->font().pointSizeF(), row.points);
        // Nothing clipped, and nothing beyond the window's right edge (with fontconfig's
        // hinting: unhinted, as on Qt's offscreen platform on Windows, text is a pixel or
        // two wider).
#ifndef _WIN32
        QVERIFY2(label->width() >= label->sizeHint().width(), row.name);
        QVERIFY2(label->geometry().right() < window->width(), row.name);
#endif
    }

    auto* txtData1 = child<QLineEdit>(window.get(), QStringLiteral("txtData1"));
    auto* txtResult1 = child<QLineEdit>(window.get(), QStringLiteral("txtResult1"));
    auto* fraUnit1 = child<QGroupBox>(window.get(), QStringLiteral("fraUnit1"));
    auto* fraUnit2 = child<QGroupBox>(window.get(), QStringLiteral("fraUnit2"));
    auto* cmdOk = child<QPushButton>(window.get(), QStringLiteral("cmd_OK"));
    QVERIFY(txtData1 && txtResult1 && fraUnit1 && fraUnit2 && cmdOk);
    QVERIFY(txtData1->text().isEmpty());
    QVERIFY(txtResult1->text().isEmpty());
    QCOMPARE(txtData1->toolTip(), pressure ? "Pression à convertir" : "Energie à convertir");
    QCOMPARE(txtResult1->toolTip(), "Résultat de la conversion");
    QCOMPARE(fraUnit1->title(), "Unité");
    QCOMPARE(fraUnit2->title(), "Unité");
    QCOMPARE(fraUnit1->toolTip(), "Unité de la donnée à convertir");
    QCOMPARE(fraUnit2->toolTip(), "Unité de conversion");
    QCOMPARE(cmdOk->text(), "Fermer");
    QVERIFY(cmdOk->font().bold());
    using velmora::toolkit::twipsRect;
    if (pressure) {
        QCOMPARE(txtData1->geometry(), twipsRect(600, 1920, 1455, 375));
        QCOMPARE(txtResult1->geometry(), twipsRect(3840, 1920, 2175, 375));
        QCOMPARE(fraUnit1->geometry(), twipsRect(2280, 1440, 1215, 1455));
        QCOMPARE(fraUnit2->geometry(), twipsRect(6240, 1440, 1215, 1455));
        QCOMPARE(cmdOk->geometry(), twipsRect(3300, 3360, 1215, 375));
    } else {
        QCOMPARE(txtData1->geometry(), twipsRect(120, 2280, 1455, 375));
        QCOMPARE(txtResult1->geometry(), twipsRect(3480, 2280, 2655, 375));
        QCOMPARE(fraUnit1->geometry(), twipsRect(1800, 1800, 1575, 2055));
        QCOMPARE(fraUnit2->geometry(), twipsRect(6240, 1800, 1455, 2055));
        QCOMPARE(cmdOk->geometry(), twipsRect(3280, 4200, 1215, 375));
    }

    // The unit buttons as the design gives them, typed here: this is the check of
    // units/ui/ConverterDesigns.cpp, so a new unit gets its row here too (docs/ARCHITECTURE.md,
    // "Add a pressure unit"). Button names are chk<stem>1 in the first frame, chk<stem>2 in
    // the second.
    struct UnitRow
    {
        const char* stem;
        const char* caption;
        int top, sourceWidth, targetWidth;
    };
    // clang-format off
    const UnitRow pressureUnits[] = {
        { "Atm", "atm", 360, 735, 735 }, { "Bar", "bar", 600, 735, 735 },
        { "Torr", "torr", 840, 735, 735 }, { "Pa", "Pa", 1080, 735, 735 } };
    const UnitRow energyUnits[] = {
        { "KJ", "kJ.mol-1", 360, 1095, 975 }, { "Kcal", "kcal.mol-1", 600, 1095, 1095 },
        { "EV", "eV", 840, 735, 735 }, { "Cm", "cm-1", 1080, 735, 735 },
        { "Hz", "Hz", 1320, 735, 735 }, { "K", "K", 1560, 735, 735 } };
    // clang-format on
    const auto units = pressure ? std::span<const UnitRow>(pressureUnits)
                                : std::span<const UnitRow>(energyUnits);
    QCOMPARE(fraUnit1->findChildren<QRadioButton*>().size(), qsizetype(units.size()));
    QCOMPARE(fraUnit2->findChildren<QRadioButton*>().size(), qsizetype(units.size()));
    for (std::size_t i = 0; i < units.size(); ++i) {
        const QString stem = QLatin1String(units[i].stem);
        auto* source
            = child<QRadioButton>(fraUnit1, QStringLiteral("chk") + stem + QLatin1Char('1'));
        auto* target
            = child<QRadioButton>(fraUnit2, QStringLiteral("chk") + stem + QLatin1Char('2'));
        QVERIFY2(source && target, units[i].stem);
        // The other tests find the buttons through the design.
        QCOMPARE(source->objectName(), sourceName(q, i));
        QCOMPARE(target->objectName(), targetName(q, i));
        QCOMPARE(source->text(), units[i].caption);
        QCOMPARE(target->text(), units[i].caption);
        QCOMPARE(source->pos(), twipsRect(240, units[i].top, 0, 0).topLeft());
        QCOMPARE(target->pos(), twipsRect(240, units[i].top, 0, 0).topLeft());
        QCOMPARE(source->height(), twipsRect(0, 0, 0, 255).height());
        QVERIFY(source->width() >= twipsRect(0, 0, units[i].sourceWidth, 0).width());
        QVERIFY(target->width() >= twipsRect(0, 0, units[i].targetWidth, 0).width());
        QVERIFY(!source->isChecked());
        QVERIFY(!target->isChecked());
        // Designed widths, widened only where the caption would be clipped, and never
        // beyond the frame.
        for (QRadioButton* button : { source, target }) {
            const int captionWidth
                = button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
                + button->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button)
                + button->fontMetrics().horizontalAdvance(button->text());
            QVERIFY2(button->width() >= captionWidth, units[i].caption);
            const int designed
                = twipsRect(0, 0, button == source ? units[i].sourceWidth : units[i].targetWidth, 0)
                      .width();
            if (captionWidth + 2 <= designed)
                QVERIFY2(button->width() == designed, units[i].caption);
            QVERIFY2(
                button->geometry().right() < button->parentWidget()->width(), units[i].caption);
        }
    }
}

void tst_ConverterWindows::everyPairThroughTheWindow_data()
{
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    for (const LocaleCase& locale : kLocales) {
        for (const testdata::PairCase& pair : testdata::kPairs) {
            for (const testdata::TypedValue& value : testdata::kValues) {
                const std::string expected
                    = velmora::numbers::doubleToText(pair.expected(value.x), locale.separator)
                    + testdata::unitTextOf(pair.quantity, pair.to);
                QTest::addRow("%s %s %s", locale.tag, pair.label, value.text)
                    << int(pair.quantity) << int(pair.from) << int(pair.to)
                    << QString::fromLatin1(value.text) << locale.locale
                    << QString::fromStdString(expected);
            }
        }
    }
}

void tst_ConverterWindows::everyPairThroughTheWindow()
{
    QFETCH(int, quantity);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, input);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QLocale::setDefault(locale);
    const auto q = Quantity(quantity);
    auto window = openWindow(q);
    auto* txtData1 = child<QLineEdit>(window.get(), QStringLiteral("txtData1"));
    auto* txtResult1 = child<QLineEdit>(window.get(), QStringLiteral("txtResult1"));
    auto* source = child<QRadioButton>(window.get(), sourceName(q, std::size_t(from)));
    auto* target = child<QRadioButton>(window.get(), targetName(q, std::size_t(to)));
    QVERIFY(txtData1 && txtResult1 && source && target);

    QTest::keyClicks(txtData1, input);
    QCOMPARE(txtData1->text(), input);
    clickButton(source);
    QVERIFY(source->isChecked());
    QVERIFY(txtResult1->text().isEmpty()); // picking the source computes nothing
    clickButton(target);
    QCOMPARE(txtResult1->text(), expected);
    QVERIFY(source->isChecked());
    QVERIFY(!target->isChecked());
    for (auto* button :
        window->findChild<QGroupBox*>(QStringLiteral("fraUnit2"))->findChildren<QRadioButton*>())
        QVERIFY(!button->isChecked());
}

void tst_ConverterWindows::shownTexts_data()
{
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    for (const LocaleCase& locale : kLocales) {
        for (const testdata::ShownCase& c : testdata::kShown) {
            QTest::addRow("%s '%s' -> %s", locale.tag, c.input, c.shown)
                << int(c.quantity) << int(c.from) << int(c.to) << QString::fromLatin1(c.input)
                << locale.locale
                << withSeparator(QString::fromLatin1(c.shown), QLatin1Char(locale.separator));
        }
    }
}

void tst_ConverterWindows::shownTexts()
{
    everyPairThroughTheWindow();
}

void tst_ConverterWindows::targetWithoutSourceDoesNothing()
{
    auto window = openWindow(Quantity::Pressure);
    auto* txtData1 = child<QLineEdit>(window.get(), QStringLiteral("txtData1"));
    auto* txtResult1 = child<QLineEdit>(window.get(), QStringLiteral("txtResult1"));
    auto* chkAtm1 = child<QRadioButton>(window.get(), QStringLiteral("chkAtm1"));
    auto* chkBar2 = child<QRadioButton>(window.get(), QStringLiteral("chkBar2"));
    QVERIFY(txtData1 && txtResult1 && chkAtm1 && chkBar2);

    QTest::keyClicks(txtData1, QStringLiteral("2"));
    clickButton(chkBar2);
    QVERIFY(txtResult1->text().isEmpty());
    QVERIFY(chkBar2->isChecked()); // stays selected

    // Choosing the source afterwards computes nothing by itself ...
    clickButton(chkAtm1);
    QVERIFY(txtResult1->text().isEmpty());
    // ... the next pick of the (still selected) target does.
    clickButton(chkBar2);
    QCOMPARE(txtResult1->text(), "2.0265 bar");
    QVERIFY(!chkBar2->isChecked());
}

void tst_ConverterWindows::newValueWaitsForTheNextPick()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto window = openWindow(Quantity::Energy);
    auto* txtData1 = child<QLineEdit>(window.get(), QStringLiteral("txtData1"));
    auto* txtResult1 = child<QLineEdit>(window.get(), QStringLiteral("txtResult1"));
    auto* chkKJ1 = child<QRadioButton>(window.get(), QStringLiteral("chkKJ1"));
    auto* chkEV2 = child<QRadioButton>(window.get(), QStringLiteral("chkEV2"));
    auto* chkK2 = child<QRadioButton>(window.get(), QStringLiteral("chkK2"));
    QVERIFY(txtData1 && txtResult1 && chkKJ1 && chkEV2 && chkK2);

    QTest::keyClicks(txtData1, QStringLiteral("1"));
    clickButton(chkKJ1);
    clickButton(chkEV2);
    QCOMPARE(txtResult1->text(), "0,01036427 eV");
    QTest::keyClicks(txtData1, QStringLiteral("0"));
    QCOMPARE(txtResult1->text(), "0,01036427 eV");
    // The same target again converts the new value.
    clickButton(chkEV2);
    QCOMPARE(txtResult1->text(), "0,1036427 eV");
    clickButton(chkK2);
    QCOMPARE(txtResult1->text(), "1202,72 K");
    QVERIFY(!chkK2->isChecked());
    QVERIFY(chkKJ1->isChecked());
}

void tst_ConverterWindows::valueBeyondRangeShowsOverflow_data()
{
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("firstSource");
    QTest::addColumn<QString>("firstTarget");
    QTest::addColumn<QString>("firstShown");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("target");

    // 308 nines fit in a double; times 1.01325 x 10^5 Pa they do not.
    QTest::newRow("result beyond range, atm to Pa")
        << int(Quantity::Pressure) << "0"
        << "chkAtm1"
        << "chkAtm2"
        << "0 atm" << QString(308, QLatin1Char('9')) << "chkPa2";
    // 10^300 fits in a double, 10^300 x 2.5 x 10^12 Hz does not.
    QTest::newRow("result beyond range, kJ.mol-1 to Hz")
        << int(Quantity::Energy) << "3"
        << "chkKJ1"
        << "chkKJ2"
        << "3 kJ.mol-1" << QStringLiteral("1") + QString(300, QLatin1Char('0')) << "chkHz2";
    // A typed number beyond the range itself, even to its own unit.
    QTest::newRow("value beyond range, atm to atm")
        << int(Quantity::Pressure) << "1"
        << "chkAtm1"
        << "chkBar2"
        << "1.01325 bar" << QString(310, QLatin1Char('9')) << "chkAtm2";
    QTest::newRow("value beyond range, eV to K")
        << int(Quantity::Energy) << "2"
        << "chkEV1"
        << "chkEV2"
        << "2 eV" << QString(400, QLatin1Char('1')) << "chkK2";
}

void tst_ConverterWindows::valueBeyondRangeShowsOverflow()
{
    QFETCH(int, quantity);
    QFETCH(QString, first);
    QFETCH(QString, firstSource);
    QFETCH(QString, firstTarget);
    QFETCH(QString, firstShown);
    QFETCH(QString, value);
    QFETCH(QString, target);
    auto window = openWindow(Quantity(quantity));
    auto* txtData1 = child<QLineEdit>(window.get(), QStringLiteral("txtData1"));
    auto* txtResult1 = child<QLineEdit>(window.get(), QStringLiteral("txtResult1"));
    auto* source = child<QRadioButton>(window.get(), firstSource);
    auto* firstButton = child<QRadioButton>(window.get(), firstTarget);
    auto* targetButton = child<QRadioButton>(window.get(), target);
    QVERIFY(txtData1 && txtResult1 && source && firstButton && targetButton);

    QTest::keyClicks(txtData1, first);
    clickButton(source);
    clickButton(firstButton);
    QCOMPARE(txtResult1->text(), firstShown);

    // The earlier result never stays under the new request.
    txtData1->clear();
    QTest::keyClicks(txtData1, value);
    clickButton(targetButton);
    QCOMPARE(txtResult1->text(), QStringLiteral("Dépassement de capacité"));
    // Wider than the box: its start is what shows.
    QCOMPARE(txtResult1->cursorPosition(), 0);
    QVERIFY(!targetButton->isChecked());

    // A value in range is converted again.
    txtData1->clear();
    QTest::keyClicks(txtData1, first);
    clickButton(firstButton);
    QCOMPARE(txtResult1->text(), firstShown);
}

void tst_ConverterWindows::keyFilter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("expectedClipboard");

    // The box holds "12" with the cursor at the end; the clipboard holds "99".
    // clang-format off
    const struct
    {
        const char* tag;
        int key;
        int modifiers;
        const char* text;
        const char* expected;
    } rows[] = {
        { "digit 0",        Qt::Key_0,         Qt::NoModifier,      "0",    "120" },
        { "digit 9",        Qt::Key_9,         Qt::NoModifier,      "9",    "129" },
        { "point",          Qt::Key_Period,    Qt::NoModifier,      ".",    "12." },
        { "backspace",      Qt::Key_Backspace, Qt::NoModifier,      "\b",   "1" },
        { "minus",          Qt::Key_Minus,     Qt::NoModifier,      "-",    "12" },
        { "plus",           Qt::Key_Plus,      Qt::ShiftModifier,   "+",    "12" },
        { "comma",          Qt::Key_Comma,     Qt::NoModifier,      ",",    "12" },
        { "letter e",       Qt::Key_E,         Qt::NoModifier,      "e",    "12" },
        { "letter E",       Qt::Key_E,         Qt::ShiftModifier,   "E",    "12" },
        { "space",          Qt::Key_Space,     Qt::NoModifier,      " ",    "12" },
        { "Enter",          Qt::Key_Return,    Qt::NoModifier,      "\r",   "12" },
        { "keypad Enter",   Qt::Key_Enter,     Qt::KeypadModifier,  "\r",   "12" },
        { "accented",       Qt::Key_Eacute,    Qt::NoModifier,      "é",    "12" },
        // The paste keys insert the clipboard's digits (pasteFollowsTheKeyFilter).
        { "Ctrl+V",         Qt::Key_V,         Qt::ControlModifier, "",     "199" },
        { "Shift+Insert",   Qt::Key_Insert,    Qt::ShiftModifier,   "",     "1299" },
        { "Ctrl+X",         Qt::Key_X,         Qt::ControlModifier, "",     "12" },
        { "Ctrl+C",         Qt::Key_C,         Qt::ControlModifier, "",     "12" },
    };
    // clang-format on
    for (const auto& row : rows)
        QTest::newRow(row.tag) << row.key << row.modifiers << QString::fromUtf8(row.text)
                               << QString::fromUtf8(row.expected) << QStringLiteral("99");
}

void tst_ConverterWindows::keyFilter()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QString, expectedClipboard);
    auto window = openWindow(Quantity::Pressure);
    auto* txtData1 = child<QLineEdit>(window.get(), QStringLiteral("txtData1"));
    QVERIFY(txtData1);
    QTest::keyClicks(txtData1, QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    // Cut and copy act on a selection: select the last character for them.
    const auto mods = Qt::KeyboardModifiers(modifiers);
    if (mods.testFlag(Qt::ControlModifier))
        txtData1->setSelection(1, 1);

    QTest::sendKeyEvent(QTest::Click, txtData1, Qt::Key(key), text, mods);
    QCOMPARE(txtData1->text(), expected);
    QCOMPARE(QGuiApplication::clipboard()->text(), expectedClipboard);
}

void tst_ConverterWindows::pasteFollowsTheKeyFilter_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    // The box holds "12" with the cursor at the end. Whichever way the clipboard comes
    // in, it goes in whole when every character could have been typed, else not at all.
    const struct
    {
        const char* clipboard;
        const char* expected;
    } rows[] = {
        { "99", "1299" },
        { "3.5", "123.5" },
        { "-5", "12" },
        { "1,5", "12" },
        { "3e4", "12" },
        { " 7", "12" },
        { "abc", "12" },
        { "0.5", "120.5" },
    };
    for (const char* way : { "Ctrl+V", "Shift+Insert", "Coller" })
        for (const auto& row : rows)
            QTest::addRow("%s %s", way, row.clipboard)
                << QString::fromLatin1(way) << QString::fromLatin1(row.clipboard)
                << QString::fromLatin1(row.expected);
}

void tst_ConverterWindows::pasteFollowsTheKeyFilter()
{
    QFETCH(QString, way);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    auto window = openWindow(Quantity::Pressure);
    auto* txtData1 = child<QLineEdit>(window.get(), QStringLiteral("txtData1"));
    QVERIFY(txtData1);
    QTest::keyClicks(txtData1, QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(clipboard);

    if (way == QLatin1String("Ctrl+V"))
        QTest::keyClick(txtData1, Qt::Key_V, Qt::ControlModifier);
    else if (way == QLatin1String("Shift+Insert"))
        QTest::keyClick(txtData1, Qt::Key_Insert, Qt::ShiftModifier);
    else
        QVERIFY(velmora::testing::chooseFromContextMenu(txtData1, "&Paste"));
    QCOMPARE(txtData1->text(), expected);
}

void tst_ConverterWindows::fermerEmptiesBothBoxesAndClears()
{
    auto window = openWindow(Quantity::Pressure);
    QCOMPARE(modVelmora::screenCode(), "PR01");
    auto* txtData1 = child<QLineEdit>(window.get(), QStringLiteral("txtData1"));
    auto* txtResult1 = child<QLineEdit>(window.get(), QStringLiteral("txtResult1"));
    QVERIFY(txtData1 && txtResult1);
    QTest::keyClicks(txtData1, QStringLiteral("1"));
    clickButton(child<QRadioButton>(window.get(), QStringLiteral("chkAtm1")));
    clickButton(child<QRadioButton>(window.get(), QStringLiteral("chkTorr2")));
    QCOMPARE(txtResult1->text(), "760 torr");

    QTest::mouseClick(child<QPushButton>(window.get(), QStringLiteral("cmd_OK")), Qt::LeftButton);
    QVERIFY(window->isUnloaded());
    QVERIFY(!window->isVisible());
    QVERIFY(txtData1->text().isEmpty());
    QVERIFY(txtResult1->text().isEmpty());
    QCOMPARE(modVelmora::screenCode(), QString());
}

void tst_ConverterWindows::escapePressesFermer()
{
    auto window = openWindow(Quantity::Energy);
    auto* txtData1 = child<QLineEdit>(window.get(), QStringLiteral("txtData1"));
    QVERIFY(txtData1);
    QTest::keyClicks(txtData1, QStringLiteral("5"));
    QTest::keyClick(txtData1, Qt::Key_Escape);
    QVERIFY(window->isUnloaded());
    QVERIFY(txtData1->text().isEmpty());
    QCOMPARE(modVelmora::screenCode(), QString());
}

void tst_ConverterWindows::enterPressesFermerOutsideTheValueBox()
{
    for (const Quantity quantity : { Quantity::Pressure, Quantity::Energy }) {
        auto window = openWindow(quantity);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* txtData1 = child<QLineEdit>(window.get(), QStringLiteral("txtData1"));
        auto* source = child<QRadioButton>(window.get(), sourceName(quantity, 0));
        QVERIFY(txtData1 && source);
        QVERIFY(child<QPushButton>(window.get(), QStringLiteral("cmd_OK"))->isDefault());

        // Enter typed into the value is refused like any other key: the window stays.
        QTest::keyClicks(txtData1, QStringLiteral("5"));
        QTest::keyClick(txtData1, Qt::Key_Return);
        QVERIFY(!window->isUnloaded());
        QCOMPARE(txtData1->text(), "5");

        // Anywhere else Enter presses the default button "Fermer".
        clickButton(source);
        source->setFocus();
        QTest::keyClick(source, Qt::Key_Return);
        QVERIFY(window->isUnloaded());
        QVERIFY(txtData1->text().isEmpty());
        QCOMPARE(modVelmora::screenCode(), QString());
    }
}

QTEST_MAIN(tst_ConverterWindows)
#include "tst_ConverterWindows.moc"
