// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/tests/RecordWindowHost.h"
#include "refdata/tests/TestFiles.h"
#include "refdata/tests/WindowDesigns.h"
#include "refdata/ui/RecordText.h"
#include "refdata/ui/frmDBConst.h"
#include "toolkit/ToolWindow.h"
#include "toolkit/Twips.h"
#include "toolkit/modVelmora.h"
#include "toolkit/tests/ContextMenu.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>

using velmora::testing::RecordWindowHost;
using velmora::testing::TestEnvironment;
namespace modVelmora = velmora::modVelmora;
namespace testdata = velmora::refdata::testdata;
using testdata::constRecord;

namespace
{

using velmora::refdata::testdesign::Design;
// Drives the three record editors (constants, pKa, redox) through a RecordWindowHost and checks
// both their widgets and the exact bytes of the fixed-width record files they write. Most tests
// write a file, open an editor with openEditor(), which also sets m_tool so that button(), box()
// and counter() can find widgets by name, then click and type and compare fileBytes() with records
// built by testdata. Some tests build frmDBConst directly on a FileSystem subclass defined here,
// one that refuses renames, appends during a deletion or fails writes, to reach failure paths.
// editorScenarios plays a small step language, parsed by playStep, in each editor. kEditors is the
// shared design table; index 0 is the constants editor.
const auto& kEditors = velmora::refdata::testdesign::kDesigns;

// Five constants records, with names one to five and values 1 to 5, each 93 bytes (a 52-byte name
// and a 41-byte value, as pastedControlCharactersBecomeBlanks checks). Tests cut the result at
// multiples of 93 to keep or drop whole records.
std::string five()
{
    return constRecord("one", "1") + constRecord("two", "2") + constRecord("three", "3")
        + constRecord("four", "4") + constRecord("five", "5");
}

// What a box shows for a stored field while browsing: the text followed by blanks up to the
// field's width, for example padded("one", 52) for a constant's name.
QString padded(const QString& text, int width)
{
    return text + QString(width - text.size(), QLatin1Char(' '));
}

// Types `text` one character at a time, as a keyboard with any layout would, so that
// characters outside Latin-1 reach the box too.
void typeText(QWidget* widget, const QString& text)
{
    // Each character is sent as a press and a release with key code 0 and the character as the
    // event's text, so the box receives the text itself rather than a key it has to map.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Fails the rename of deletions, or nothing.
class RenameRefused : public velmora::refdata::FileSystem
{
public:
    // True refuses every rename; a test sets it to false to let the next rename through to the
    // base class.
    bool refuse = true;
    bool rename(const std::string& from, const std::string& to) override
    {
        // While refuse is set, returns false without calling the base class, so nothing on disk is
        // renamed.
        return !refuse && FileSystem::rename(from, to);
    }
};

// Another program appends a record while a deletion copies the file (between the copy and
// the swap), once.
class AppendDuringCopy : public velmora::refdata::FileSystem
{
public:
    // The data file that receives the extra bytes, written behind the editor's back.
    std::string dataPath;
    // Bytes to append once; emptied after use, so only the first matching rename appends them.
    std::string appended;
    bool rename(const std::string& from, const std::string& to) override
    {
        // Acts only on a rename whose source name contains .velmora-temp, so the file grows after
        // the editor's copy is made and before that copy takes the data file's place.
        if (!appended.empty() && from.find(".velmora-temp") != std::string::npos) {
            std::ofstream(dataPath, std::ios::binary | std::ios::app) << appended;
            appended.clear();
        }
        return FileSystem::rename(from, to);
    }
};

// Fails every write to the disk with a chosen reason, as a full disk does.
class WritesRefused : public velmora::refdata::FileSystem
{
public:
    // The errno left by every failed write: ENOSPC by default; refusedWritesSayWhy sets EBUSY for
    // its "busy" row.
    int reason = ENOSPC;
    // Fails every positioned write without writing anything, so the reason the editor gives can
    // only come from errno.
    bool writeAt(int, const char*, std::size_t, std::uint64_t) override
    {
        errno = reason;
        return false;
    }
};

} // namespace

// Test functions run with a fresh host and environment each time; m_tool and m_design select which
// editor the helpers work on.
class tst_frmDBConst : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void designAndLifeCycle_data();
    void designAndLifeCycle();
    void addChangeDeleteInEveryEditor_data();
    void addChangeDeleteInEveryEditor();
    void editorScenarios_data();
    void editorScenarios();
    void refusesCharactersTheFileCannotStore();
    void failedAppendKeepsTheTyping();
    void failedDeletionKeepsFileAndTyping();
    void refusedWritesSayWhy_data();
    void refusedWritesSayWhy();
    void readOnlyFileOpensForBrowsingOnly();
    void deletionThroughASymbolicLinkKeepsTheLink();
    void otherProgramChangesTheFileBetweenTwoClicks_data();
    void otherProgramChangesTheFileBetweenTwoClicks();
    void pastedControlCharactersBecomeBlanks_data();
    void pastedControlCharactersBecomeBlanks();
    void partialLastRecordIsAskedAbout_data();
    void partialLastRecordIsAskedAbout();
    void fileSavedOverByAnotherProgramIsReopened_data();
    void fileSavedOverByAnotherProgramIsReopened();
    void pastedBlanksGoBeforeTheTextIsCut();
    void appendDuringADeletionIsKept();
    void partialRecordQuestionIsARealBoxOfThreeAnswers();
    void emptyBoxOfANewRecordIsNamed_data();
    void emptyBoxOfANewRecordIsNamed();

private:
    // Triggers the menu of the design whose editor is named window and returns that editor, or
    // null; it also becomes m_tool.
    velmora::toolkit::ToolWindow* openEditor(const char* window = "frmDBConst");
    QPushButton* button(const char* name) const;
    QLineEdit* box(const char* name) const;
    QString counter() const;
    // Reads the named file in the environment's folder as raw bytes, const.rec by default.
    std::string fileBytes(const char* name = "const.rec") const;
    void writeFile(const std::string& content, const char* name = "const.rec");
    void click(const char* name);
    // Focuses the named box, after checking it exists and is enabled, and types text into it one
    // character at a time.
    void typeInto(const char* name, const QString& text);
    // Starts an add ("Planck"), a change (the value becomes `changedValue`) or a deletion
    // (the value emptied) of the shown record, up to the click on "Ajouter".
    void typeOperation(const QString& operation, const QString& changedValue);
    // Compares the buttons and boxes with the browsing state: records present or not, as
    // haveRecords says.
    void checkBrowsing(bool haveRecords);
    // Plays one step of the scenario language; `at` counts the expected files already compared and
    // moves on at each "$".
    void playStep(const QString& step, const QList<QByteArray>& files, qsizetype& at);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<RecordWindowHost> m_host;
    // Every widget lookup searches under this window, so it must be set, by openEditor or by a
    // test that builds the editor itself, before button(), box() or counter() are used.
    QWidget* m_tool = nullptr;
    // The design that playStep, checkBrowsing and emptyBoxOfANewRecordIsNamed take box names,
    // widths and the file name from.
    const Design* m_design = &kEditors[0];
};

void tst_frmDBConst::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_host = std::make_unique<RecordWindowHost>();
    m_host->show();
    // Reset for every test: m_tool would otherwise point at a window of the host destroyed in the
    // last cleanup(), and m_design at the editor the last test chose.
    m_tool = nullptr;
    m_design = &kEditors[0];
}

void tst_frmDBConst::cleanup()
{
    m_host.reset();
    m_env.reset();
}

velmora::toolkit::ToolWindow* tst_frmDBConst::openEditor(const char* window)
{
    // Only a design whose editor name matches triggers its menu. For an unknown name nothing
    // opens, findTool returns null, and callers catch that with QVERIFY.
    for (const Design& d : kEditors)
        if (QLatin1String(d.editor) == QLatin1String(window))
            m_host->findChild<QAction*>(QLatin1String(d.editorMenu))->trigger();
    auto* tool = m_host->findTool(QLatin1String(window));
    m_tool = tool;
    return tool;
}

QPushButton* tst_frmDBConst::button(const char* name) const
{
    // Null when the name is not a push button inside m_tool; click() turns that into a test
    // failure.
    return m_tool->findChild<QPushButton*>(QLatin1String(name));
}

QLineEdit* tst_frmDBConst::box(const char* name) const
{
    return m_tool->findChild<QLineEdit*>(QLatin1String(name));
}

QString tst_frmDBConst::counter() const
{
    // The counter shows "shown/total", for example "3/5" with record 3 of 5 shown, and "0/0" for
    // an empty file.
    return m_tool->findChild<QLabel*>(QStringLiteral("lblValnum"))->text();
}

std::string tst_frmDBConst::fileBytes(const char* name) const
{
    return testdata::readBytes(m_env->filePath(QLatin1String(name)).toStdString());
}

void tst_frmDBConst::writeFile(const std::string& content, const char* name)
{
    testdata::writeBytes(m_env->filePath(QLatin1String(name)).toStdString(), content);
}

