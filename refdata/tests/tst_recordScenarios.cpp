// SPDX-License-Identifier: GPL-3.0-or-later
// The six record windows opened from their menu entries on files built byte by byte
// here, driven only through their named controls, with the file bytes compared after
// every operation against what the rules of the tables and editors say they must be.

#include "refdata/RecordFile.h"
#include "refdata/tests/RecordWindowHost.h"
#include "refdata/tests/StopAtStep.h"
#include "refdata/tests/TestFiles.h"
#include "refdata/tests/WindowDesigns.h"
#include "refdata/ui/RecordEditorWindow.h"
#include "toolkit/ToolWindow.h"
#include "toolkit/Twips.h"
#include "toolkit/modVelmora.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <memory>
#include <random>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using velmora::testing::RecordWindowHost;
using velmora::testing::TestEnvironment;
namespace modVelmora = velmora::modVelmora;
namespace testdata = velmora::refdata::testdata;

namespace
{

// Windows-1252 as published by the code page's owner, bytes 0x80 to 0x9F; the five bytes
// it leaves undefined read as the control character of the same number.
// clang-format off
const char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

QString decode(std::string_view bytes)
{
    // Each byte becomes exactly one QChar, so the text keeps the byte count. Bytes 0x80 to 0x9F
    // are looked up in kHigh1252 at index byte minus 0x80 (0x85 reads entry 5); every other byte
    // becomes the code point of the same number, so 0x41 gives U+0041 and 0xE9 gives U+00E9.
    QString out;
    for (const char b : bytes) {
        const auto u = std::uint8_t(b);
        out += QChar(u >= 0x80 && u <= 0x9F ? kHigh1252[u - 0x80] : char16_t(u));
    }
    return out;
}

// Works as the inverse of decode: it turns box text into the bytes the editor must have written.
std::string encode(const QString& text)
{
    std::string out;
    for (const QChar c : text) {
        // Code points below 0x80 and from 0xA0 to 0xFF are stored as the byte of the same number.
        // Anything else must appear in kHigh1252.
        if (c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF)) {
            out += char(c.unicode());
            continue;
        }
        const auto* end = std::end(kHigh1252);
        // A character found in the table is stored as 0x80 plus its index. Any character missing
        // from the table turns the whole result into the marker string. The expected bytes then
        // cannot match a padded record field, and the comparison fails.
        const auto* at = std::find(std::begin(kHigh1252), end, c.unicode());
        if (at == end)
            return "<unstorable>";
        out += char(0x80 + (at - std::begin(kHigh1252)));
    }
    return out;
}

// What "Modifier" leaves in a box: the text without its trailing padding, or one space
// for a field of spaces only.
QString unpadded(const QString& text)
{
    // Only trailing spaces are dropped, so "ab  " gives "ab". A box of three spaces gives " ", and
    // an empty box stays empty because the isEmpty test keeps it out of the one-space case.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return end == 0 && !text.isEmpty() ? QStringLiteral(" ") : text.left(end);
}

// Only the space character is stripped, at both ends, unlike QString::trimmed. "  x y " gives "x
// y", and a text of spaces alone gives an empty string.
QString trimmedSpaces(const QString& text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

using velmora::refdata::testdesign::Design;
using velmora::refdata::testdesign::kDesigns;

// This is the byte length of one whole record. For the design whose fields are 52 and 41 wide it
// is 93, the stride the tests use to cut and size files.
int recordLength(const Design& d)
{
    int sum = 0;
    for (int w : d.widths)
        sum += w;
    return sum;
}

// One record of `d` from field bytes, padded here byte by byte.
// A record of `d`'s file from the texts of its first fields; the fields after them are blank.
std::string record(const Design& d, const std::vector<std::string>& fields)
{
    // A field text longer than its width is cut to the width before padding. Entries of `fields`
    // past the last width are ignored, which lets one three-field list serve a two-field design.
    std::string out;
    for (std::size_t i = 0; i < d.widths.size(); ++i) {
        const std::string text = i < fields.size() ? fields[i] : std::string();
        out += testdata::padded(text.substr(0, std::size_t(d.widths[i])), std::size_t(d.widths[i]));
    }
    return out;
}

// The offset is the sum of the widths before `field`. In the 52/41 design, field 1 starts at byte
// 52 and takes 41 bytes. `rec` must reach that offset, or substr throws std::out_of_range.
std::string fieldBytes(const Design& d, const std::string& rec, int field)
{
    int offset = 0;
    for (int i = 0; i < field; ++i)
        offset += d.widths[std::size_t(i)];
    return rec.substr(std::size_t(offset), std::size_t(d.widths[std::size_t(field)]));
}

// Types one character at a time, as a keyboard of any layout would.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // Key code 0 with a text makes the line edit insert that text whatever the key map, so
        // accented and symbol characters arrive as typed. Press and release are delivered
        // synchronously through sendEvent.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// What the editor must hold and show, kept by the rules of the editors alone.
struct EditorModel
{
    // Points into kDesigns and is not owned. It gives the widths and box names that every other
    // member is read against.
    const Design* design;
    // Holds whole records only, each recordLength bytes, in file order. A trailing partial record
    // lives in `fragment` until the editor has been told to keep it.
    std::vector<std::string> records;
    std::string fragment;
    // A 1-based index into `records`, or 0 when there are none, matching the "current/total"
    // label.
    std::uint64_t current = 0;
    char mode = 0; // 0, 'N' or 'M'
    // Holds one text per box, in the order of design->boxes. It is either decoded field bytes with
    // their padding, or text as typed.
    QStringList boxes;
    // A snapshot of `boxes` taken when Modifier is pressed. A box still equal to its snapshot at
    // Ajouter keeps the stored field bytes rather than a re-encoded text.
    QStringList shown; // what Modifier started from
    bool boxesHoldCurrent = false; // the boxes hold record `current`, as shown or as stored

    std::string bytes() const
    {
        std::string out;
        for (const std::string& r : records)
            out += r;
        return out + fragment;
    }
    QString counter() const
    {
        // With 3 as current and five records this gives "3/5"; with no records it gives "0/0".
        return QString::number(current) + QLatin1Char('/') + QString::number(records.size());
    }
    void show()
    {
        // Requires at least one record and a current between 1 and records.size(). Each box gets
        // the decoded field bytes, padding included, as the editor shows a record while browsing.
        boxes.clear();
        for (int i = 0; i < int(design->widths.size()); ++i)
            boxes << decode(fieldBytes(*design, records[current - 1], i));
        boxesHoldCurrent = true;
    }
};

} // namespace