void tst_frmDBConst::click(const char* name)
{
    QPushButton* b = button(name);
    // A missing or disabled button fails the test without a click. QVERIFY2 returns only from this
    // helper, so the caller goes on unless it checks for a failure, as editorScenarios does after
    // every step.
    QVERIFY2(b && b->isEnabled(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}

void tst_frmDBConst::typeInto(const char* name, const QString& text)
{
    QLineEdit* edit = box(name);
    // Fails the test, without typing, when the box is missing or disabled, for example a box still
    // locked while the editor is browsing.
    QVERIFY(edit && edit->isEnabled());
    edit->setFocus();
    typeText(edit, text);
}

// Ends before the click on "Ajouter", so callers can change the file or the file system between
// the two clicks.
void tst_frmDBConst::typeOperation(const QString& operation, const QString& changedValue)
{
    if (operation == QLatin1String("add")) {
        click("cmdNew");
        typeInto("txtNomconst", QStringLiteral("Planck"));
        typeInto("txtValconst", QStringLiteral("6,626E-34"));
    } else {
        click("cmdModif");
        // clear() empties the value box in the program, without key events. A delete stops here
        // with the box empty; a change then types the new value.
        box("txtValconst")->clear();
        if (operation == QLatin1String("change"))
            typeInto("txtValconst", changedValue);
    }
}

void tst_frmDBConst::checkBrowsing(bool haveRecords)
{
    // Browsing: "Nouveau" is on, "Ajouter" is off, and moving and "Modifier" are on only when
    // there are records.
    QCOMPARE(button("cmdNew")->isEnabled(), true);
    QCOMPARE(button("cmdAdd")->isEnabled(), false);
    QCOMPARE(button("cmdModif")->isEnabled(), haveRecords);
    QCOMPARE(button("cmdBack")->isEnabled(), haveRecords);
    QCOMPARE(button("cmdFor")->isEnabled(), haveRecords);
    // No box of the current design can be typed into while browsing.
    for (const QString& name : m_design->boxes)
        QVERIFY2(!box(name.toLatin1().constData())->isEnabled(), qPrintable(name));
}

void tst_frmDBConst::designAndLifeCycle_data()
{
    QTest::addColumn<int>("editor");
    QTest::newRow("constants") << 0;
    QTest::newRow("acidity") << 1;
    QTest::newRow("redox") << 2;
}

void tst_frmDBConst::designAndLifeCycle()
{
    // The row gives the editor's index in kEditors: 0 constants, 1 acidity, 2 redox.
    QFETCH(int, editor);
    const Design& d = kEditors[editor];
    auto* tool = openEditor(d.editor);
    QVERIFY(tool);
    QCOMPARE(tool->windowTitle(), QString::fromUtf8(d.editorCaption));
    // Opening sets the editor's screen code and its open flag, and disables its own menu entry.
    QCOMPARE(modVelmora::screenCode(), QLatin1String(d.editorCode));
    QCOMPARE(*d.flag, 1);
    auto* menu = m_host->findChild<QAction*>(QLatin1String(d.editorMenu));
    QVERIFY(!menu->isEnabled());
    QCOMPARE(tool->findChild<QLabel*>(QStringLiteral("lblNum"))->text(),
        QString::fromUtf8(d.numberCaption));
    // No file is written for this test, so the editor starts at "0/0".
    QCOMPARE(counter(), QStringLiteral("0/0"));
    for (int i = 0; i < d.boxes.size(); ++i) {
        auto* edit = tool->findChild<QLineEdit*>(d.boxes[i]);
        QVERIFY(edit);
        // Each box's maxLength is the width of its field, so typing stops at what the field can
        // hold.
        QCOMPARE(edit->maxLength(), d.widths[std::size_t(i)]);
        QVERIFY(!edit->isEnabled());
        // The label of each box carries the caption the design gives it.
        QCOMPARE(tool->findChild<QLabel*>(d.labels[i])->text(), d.labelCaptions[i]);
    }
    const char* captions[][2] = { { "cmdBack", "<<" }, { "cmdFor", ">>" }, { "cmdNew", "Nouveau" },
        { "cmdAdd", "Ajouter" }, { "cmdModif", "Modifier" } };
    for (const auto& [name, caption] : captions)
        QCOMPARE(button(name)->text(), QString::fromUtf8(caption));
    // "Nouveau" is the default button, and "Ajouter" stays disabled until "Nouveau" or "Modifier"
    // starts some typing.
    QVERIFY(button("cmdNew")->isDefault());
    QVERIFY(!button("cmdAdd")->isEnabled());

    // Unloading puts back the menu entry, the flag and the empty screen code.
    tool->unload();
    QTRY_VERIFY(!m_host->findTool(QLatin1String(d.editor)));
    QVERIFY(menu->isEnabled());
    QCOMPARE(*d.flag, 0);
    QCOMPARE(modVelmora::screenCode(), QString());
}

void tst_frmDBConst::addChangeDeleteInEveryEditor_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<QByteArray>("fileName");
    QTest::addColumn<QList<QByteArray>>("records"); // three records, field by field
    QTest::addColumn<QStringList>("typed"); // a new record
    QTest::addColumn<QByteArray>("stored"); // its bytes
    // Turns std::string records into the QByteArray list the records column holds.
    auto fields = [](std::initializer_list<std::string> list) {
        QList<QByteArray> out;
        for (const std::string& f : list)
            out << QByteArray::fromStdString(f);
        return out;
    };
    // Name and value are typed with blanks around them and stored trimmed and padded; the é of the
    // name is stored as a single byte.
    QTest::newRow("constants") << 0 << QByteArray("const.rec")
                               << fields({ constRecord("a", "1"), constRecord("b", "2"),
                                      constRecord("c", "3") })
                               << QStringList { " Charge élémentaire", "1,602E-19 C " }
                               << QByteArray::fromStdString(
                                      constRecord("Charge \xE9l\xE9mentaire", "1,602E-19 C"));
    QTest::newRow("acidity") << 1 << QByteArray("pkcst.rec")
                             << fields({ testdata::pkRecord("HF", "F-", "3.2"),
                                    testdata::pkRecord("HCN", "CN-", "9.2"),
                                    testdata::pkRecord("NH4+", "NH3", "9.25") })
                             << QStringList { "CH3COOH", "CH3COO-", "4,76" }
                             << QByteArray::fromStdString(
                                    testdata::pkRecord("CH3COOH", "CH3COO-", "4,76"));
    QTest::newRow("redox") << 2 << QByteArray("redox.rec")
                           << fields({ testdata::redoxRecord("Ag+", "Ag", "0.80"),
                                  testdata::redoxRecord("Zn\xB2+", "Zn", "-0.76"),
                                  testdata::redoxRecord("H+", "H2", "0") })
                           << QStringList { "MnO4-", "Mn²+", "1,51" }
                           << QByteArray::fromStdString(
                                  testdata::redoxRecord("MnO4-", "Mn\xB2+", "1,51"));
}

void tst_frmDBConst::addChangeDeleteInEveryEditor()
{
    QFETCH(int, editor);
    QFETCH(QByteArray, fileName);
    QFETCH(QList<QByteArray>, records);
    QFETCH(QStringList, typed);
    QFETCH(QByteArray, stored);
    const Design& d = kEditors[editor];
    const char* file = fileName.constData();
    // Three records are written before the editor opens, so it starts at "3/3".
    writeFile((records[0] + records[1] + records[2]).toStdString(), file);
    QVERIFY(openEditor(d.editor));
    QCOMPARE(counter(), QStringLiteral("3/3"));

    click("cmdNew");
    // One typed text per box: a data row must match its design's box count.
    QCOMPARE(typed.size(), d.boxes.size()); // a text per field
    for (int i = 0; i < d.boxes.size(); ++i)
        typeInto(d.boxes[i].toLatin1().constData(), typed[i]);
    click("cmdAdd");
    // The new record is appended after the three existing ones, whose bytes stay as they were; the
    // counter moves to the new record 4.
    QCOMPARE(
        QByteArray::fromStdString(fileBytes(file)), records[0] + records[1] + records[2] + stored);
    QCOMPARE(counter(), QStringLiteral("4/4"));

    // Change the last field of record 1 in place.
    click("cmdFor");
    click("cmdModif");
    QLineEdit* last = box(d.boxes.last().toLatin1().constData());
    last->clear();
    typeInto(d.boxes.last().toLatin1().constData(), QStringLiteral("7"));
    click("cmdAdd");
    QByteArray changed = records[0];
    const int width = d.widths.back();
    // Only the last field of record 1 is rewritten: its last `width` bytes become "7" padded with
    // blanks. For constants these are the last 41 of the 93 bytes.
    changed.replace(changed.size() - width, width, QByteArray("7").leftJustified(width, ' '));
    QCOMPARE(
        QByteArray::fromStdString(fileBytes(file)), changed + records[1] + records[2] + stored);
    // A change leaves the counter on the changed record.
    QCOMPARE(counter(), QStringLiteral("1/4"));

    // Delete record 2: "Modifier", empty its first field, "Ajouter".
    click("cmdFor");
    click("cmdModif");
    box(d.boxes.first().toLatin1().constData())->clear();
    click("cmdAdd");
    // Record 2 is gone, and the records after it move up by one record's width.
    QCOMPARE(QByteArray::fromStdString(fileBytes(file)), changed + records[2] + stored);
    // After a deletion the editor shows record 1 of the three left.
    QCOMPARE(counter(), QStringLiteral("1/3"));
}

// One scenario of the editor, played in each of the three editors on records of its own
// widths. Steps: "<", ">", "N", "M", "A" click the buttons; "=i:text" empties box i and
// types text; "+i:text" types at the end of box i; "~i" selects box i and presses Delete;
// "?i:text" compares box i; "#n/m" compares the counter; "@n" counts the messages shown;
// "$" compares the file with the next expected bytes; "!browsing" and "!typing" compare the buttons
// and boxes with the state the editor must be in.
void tst_frmDBConst::editorScenarios_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<QByteArray>>("files");

    // One set of rows for each editor, built from its own design, so box count and widths vary
    // with the editor.
    for (int e = 0; e < int(std::size(kEditors)); ++e) {
        const Design& d = kEditors[e];
        const int n = int(d.boxes.size());
        const QString last = QString::number(n - 1);
        const auto width = [&](int box) { return d.widths[std::size_t(box)]; };
        // Builds a record as the file stores it: each field as Latin-1 bytes, cut to its field
        // width and padded with blanks.
        const auto rec = [&](const QStringList& fields) {
            QByteArray out;
            for (int i = 0; i < n; ++i)
                out += fields[i].toLatin1().left(width(i)).leftJustified(width(i), ' ');
            return out;
        };
        // The first field, then `rest` in every other field.
        const auto fields = [&](const QString& first, const QString& rest) {
            QStringList out { first };
            for (int i = 1; i < n; ++i)
                out << rest;
            return out;
        };
        // What box `box` shows for a stored field while browsing: the text padded to that field's
        // width.
        const auto pad = [&](const QString& text, int box) {
            return text + QString(width(box) - text.size(), QLatin1Char(' '));
        };
        // Builds the "=box:text" step, which empties a box and types text into it.
        const auto set = [](int box, const QString& text) {
            return QStringLiteral("=%1:%2").arg(box).arg(text);
        };
        // Builds the "?box:text" step, which compares a box's text.
        const auto shows = [](int box, const QString& text) {
            return QStringLiteral("?%1:%2").arg(box).arg(text);
        };
        // Steps that set boxes 1 to n-1 from texts; box 0 is left to the caller.
        const auto setRest = [&](const QStringList& texts) {
            QStringList out;
            for (int i = 1; i < n; ++i)
                out << set(i, texts[i]);
            return out;
        };

        const QStringList names { "one", "two", "three", "four", "five" };
        QList<QByteArray> recs;
        // Record k holds the k-th name and the number k+1 in every other field, so for the
        // constants editor `five` has the layout of five().
        for (int k = 0; k < 5; ++k)
            recs << rec(fields(names[k], QString::number(k + 1)));
        const QByteArray five = recs[0] + recs[1] + recs[2] + recs[3] + recs[4];
        // One sample record per editor, typed into the boxes by several rows below.
        const QStringList sample = e == 0 ? QStringList { "Planck", "6,626E-34 J.s" }
            : e == 1                      ? QStringList { "CH3COOH", "CH3COO-", "4,76" }
                     // The last box takes exactly its 6 characters.
                     : QStringList { "Fe³+", "Fe²+", "0,7712" };
        const char* ed = d.editor;

        // The editor opens on the last record (5/5). ">" from 5 wraps to 1 and "<" from 1 wraps
        // back to 5; browsing leaves the file as it was.
        QStringList steps { "#5/5", shows(0, pad("five", 0)), shows(1, pad("5", 1)), "!browsing",
            ">", "#1/5", shows(0, pad("one", 0)), "<", "#5/5", "<", "#4/5",
            shows(0, pad("four", 0)), "$" };
        QTest::addRow("%s browses with wrap-around", ed)
            << e << five << steps << QList<QByteArray> { five };

        // Nothing to move to or change while the file holds no record; a new record with
        // an empty field stores nothing and keeps the file empty.
        steps = QStringList { "#0/0" };
        // With no records, every box is empty.
        for (int i = 0; i < n; ++i)
            steps << shows(i, QString());
        // "N", then "A" with only box 0 typed: nothing is stored, one message is shown, and the
        // "x" stays in box 0.
        steps << "!browsing"
              << "N" << set(0, "x") << "A"
              << "$"
              << "#0/0"
              << "@1" << shows(0, "x");
        // The expected file is empty: the bytes before and after are the same.
        QTest::addRow("%s empty file", ed)
            << e << QByteArray() << steps << QList<QByteArray> { {} };

        // The user is told which box is empty, and goes on typing.
        steps = QStringList { ">", "N", shows(0, QString()), "!typing", set(0, "Planck"), "A", "$",
            "#1/5", "@1", "!typing", shows(0, "Planck") };
        // ">" first moves to record 1; the counter still reads "1/5" after the refused "A", so a
        // refused add does not move the editor.
        QTest::addRow("%s new record with an empty field stores nothing", ed)
            << e << five << steps << QList<QByteArray> { five };

        // Stored without the spaces around; it is the last record.
        steps = QStringList { "N", set(0, "  " + sample[0] + "  ") } + setRest(sample);
        // Box 0 is typed with two blanks on each side, yet rec(sample) stores it trimmed. The new
        // record is 6 of 6; ">" wraps to 1 and "<" comes back to it, showing the name padded.
        steps << "A"
              << "$"
              << "#6/6"
              << "!browsing"
              << ">"
              << "<" << shows(0, pad(sample[0], 0));
        QTest::addRow("%s new record appended trimmed", ed)
            << e << five << steps << QList<QByteArray> { five + rec(sample) };

        // Adding to an empty file gives "1/1", and ">" from the only record wraps to itself.
        steps = QStringList { "N", set(0, sample[0]) } + setRest(sample);
        steps << "A"
              << "$"
              << "#1/1"
              << ">"
              << "#1/1" << shows(0, pad(sample[0], 0));
        QTest::addRow("%s append to an empty file then browse", ed)
            << e << QByteArray() << steps << QList<QByteArray> { rec(sample) };

        // Only the last field differs from record 2.
        QStringList two = fields("two", "2");
        two.last() = "deux";
        // ">" twice from record 5 goes to record 2 (wrapping through 1). After "A" the counter
        // stays on 2/5, unlike after a deletion.
        steps = QStringList { ">", ">", "M", "!typing", set(n - 1, "deux"), "A", "$", "#2/5",
            "!browsing" };
        QTest::addRow("%s modify rewrites in place", ed)
            << e << five << steps
            << QList<QByteArray> { recs[0] + rec(two) + recs[2] + recs[3] + recs[4] };

        // A record whose first field starts with spaces and holds bytes outside the usual
        // letters: confirming it unchanged must not trim or re-encode it.
        QByteArray odd = QByteArray("  lead\x81\x9D", 8).leftJustified(width(0), ' ');
        // The other fields hold control and high bytes, padded to their widths; "odd" is added as
        // record 6.
        for (int i = 1; i < n; ++i)
            odd += QByteArray("\x01\x7F\xFF", 3).leftJustified(width(i), ' ');
        // "M" then "A" with nothing typed: the file stays byte for byte as it was, and the counter
        // stays on 6/6.
        QTest::addRow("%s unchanged record is not rewritten", ed)
            << e << five + odd << QStringList { "M", "A", "$", "#6/6", "!browsing" }
            << QList<QByteArray> { five + odd };
        // Only the box the user changed is written anew; the others keep their bytes.
        QByteArray oddChanged = odd;
        // The expected file: only the last field of record 6 becomes "9" padded to its width.
        oddChanged.replace(oddChanged.size() - width(n - 1), width(n - 1),
            QByteArray("9").leftJustified(width(n - 1), ' '));
        QTest::addRow("%s untouched boxes are written back byte for byte", ed)
            << e << five + odd << QStringList { "M", set(n - 1, "9"), "A", "$", "#6/6" }
            << QList<QByteArray> { five + oddChanged };

        // The boxes show record 1, which the counter names, not the deleted record.
        steps = QStringList { "<", "<", "#3/5", "M", "~" + last, "A", "$", "#1/4",
            shows(0, pad("one", 0)) };
        // After the deletion, each other box shows record 1's "1" padded to its own width.
        for (int i = 1; i < n; ++i)
            steps << shows(i, pad("1", i));
        // A deletion by emptying a box shows no message; ">" then goes from record 1 to record 2
        // of 4.
        steps << "@0"
              << "!browsing"
              << ">"
              << "#2/4" << shows(0, pad("two", 0));
        // "<" twice from 5 shows record 3. "~" with the last box selects its text and presses
        // Delete, so the box is emptied through the keyboard, and "A" deletes record 3.
        QTest::addRow("%s emptied field deletes the record", ed)
            << e << five << steps << QList<QByteArray> { recs[0] + recs[1] + recs[3] + recs[4] };

        // "Modifier" then works on record 1 and shows it, rather than the deleted text.
        QTest::addRow("%s modify after a deletion edits the shown record", ed)
            << e << five
            << QStringList { "M", set(0, QString()), "A", "#1/4", "M", shows(0, "one"), "A", "$" }
            << QList<QByteArray> { recs[0] + recs[1] + recs[2] + recs[3] };

        // The only record is deleted, leaving an empty file at "0/0". A new record typed
        // afterwards is stored as the only one: two expected files, compared in order.
        steps = QStringList { "#1/1", "M", set(0, QString()), "A", "$", "#0/0", "!browsing", "N",
            set(0, "again") };
        steps += setRest(fields("again", "2"));
        steps << "A"
              << "$"
              << "#1/1";
        QTest::addRow("%s deleting the only record", ed)
            << e << rec(fields("only", "1")) << steps
            << QList<QByteArray> { {}, rec(fields("again", "2")) };

        steps = QStringList { "N", set(0, "name") } + setRest(fields("name", "   "));
        steps << "A"
              << "$";
        // Boxes typed as three blanks count as filled: no message stops the add, and the fields
        // are stored as all blanks.
        QTest::addRow("%s field of spaces only is stored", ed)
            << e << QByteArray() << steps << QList<QByteArray> { rec(fields("name", "")) };

        // A new record is typed but not added. ">" abandons it: the file keeps its five records
        // and the editor goes from 5 to record 1.
        steps = QStringList { "N", set(0, "abandoned") } + setRest(fields("", "0"));
        steps << ">"
              << "#1/5" << shows(0, pad("one", 0)) << "!browsing"
              << "$";
        QTest::addRow("%s browsing abandons the typing", ed)
            << e << five << steps << QList<QByteArray> { five };

        // Record 4 fills its first field to the width; record 5 has padding; record 6 is
        // spaces only. "Modifier" shows the fields without their padding, so that more can
        // be typed at their end; a full field takes no more typing; a field of spaces only
        // shows one, so that "Ajouter" neither deletes the record nor rewrites it.
        const QString full(width(0), QLatin1Char('w'));
        // Record 4 has a name that fills the whole field.
        const QByteArray head = recs[0] + recs[1] + recs[2] + rec(fields(full, "4"));
        const QByteArray blank = rec(fields(QString(), "   "));
        const QByteArray changed = head + rec(fields("five xyz", "5")) + blank;
        // "<" from 6 shows record 5. "M", then " xyz" typed at the end of "five" gives "five xyz",
        // stored padded. Back on record 4, "xyz" does not fit after the full name. Two ">" from 4
        // reach 6, where each box shows one blank and "A" writes nothing new, so the same file is
        // expected twice.
        steps = QStringList { "<", shows(0, pad("five", 0)), "M", shows(0, "five"), shows(1, "5"),
            "+0: xyz", shows(0, "five xyz"), "A", "$", "<", "M", "+0:xyz", shows(0, full), ">", ">",
            "#6/6", "M", shows(0, " "), shows(1, " "), "A", "$", "#6/6" };
        QTest::addRow("%s modify shows fields without padding", ed)
            << e << head + recs[4] + blank << steps << QList<QByteArray> { changed, changed };
    }
}

void tst_frmDBConst::editorScenarios()
{
    QFETCH(int, editor);
    QFETCH(QByteArray, before);
    QFETCH(QStringList, steps);
    QFETCH(QList<QByteArray>, files);
    // Set before openEditor, since playStep and checkBrowsing take their box names from m_design.
    m_design = &kEditors[editor];
    const char* file = m_design->file;
    writeFile(before.toStdString(), file);
    QVERIFY(openEditor(m_design->editor));

    // Counts the "$" steps; playStep moves it on through its reference parameter.
    qsizetype compared = 0;
    for (const QString& step : steps) {
        playStep(step, files, compared);
        // A failed QVERIFY inside playStep, click or typeInto returns only from that helper. This
        // stops the row at the first failing step and names it.
        QVERIFY2(!QTest::currentTestFailed(), qPrintable(QStringLiteral("at ") + step));
    }
    // Every expected file must be compared, so a row cannot list files its steps never check.
    QCOMPARE(compared, files.size());
    // The check uses const.rec's scratch name for the rows of all three editors.
    QVERIFY(!QFile::exists(m_env->filePath(QStringLiteral("const.rec.velmora-temp"))));
}

void tst_frmDBConst::playStep(const QString& step, const QList<QByteArray>& files, qsizetype& at)
{
    // For "=2:abc": op '=', index 2 and text "abc". Without a colon, as in "~1", mid(1, -1) takes
    // the rest, giving index 1 and an empty text. For "#5/5", toInt() fails and gives 0, which
    // that step does not use.
    const QChar op = step.front();
    const qsizetype colon = step.indexOf(QLatin1Char(':'));
    const int index = step.mid(1, colon < 0 ? -1 : colon - 1).toInt();
    // boxes.value() gives an empty name when the index is outside the design's boxes, so a bad
    // index fails at the lookup and does not crash.
    const QByteArray boxName = m_design->boxes.value(index).toLatin1();
    const QString text = colon < 0 ? QString() : step.mid(colon + 1);
    if (op == QLatin1Char('<'))
        click("cmdBack");
    else if (op == QLatin1Char('>'))
        click("cmdFor");
    else if (op == QLatin1Char('N'))
        click("cmdNew");
    else if (op == QLatin1Char('M'))
        click("cmdModif");
    else if (op == QLatin1Char('A'))
        click("cmdAdd");
    else if (op == QLatin1Char('=')) {
        QVERIFY(box(boxName.constData()));
        box(boxName.constData())->clear();
        typeInto(boxName.constData(), text);
    } else if (op == QLatin1Char('+')) {
        QLineEdit* edit = box(boxName.constData());
        QVERIFY(edit && edit->isEnabled());
        edit->setFocus();
        // End moves the cursor after the text already shown, so the typing goes at the end of the
        // box.
        QTest::keyClick(edit, Qt::Key_End);
        typeText(edit, text);
    } else if (op == QLatin1Char('~')) {
        QLineEdit* edit = box(boxName.constData());
        QVERIFY(edit && edit->isEnabled());
        // The box is emptied with the keyboard, select all then Delete, unlike "=", which uses
        // clear().
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
    } else if (op == QLatin1Char('?')) {
        QVERIFY(box(boxName.constData()));
        QCOMPARE(box(boxName.constData())->text(), text);
    } else if (op == QLatin1Char('#')) {
        QCOMPARE(counter(), step.mid(1));
    } else if (op == QLatin1Char('@')) {
        QCOMPARE(m_env->messages.size(), step.mid(1).toInt());
    } else if (op == QLatin1Char('$')) {
        // The next expected file in order; running out of expected files fails the step.
        QVERIFY(at < files.size());
        QCOMPARE(QByteArray::fromStdString(fileBytes(m_design->file)), files[at++]);
    } else if (step == QLatin1String("!browsing")) {
        // Any counter other than "0/0" means records are present, so moving and "Modifier" must be
        // on.
        checkBrowsing(counter() != QLatin1String("0/0"));
    } else if (step == QLatin1String("!typing")) {
        // While typing, "Nouveau" and "Modifier" are off, "Ajouter" is on, "<<" stays on so
        // browsing can abandon the typing, and every box can be typed into.
        QVERIFY(!button("cmdNew")->isEnabled());
        QVERIFY(!button("cmdModif")->isEnabled());
        QVERIFY(button("cmdAdd")->isEnabled());
        QVERIFY(button("cmdBack")->isEnabled());
        for (const QString& name : m_design->boxes)
            QVERIFY2(box(name.toLatin1().constData())->isEnabled(), qPrintable(name));
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

void tst_frmDBConst::refusesCharactersTheFileCannotStore()
{
    writeFile("");
    QVERIFY(openEditor());
    click("cmdNew");
    // α and → are dropped as they are typed, while é, ° and € stay.
    typeInto("txtNomconst", QStringLiteral("α→é°€"));
    QCOMPARE(box("txtNomconst")->text(), QStringLiteral("é°€"));
    // QTRY_COMPARE because the message may arrive after the typing has returned; exactly one
    // message names both refused characters.
    QTRY_COMPARE(m_env->messages.size(), 1);
    QVERIFY2(m_env->messages.last().text.startsWith(
                 QStringLiteral("Les caractères « α » et « → » ne peuvent pas être enregistrés")),
        qPrintable(m_env->messages.last().text));

    // Pasted: the characters the file cannot hold are named and left out, the rest is kept;
    // an accent pasted apart from its letter is joined to it.
    QApplication::clipboard()->setText(QStringLiteral("1 Ω·e\u0301t\u00e9 😀"));
    // The paste gives e followed by a combining accent; this reaches the box as the single é of
    // "été".
    box("txtValconst")->setFocus();
    QTest::keyClick(box("txtValconst"), Qt::Key_V, Qt::ControlModifier);
    // Ω and the emoji are left out, but the blanks around them stay: "1 " before where Ω was, and
    // the blank before the emoji.
    QCOMPARE(box("txtValconst")->text(), QStringLiteral("1 ·été "));
    QTRY_COMPARE(m_env->messages.size(), 2);
    const QString text = m_env->messages.last().text;
    QVERIFY2(text.startsWith(QStringLiteral("Les caractères « Ω » et « 😀 » ne peuvent pas être "
                                            "enregistrés dans le fichier ")),
        qPrintable(text));
    // The message names the file by its full path with the system's own separators.
    QVERIFY2(
        text.contains(QDir::toNativeSeparators(m_env->filePath("const.rec"))), qPrintable(text));
    QCOMPARE(m_env->messages.last().title, QStringLiteral("Caractère non enregistrable"));
    QApplication::clipboard()->setText(QStringLiteral("Å"));
    QTest::keyClick(box("txtValconst"), Qt::Key_V, Qt::ControlModifier);
    // Pasting Å alone is accepted, and no third message comes (the count is checked after
    // "Ajouter").
    QCOMPARE(box("txtValconst")->text(), QStringLiteral("1 ·été Å"));
    click("cmdAdd");
    // Each kept character is stored as one byte of the record. The message count stays at 2, so
    // "Ajouter" adds no message.
    QCOMPARE(fileBytes(), constRecord("\xE9\xB0\x80", "1 \xB7\xE9t\xE9 \xC5"));
    QCOMPARE(m_env->messages.size(), 2);
}

void tst_frmDBConst::failedAppendKeepsTheTyping()
{
    writeFile(five());
    // The path in the system's encoding, for chmod.
    const QByteArray path = QFile::encodeName(m_env->filePath(QStringLiteral("const.rec")));
    QVERIFY(openEditor());
    click("cmdNew");
    typeInto("txtNomconst", QStringLiteral("Planck"));
    typeInto("txtValconst", QStringLiteral("6,626E-34"));
    ::chmod(path.constData(), 0444);
    // The file is made read-only after the typing, so the failure comes at "Ajouter" and not when
    // the editor opens, which readOnlyFileOpensForBrowsingOnly covers.
    click("cmdAdd");
    // The refused add leaves the file and the counter as they were, and keeps the typing with
    // "Ajouter" still enabled.
    QCOMPARE(fileBytes(), five());
    QCOMPARE(counter(), QStringLiteral("5/5"));
    QVERIFY(button("cmdAdd")->isEnabled());
    QCOMPARE(box("txtNomconst")->text(), QStringLiteral("Planck"));
    // Once the file can be written again, the same "Ajouter" stores the record.
    ::chmod(path.constData(), 0644);
    // Write access is given back before this second "Ajouter".
    click("cmdAdd");
    QCOMPARE(fileBytes(), five() + constRecord("Planck", "6,626E-34"));
    QCOMPARE(counter(), QStringLiteral("6/6"));
}

void tst_frmDBConst::failedDeletionKeepsFileAndTyping()
{
    writeFile(five());
    RenameRefused fileSystem;
    // Built directly on the file system that refuses renames, outside the host; the test owns it
    // and deletes it at the end.
    auto* editor = new velmora::refdata::frmDBConst(fileSystem);
    m_tool = editor;
    editor->show();
    // The editor opens on record 5; emptying its name and clicking "Ajouter" asks for its
    // deletion.
    click("cmdModif");
    box("txtNomconst")->clear();
    click("cmdAdd");
    // The refused rename leaves the file as it was and leaves no scratch copy.
    QCOMPARE(fileBytes(), five());
    QVERIFY(!QFile::exists(m_env->filePath(QStringLiteral("const.rec.velmora-temp"))));
    QCOMPARE(counter(), QStringLiteral("5/5"));
    QVERIFY(button("cmdAdd")->isEnabled());
    QVERIFY(box("txtValconst")->isEnabled());
    // The value box keeps its typing: "5", without the padding it has in the file.
    QCOMPARE(box("txtValconst")->text(), QStringLiteral("5"));

    fileSystem.refuse = false;
    click("cmdAdd");
    // With renames allowed, the same "Ajouter" deletes record 5, leaving the first 4 × 93 = 372
    // bytes.
    QCOMPARE(fileBytes(), five().substr(0, 4 * 93));
    QCOMPARE(counter(), QStringLiteral("1/4"));
    // Unloaded before delete, as the host would do.
    editor->unload();
    delete editor;
}

void tst_frmDBConst::refusedWritesSayWhy_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("operation"); // add, change or delete
    QTest::addColumn<QString>("reason");
    const QStringList operations { "add", "change", "delete" };
    for (const QString& op : operations) {
        // Full disk and read-only file, for each of the three operations.
        QTest::addRow("full disk, %s", qPrintable(op)) << "full" << op << "le disque est plein";
        QTest::addRow("read-only, %s", qPrintable(op))
            << "read-only" << op << "le fichier est en lecture seule";
        // A FIFO in the file's place can only be made on systems that have FIFOs.
        if (testdata::kSystemHasFifos)
            QTest::addRow("replaced by a FIFO, %s", qPrintable(op))
                << "fifo" << op << "le fichier a été supprimé ou remplacé";
    }
    // What Windows says when another program holds the file without sharing it.
    QTest::newRow("file in use, add") << "busy"
                                      << "add"
                                      << "un autre programme utilise le fichier";
    // A folder already named as the scratch copy; deletions go through that copy, so these rows
    // are deletions.
    QTest::newRow("scratch file a folder") << "scratch folder"
                                           << "delete"
                                           << "est un dossier";
    if (testdata::kSystemHasFifos)
        QTest::newRow("scratch file a FIFO") << "scratch fifo"
                                             << "delete"
                                             << "existe et n'est pas un fichier ordinaire";
}

// Every refused change says so, naming the file and the reason; the file keeps every byte
// and the typing stays for another try.
void tst_frmDBConst::refusedWritesSayWhy()
{
    QFETCH(QString, fault);
    QFETCH(QString, operation);
    QFETCH(QString, reason);
    writeFile(five());
    const QString path = m_env->filePath(QStringLiteral("const.rec"));
    const QByteArray native = QFile::encodeName(path);
    const QString scratch = m_env->filePath(QStringLiteral("const.rec.velmora-temp"));
    // The full and busy rows share WritesRefused, differing only in errno; the other rows use the
    // plain file system and break the file or the scratch name instead.
    WritesRefused full;
    if (fault == QLatin1String("busy"))
        full.reason = EBUSY;
    velmora::refdata::FileSystem plain;
    const bool refusing = fault == QLatin1String("full") || fault == QLatin1String("busy");
    auto* editor = new velmora::refdata::frmDBConst(refusing ? full : plain);
    m_tool = editor;
    editor->show();
    QVERIFY(m_env->messages.isEmpty());

    QString name, value;
    // The typing is done first, so the editor opened normally and the fault appears only at
    // "Ajouter".
    typeOperation(operation, QStringLiteral("5,5"));
    name = box("txtNomconst")->text();
    value = box("txtValconst")->text();

    std::string before = five();
    if (fault == QLatin1String("read-only")) {
        // Read-only: chmod must succeed for the row to mean anything.
        QCOMPARE(::chmod(native.constData(), 0444), 0);
    } else if (fault == QLatin1String("fifo")) {
        // The data file is moved aside to kept.rec and a FIFO takes its name, so the original
        // bytes can still be compared afterwards.
        QVERIFY(QFile::rename(path, m_env->filePath(QStringLiteral("kept.rec"))));
        QVERIFY(testdata::makeFifo(native.constData()));
    } else if (fault == QLatin1String("scratch folder")) {
        QVERIFY(QDir(m_env->path()).mkdir(QStringLiteral("const.rec.velmora-temp")));
    } else if (fault == QLatin1String("scratch fifo")) {
        QVERIFY(testdata::makeFifo(QFile::encodeName(scratch).constData()));
    }
    click("cmdAdd");

    // Exactly one message: a refusal is reported once.
    QCOMPARE(m_env->messages.size(), 1);
    const QString text = m_env->messages.first().text;
    // The opening words depend on the operation, for example "La fiche n'a pas été supprimée" for
    // a deletion.
    const QString what = operation == QLatin1String("add") ? QStringLiteral("n'a pas été ajoutée")
        : operation == QLatin1String("change") ? QStringLiteral("n'a pas été modifiée")
                                               : QStringLiteral("n'a pas été supprimée");
    QVERIFY2(text.startsWith(QStringLiteral("La fiche ") + what), qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    // For the scratch faults the message also names the scratch path.
    if (fault.startsWith(QLatin1String("scratch")))
        QVERIFY2(text.contains(QDir::toNativeSeparators(scratch)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("votre saisie est conservée")), qPrintable(text));

    // Nothing stored, nothing lost.
    const QString kept
        = fault == QLatin1String("fifo") ? QStringLiteral("kept.rec") : QStringLiteral("const.rec");
    QVERIFY(testdata::readBytes(m_env->filePath(kept).toStdString()) == before);
    QCOMPARE(counter(), QStringLiteral("5/5"));
    QVERIFY(button("cmdAdd")->isEnabled());
    QCOMPARE(box("txtNomconst")->text(), name);
    QCOMPARE(box("txtValconst")->text(), value);
    // A scratch folder or FIFO made by the test is left as it was; otherwise no scratch file may
    // remain.
    if (fault == QLatin1String("scratch folder"))
        QVERIFY(QFileInfo(scratch).isDir());
    else if (fault == QLatin1String("scratch fifo"))
        QVERIFY(!QFileInfo(scratch).isFile() && QFileInfo::exists(scratch));
    else
        QVERIFY(!QFileInfo::exists(scratch));
    ::chmod(native.constData(), 0644);
    // Write access was already given back before this, which the read-only rows had taken away.
    editor->unload();
    delete editor;
}

void tst_frmDBConst::readOnlyFileOpensForBrowsingOnly()
{
    writeFile(five());
    const QByteArray native = QFile::encodeName(m_env->filePath(QStringLiteral("const.rec")));
    // Read-only before the editor opens, so the question of write access comes up at load.
    QCOMPARE(::chmod(native.constData(), 0444), 0);
    QVERIFY(openEditor());
    // One message at opening, saying the file is read-only.
    QTRY_COMPARE(m_env->messages.size(), 1);
    QVERIFY2(m_env->messages.first().text.contains(QStringLiteral("est en lecture seule")),
        qPrintable(m_env->messages.first().text));
    QCOMPARE(counter(), QStringLiteral("5/5"));
    // "Nouveau", "Modifier" and "Ajouter" are all off, leaving only browsing.
    QVERIFY(!button("cmdNew")->isEnabled());
    QVERIFY(!button("cmdModif")->isEnabled());
    QVERIFY(!button("cmdAdd")->isEnabled());
    click("cmdFor");
    // Browsing still works: ">>" from 5 wraps to record 1, whose name shows padded to 52.
    QCOMPARE(box("txtNomconst")->text(), padded("one", 52));
    QVERIFY(!button("cmdNew")->isEnabled());
    QCOMPARE(fileBytes(), five());
    ::chmod(native.constData(), 0644);
}

void tst_frmDBConst::deletionThroughASymbolicLinkKeepsTheLink()
{
#ifdef _WIN32
    // Creating symbolic links on Windows needs a privilege most accounts lack, so the test is
    // skipped there.
    QSKIP("symbolic links need a privilege that Windows users rarely have");
#endif
    namespace fs = std::filesystem;
    // The records live in another folder; the data folder holds a link to them.
    const fs::path elsewhere = fs::path(m_env->path().toStdString()) / "shared";
    fs::create_directory(elsewhere);
    const fs::path target = elsewhere / "constantes.rec";
    testdata::writeBytes(target.string(), five());
    const fs::path link = fs::path(m_env->path().toStdString()) / "const.rec";
    // The environment may already hold a const.rec; it is removed so the link can take the name.
    fs::remove(link);
    fs::create_symlink(target, link);

    QVERIFY(openEditor());
    // The editor opens on record 5, and emptying its name deletes it.
    click("cmdModif"); // record 5
    box("txtNomconst")->clear();
    click("cmdAdd");
    QCOMPARE(counter(), QStringLiteral("1/4"));
    QVERIFY(m_env->messages.isEmpty());
    // const.rec is still a link to the same target: the deletion wrote through the link and did
    // not put a plain file in its place.
    QVERIFY(fs::is_symlink(link));
    QCOMPARE(fs::read_symlink(link), target);
    // The target lost its last record: 4 × 93 bytes remain.
    QVERIFY(testdata::readBytes(target.string()) == five().substr(0, 4 * 93));
    // No file named temp.rec is left in either folder.
    QVERIFY(!fs::exists(elsewhere / "temp.rec"));
    QVERIFY(!fs::exists(link.parent_path() / "temp.rec"));
    // The editor goes on working through the link.
    click("cmdNew");
    typeInto("txtNomconst", QStringLiteral("six"));
    typeInto("txtValconst", QStringLiteral("6"));
    click("cmdAdd");
    QVERIFY(fs::is_symlink(link));
    // A later add also goes through the link and appends to the target.
    QVERIFY(
        testdata::readBytes(target.string()) == five().substr(0, 4 * 93) + constRecord("six", "6"));
}

// Another program writes the file between two clicks of the editor (after "Nouveau" or
// "Modifier", before "Ajouter"). The first "Ajouter" writes nothing, says why and shows
// the file as it now is, the typing kept; the next one acts on what the user then sees.
// No record the user did not see is written over or deleted.
void tst_frmDBConst::otherProgramChangesTheFileBetweenTwoClicks_data()
{
    // Each row starts from six records with record 5 shown and an operation started on it.
    QTest::addColumn<QString>("operation"); // add, change or delete, on the shown record 5
    QTest::addColumn<QByteArray>("other"); // the file as the other program leaves it
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("counterAfter"); // after the first "Ajouter"
    QTest::addColumn<QByteArray>("second"); // the file after a second "Ajouter", if any
    QTest::addColumn<QString>("counterAtEnd");

    QList<QByteArray> r;
    for (const char* name : { "one", "two", "three", "four", "five", "six" })
        r << QByteArray::fromStdString(constRecord(name, "1"));
    const QByteArray six = r[0] + r[1] + r[2] + r[3] + r[4] + r[5];
    const QByteArray other = QByteArray::fromStdString(constRecord("other", "9"));
    const QByteArray planck = QByteArray::fromStdString(constRecord("Planck", "6,626E-34"));
    const QByteArray five2 = QByteArray::fromStdString(constRecord("five", "2"));
    const QByteArray withoutFirst = r[1] + r[2] + r[3] + r[4] + r[5];
    const QByteArray firstThree = r[0] + r[1] + r[2];
    const QByteArray fiveChanged
        = r[0] + r[1] + r[2] + r[3] + QByteArray::fromStdString(constRecord("FIVE", "1")) + r[5];

    // Another record appended makes seven, with record 5 unchanged. The first "Ajouter" is refused
    // and shows 5/7; the second appends Planck as record 8.
    QTest::newRow("add after another append")
        << "add" << six + other << true << "5/7" << six + other + planck << "8/8";
    // With record 1 gone, "five" is now record 4 of 5.
    QTest::newRow("add after record 1 was removed")
        << "add" << withoutFirst << true << "5/5" << withoutFirst + planck << "6/6";
    QTest::newRow("add after the file was cut short")
        << "add" << firstThree << true << "3/3" << firstThree + planck << "4/4";

    // The refusal shows "five" where it now is, 4/5, and the second "Ajouter" changes it there.
    QTest::newRow("change after record 1 was removed")
        << "change" << withoutFirst << true << "4/5" << r[1] + r[2] + r[3] + five2 + r[5] << "4/5";
    // Record 5 is no longer in the file, so the second "Ajouter" stores the typed record at the
    // end, as record 4 of 4.
    QTest::newRow("change after the file was cut short")
        << "change" << firstThree << true << "3/3" << firstThree + five2 << "4/4";
    // Record 5 now holds FIVE, which the user never saw; the second "Ajouter" appends the typed
    // record as record 7 rather than writing over FIVE.
    QTest::newRow("change of a record the other program changed")
        << "change" << fiveChanged << true << "5/6" << fiveChanged + five2 << "7/7";
    // Only records after record 5 were added, so the change goes through at once with no message;
    // no second step.
    QTest::newRow("change after another append")
        << "change" << six + other << false << "5/7" << QByteArray() << QString();

    // The deletion follows "five" to record 4; after it the editor shows record 1 of 4.
    QTest::newRow("delete after record 1 was removed")
        << "delete" << withoutFirst << true << "4/5" << r[1] + r[2] + r[3] + r[5] << "1/4";
    // The record to delete is no longer in the file; after the refusal there is nothing left to
    // do.
    QTest::newRow("delete after the file was cut short")
        << "delete" << firstThree << true << "3/3" << QByteArray() << QString();
    // Record 5 now holds another record, so it is not deleted and nothing is left to do.
    QTest::newRow("delete of a record the other program changed")
        << "delete" << fiveChanged << true << "5/6" << QByteArray() << QString();
    // With only an append after it, record 5 is deleted at once, and the editor shows record 1 of
    // 6.
    QTest::newRow("delete after another append")
        << "delete" << six + other << false << "1/6" << QByteArray() << QString();
}

void tst_frmDBConst::otherProgramChangesTheFileBetweenTwoClicks()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, other);
    QFETCH(bool, refused);
    QFETCH(QString, counterAfter);
    QFETCH(QByteArray, second);
    QFETCH(QString, counterAtEnd);
    std::string six;
    for (const char* name : { "one", "two", "three", "four", "five", "six" })
        six += constRecord(name, "1");
    writeFile(six);
    QVERIFY(openEditor());
    // "<<" from the last record, 6, shows record 5.
    click("cmdBack"); // record 5
    QCOMPARE(counter(), QStringLiteral("5/6"));
    QString name, value;
    typeOperation(operation, QStringLiteral("2"));
    name = box("txtNomconst")->text();
    value = box("txtValconst")->text();

    // The other program rewrites the file in place, as an editor or a script does.
    writeFile(other.toStdString());
    // The first "Ajouter" comes after the other program's write.
    click("cmdAdd");
    QCOMPARE(counter(), counterAfter);
    // Not refused: no message, and the typing has ended.
    if (!refused) {
        QVERIFY(m_env->messages.isEmpty());
        QVERIFY(!button("cmdAdd")->isEnabled());
        return;
    }
    // Refused: the file keeps exactly the other program's bytes.
    QCOMPARE(QByteArray::fromStdString(fileBytes()), other);
    QCOMPARE(m_env->messages.size(), 1);
    const QString text = m_env->messages.first().text;
    QVERIFY2(
        text.contains(QStringLiteral("a été modifié par un autre programme")), qPrintable(text));
    QVERIFY2(
        text.contains(QDir::toNativeSeparators(m_env->filePath("const.rec"))), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("rien n'a été écrit")), qPrintable(text));
    QCOMPARE(
        m_env->messages.first().title, QStringLiteral("Fichier modifié par un autre programme"));
    // A refusal leaves no scratch copy.
    QVERIFY(!QFile::exists(m_env->filePath(QStringLiteral("const.rec.velmora-temp"))));
    // An empty `second` means the operation cannot go on in the new file, so the typing ends.
    if (second.isEmpty()) {
        // Nothing left to do: the record to delete is not in the file as it was shown.
        QVERIFY(!button("cmdAdd")->isEnabled());
        return;
    }
    // Otherwise the typing is kept and "Ajouter" waits for a second click.
    QVERIFY(button("cmdAdd")->isEnabled());
    QCOMPARE(box("txtNomconst")->text(), name);
    QCOMPARE(box("txtValconst")->text(), value);
    click("cmdAdd");
    QCOMPARE(QByteArray::fromStdString(fileBytes()), second);
    QCOMPARE(counter(), counterAtEnd);
    // The second "Ajouter" succeeds without a second message.
    QCOMPARE(m_env->messages.size(), 1);
}