// The scenarios drive the windows only through named controls and compare whole file contents byte
// for byte. For the editor, they also check the counter label, box texts and enabled states after
// each step.
class tst_recordScenarios : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs init before each test function and cleanup after it, so every test, and every
    // data row, starts from a fresh environment and a freshly shown host.
    void init();
    void cleanup();

    void tablesShowFilesBuiltByteByByte_data();
    void tablesShowFilesBuiltByteByByte();
    void tablesSortNumbersAsNumbers_data();
    void tablesSortNumbersAsNumbers();
    void editorsFollowTheirRulesOnEveryStep_data();
    void editorsFollowTheirRulesOnEveryStep();
    void editorEdgeCases_data();
    void editorEdgeCases();
    void everyByteValueSurvivesTheEditorAndTheTable();
    void recordGoneFromTheFileIsNotEditedInPlaceOfAnother();
#ifdef Q_OS_UNIX
    void fileSizeLimitRefusesChangesWithoutKillingTheProgram();
#endif
    void keysOnRecordWindows_data();
    void keysOnRecordWindows();
    void killedAtEveryStepOfADeletion();

private:
    // Returns the window opened through the named menu entry, or null when openFromMenu gives
    // none; callers check it with QVERIFY.
    QWidget* open(const char* menu, const char* window);
    QPushButton* button(QWidget* tool, const char* name) const
    {
        return tool->findChild<QPushButton*>(QLatin1String(name));
    }
    QLineEdit* box(QWidget* tool, const QString& name) const
    {
        return tool->findChild<QLineEdit*>(name);
    }
    std::string fileBytes(const char* name) const
    {
        return testdata::readBytes(m_env->filePath(QLatin1String(name)).toStdString());
    }
    void writeFile(const char* name, const std::string& bytes)
    {
        testdata::writeBytes(m_env->filePath(QLatin1String(name)).toStdString(), bytes);
    }
    bool click(QWidget* tool, const char* name);
    void setBox(QWidget* tool, const QString& name, const QString& text);
    void checkEditor(QWidget* tool, const EditorModel& model, const QString& step);

    // Recreated for each test by init. Some tests reset `m_host` early so that a separate helper
    // process can own the data file alone.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<RecordWindowHost> m_host;
};

void tst_recordScenarios::init()
{
    // The French locale is made the default before the host exists, so the windows are created
    // under it. cleanup restores the C locale after the host is gone.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    m_env = std::make_unique<TestEnvironment>();
    m_host = std::make_unique<RecordWindowHost>();
    m_host->show();
}

void tst_recordScenarios::cleanup()
{
    // The host is destroyed before the environment it works in.
    m_host.reset();
    m_env.reset();
    QLocale::setDefault(QLocale::c());
}

QWidget* tst_recordScenarios::open(const char* menu, const char* window)
{
    return velmora::testing::openFromMenu(*m_host, QLatin1String(menu), QLatin1String(window));
}

// A missing or disabled button gives false instead of a click. A mouse click on a disabled button
// would do nothing and hide the refusal, whereas callers wrap this in QVERIFY so the refusal shows
// up as a failure.
bool tst_recordScenarios::click(QWidget* tool, const char* name)
{
    QPushButton* b = button(tool, name);
    if (!b || !b->isEnabled())
        return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

// The box is emptied through the keyboard, Ctrl+A then Backspace, as a user would, and confirmed
// empty before typing. A failed QVERIFY here returns only from setBox; the random walk notices it
// through QTest::currentTestFailed after the step.
void tst_recordScenarios::setBox(QWidget* tool, const QString& name, const QString& text)
{
    QLineEdit* edit = box(tool, name);
    QVERIFY(edit && edit->isEnabled());
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString());
    typeText(edit, text);
}

// The file bytes are compared first, then the counter label. The enabled states follow the rules:
// <<, >> and Modifier need at least one record; Modifier and Nouveau are off while typing; Ajouter
// and every box are on only while typing. Each box's maxLength must equal its field width.
void tst_recordScenarios::checkEditor(QWidget* tool, const EditorModel& model, const QString& step)
{
    const Design& d = *model.design;
    // The step label is kept as UTF-8 bytes so each failure message names the step that broke the
    // rules.
    const QByteArray where = step.toUtf8();
    QVERIFY2(fileBytes(d.file) == model.bytes(), where.constData());
    QCOMPARE(tool->findChild<QLabel*>(QStringLiteral("lblValnum"))->text(), model.counter());
    const bool any = !model.records.empty();
    const bool typing = model.mode != 0;
    QVERIFY2(button(tool, "cmdBack")->isEnabled() == any, where.constData());
    QVERIFY2(button(tool, "cmdFor")->isEnabled() == any, where.constData());
    QVERIFY2(button(tool, "cmdNew")->isEnabled() == !typing, where.constData());
    QVERIFY2(button(tool, "cmdModif")->isEnabled() == (!typing && any), where.constData());
    QVERIFY2(button(tool, "cmdAdd")->isEnabled() == typing, where.constData());
    for (int i = 0; i < d.boxes.size(); ++i) {
        QLineEdit* edit = box(tool, d.boxes[i]);
        QVERIFY2(edit->isEnabled() == typing, where.constData());
        QCOMPARE(edit->maxLength(), d.widths[std::size_t(i)]);
        QCOMPARE(edit->text(), model.boxes[i]);
    }
}

// Each row gives the design index, the exact file bytes and the cells the grid must show, row by
// row in display order.
void tst_recordScenarios::tablesShowFilesBuiltByteByByte_data()
{
    QTest::addColumn<int>("design");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("rows"); // in the order shown

    // Pads with spaces to the field width, as the grid shows stored fields with their padding. The
    // text must not be wider than the width.
    const auto pad = [](const QString& text, int width) {
        return text + QString(width - text.size(), QLatin1Char(' '));
    };
    const QStringList blankConst { QString(), QString() };
    // An empty file, and a file of 92 bytes (one short of a whole 93-byte record), both show one
    // row of empty cells and no record.
    QTest::newRow("const empty") << 0 << QByteArray() << QList<QStringList> { blankConst };
    QTest::newRow("const 92 bytes")
        << 0 << QByteArray(92, 'x') << QList<QStringList> { blankConst };
    const std::string a = testdata::constRecord("Charge \xE9l\xE9mentaire", "1,602E-19 C");
    const std::string b = testdata::constRecord("Avogadro", "6.022E23");
    // 185 bytes hold one whole record and 92 bytes of the next. Only the whole record is listed,
    // and the partial tail is neither shown nor removed.
    QTest::newRow("const 185 bytes")
        << 0 << QByteArray::fromStdString(a + b.substr(0, 92))
        << QList<QStringList> { { pad("Charge élémentaire", 52), pad("1,602E-19 C", 41) } };
    // With both records whole, the rows come in the order of the first field: "Avogadro" before
    // "Charge…", not in file order.
    QTest::newRow("const 186 bytes")
        << 0 << QByteArray::fromStdString(a + b)
        << QList<QStringList> { { pad("Avogadro", 52), pad("6.022E23", 41) },
               { pad("Charge élémentaire", 52), pad("1,602E-19 C", 41) } };
    QTest::newRow("pk empty") << 1 << QByteArray()
                              << QList<QStringList> { { QString(), QString(), QString() } };
    // Five 42-byte records followed by 41 bytes of 0xFF, one short of a record. Only the five are
    // shown, ordered by the acid text: "CH3COOH", "H2O", "H3O+", "HF", "NH4+".
    QTest::newRow("pk five by acid")
        << 1
        << QByteArray::fromStdString(testdata::pkRecord("NH4+", "NH3", "9.2")
               + testdata::pkRecord("HF", "F-", "3.2")
               + testdata::pkRecord("CH3COOH", "CH3COO-", "4.8")
               + testdata::pkRecord("H2O", "HO-", "14") + testdata::pkRecord("H3O+", "H2O", "0")
               + std::string(41, '\xFF'))
        << QList<QStringList> { { pad("CH3COOH", 14), pad("CH3COO-", 14), pad("4.8", 14) },
               { pad("H2O", 14), pad("HO-", 14), pad("14", 14) },
               { pad("H3O+", 14), pad("H2O", 14), pad("0", 14) },
               { pad("HF", 14), pad("F-", 14), pad("3.2", 14) },
               { pad("NH4+", 14), pad("NH3", 14), pad("9.2", 14) } };
    // The expected first and third cells carry no padding, while the second is padded to 35. Bytes
    // from the 0x80 to 0x9F range appear through the same table as decode.
    QTest::newRow("redox one, no padding left")
        << 2
        << QByteArray::fromStdString(testdata::redoxRecord(
               std::string(35, 'O'), "Fe\xB2\x2B \x80\x9C\x9D\x81", "-0.44\xB0"))
        << QList<QStringList> { { QString(35, QLatin1Char('O')),
               pad(QStringLiteral("Fe²+ €œ\u009D\u0081"), 35), QStringLiteral("-0.44°") } };
}