// A line break, a tab or a NUL pasted or dropped into a box shows as a blank: it is stored
// as that blank, never raw.
void tst_frmDBConst::pastedControlCharactersBecomeBlanks_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("stored"); // the value field
    // CR and LF each become a blank, giving two blanks.
    QTest::newRow("CR LF") << QStringLiteral("1,6\r\n02") << QStringLiteral("1,6  02")
                           << QByteArray("1,6  02");
    QTest::newRow("LF") << QStringLiteral("a\nb") << QStringLiteral("a b") << QByteArray("a b");
    QTest::newRow("TAB") << QStringLiteral("a\tb") << QStringLiteral("a b") << QByteArray("a b");
    QTest::newRow("VT") << QStringLiteral("a\vb") << QStringLiteral("a b") << QByteArray("a b");
    // Built with append because a QChar(0) in the middle of the text must be part of it.
    QTest::newRow("NUL") << QString(QStringLiteral("a")).append(QChar(0)).append(QLatin1Char('b'))
                         << QStringLiteral("a b") << QByteArray("a b");
    // Split in two literals because a hex escape goes on through every hex digit, so "\x1Bb" would
    // be one escape and the 'b' would be lost.
    QTest::newRow("DEL and ESC") << QStringLiteral("a\x7F\x1B") + QStringLiteral("b")
                                 << QStringLiteral("a  b") << QByteArray("a  b");
    QTest::newRow("next line (C1)")
        << QStringLiteral("a\u0085b") << QStringLiteral("a b") << QByteArray("a b");
    QTest::newRow("line separator")
        << QStringLiteral("a\u2028b") << QStringLiteral("a b") << QByteArray("a b");
    // Blanks coming from control characters around the text are shown but trimmed when stored.
    QTest::newRow("around the text")
        << QStringLiteral("\t6,626\r\n") << QStringLiteral(" 6,626  ") << QByteArray("6,626");
}

void tst_frmDBConst::pastedControlCharactersBecomeBlanks()
{
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QByteArray, stored);
    writeFile("");
    QVERIFY(openEditor());
    click("cmdNew");
    typeInto("txtNomconst", QStringLiteral("Planck"));
    QLineEdit* value = box("txtValconst");
    QApplication::clipboard()->setText(pasted);
    value->setFocus();
    QTest::keyClick(value, Qt::Key_V, Qt::ControlModifier);
    // The value box shows the text with each control character replaced by a blank.
    QCOMPARE(value->text(), shown);

    // Dropped at the end of the name, the same text comes in the same way.
    QLineEdit* name = box("txtNomconst");
    QMimeData data;
    data.setText(pasted);
    // The drop point is 2 pixels from the right edge, so the text lands after "Planck".
    const QPointF end(name->width() - 2, name->height() / 2.0);
    // A drag enter comes first, as in a real drag, before the drop itself.
    QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(name, &enter);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(name, &drop);
    QCOMPARE(name->text(), QStringLiteral("Planck") + shown);

    click("cmdAdd");
    const QByteArray bytes = QByteArray::fromStdString(fileBytes());
    // One record of 93 bytes: a 52-byte name and a 41-byte value from offset 52.
    QCOMPARE(bytes.size(), 93);
    QCOMPARE(bytes.mid(52), stored.leftJustified(41, ' '));
    // The name is "Planck" plus the dropped text, trimmed and padded to 52.
    QCOMPARE(
        bytes.left(52), (QByteArray("Planck") + shown.toLatin1()).trimmed().leftJustified(52, ' '));
    // No byte of the record is a control byte: every byte is 0x20 or above and none is 0x7F.
    for (const char c : bytes)
        QVERIFY2(uchar(c) >= 0x20 && uchar(c) != 0x7F, qPrintable(QString::number(uchar(c))));
}