void tst_recordScenarios::tablesShowFilesBuiltByteByByte()
{
    // The data table's column count is the record layout's field count, and each expected row must
    // give one cell per field.
    QFETCH(int, design);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QStringList>, rows);
    const Design& d = kDesigns[design];
    writeFile(d.file, bytes.toStdString());

    QWidget* tool = open(d.tableMenu, d.table);
    QVERIFY(tool);
    auto* grid = tool->findChild<QTableView*>(QLatin1String(d.grid));
    QVERIFY(grid);
    QCOMPARE(grid->model()->rowCount(), int(rows.size()));
    QCOMPARE(grid->model()->columnCount(), int(d.widths.size()));
    for (int r = 0; r < rows.size(); ++r) {
        QCOMPARE(rows[r].size(), qsizetype(d.widths.size())); // a case per field
        for (int c = 0; c < int(d.widths.size()); ++c)
            QCOMPARE(grid->model()->index(r, c).data().toString(), rows[r][c]);
    }
    // The file is compared again after opening and after closing, so neither reading nor closing
    // may rewrite it, not even its partial tail.
    QCOMPARE(QByteArray::fromStdString(fileBytes(d.file)), bytes);
    QVERIFY(click(tool, d.closeButton));
    QCOMPARE(QByteArray::fromStdString(fileBytes(d.file)), bytes);
}

// Each row gives the design, the header of the numeric column, the numeric field of each record in
// file order, and the trimmed cells expected top to bottom.
void tst_recordScenarios::tablesSortNumbersAsNumbers_data()
{
    QTest::addColumn<int>("design");
    QTest::addColumn<QString>("header"); // of the number's column, as designed
    QTest::addColumn<QList<QByteArray>>("keys"); // in file order
    QTest::addColumn<QStringList>("shown"); // trimmed, in table order

    // The potential alone orders the redox table; ties keep the order of the file.
    QTest::newRow("redox potentials")
        << 2 << QStringLiteral("E° (V)")
        << QList<QByteArray> { "10", "9", "-0.44", "-10", "0,5", "1.5E-1", "+2", "-3.04", "0",
               "-0,8" }
        << QStringList { "-10", "-3.04", "-0,8", "-0.44", "0", "1.5E-1", "0,5", "+2", "9", "10" };
    // pKa as third key: 9 before 10 for the same acid and base.
    QTest::newRow("pk keys") << 1 << QStringLiteral("pKa")
                             << QList<QByteArray> { "10", "9", "2.5", "-1", "11" }
                             << QStringList { "-1", "2.5", "9", "10", "11" };
}

// The column is found by the header text the design declares, and the grid's own header must carry
// the same text, so the index cannot silently point at another column.
void tst_recordScenarios::tablesSortNumbersAsNumbers()
{
    QFETCH(int, design);
    QFETCH(QString, header);
    QFETCH(QList<QByteArray>, keys);
    QFETCH(QStringList, shown);
    const Design& d = kDesigns[design];
    const int column = int(d.headers.indexOf(header));
    QVERIFY(column >= 0);
    std::string bytes;
    for (int i = 0; i < keys.size(); ++i) {
        // Redox records get distinct oxidant names, "Ox0", "Ox1" and so on, so only the potential
        // can order them. The pK records all share "HA" and "A-", which leaves pKa to decide.
        if (design == 2)
            bytes += testdata::redoxRecord(
                std::string("Ox").append(std::to_string(i)), "Red", keys[i].toStdString());
        else
            bytes += testdata::pkRecord("HA", "A-", keys[i].toStdString());
    }
    writeFile(d.file, bytes);
    QWidget* tool = open(d.tableMenu, d.table);
    QVERIFY(tool);
    auto* grid = tool->findChild<QTableView*>(QLatin1String(d.grid));
    QCOMPARE(grid->model()->headerData(column, Qt::Horizontal).toString(), header);
    QStringList got;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        got << grid->model()->index(r, column).data().toString().trimmed();
    QCOMPARE(got, shown);
    // Sorting happens only in the view; the file must keep its original order and bytes.
    QCOMPARE(fileBytes(d.file), bytes);
}

void tst_recordScenarios::editorsFollowTheirRulesOnEveryStep_data()
{
    QTest::addColumn<int>("design");
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("initial");
    QTest::addColumn<bool>("fragment");
    // Each of the first three designs gets an empty file, five records with a trailing partial
    // record, and twelve records. Each row has its own seed, so every run repeats the same walk.
    for (int i = 0; i < 3; ++i) {
        QTest::addRow("%s empty", kDesigns[i].editor) << i << 11 + i << 0 << false;
        QTest::addRow("%s 5 and fragment", kDesigns[i].editor) << i << 23 + i << 5 << true;
        QTest::addRow("%s 12", kDesigns[i].editor) << i << 37 + i << 12 << false;
    }
}