// A file that ends with part of a record (cut short, or caught while another program
// appends): the editor says so with its size, writes nothing until the user chooses, and
// then keeps the part as a whole record padded with blanks, or moves it aside byte for
// byte. Asked when the editor opens, and again at "Ajouter" while it stays.
void tst_frmDBConst::partialLastRecordIsAskedAbout_data()
{
    QTest::addColumn<bool>("atLoad"); // else appended by another program between two clicks
    QTest::addColumn<int>("answer");
    // Each of the three answers, once for a partial record found at load and once for one appended
    // between two clicks.
    for (const bool atLoad : { true, false }) {
        const char* when = atLoad ? "file cut short" : "half-written append";
        QTest::addRow("%s, completed", when) << atLoad << int(velmora::toolkit::kAnswerYes);
        QTest::addRow("%s, moved aside", when) << atLoad << int(velmora::toolkit::kAnswerNo);
        QTest::addRow("%s, left as it is", when) << atLoad << int(velmora::toolkit::kAnswerCancel);
    }
}

void tst_frmDBConst::partialLastRecordIsAskedAbout()
{
    QFETCH(bool, atLoad);
    QFETCH(int, answer);
    using velmora::toolkit::kAnswerCancel;
    using velmora::toolkit::kAnswerNo;
    using velmora::toolkit::kAnswerYes;
    // Cut short: the last of five records lost its last byte. Half written: 40 bytes of a
    // sixth record after five whole ones.
    const std::string whole = atLoad ? five().substr(0, 4 * 93) : five();
    // Cut short: the 92 bytes that follow the four whole records. Half written: the first 40 bytes
    // of a sixth record.
    const std::string part
        = atLoad ? five().substr(4 * 93, 92) : constRecord("six", "6").substr(0, 40);
    const std::string planck = constRecord("Planck", "6,626E-34");
    const QString aside = m_env->filePath(QStringLiteral("const.rec.incomplet"));
    // The answer queued for the next question the editor asks.
    m_env->answers = { answer };
    // At load the partial record is there from the start; otherwise it comes only after the
    // typing.
    writeFile(atLoad ? whole + part : whole);
    QVERIFY(openEditor());
    const QString shownAtLoad = atLoad ? QStringLiteral("4/4") : QStringLiteral("5/5");
    // The partial record is not counted: four records at load, five before the append.
    QCOMPARE(counter(), shownAtLoad);
    if (atLoad) {
        QTRY_COMPARE(m_env->messages.size(), 1);
    } else {
        // A short wait shows that a whole file raises no question at load.
        QTest::qWait(20);
        QCOMPARE(m_env->messages.size(), 0);
    }
    click("cmdNew");
    typeInto("txtNomconst", QStringLiteral("Planck"));
    typeInto("txtValconst", QStringLiteral("6,626E-34"));
    // The other program's half-written append comes between "Nouveau" and "Ajouter".
    if (!atLoad)
        writeFile(whole + part);
    click("cmdAdd");
    // The question comes at "Ajouter" and is the only message.
    if (!atLoad)
        QCOMPARE(m_env->messages.size(), 1);

    const auto& question = m_env->messages.first();
    QCOMPARE(question.style, int(velmora::toolkit::kStyleYesNoCancelQuestion));
    QCOMPARE(question.title, QStringLiteral("Fiche incomplète"));
    // The question gives the size of the part, for example "92 octets sur les 93 d'une fiche".
    const QString bytes = QStringLiteral("%1 octets sur les 93 d'une fiche").arg(part.size());
    QVERIFY2(question.text.contains(QDir::toNativeSeparators(m_env->filePath("const.rec"))),
        qPrintable(question.text));
    QVERIFY2(question.text.contains(bytes), qPrintable(question.text));
    QVERIFY2(question.text.contains(QDir::toNativeSeparators(aside)), qPrintable(question.text));
    // "Oui" keeps the part as a whole record padded with blanks: 92 bytes plus 1 blank, or 40 plus
    // 53.
    const std::string completed = whole + part + std::string(93 - part.size(), ' ');

    if (answer == kAnswerCancel) {
        // Nothing written, nothing lost; the typing waits, and the next "Ajouter" asks again.
        QCOMPARE(fileBytes(), whole + part);
        QVERIFY(!QFile::exists(aside));
        QVERIFY(button("cmdAdd")->isEnabled());
        QCOMPARE(box("txtNomconst")->text(), QStringLiteral("Planck"));
        // Cancelling keeps the question for the next "Ajouter", which asks once more and this time
        // gets "Oui".
        const qsizetype asked = m_env->messages.size();
        m_env->answers = { kAnswerYes };
        click("cmdAdd");
        QCOMPARE(m_env->messages.size(), asked + 1);
        QCOMPARE(fileBytes(), completed + planck);
        return;
    }
    QCOMPARE(m_env->messages.size(), 1);
    // "Oui" completes the record and appends Planck after it; nothing is moved aside.
    if (answer == kAnswerYes) {
        QCOMPARE(fileBytes(), completed + planck);
        QVERIFY(!QFile::exists(aside));
    } else {
        QCOMPARE(fileBytes(), whole + planck);
        QCOMPARE(testdata::readBytes(aside.toStdString()), part);
    }
    // The counter shows the last of the whole records now in the file, and the typing has ended.
    const int n = int(fileBytes().size() / 93);
    QCOMPARE(counter(), QStringLiteral("%1/%1").arg(n));
    QVERIFY(!button("cmdAdd")->isEnabled());
}