// A random walk through the editor's buttons and boxes; after every step the file bytes,
// the counter, the boxes and the enabled states must be what the editor's rules give.
void tst_recordScenarios::editorsFollowTheirRulesOnEveryStep()
{
    QFETCH(int, design);
    QFETCH(int, seed);
    QFETCH(int, initial);
    QFETCH(bool, fragment);
    const Design& d = kDesigns[design];
    const int length = recordLength(d);
    // A fixed seed makes the walk deterministic, so a failing step number can be replayed exactly.
    std::mt19937 random { std::uint32_t(seed) };
    const auto pick = [&](int n) { return int(random() % std::uint32_t(n)); };
    // Storable characters and one the code page cannot hold (Ω), refused as typed.
    const QString alphabet = QStringLiteral("aZ09.,-+  éÈ°€œŸ²µ'Ω");
    // One call in six gives an empty text. One in six gives 1 to width+2 spaces, which can exceed
    // the width. The rest give up to width+5 alphabet characters, so the box's length cut is
    // exercised too.
    const auto randomText = [&](int width) {
        QString text;
        switch (pick(6)) {
        case 0:
            return QString();
        case 1:
            return QString(1 + pick(width + 2), QLatin1Char(' '));
        default:
            for (int n = pick(width + 6); n > 0; --n)
                text += alphabet.at(pick(int(alphabet.size())));
            return text;
        }
    };

    // Starts browsing, with no record current and nothing in the boxes.
    EditorModel model { &d, {}, {}, 0, 0, {}, {} };
    // Each field gets 1 to width bytes drawn from 0x20 to 0xFF. That range includes 0x80 to 0x9F
    // and bytes no box text can produce, so Modifier must carry untouched fields through byte for
    // byte.
    for (int r = 0; r < initial; ++r) {
        std::vector<std::string> fields;
        for (int w : d.widths) {
            std::string f;
            for (int n = 1 + pick(w); n > 0; --n)
                f += char(0x20 + pick(0xE0));
            fields.push_back(f);
        }
        model.records.push_back(record(d, fields));
    }
    // One byte short of a record, so it can never be read as a whole one by itself.
    if (fragment)
        model.fragment = std::string(std::size_t(length - 1), '\xA0');
    writeFile(d.file, model.bytes());
    // The editor opens on the last record, so the model starts with current equal to the record
    // count.
    model.current = model.records.size();
    if (model.current)
        model.show();
    else
        for (int i = 0; i < d.boxes.size(); ++i)
            model.boxes << QString();

    // Asked about the partial record at the end, the user keeps it as a record.
    if (fragment)
        m_env->answers = { velmora::toolkit::kAnswerYes };
    QWidget* tool = open(d.editorMenu, d.editor);
    QVERIFY(tool);
    if (fragment) {
        // Waits for the single question to be asked.
        QTRY_COMPARE(m_env->messages.size(), 1);
        // Kept, the partial record becomes a whole one by one padding space at its end. With the
        // 52/41 design, 92 bytes plus one space give 93.
        model.records.push_back(model.fragment + ' ');
        model.fragment.clear();
    }
    checkEditor(tool, model, QStringLiteral("load"));
    // checkEditor's QVERIFY and QCOMPARE return only from checkEditor, so the walk checks
    // QTest::currentTestFailed to stop at the first broken step.
    if (QTest::currentTestFailed())
        return;

    for (int step = 0; step < 160; ++step) {
        const bool any = !model.records.empty();
        const int choice = pick(10);
        QString name;
        if (model.mode == 0) {
            // While browsing, choices 0 to 2 press Modifier when there is a record, choices 3 and
            // 4 press Nouveau (and so do 0 to 2 when there is none), 5 and 6 press <<, and 7 to 9
            // press >>. With no records, choices 5 to 9 are skipped without a check.
            if (choice < 3 && any) {
                name = QStringLiteral("Modifier");
                QVERIFY(click(tool, "cmdModif"));
                // After Nouveau or after deleting the last record, the boxes no longer hold the
                // current record, so Modifier reloads it before dropping the padding.
                if (!model.boxesHoldCurrent)
                    model.show();
                for (QString& b : model.boxes)
                    b = unpadded(b);
                model.shown = model.boxes;
                model.mode = 'M';
            } else if (choice < 5) {
                name = QStringLiteral("Nouveau");
                QVERIFY(click(tool, "cmdNew"));
                for (QString& b : model.boxes)
                    b.clear();
                model.boxesHoldCurrent = false;
                model.mode = 'N';
            } else if (any) {
                const bool back = choice < 7;
                name = back ? QStringLiteral("<<") : QStringLiteral(">>");
                QVERIFY(click(tool, back ? "cmdBack" : "cmdFor"));
                const auto n = model.records.size();
                // The move wraps at both ends. With five records, << from 1 goes to 5 and >> from
                // 5 goes to 1.
                model.current = back ? (model.current <= 1 ? n : model.current - 1)
                                     : (model.current >= n ? 1 : model.current + 1);
                model.show();
            } else {
                continue;
            }
        } else if (choice < 5) {
            const int field = pick(int(d.boxes.size()));
            const QString text = randomText(d.widths[std::size_t(field)]);
            name = QStringLiteral("type %1 \"%2\"").arg(d.boxes[field], text);
            setBox(tool, d.boxes[field], text);
            QString kept = text;
            // Ω has no byte in the code page, so the editor refuses it as typed. The box is then
            // cut at maxLength, the field width.
            kept.remove(QChar(0x03A9));
            model.boxes[field] = kept.left(d.widths[std::size_t(field)]);
        } else if (choice < 8 || !any) {
            name = QStringLiteral("Ajouter");
            QVERIFY(click(tool, "cmdAdd"));
            // Only an empty box counts as unfilled. A box of spaces counts as filled, and is
            // stored as an empty, padded field.
            const bool filled = std::none_of(model.boxes.begin(), model.boxes.end(),
                [](const QString& t) { return t.isEmpty(); });
            std::vector<std::string> fields;
            for (qsizetype i = 0; i < model.boxes.size(); ++i) {
                // A box left as "Modifier" showed it keeps its field's bytes.
                if (model.mode == 'M' && model.boxes[i] == model.shown.value(i))
                    fields.push_back(fieldBytes(d, model.records[model.current - 1], int(i)));
                else
                    fields.push_back(encode(trimmedSpaces(model.boxes[i])));
            }
            // Nouveau with an empty box stores nothing, and the typing mode stays.
            if (model.mode == 'N' && !filled) {
                // Refused with a message naming the empty box: the typing goes on.
                checkEditor(tool, model, QStringLiteral("step %1: %2").arg(step).arg(name));
                if (QTest::currentTestFailed())
                    return;
                continue;
            }
            // A new record goes to the end and becomes current. The boxes keep the text as typed,
            // which the next Modifier starts from.
            if (model.mode == 'N') {
                model.records.push_back(record(d, fields));
                model.current = model.records.size();
                model.boxesHoldCurrent = true;
            } else if (model.mode == 'M' && !filled) {
                model.records.erase(model.records.begin() + std::ptrdiff_t(model.current - 1));
                model.current = model.records.empty() ? 0 : 1;
                // The boxes show the record the counter names.
                if (model.current) {
                    model.show();
                } else {
                    for (QString& b : model.boxes)
                        b.clear();
                    model.boxesHoldCurrent = false;
                }
            } else if (model.mode == 'M' && model.boxes != model.shown) {
                model.records[model.current - 1] = record(d, fields);
            }
            model.mode = 0;
        } else {
            // Moving while typing drops what was typed and shows the neighbour of the current
            // record, with the same wrap as in browsing.
            const bool back = choice == 8;
            name = back ? QStringLiteral("<< while typing") : QStringLiteral(">> while typing");
            QVERIFY(click(tool, back ? "cmdBack" : "cmdFor"));
            const auto n = model.records.size();
            model.current = back ? (model.current <= 1 ? n : model.current - 1)
                                 : (model.current >= n ? 1 : model.current + 1);
            model.show();
            model.mode = 0;
        }
        checkEditor(tool, model, QStringLiteral("step %1: %2").arg(step).arg(name));
        if (QTest::currentTestFailed())
            return;
    }

    // Closing drops nothing; the table then lists exactly the records of the file.
    QTest::keyClick(tool, Qt::Key_Escape); // no cancel button: the editor stays
    QVERIFY(m_host->findTool(QLatin1String(d.editor)));
    static_cast<velmora::toolkit::ToolWindow*>(tool)->unload();
    QTRY_VERIFY(!m_host->findTool(QLatin1String(d.editor)));
    QCOMPARE(fileBytes(d.file), model.bytes());
    QWidget* table = open(d.tableMenu, d.table);
    QVERIFY(table);
    auto* grid = table->findChild<QTableView*>(QLatin1String(d.grid));
    QStringList listed, expected;
    // Rows are joined with '|' and both lists are sorted, because the table shows its own order.
    // An empty file shows one row of empty cells, which joins to one '|' per field.
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        QString row;
        for (int c = 0; c < int(d.widths.size()); ++c)
            row += grid->model()->index(r, c).data().toString() + QLatin1Char('|');
        listed << row;
    }
    for (const std::string& rec : model.records) {
        QString row;
        for (int c = 0; c < int(d.widths.size()); ++c)
            row += decode(fieldBytes(d, rec, c)) + QLatin1Char('|');
        expected << row;
    }
    if (expected.isEmpty())
        expected << QString(int(d.widths.size()), QLatin1Char('|'));
    listed.sort();
    expected.sort();
    QCOMPARE(listed, expected);
}