// Another program saves a new file over the editor's (a new file renamed over the old one,
// as sync tools and many editors save): the editor notices at the next click, says so once,
// and works on the new file, the typing kept.
void tst_frmDBConst::fileSavedOverByAnotherProgramIsReopened_data()
{
    QTest::addColumn<QString>("operation"); // on record 5 of six
    QTest::addColumn<QByteArray>("saved"); // the new file
    QTest::addColumn<QString>("counterAfter");
    QTest::addColumn<QByteArray>("second"); // after the next "Ajouter"
    QList<QByteArray> r;
    for (const char* name : { "one", "two", "three", "four", "five", "six" })
        r << QByteArray::fromStdString(constRecord(name, "1"));
    const QByteArray other = QByteArray::fromStdString(constRecord("other", "9"));
    const QByteArray planck = QByteArray::fromStdString(constRecord("Planck", "6,626E-34"));
    // The new file puts "other" first, so "five" becomes record 6 of 7.
    const QByteArray saved = other + r[0] + r[1] + r[2] + r[3] + r[4] + r[5];
    // Adding shows 5/7 after the reopen; the next "Ajouter" appends Planck to the new file.
    QTest::newRow("add") << "add" << saved << "5/7" << saved + planck;
    // The change follows "five" to record 6 and, at the next "Ajouter", writes its new value
    // there.
    QTest::newRow("change") << "change" << saved << "6/7"
                            << other + r[0] + r[1] + r[2] + r[3]
            + QByteArray::fromStdString(constRecord("five", "2")) + r[5];
    // The deletion follows "five" to record 6 and, at the next "Ajouter", removes it from the new
    // file.
    QTest::newRow("delete") << "delete" << saved << "6/7"
                            << other + r[0] + r[1] + r[2] + r[3] + r[5];
    // Browsing only: no "Ajouter" follows.
    QTest::newRow("browse") << "browse" << saved << "6/7" << QByteArray();
}

void tst_frmDBConst::fileSavedOverByAnotherProgramIsReopened()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, saved);
    QFETCH(QString, counterAfter);
    QFETCH(QByteArray, second);
    std::string six;
    for (const char* name : { "one", "two", "three", "four", "five", "six" })
        six += constRecord(name, "1");
    writeFile(six);
    QVERIFY(openEditor());
    click("cmdBack"); // record 5
    if (operation != QLatin1String("browse"))
        typeOperation(operation, QStringLiteral("2"));
    const QString name = box("txtNomconst")->text();
    const QString value = box("txtValconst")->text();

    // The new file is written under another name first, then renamed over const.rec.
    writeFile(saved.toStdString(), "const.rec.new");
    // Renamed over the file the editor holds open, as Windows programs do it too.
    QVERIFY(velmora::refdata::systemFileSystem().rename(
        velmora::refdata::systemPath(m_env->filePath("const.rec.new")),
        velmora::refdata::systemPath(m_env->filePath("const.rec"))));
    // For "browse", ">>" brings the message and shows record 6 of the new file, which is "five".
    if (operation == QLatin1String("browse")) {
        click("cmdFor"); // record 6 of the new file
        QTRY_COMPARE(m_env->messages.size(), 1);
        QCOMPARE(counter(), counterAfter);
        QCOMPARE(box("txtNomconst")->text(), padded("five", 52));
    } else {
        // The first "Ajouter" writes nothing, says the file was replaced, and keeps the typing.
        click("cmdAdd");
        QCOMPARE(m_env->messages.size(), 1);
        QCOMPARE(QByteArray::fromStdString(fileBytes()), saved);
        QCOMPARE(counter(), counterAfter);
        QCOMPARE(box("txtNomconst")->text(), name);
        QCOMPARE(box("txtValconst")->text(), value);
    }
    // Exactly one message, titled as a file replaced by another program and saying the file was
    // reopened.
    const auto& message = m_env->messages.first();
    QCOMPARE(message.title, QStringLiteral("Fichier remplacé par un autre programme"));
    QVERIFY2(message.text.contains(QStringLiteral("a été remplacé par un autre programme")),
        qPrintable(message.text));
    QVERIFY2(message.text.contains(QStringLiteral("rouvert")), qPrintable(message.text));
    if (second.isEmpty())
        return;
    // The next "Ajouter" acts on the new file.
    click("cmdAdd");
    // The next "Ajouter" writes into the new file without a second message, and the typing ends.
    QCOMPARE(QByteArray::fromStdString(fileBytes()), second);
    QCOMPARE(m_env->messages.size(), 1);
    QVERIFY(!button("cmdAdd")->isEnabled());
}

// A new record with an empty box is not stored: the message names the box, and the
// typing stays for the user to finish.
// Text pasted into a box with blanks around it and longer than the box: the blanks go
// first, then it is cut to the field, so that its last characters are not lost to them.
void tst_frmDBConst::pastedBlanksGoBeforeTheTextIsCut()
{
    writeFile("");
    QVERIFY(openEditor());
    click("cmdNew");
    // 50 characters fit the 52-byte name field; with 4 blanks before and a tab and 2 blanks after,
    // the paste is 57 long.
    const QString name = QString(50, QLatin1Char('n'));
    QApplication::clipboard()->setText(QStringLiteral("    ") + name + QStringLiteral("\t  "));
    box("txtNomconst")->setFocus();
    QTest::keyClick(box("txtNomconst"), Qt::Key_V, Qt::ControlModifier);
    // The blanks go first, then the 50 characters fit whole.
    QCOMPARE(box("txtNomconst")->text(), name);
    // Typed after part of the text, a paste that fits keeps its blanks (they may be meant).
    QApplication::clipboard()->setText(QStringLiteral(" 6"));
    // The paste " 6" fits after "1,5", so its leading blank is kept, giving "1,5 6".
    box("txtValconst")->setFocus();
    typeText(box("txtValconst"), QStringLiteral("1,5"));
    QTest::keyClick(box("txtValconst"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box("txtValconst")->text(), QStringLiteral("1,5 6"));
    // Longer than what is left: trimmed, then cut.
    QApplication::clipboard()->setText(QStringLiteral("   ") + QString(40, QLatin1Char('v')));
    // 41 − 5 = 36 characters are left after "1,5 6". The 3 blanks go first, then the 40 v are cut
    // to 36.
    QTest::keyClick(box("txtValconst"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box("txtValconst")->text(), QStringLiteral("1,5 6") + QString(36, QLatin1Char('v')));
    click("cmdAdd");
    // The name and the value are stored as they were shown.
    QCOMPARE(fileBytes(), constRecord(name.toStdString(), "1,5 6" + std::string(36, 'v')));
    QVERIFY(m_env->messages.isEmpty());

    // "Coller" of the box's menu does the same.
    click("cmdNew");
    // After the add the editor is browsing again; "Nouveau" starts another record for the context
    // menu's paste.
    QApplication::clipboard()->setText(QStringLiteral("      ") + name);
    // "&Paste" is the text Qt's own context menu gives that entry.
    QVERIFY(velmora::testing::chooseFromContextMenu(box("txtNomconst"), "&Paste"));
    QCOMPARE(box("txtNomconst")->text(), name);

    // Dragged in from another program and let go in the box: the same as a paste.
    box("txtNomconst")->clear();
    // The box is emptied before the drop, which lands at point (5, 5) near its start.
    QMimeData dragged;
    dragged.setText(QStringLiteral("  ") + name + QStringLiteral("  "));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box("txtNomconst"), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box("txtNomconst"), &drop);
    // The drop is accepted and its blanks are removed as for a paste.
    QVERIFY(drop.isAccepted());
    QCOMPARE(box("txtNomconst")->text(), name);
}

// A record another program appends while a deletion copies the file is not lost: the
// deletion replaces nothing, says why, and the next "Ajouter" deletes the record from the
// file as it now is.
void tst_frmDBConst::appendDuringADeletionIsKept()
{
    const std::string other = constRecord("other", "9");
    writeFile(five());
    AppendDuringCopy fileSystem;
    fileSystem.dataPath = m_env->filePath(QStringLiteral("const.rec")).toStdString();
    fileSystem.appended = other;
    // The editor is built on AppendDuringCopy, so another record is appended just before its copy
    // would replace the file.
    auto* editor = new velmora::refdata::frmDBConst(fileSystem);
    m_tool = editor;
    editor->show();
    // "<<" from record 5 shows record 4; emptying its value asks for its deletion.
    click("cmdBack"); // record 4
    click("cmdModif");
    box("txtValconst")->clear();
    click("cmdAdd");
    // The copy did not replace the file: it holds the five records and the appended one.
    QCOMPARE(fileBytes(), five() + other);
    QCOMPARE(m_env->messages.size(), 1);
    const QString text = m_env->messages.first().text;
    QVERIFY2(
        text.contains(QStringLiteral("a été modifié par un autre programme")), qPrintable(text));
    // The message gives the new record count, 6, and where the record to delete now is, still 4.
    QVERIFY2(text.contains(QStringLiteral("(6 fiches)")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("La fiche à supprimer est maintenant la fiche 4")),
        qPrintable(text));
    // The editor shows record 4 of the six records now in the file.
    QCOMPARE(counter(), QStringLiteral("4/6"));
    QVERIFY(!QFile::exists(m_env->filePath(QStringLiteral("const.rec.velmora-temp"))));
    // Neither the scratch copy nor any ".velmora-done" file is left.
    QVERIFY(!QFile::exists(m_env->filePath(QStringLiteral("const.rec.velmora-done"))));
    click("cmdAdd");
    // The second "Ajouter" deletes record 4 (bytes 279 to 371) and keeps the appended record.
    QCOMPARE(fileBytes(), five().substr(0, 3 * 93) + five().substr(4 * 93) + other);
    // After the deletion the editor shows record 1 of 5.
    QCOMPARE(counter(), QStringLiteral("1/5"));
    editor->unload();
    delete editor;
}

// The question itself, not the recording stand-in: Oui / Non / Annuler with the question
// icon, Annuler (which changes nothing) for Enter and Escape.
void tst_frmDBConst::partialRecordQuestionIsARealBoxOfThreeAnswers()
{
    // Two whole records plus 50 bytes: 2 × 93 + 50 = 236 bytes.
    const std::string cut = five().substr(0, 2 * 93 + 50);
    writeFile(cut);
    // An empty handler makes the editor show a real QMessageBox, which the timer below reads.
    velmora::toolkit::setMessageBoxHandler({});
    QString title, text, defaultButton;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Polls every 10 ms. The box runs its own event loop while it is open, and the timer fires
    // inside it, reads the box, then presses Escape.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        // Escape chooses "Annuler".
        QTest::keyClick(box, Qt::Key_Escape);
    });
    poll.start();
    QVERIFY(openEditor());
    QTRY_COMPARE(title, QStringLiteral("Fiche incomplète"));
    QCOMPARE(icon, QMessageBox::Question);
    buttons.sort();
    // Sorted, so the order in which the box lays out its buttons does not matter.
    QCOMPARE(buttons, QStringList({ "&Non", "&Oui", "Annuler" }));
    QCOMPARE(defaultButton, QStringLiteral("Annuler"));
    QVERIFY2(text.contains(QStringLiteral("50 octets sur les 93 d'une fiche")), qPrintable(text));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // "Annuler" writes nothing and moves nothing aside.
    QCOMPARE(fileBytes(), cut);
    QVERIFY(!QFile::exists(m_env->filePath(QStringLiteral("const.rec.incomplet"))));
}

void tst_frmDBConst::emptyBoxOfANewRecordIsNamed_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<QStringList>("typed"); // one text per box, empty ones left empty
    QTest::addColumn<QString>("said");
    QTest::newRow("constants, value")
        << 0 << QStringList { "Planck", "" } << "la case « Valeur de la constante » est vide";
    // With both boxes empty, both are named, with the plural "sont vides".
    QTest::newRow("constants, both") << 0 << QStringList { "", "" }
                                     << "les cases « Nom de la constante » et « Valeur de la "
                                        "constante » sont vides";
    QTest::newRow("pKa, two of three")
        << 1 << QStringList { "HF", "", "" } << "les cases « Base » et « pKa » sont vides";
    QTest::newRow("redox, potential")
        << 2 << QStringList { "Ag+", "Ag", "" } << "la case « E° (V) » est vide";
}

void tst_frmDBConst::emptyBoxOfANewRecordIsNamed()
{
    QFETCH(int, editor);
    QFETCH(QStringList, typed);
    QFETCH(QString, said);
    m_design = &kEditors[editor];
    // Empty file in the design's own file name, so the editor starts at "0/0".
    writeFile("", m_design->file);
    QVERIFY(openEditor(m_design->editor));
    click("cmdNew");
    // Empty texts are not typed: those boxes stay as "Nouveau" left them.
    for (int i = 0; i < typed.size(); ++i)
        if (!typed[i].isEmpty())
            typeInto(m_design->boxes[i].toLatin1().constData(), typed[i]);
    click("cmdAdd");
    QCOMPARE(m_env->messages.size(), 1);
    QVERIFY2(m_env->messages.first().text.contains(said), qPrintable(m_env->messages.first().text));
    QVERIFY2(
        m_env->messages.first().text.startsWith(QStringLiteral("La fiche n'a pas été ajoutée")),
        qPrintable(m_env->messages.first().text));
    // The refused add wrote nothing and the counter stays "0/0".
    QCOMPARE(fileBytes(m_design->file), std::string());
    QCOMPARE(counter(), QStringLiteral("0/0"));
    // Still typing, with what was typed: the boxes do not pass for a stored record.
    QVERIFY(button("cmdAdd")->isEnabled());
    // Each box is still enabled and holds exactly what was typed.
    for (int i = 0; i < typed.size(); ++i) {
        QLineEdit* edit = box(m_design->boxes[i].toLatin1().constData());
        QVERIFY(edit->isEnabled());
        QCOMPARE(edit->text(), typed[i]);
    }
}

QTEST_MAIN(tst_frmDBConst)
#include "tst_frmDBConst.moc"