void tst_recordScenarios::editorEdgeCases_data()
{
    // Each row gives a script for the constants editor, the file before and after, and the counter
    // and box texts expected at the end.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QStringList>("boxes");

    const std::string r1 = testdata::constRecord("one", "1");
    const std::string r2 = testdata::constRecord("two", "2");
    const std::string r3 = testdata::constRecord("three", "3");
    const std::string r4 = testdata::constRecord("four", "4");
    const std::string r5 = testdata::constRecord("five", "5");
    const QByteArray five = QByteArray::fromStdString(r1 + r2 + r3 + r4 + r5);
    const auto pad = [](const QString& text, int width) {
        return text + QString(width - text.size(), QLatin1Char(' '));
    };
    // Steps: < > N M A, "=box:text" to replace a box's text by typing, "+box:text" to type
    // at its end.
    QTest::newRow("load shows the last")
        << "" << five << five << "5/5" << QStringList { pad("five", 52), pad("5", 41) };
    QTest::newRow(">> wraps to the first")
        << ">" << five << five << "1/5" << QStringList { pad("one", 52), pad("1", 41) };
    QTest::newRow("<< from the first wraps")
        << "><" << five << five << "5/5" << QStringList { pad("five", 52), pad("5", 41) };
    // "a": "Ajouter" refused, the typing goes on.
    QTest::newRow("new with one field empty stores nothing")
        << "N|=txtNomconst:Planck|a" << five << five << "5/5" << QStringList { "Planck", "" };
    // The file gets the text without its outer spaces, while the boxes keep it as typed.
    QTest::newRow("new appended, trimmed")
        << "N|=txtNomconst:  Planck  |=txtValconst: 6,626E-34 |A" << five
        << five + QByteArray::fromStdString(testdata::constRecord("Planck", "6,626E-34")) << "6/6"
        << QStringList { "  Planck  ", " 6,626E-34 " };
    // Typing 60 and 50 characters into boxes 52 and 41 wide keeps only the first 52 and 41.
    QTest::newRow("new cut at the widths")
        << QString("N|=txtNomconst:%1|=txtValconst:%2|A").arg(QString(60, 'n'), QString(50, 'v'))
        << QByteArray() << QByteArray(52, 'n') + QByteArray(41, 'v') << "1/1"
        << QStringList { QString(52, 'n'), QString(41, 'v') };
    QTest::newRow("only spaces is stored")
        << "N|=txtNomconst:   |=txtValconst: |A" << QByteArray()
        << QByteArray::fromStdString(testdata::constRecord("", "")) << "1/1"
        << QStringList { "   ", " " };
    // The editor opens on record 5, so ">>>" wraps to 1 and then reaches 3.
    QTest::newRow("modify record 3 in place")
        << ">>>M|=txtValconst:3,0|A" << five
        << QByteArray::fromStdString(r1 + r2 + testdata::constRecord("three", "3,0") + r4 + r5)
        << "3/5" << QStringList { "three", "3,0" };
    // After the deletion, the editor shows record 1 of the four left, with its padding, as in
    // browsing.
    QTest::newRow("emptied field deletes record 3")
        << ">>>M|=txtValconst:|A" << five << QByteArray::fromStdString(r1 + r2 + r4 + r5) << "1/4"
        << QStringList { pad("one", 52), pad("1", 41) };
    QTest::newRow("deleting the last record")
        << "M|=txtNomconst:|A" << five << QByteArray::fromStdString(r1 + r2 + r3 + r4) << "1/4"
        << QStringList { pad("one", 52), pad("1", 41) };
    QTest::newRow("deleting the only record")
        << "M|=txtNomconst:|A" << QByteArray::fromStdString(r1) << QByteArray() << "0/0"
        << QStringList { "", "" };
    // Modifier after the deletion shows record 1 without its trailing padding.
    QTest::newRow("modify after a deletion starts from the record shown")
        << ">>>M|=txtValconst:|A|M" << five << QByteArray::fromStdString(r1 + r2 + r4 + r5) << "1/4"
        << QStringList { "one", "1" };
    // The boxes go on holding what was stored, as it was typed but for the spaces at its
    // end: more can be typed there.
    QTest::newRow("modify right after adding")
        << "N|=txtNomconst:Planck|=txtValconst: 1 |A|M|+txtNomconst: X|A" << five
        << five + QByteArray::fromStdString(testdata::constRecord("Planck X", "1")) << "6/6"
        << QStringList { "Planck X", " 1" };
    // Modifier drops the padding of "5,0", so the typed "1" lands right after it, giving "5,01".
    QTest::newRow("modify right after changing")
        << "M|=txtValconst:5,0|A|M|+txtValconst:1|A" << five
        << QByteArray::fromStdString(r1 + r2 + r3 + r4 + testdata::constRecord("five", "5,01"))
        << "5/5" << QStringList { "five", "5,01" };
    // Nouveau leaves the current record at 5, so >> wraps to record 1 and the typed text is lost.
    QTest::newRow("new then >> abandons") << "N|=txtNomconst:x|=txtValconst:y|>" << five << five
                                          << "1/5" << QStringList { pad("one", 52), pad("1", 41) };
    QTest::newRow("full box takes no more typing")
        << "M|=txtNomconst:" + QString(52, 'z') + "|A" << five
        << QByteArray::fromStdString(
               r1 + r2 + r3 + r4 + testdata::constRecord(std::string(52, 'z'), "5"))
        << "5/5" << QStringList { QString(52, 'z'), "5" };
    // An empty file gives "0/0", blank boxes and no record to move to.
    QTest::newRow("empty file") << "" << QByteArray() << QByteArray() << "0/0"
                                << QStringList { "", "" };
    // Asked about and left as it is (the question's "Annuler"): nothing lands on it.
    QTest::newRow("append to an empty file with a fragment")
        << "N|=txtNomconst:c|=txtValconst:3e8|a" << QByteArray(50, '\xE9') << QByteArray(50, '\xE9')
        << "0/0" << QStringList { "c", "3e8" };
}

void tst_recordScenarios::editorEdgeCases()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, counter);
    QFETCH(QStringList, boxes);
    writeFile("const.rec", before.toStdString());
    QWidget* tool = open("mnuDBConst", "frmDBConst");
    QVERIFY(tool);
    // Steps are split on '|'. A step starting with '=' replaces a box's text, a step starting with
    // '+' types at its end, and any other step is a run of one-character button clicks.
    for (const QString& step : script.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (step.startsWith(QLatin1Char('='))) {
            // Everything before the first colon names the box, and everything after it, colons
            // included, is typed.
            const qsizetype colon = step.indexOf(QLatin1Char(':'));
            setBox(tool, step.mid(1, colon - 1), step.mid(colon + 1));
            continue;
        }
        if (step.startsWith(QLatin1Char('+'))) {
            const qsizetype colon = step.indexOf(QLatin1Char(':'));
            QLineEdit* edit = box(tool, step.mid(1, colon - 1));
            QVERIFY(edit && edit->isEnabled());
            edit->setFocus();
            // End puts the cursor after the text, so typing appends.
            QTest::keyClick(edit, Qt::Key_End);
            typeText(edit, step.mid(colon + 1));
            continue;
        }
        for (const QChar c : step) {
            // Any character other than <, >, N or M clicks Ajouter, so both 'A' and 'a' do.
            const char* name = c == QLatin1Char('<') ? "cmdBack"
                : c == QLatin1Char('>')              ? "cmdFor"
                : c == QLatin1Char('N')              ? "cmdNew"
                : c == QLatin1Char('M')              ? "cmdModif"
                                                     : "cmdAdd";
            QVERIFY2(click(tool, name), name);
        }
    }
    QCOMPARE(QByteArray::fromStdString(fileBytes("const.rec")), after);
    QCOMPARE(tool->findChild<QLabel*>(QStringLiteral("lblValnum"))->text(), counter);
    QCOMPARE(box(tool, QStringLiteral("txtNomconst"))->text(), boxes[0]);
    QCOMPARE(box(tool, QStringLiteral("txtValconst"))->text(), boxes[1]);
    // At least one whole 93-byte record in the final file means there is something to browse. The
    // 50-byte file of the last row does not count.
    const bool any = after.size() >= 93;
    // The script's last character tells the final mode: after M or N, or after a refused Ajouter
    // ('a'), the editor is still typing.
    const bool typing = script.endsWith(QLatin1Char('M')) || script.endsWith(QLatin1Char('N'))
        || script.endsWith(QLatin1Char('a'));
    QCOMPARE(button(tool, "cmdBack")->isEnabled(), any);
    QCOMPARE(button(tool, "cmdFor")->isEnabled(), any);
    QCOMPARE(button(tool, "cmdModif")->isEnabled(), any && !typing);
    QCOMPARE(button(tool, "cmdNew")->isEnabled(), !typing);
    QCOMPARE(button(tool, "cmdAdd")->isEnabled(), typing);
    QCOMPARE(box(tool, QStringLiteral("txtNomconst"))->isEnabled(), typing);
}

// All 256 byte values, undefined ones included, read into the boxes and the grid and
// written back unchanged when the user changes another field of the record.
void tst_recordScenarios::everyByteValueSurvivesTheEditorAndTheTable()
{
    // Design 0 is the 52/41 constants layout. The first field of five records carries every byte
    // value from 0 to 255: the first four get 52 values each, and the last gets 48, padded to 52.
    const Design& d = kDesigns[0];
    std::vector<std::string> records;
    for (int first = 0; first < 256; first += 52) {
        std::string name;
        for (int b = first; b < std::min(256, first + 52); ++b)
            name += char(b);
        // Spaces at either end would be trimmed on rewriting; keep them inside the name.
        if (name.front() == ' ' || name.back() == ' ')
            std::swap(name[0], name[name.size() / 2]);
        records.push_back(testdata::constRecord(name.substr(0, 52), "v"));
    }
    std::string bytes;
    for (const std::string& r : records)
        bytes += r;
    writeFile(d.file, bytes);

    QWidget* table = open(d.tableMenu, d.table);
    QVERIFY(table);
    auto* grid = table->findChild<QTableView*>(QLatin1String(d.grid));
    QStringList shown, expected;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        shown << grid->model()->index(r, 0).data().toString();
    // Sorted on both sides, as the table orders rows its own way. Each name must show decoded
    // exactly, byte for byte.
    for (const std::string& r : records)
        expected << decode(r.substr(0, 52));
    shown.sort();
    expected.sort();
    QCOMPARE(shown, expected);
    QVERIFY(click(table, d.closeButton));

    QWidget* tool = open(d.editorMenu, d.editor);
    QVERIFY(tool);
    // The editor opens on the last record, so the first >> wraps to record 1 and the k-th press
    // reaches record k.
    for (std::size_t k = 1; k <= records.size(); ++k) {
        QVERIFY(click(tool, "cmdFor"));
        QCOMPARE(
            box(tool, QStringLiteral("txtNomconst"))->text(), decode(records[k - 1].substr(0, 52)));
        // Only the value box is retyped. The name box is left as shown, so its bytes, control and
        // undefined bytes included, must reach the file unchanged.
        QVERIFY(click(tool, "cmdModif"));
        setBox(tool, QStringLiteral("txtValconst"), QStringLiteral("w%1").arg(k));
        QVERIFY(click(tool, "cmdAdd"));
        records[k - 1] = records[k - 1].substr(0, 52)
            + testdata::padded(std::string("w").append(std::to_string(k)), 41);
        std::string now;
        for (const std::string& r : records)
            now += r;
        // The whole file is compared after each record, so a change to any earlier record would
        // also show.
        QVERIFY2(fileBytes(d.file) == now, qPrintable(QString::number(k)));
    }
}

// Another program cut the file short while the editor was open: moving on shows the file
// as it now is, so that the previous record is never left on show to be changed and
// stored under the number of another.
void tst_recordScenarios::recordGoneFromTheFileIsNotEditedInPlaceOfAnother()
{
    // Five records of 93 bytes each. The editor opens on "five", record 5.
    const std::string two = testdata::constRecord("one", "1") + testdata::constRecord("two", "2");
    const std::string three = two + testdata::constRecord("three", "3");
    writeFile("const.rec",
        three + testdata::constRecord("four", "4") + testdata::constRecord("five", "5"));
    QWidget* tool = open("mnuDBConst", "frmDBConst");
    QVERIFY(tool);
    QCOMPARE(box(tool, QStringLiteral("txtNomconst"))->text().trimmed(), QStringLiteral("five"));
    // The file is cut to three records, 279 bytes, behind the open editor's back.
    QVERIFY(QFile::resize(m_env->filePath(QStringLiteral("const.rec")), 3 * 93));

    // From record 5, << would name record 4. That record is gone, so the editor must reread the
    // file and land on the new last record, 3 of 3.
    QVERIFY(click(tool, "cmdBack")); // record 4 is gone: the last one now is 3
    QCOMPARE(tool->findChild<QLabel*>(QStringLiteral("lblValnum"))->text(), QStringLiteral("3/3"));
    QCOMPARE(box(tool, QStringLiteral("txtNomconst"))->text().trimmed(), QStringLiteral("three"));
    QVERIFY(click(tool, "cmdModif"));
    setBox(tool, QStringLiteral("txtValconst"), QStringLiteral("44"));
    QVERIFY(click(tool, "cmdAdd"));
    // The value goes into record 3 alone, and nothing lands at the offset of a removed record.
    QCOMPARE(fileBytes("const.rec"), two + testdata::constRecord("three", "44"));
    QVERIFY(m_env->messages.isEmpty());
}

#ifdef Q_OS_UNIX
// Under a file-size limit (ulimit -f) smaller than the file, the running program adds
// and deletes: each change is refused with the French reason, the program lives on, the
// typing stays, the file keeps every byte and no scratch file is left.
void tst_recordScenarios::fileSizeLimitRefusesChangesWithoutKillingTheProgram()
{
    // The host here is destroyed, so only the child process uses the file.
    m_host.reset(); // the helper is the running program now
    std::string five;
    for (int i = 1; i <= 5; ++i)
        five
            += testdata::constRecord(std::string("c").append(std::to_string(i)), std::to_string(i));
    writeFile("const.rec", five);
    // Returns the child's exit code, -1 if it ended by a crash or signal, or -2 if it failed to
    // start or did not finish within 120 seconds. A killed program cannot pass as a normal result.
    const auto run = [&](const QStringList& arguments, QByteArray& output) {
        QProcess child;
        child.setChildProcessModifier([] {
            // The program must protect itself: nothing is inherited from the test.
            ::signal(SIGXFSZ, SIG_DFL);
            // A limit of 200 bytes is well below the five-record file of 465 bytes, so any rewrite
            // of it goes past the limit.
            const rlimit limit { 200, 200 };
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        child.start(
            QStringLiteral(VELMORA_RECORD_DELETER), QStringList { m_env->path() } + arguments);
        if (!child.waitForStarted() || !child.waitForFinished(120000))
            return -2;
        output = child.readAllStandardOutput();
        return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    };

    QByteArray output;
    // The add run must end normally with code 5, give the French refusal and reason, and keep the
    // typing. The file must keep all five records.
    QCOMPARE(run({ QStringLiteral("add") }, output), 5);
    QVERIFY2(output.contains("message La fiche n'a pas été ajoutée"), output.constData());
    QVERIFY2(output.contains("le fichier deviendrait trop grand"), output.constData());
    QVERIFY2(output.contains("\nkept"), output.constData());
    QVERIFY(fileBytes("const.rec") == five);

    // A run with no argument deletes. It must end with code 4, refuse with the same reason, and
    // leave no scratch file beside the data file.
    QCOMPARE(run({}, output), 4);
    QVERIFY2(output.contains("message La fiche n'a pas été supprimée"), output.constData());
    QVERIFY2(output.contains("le fichier deviendrait trop grand"), output.constData());
    QVERIFY(fileBytes("const.rec") == five);
    QVERIFY(!QFile::exists(m_env->filePath(QStringLiteral("const.rec.velmora-temp"))));
}
#endif

void tst_recordScenarios::keysOnRecordWindows_data()
{
    // Each design gets three keys sent to its table window, the same three sent to its focused
    // grid, and Return and Escape sent to its editor.
    QTest::addColumn<int>("design");
    QTest::addColumn<bool>("editor");
    QTest::addColumn<bool>("onGrid"); // the key goes to the focused grid, else to the window
    QTest::addColumn<int>("key");
    const std::pair<const char*, Qt::Key> keys[] = { { "Entrée", Qt::Key_Return },
        { "Entrée du pavé", Qt::Key_Enter }, { "Echap", Qt::Key_Escape } };
    for (int i = 0; i < int(std::size(kDesigns)); ++i) {
        for (const auto& [name, key] : keys) {
            QTest::addRow("%s %s", kDesigns[i].table, name) << i << false << false << int(key);
            QTest::addRow("%s %s sur la grille", kDesigns[i].table, name)
                << i << false << true << int(key);
        }
        QTest::addRow("%s Entrée", kDesigns[i].editor) << i << true << false << int(Qt::Key_Return);
        QTest::addRow("%s Echap", kDesigns[i].editor) << i << true << false << int(Qt::Key_Escape);
    }
}

// The tables close on Enter and Escape, as their only button would; the editors press
// their default button, "Nouveau", on Enter, and have no cancel button for Escape.
void tst_recordScenarios::keysOnRecordWindows()
{
    QFETCH(int, design);
    QFETCH(bool, editor);
    QFETCH(bool, onGrid);
    QFETCH(int, key);
    const Design& d = kDesigns[design];
    // One record whose first fields are "A", "B" and "1". For a two-field design the third text is
    // ignored by record().
    writeFile(d.file, record(d, { "A", "B", "1" }));
    if (!editor) {
        QWidget* tool = open(d.tableMenu, d.table);
        QVERIFY(tool);
        QWidget* target = tool;
        if (onGrid) {
            target = tool->findChild<QTableView*>(QLatin1String(d.grid));
            QVERIFY(target);
            target->setFocus();
        }
        // Whatever has focus, the table must close. Its design flag is then reset to 0, its menu
        // entry is enabled again, and modVelmora::screenCode is left empty.
        QTest::keyClick(target, Qt::Key(key));
        QTRY_VERIFY(!m_host->findTool(QLatin1String(d.table)));
        QCOMPARE(*d.flag, 0);
        QVERIFY(m_host->findChild<QAction*>(QLatin1String(d.tableMenu))->isEnabled());
        QCOMPARE(modVelmora::screenCode(), QString());
        return;
    }
    QWidget* tool = open(d.editorMenu, d.editor);
    QVERIFY(tool);
    // The editor stays open either way. Return presses Nouveau and enters New mode; Escape changes
    // nothing and it stays browsing.
    QTest::keyClick(tool, Qt::Key(key));
    QVERIFY(m_host->findTool(QLatin1String(d.editor)));
    const bool pressed = key != Qt::Key_Escape;
    QCOMPARE(qobject_cast<velmora::refdata::RecordEditorWindow*>(tool)->mode(),
        pressed ? velmora::refdata::RecordEditorWindow::Mode::New
                : velmora::refdata::RecordEditorWindow::Mode::Browsing);
    QCOMPARE(button(tool, "cmdAdd")->isEnabled(), pressed);
    QCOMPARE(button(tool, "cmdNew")->isEnabled(), !pressed);
    // Neither key may write to the file.
    QCOMPARE(fileBytes(d.file), record(d, { "A", "B", "1" }));
}

// The editor deleting a record of a large file is stopped just before each file operation
// of the deletion in turn: the data file must always be the whole old file or the whole
// new one, and the next run must work on what was left.
void tst_recordScenarios::killedAtEveryStepOfADeletion()
{
    // 100000 records of 93 bytes each make a 9,300,000-byte file. The deletion takes many file
    // operations, so there is a step to stop at inside each of them.
    const std::size_t n = 100000;
    std::string original;
    original.reserve(n * 93);
    for (std::size_t i = 0; i < n; ++i)
        original += testdata::constRecord(
            std::string("c").append(std::to_string(i)), std::to_string(i * 7));
    // The file expected after the deletion: the second record's 93 bytes are dropped and the rest
    // closes up.
    const std::string deleted = original.substr(0, 93) + original.substr(186);
    m_host.reset(); // the helper is the running program now

    const QString dataFile = m_env->filePath(QStringLiteral("const.rec"));
    // The copy being made, then the finished copy waiting for the swap.
    const QString scratch = m_env->filePath(QStringLiteral("const.rec.velmora-temp"));
    const QString finished = m_env->filePath(QStringLiteral("const.rec.velmora-done"));
    const auto scratchExists = [&] { return QFile::exists(scratch) || QFile::exists(finished); };
    // Each run starts from the full original file with both scratch names removed. A stopAt of 0
    // runs the whole deletion; a number N stops just before operation N.
    const auto run = [&](long stopAt, QProcess& deleter) {
        QFile::remove(scratch);
        QFile::remove(finished);
        writeFile("const.rec", original);
        deleter.start(
            QStringLiteral(VELMORA_RECORD_DELETER), { m_env->path(), QString::number(stopAt) });
        return deleter.waitForStarted() && deleter.waitForFinished(120000);
    };

    QProcess whole;
    QVERIFY(run(0, whole));
    QCOMPARE(whole.exitStatus(), QProcess::NormalExit);
    QCOMPARE(whole.exitCode(), 0);
    // The unstopped run prints "steps N" and must end normally with the second record deleted. N
    // bounds the loop below.
    const QByteArray report = whole.readAllStandardOutput().trimmed();
    QVERIFY2(report.startsWith("steps "), report.constData());
    const long steps = report.mid(6).toLong();
    QVERIFY(steps > 5);
    QVERIFY(fileBytes("const.rec") == deleted);

    int oldFiles = 0, newFiles = 0, scratchLeft = 0;
    for (long stopAt = 1; stopAt <= steps; ++stopAt) {
        QProcess deleter;
        QVERIFY(run(stopAt, deleter));
        // Stopped by a signal on POSIX; on Windows the helper ends itself with its own code.
#ifdef _WIN32
        const bool stopped = deleter.exitStatus() == QProcess::NormalExit
            && deleter.exitCode() == int(testdata::StopAtStep::kStoppedExitCode);
#else
        const bool stopped = deleter.exitStatus() == QProcess::CrashExit;
#endif
        QVERIFY2(stopped, qPrintable(QStringLiteral("step %1").arg(stopAt)));
        const std::string after = testdata::readBytes(dataFile.toStdString());
        // Whatever step the helper is stopped at, the data file must be the whole old file or the
        // whole new one, never a mix or a cut copy.
        QVERIFY2(after == original || after == deleted,
            qPrintable(QStringLiteral("step %1: %2 bytes").arg(stopAt).arg(after.size())));
        (after == original ? oldFiles : newFiles) += 1;
        scratchLeft += scratchExists() ? 1 : 0;
    }
    qInfo("%ld steps: old file after %d, new file after %d, scratch file left by %d", steps,
        oldFiles, newFiles, scratchLeft);
    // Every one of the three outcomes must happen at least once: old file kept, new file in place,
    // scratch file left behind.
    QVERIFY(oldFiles > 0);
    QVERIFY(newFiles > 0);
    QVERIFY(scratchLeft > 0);

    // The next run works on what was left, stale scratch file and all: stop the copy of
    // the scratch file half way, then delete again through the program.
    QProcess halfWay;
    // Stopped in the middle of its steps, the run leaves a scratch file behind for the next start
    // to deal with.
    QVERIFY(run(steps / 2, halfWay));
    QVERIFY(scratchExists());
    const std::string left = fileBytes("const.rec");
    // The next start removes the stale scratch file, through the record layer as start-up
    // does (start-up itself is tested with the main window): the data file beside it is
    // whole.
    const velmora::refdata::RecordFileAt files[]
        = { { &velmora::refdata::kConstLayout, dataFile.toStdString() } };
    // tidyScratchFiles removes the leftover scratch files of the listed data file, as start-up
    // does. The data file itself must not change.
    velmora::refdata::tidyScratchFiles(files, velmora::refdata::systemFileSystem());
    m_host = std::make_unique<RecordWindowHost>();
    m_host->show();
    QVERIFY(!scratchExists());
    QVERIFY(fileBytes("const.rec") == left);
    QWidget* tool = open("mnuDBConst", "frmDBConst");
    QVERIFY(tool);
    // The editor opens on the last record, so >> wraps to record 1. Emptying its name box and
    // pressing Ajouter deletes it, so the file loses its first 93 bytes.
    QVERIFY(click(tool, "cmdFor"));
    QVERIFY(click(tool, "cmdModif"));
    setBox(tool, QStringLiteral("txtNomconst"), QString());
    QVERIFY(click(tool, "cmdAdd"));
    QVERIFY(fileBytes("const.rec") == left.substr(93));
    QVERIFY(!scratchExists());
}

QTEST_MAIN(tst_recordScenarios)
#include "tst_recordScenarios.moc"
