// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MDIfrmVelmora.h"
#include "app/tests/TestSupport.h"
#include "refdata/tests/TestFiles.h"
#include "refdata/tests/WindowDesigns.h"
#include "refdata/ui/frmDBConst.h"
#include "toolkit/ToolWindow.h"
#include "toolkit/Twips.h"
#include "toolkit/modVelmora.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

using velmora::app::MDIfrmVelmora;
using velmora::testing::TestEnvironment;
namespace modVelmora = velmora::modVelmora;
namespace testdata = velmora::refdata::testdata;
using testdata::constRecord;

namespace
{

using velmora::refdata::testdesign::Design;
const auto& kEditors = velmora::refdata::testdesign::kDesigns;

std::string five()
{
    return constRecord("one", "1") + constRecord("two", "2") + constRecord("three", "3")
        + constRecord("four", "4") + constRecord("five", "5");
}

QString padded(const QString& text, int width)
{
    return text + QString(width - text.size(), QLatin1Char(' '));
}

// Types `text` one character at a time, as a keyboard with any layout would, so that
// characters outside Latin-1 reach the box too.
void typeText(QWidget* widget, const QString& text)
{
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
    bool refuse = true;
    bool rename(const std::string& from, const std::string& to) override
    {
        return !refuse && FileSystem::rename(from, to);
    }
};

// Fails every write to the disk with a chosen reason, as a full disk does.
class WritesRefused : public velmora::refdata::FileSystem
{
public:
    int reason = ENOSPC;
    bool writeAt(int, const char*, std::size_t, std::uint64_t) override
    {
        errno = reason;
        return false;
    }
};

} // namespace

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
    void browsesWithWrapAround();
    void emptyFile();
    void newRecordWithAnEmptyFieldStoresNothing();
    void newRecordIsAppendedTrimmed();
    void appendToAnEmptyFileThenBrowse();
    void modifyRewritesInPlace();
    void unchangedRecordIsNotRewritten();
    void emptiedFieldDeletesTheRecord();
    void modifyAfterDeletionEditsTheShownRecord();
    void deletingTheOnlyRecord();
    void spacesOnlyFieldIsStored();
    void browsingAbandonsTheTyping();
    void modifyShowsFieldsWithoutPadding();
    void refusesCharactersTheFileCannotStore();
    void failedAppendKeepsTheTyping();
    void failedDeletionKeepsFileAndTyping();
    void enterPressesNouveau();
    void refusedWritesSayWhy_data();
    void refusedWritesSayWhy();
    void readOnlyFileOpensForBrowsingOnly();
    void deletionThroughASymbolicLinkKeepsTheLink();

private:
    velmora::toolkit::ToolWindow* openEditor(const char* window = "frmDBConst");
    QPushButton* button(const char* name) const;
    QLineEdit* box(const char* name) const;
    QString counter() const;
    std::string fileBytes(const char* name = "const.rec") const;
    void writeFile(const std::string& content, const char* name = "const.rec");
    void click(const char* name);
    void typeInto(const char* name, const QString& text);
    void checkBrowsing(bool haveRecords);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MDIfrmVelmora> m_main;
    QWidget* m_tool = nullptr;
};

void tst_frmDBConst::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_main = std::make_unique<MDIfrmVelmora>();
    m_main->show();
    m_tool = nullptr;
}

void tst_frmDBConst::cleanup()
{
    m_main.reset();
    m_env.reset();
}

velmora::toolkit::ToolWindow* tst_frmDBConst::openEditor(const char* window)
{
    for (const Design& d : kEditors)
        if (QLatin1String(d.editor) == QLatin1String(window))
            m_main->findChild<QAction*>(QLatin1String(d.editorMenu))->trigger();
    auto* tool = m_main->findTool(QLatin1String(window));
    m_tool = tool;
    return tool;
}

QPushButton* tst_frmDBConst::button(const char* name) const
{
    return m_tool->findChild<QPushButton*>(QLatin1String(name));
}

QLineEdit* tst_frmDBConst::box(const char* name) const
{
    return m_tool->findChild<QLineEdit*>(QLatin1String(name));
}

QString tst_frmDBConst::counter() const
{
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
    QVERIFY2(b && b->isEnabled(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}

void tst_frmDBConst::typeInto(const char* name, const QString& text)
{
    QLineEdit* edit = box(name);
    QVERIFY(edit && edit->isEnabled());
    edit->setFocus();
    typeText(edit, text);
}

void tst_frmDBConst::checkBrowsing(bool haveRecords)
{
    QCOMPARE(button("cmdNew")->isEnabled(), true);
    QCOMPARE(button("cmdAdd")->isEnabled(), false);
    QCOMPARE(button("cmdModif")->isEnabled(), haveRecords);
    QCOMPARE(button("cmdBack")->isEnabled(), haveRecords);
    QCOMPARE(button("cmdFor")->isEnabled(), haveRecords);
    QVERIFY(!box("txtNomconst")->isEnabled());
    QVERIFY(!box("txtValconst")->isEnabled());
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
    QFETCH(int, editor);
    const Design& d = kEditors[editor];
    auto* tool = openEditor(d.editor);
    QVERIFY(tool);
    QCOMPARE(tool->windowTitle(), QString::fromUtf8(d.editorCaption));
    QCOMPARE(modVelmora::screenCode(), QLatin1String(d.editorCode));
    QCOMPARE(*d.flag, 1);
    auto* menu = m_main->findChild<QAction*>(QLatin1String(d.editorMenu));
    QVERIFY(!menu->isEnabled());
    QCOMPARE(tool->findChild<QLabel*>(QStringLiteral("lblNum"))->text(),
        QString::fromUtf8(d.numberCaption));
    QCOMPARE(counter(), QStringLiteral("0/0"));
    for (int i = 0; i < d.boxes.size(); ++i) {
        auto* edit = tool->findChild<QLineEdit*>(d.boxes[i]);
        QVERIFY(edit);
        QCOMPARE(edit->maxLength(), d.widths[std::size_t(i)]);
        QVERIFY(!edit->isEnabled());
        QCOMPARE(tool->findChild<QLabel*>(d.labels[i])->text(), d.labelCaptions[i]);
    }
    const char* captions[][2] = { { "cmdBack", "<<" }, { "cmdFor", ">>" }, { "cmdNew", "Nouveau" },
        { "cmdAdd", "Ajouter" }, { "cmdModif", "Modifier" } };
    for (const auto& [name, caption] : captions)
        QCOMPARE(button(name)->text(), QString::fromUtf8(caption));
    QVERIFY(button("cmdNew")->isDefault());
    QVERIFY(!button("cmdAdd")->isEnabled());

    tool->unload();
    QTRY_VERIFY(!m_main->findTool(QLatin1String(d.editor)));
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
    auto fields = [](std::initializer_list<std::string> list) {
        QList<QByteArray> out;
        for (const std::string& f : list)
            out << QByteArray::fromStdString(f);
        return out;
    };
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
    writeFile((records[0] + records[1] + records[2]).toStdString(), file);
    QVERIFY(openEditor(d.editor));
    QCOMPARE(counter(), QStringLiteral("3/3"));

    click("cmdNew");
    for (int i = 0; i < d.boxes.size(); ++i)
        typeInto(d.boxes[i].toLatin1().constData(), typed[i]);
    click("cmdAdd");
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
    changed.replace(changed.size() - width, width, QByteArray("7").leftJustified(width, ' '));
    QCOMPARE(
        QByteArray::fromStdString(fileBytes(file)), changed + records[1] + records[2] + stored);
    QCOMPARE(counter(), QStringLiteral("1/4"));

    // Delete record 2: "Modifier", empty its first field, "Ajouter".
    click("cmdFor");
    click("cmdModif");
    box(d.boxes.first().toLatin1().constData())->clear();
    click("cmdAdd");
    QCOMPARE(QByteArray::fromStdString(fileBytes(file)), changed + records[2] + stored);
    QCOMPARE(counter(), QStringLiteral("1/3"));
}

void tst_frmDBConst::browsesWithWrapAround()
{
    writeFile(five());
    QVERIFY(openEditor());
    QCOMPARE(counter(), QStringLiteral("5/5"));
    QCOMPARE(box("txtNomconst")->text(), padded("five", 52));
    QCOMPARE(box("txtValconst")->text(), padded("5", 41));
    checkBrowsing(true);
    click("cmdFor");
    QCOMPARE(counter(), QStringLiteral("1/5"));
    QCOMPARE(box("txtNomconst")->text(), padded("one", 52));
    click("cmdBack");
    QCOMPARE(counter(), QStringLiteral("5/5"));
    click("cmdBack");
    QCOMPARE(counter(), QStringLiteral("4/5"));
    QCOMPARE(box("txtNomconst")->text(), padded("four", 52));
    QCOMPARE(fileBytes(), five());
}

void tst_frmDBConst::emptyFile()
{
    writeFile("");
    QVERIFY(openEditor());
    QCOMPARE(counter(), QStringLiteral("0/0"));
    QCOMPARE(box("txtNomconst")->text(), QString());
    QCOMPARE(box("txtValconst")->text(), QString());
    // Nothing to move to or change while the file holds no record.
    checkBrowsing(false);
    // "Nouveau" with one field left empty stores nothing and keeps the file empty.
    click("cmdNew");
    typeInto("txtNomconst", QStringLiteral("x"));
    click("cmdAdd");
    QCOMPARE(fileBytes(), std::string());
    QCOMPARE(counter(), QStringLiteral("0/0"));
    checkBrowsing(false);
}

void tst_frmDBConst::newRecordWithAnEmptyFieldStoresNothing()
{
    writeFile(five());
    QVERIFY(openEditor());
    click("cmdFor");
    click("cmdNew");
    QCOMPARE(box("txtNomconst")->text(), QString());
    QVERIFY(!button("cmdNew")->isEnabled());
    QVERIFY(!button("cmdModif")->isEnabled());
    QVERIFY(button("cmdAdd")->isEnabled());
    QVERIFY(button("cmdBack")->isEnabled());
    typeInto("txtNomconst", QStringLiteral("Planck"));
    click("cmdAdd");
    QCOMPARE(fileBytes(), five());
    QCOMPARE(counter(), QStringLiteral("1/5"));
    checkBrowsing(true);
}

void tst_frmDBConst::newRecordIsAppendedTrimmed()
{
    writeFile(five());
    QVERIFY(openEditor());
    click("cmdNew");
    typeInto("txtNomconst", QStringLiteral("  Planck  "));
    typeInto("txtValconst", QStringLiteral("6,626E-34 J.s"));
    click("cmdAdd");
    QCOMPARE(fileBytes(), five() + constRecord("Planck", "6,626E-34 J.s"));
    QCOMPARE(counter(), QStringLiteral("6/6"));
    checkBrowsing(true);
    // The new record is the last one.
    click("cmdFor");
    click("cmdBack");
    QCOMPARE(box("txtNomconst")->text(), padded("Planck", 52));
}

void tst_frmDBConst::appendToAnEmptyFileThenBrowse()
{
    writeFile("", "redox.rec");
    QVERIFY(openEditor("frmDBRedox"));
    click("cmdNew");
    typeInto("txtOxyd", QStringLiteral("Fe³+"));
    typeInto("txtReduc", QStringLiteral("Fe²+"));
    typeInto("txtNRJ", QStringLiteral("0,7712")); // cut at 6 by the box
    click("cmdAdd");
    QCOMPARE(fileBytes("redox.rec"), testdata::redoxRecord("Fe\xB3+", "Fe\xB2+", "0,7712"));
    QCOMPARE(counter(), QStringLiteral("1/1"));
    QVERIFY(button("cmdFor")->isEnabled());
    click("cmdFor");
    QCOMPARE(counter(), QStringLiteral("1/1"));
    QCOMPARE(box("txtOxyd")->text(), padded(QStringLiteral("Fe³+"), 35));
}

void tst_frmDBConst::modifyRewritesInPlace()
{
    writeFile(five());
    QVERIFY(openEditor());
    click("cmdFor");
    click("cmdFor"); // record 2
    click("cmdModif");
    QVERIFY(box("txtValconst")->isEnabled());
    QVERIFY(!button("cmdNew")->isEnabled());
    box("txtValconst")->clear();
    typeInto("txtValconst", QStringLiteral("deux"));
    click("cmdAdd");
    const std::string expected
        = five().substr(0, 93) + constRecord("two", "deux") + five().substr(186);
    QCOMPARE(fileBytes(), expected);
    QCOMPARE(counter(), QStringLiteral("2/5"));
    checkBrowsing(true);
}

void tst_frmDBConst::unchangedRecordIsNotRewritten()
{
    // A record whose name starts with spaces and holds bytes outside the usual letters:
    // confirming it unchanged must not trim or re-encode it.
    const std::string odd = std::string("  lead\x81\x9D", 8) + std::string(44, ' ')
        + std::string("\x01\x7F\xFF", 3) + std::string(38, ' ');
    writeFile(five() + odd);
    QVERIFY(openEditor());
    click("cmdModif");
    click("cmdAdd");
    QCOMPARE(fileBytes(), five() + odd);
    QCOMPARE(counter(), QStringLiteral("6/6"));
    checkBrowsing(true);
}

void tst_frmDBConst::emptiedFieldDeletesTheRecord()
{
    writeFile(five());
    QVERIFY(openEditor());
    click("cmdBack");
    click("cmdBack"); // record 3
    QCOMPARE(counter(), QStringLiteral("3/5"));
    click("cmdModif");
    box("txtValconst")->selectAll();
    QTest::keyClick(box("txtValconst"), Qt::Key_Delete);
    click("cmdAdd");
    QCOMPARE(fileBytes(), five().substr(0, 186) + five().substr(279));
    QCOMPARE(counter(), QStringLiteral("1/4"));
    // The boxes still hold what was typed.
    QCOMPARE(box("txtNomconst")->text(), QStringLiteral("three"));
    QCOMPARE(box("txtValconst")->text(), QString());
    QVERIFY(!QFile::exists(m_env->filePath(QStringLiteral("temp.rec"))));
    checkBrowsing(true);
    click("cmdFor");
    QCOMPARE(counter(), QStringLiteral("2/4"));
    QCOMPARE(box("txtNomconst")->text(), padded("two", 52));
}

void tst_frmDBConst::modifyAfterDeletionEditsTheShownRecord()
{
    writeFile(five());
    QVERIFY(openEditor());
    click("cmdModif"); // record 5
    box("txtNomconst")->clear();
    click("cmdAdd");
    QCOMPARE(counter(), QStringLiteral("1/4"));
    // "Modifier" now works on record 1 and shows it, rather than the deleted text.
    click("cmdModif");
    QCOMPARE(box("txtNomconst")->text(), QStringLiteral("one"));
    click("cmdAdd");
    QCOMPARE(fileBytes(), five().substr(0, 4 * 93));
}

void tst_frmDBConst::deletingTheOnlyRecord()
{
    writeFile(constRecord("only", "1"));
    QVERIFY(openEditor());
    QCOMPARE(counter(), QStringLiteral("1/1"));
    click("cmdModif");
    box("txtNomconst")->clear();
    click("cmdAdd");
    QCOMPARE(fileBytes(), std::string());
    QCOMPARE(counter(), QStringLiteral("0/0"));
    checkBrowsing(false);
    click("cmdNew");
    typeInto("txtNomconst", QStringLiteral("again"));
    typeInto("txtValconst", QStringLiteral("2"));
    click("cmdAdd");
    QCOMPARE(fileBytes(), constRecord("again", "2"));
    QCOMPARE(counter(), QStringLiteral("1/1"));
}

void tst_frmDBConst::spacesOnlyFieldIsStored()
{
    writeFile("");
    QVERIFY(openEditor());
    click("cmdNew");
    typeInto("txtNomconst", QStringLiteral("name"));
    typeInto("txtValconst", QStringLiteral("   "));
    click("cmdAdd");
    QCOMPARE(fileBytes(), constRecord("name", ""));
}

void tst_frmDBConst::browsingAbandonsTheTyping()
{
    writeFile(five());
    QVERIFY(openEditor());
    click("cmdNew");
    typeInto("txtNomconst", QStringLiteral("abandoned"));
    typeInto("txtValconst", QStringLiteral("0"));
    click("cmdFor");
    QCOMPARE(counter(), QStringLiteral("1/5"));
    QCOMPARE(box("txtNomconst")->text(), padded("one", 52));
    checkBrowsing(true);
    QCOMPARE(fileBytes(), five());
}

void tst_frmDBConst::modifyShowsFieldsWithoutPadding()
{
    // Record 4 fills its name to the width; record 5 has padding; record 6 is spaces only.
    writeFile(five().substr(0, 3 * 93) + constRecord(std::string(52, 'w'), "4")
        + constRecord("five", "5") + constRecord("", "   "));
    QVERIFY(openEditor());
    click("cmdBack"); // record 5
    QCOMPARE(box("txtNomconst")->text(), padded("five", 52));
    click("cmdModif");
    auto* name = box("txtNomconst");
    QCOMPARE(name->text(), QStringLiteral("five"));
    QCOMPARE(box("txtValconst")->text(), QStringLiteral("5"));
    name->end(false);
    QTest::keyClicks(name, QStringLiteral(" xyz"));
    QCOMPARE(name->text(), QStringLiteral("five xyz"));
    click("cmdAdd");
    const std::string changed = five().substr(0, 3 * 93) + constRecord(std::string(52, 'w'), "4")
        + constRecord("five xyz", "5") + constRecord("", "   ");
    QCOMPARE(fileBytes(), changed);

    // A full field takes no more typing.
    click("cmdBack");
    click("cmdModif");
    box("txtNomconst")->end(false);
    QTest::keyClicks(box("txtNomconst"), QStringLiteral("xyz"));
    QCOMPARE(box("txtNomconst")->text(), QString(52, QLatin1Char('w')));

    // A field of spaces only shows one, so that "Ajouter" neither deletes the record nor
    // rewrites it.
    click("cmdFor");
    click("cmdFor");
    QCOMPARE(counter(), QStringLiteral("6/6"));
    click("cmdModif");
    QCOMPARE(box("txtNomconst")->text(), QStringLiteral(" "));
    QCOMPARE(box("txtValconst")->text(), QStringLiteral(" "));
    click("cmdAdd");
    QCOMPARE(fileBytes(), changed);
    QCOMPARE(counter(), QStringLiteral("6/6"));
}

void tst_frmDBConst::refusesCharactersTheFileCannotStore()
{
    writeFile("");
    QVERIFY(openEditor());
    click("cmdNew");
    typeInto("txtNomconst", QStringLiteral("α→é°€"));
    QCOMPARE(box("txtNomconst")->text(), QStringLiteral("é°€"));
    // Pasting text with such a character is refused as a whole.
    QApplication::clipboard()->setText(QStringLiteral("1 Ω"));
    box("txtValconst")->setFocus();
    QTest::keyClick(box("txtValconst"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box("txtValconst")->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("1 Å"));
    QTest::keyClick(box("txtValconst"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box("txtValconst")->text(), QStringLiteral("1 Å"));
    click("cmdAdd");
    QCOMPARE(fileBytes(), constRecord("\xE9\xB0\x80", "1 \xC5"));
}

void tst_frmDBConst::failedAppendKeepsTheTyping()
{
    writeFile(five());
    const QByteArray path = QFile::encodeName(m_env->filePath(QStringLiteral("const.rec")));
    QVERIFY(openEditor());
    click("cmdNew");
    typeInto("txtNomconst", QStringLiteral("Planck"));
    typeInto("txtValconst", QStringLiteral("6,626E-34"));
    ::chmod(path.constData(), 0444);
    click("cmdAdd");
    QCOMPARE(fileBytes(), five());
    QCOMPARE(counter(), QStringLiteral("5/5"));
    QVERIFY(button("cmdAdd")->isEnabled());
    QCOMPARE(box("txtNomconst")->text(), QStringLiteral("Planck"));
    // Once the file can be written again, the same "Ajouter" stores the record.
    ::chmod(path.constData(), 0644);
    click("cmdAdd");
    QCOMPARE(fileBytes(), five() + constRecord("Planck", "6,626E-34"));
    QCOMPARE(counter(), QStringLiteral("6/6"));
}

void tst_frmDBConst::failedDeletionKeepsFileAndTyping()
{
    writeFile(five());
    RenameRefused fileSystem;
    auto* editor = new velmora::refdata::frmDBConst(fileSystem);
    m_tool = editor;
    editor->show();
    click("cmdModif");
    box("txtNomconst")->clear();
    click("cmdAdd");
    QCOMPARE(fileBytes(), five());
    QVERIFY(!QFile::exists(m_env->filePath(QStringLiteral("temp.rec"))));
    QCOMPARE(counter(), QStringLiteral("5/5"));
    QVERIFY(button("cmdAdd")->isEnabled());
    QVERIFY(box("txtValconst")->isEnabled());
    QCOMPARE(box("txtValconst")->text(), QStringLiteral("5"));

    fileSystem.refuse = false;
    click("cmdAdd");
    QCOMPARE(fileBytes(), five().substr(0, 4 * 93));
    QCOMPARE(counter(), QStringLiteral("1/4"));
    editor->unload();
    delete editor;
}

void tst_frmDBConst::enterPressesNouveau()
{
    writeFile(five());
    QVERIFY(openEditor());
    QTest::keyClick(m_tool, Qt::Key_Return);
    QCOMPARE(qobject_cast<velmora::refdata::RecordEditorWindow*>(m_tool)->mode(),
        velmora::refdata::RecordEditorWindow::Mode::New);
    QVERIFY(button("cmdAdd")->isEnabled());
}

void tst_frmDBConst::refusedWritesSayWhy_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("operation"); // add, change or delete
    QTest::addColumn<QString>("reason");
    const QStringList operations { "add", "change", "delete" };
    for (const QString& op : operations) {
        QTest::addRow("full disk, %s", qPrintable(op)) << "full" << op << "le disque est plein";
        QTest::addRow("read-only, %s", qPrintable(op))
            << "read-only" << op << "le fichier est en lecture seule";
        QTest::addRow("replaced by a FIFO, %s", qPrintable(op))
            << "fifo" << op << "le fichier a été supprimé ou remplacé";
    }
    QTest::newRow("temp.rec a folder") << "scratch folder"
                                       << "delete"
                                       << "est un dossier";
    QTest::newRow("temp.rec a FIFO") << "scratch fifo"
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
    const QString scratch = m_env->filePath(QStringLiteral("temp.rec"));
    WritesRefused full;
    velmora::refdata::FileSystem plain;
    auto* editor = new velmora::refdata::frmDBConst(fault == QLatin1String("full") ? full : plain);
    m_tool = editor;
    editor->show();
    QVERIFY(m_env->messages.isEmpty());

    QString name, value;
    if (operation == QLatin1String("add")) {
        click("cmdNew");
        typeInto("txtNomconst", QStringLiteral("Planck"));
        typeInto("txtValconst", QStringLiteral("6,626E-34"));
    } else {
        click("cmdModif");
        box("txtValconst")->clear();
        if (operation == QLatin1String("change"))
            typeInto("txtValconst", QStringLiteral("5,5"));
    }
    name = box("txtNomconst")->text();
    value = box("txtValconst")->text();

    std::string before = five();
    if (fault == QLatin1String("read-only")) {
        QCOMPARE(::chmod(native.constData(), 0444), 0);
    } else if (fault == QLatin1String("fifo")) {
        QVERIFY(QFile::rename(path, m_env->filePath(QStringLiteral("kept.rec"))));
        QCOMPARE(::mkfifo(native.constData(), 0644), 0);
    } else if (fault == QLatin1String("scratch folder")) {
        QVERIFY(QDir(m_env->path()).mkdir(QStringLiteral("temp.rec")));
    } else if (fault == QLatin1String("scratch fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(scratch).constData(), 0644), 0);
    }
    click("cmdAdd");

    QCOMPARE(m_env->messages.size(), 1);
    const QString text = m_env->messages.first().text;
    const QString what = operation == QLatin1String("add") ? QStringLiteral("n'a pas été ajoutée")
        : operation == QLatin1String("change") ? QStringLiteral("n'a pas été modifiée")
                                               : QStringLiteral("n'a pas été supprimée");
    QVERIFY2(text.startsWith(QStringLiteral("La fiche ") + what), qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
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
    if (fault == QLatin1String("scratch folder"))
        QVERIFY(QFileInfo(scratch).isDir());
    else if (fault == QLatin1String("scratch fifo"))
        QVERIFY(!QFileInfo(scratch).isFile() && QFileInfo::exists(scratch));
    else
        QVERIFY(!QFileInfo::exists(scratch));
    ::chmod(native.constData(), 0644);
    editor->unload();
    delete editor;
}

void tst_frmDBConst::readOnlyFileOpensForBrowsingOnly()
{
    writeFile(five());
    const QByteArray native = QFile::encodeName(m_env->filePath(QStringLiteral("const.rec")));
    QCOMPARE(::chmod(native.constData(), 0444), 0);
    QVERIFY(openEditor());
    QTRY_COMPARE(m_env->messages.size(), 1);
    QVERIFY2(m_env->messages.first().text.contains(QStringLiteral("est en lecture seule")),
        qPrintable(m_env->messages.first().text));
    QCOMPARE(counter(), QStringLiteral("5/5"));
    QVERIFY(!button("cmdNew")->isEnabled());
    QVERIFY(!button("cmdModif")->isEnabled());
    QVERIFY(!button("cmdAdd")->isEnabled());
    click("cmdFor");
    QCOMPARE(box("txtNomconst")->text(), padded("one", 52));
    QVERIFY(!button("cmdNew")->isEnabled());
    QCOMPARE(fileBytes(), five());
    ::chmod(native.constData(), 0644);
}

void tst_frmDBConst::deletionThroughASymbolicLinkKeepsTheLink()
{
    namespace fs = std::filesystem;
    // The records live in another folder; the data folder holds a link to them.
    const fs::path elsewhere = fs::path(m_env->path().toStdString()) / "shared";
    fs::create_directory(elsewhere);
    const fs::path target = elsewhere / "constantes.rec";
    testdata::writeBytes(target.string(), five());
    const fs::path link = fs::path(m_env->path().toStdString()) / "const.rec";
    fs::remove(link);
    fs::create_symlink(target, link);

    QVERIFY(openEditor());
    click("cmdModif"); // record 5
    box("txtNomconst")->clear();
    click("cmdAdd");
    QCOMPARE(counter(), QStringLiteral("1/4"));
    QVERIFY(m_env->messages.isEmpty());
    QVERIFY(fs::is_symlink(link));
    QCOMPARE(fs::read_symlink(link), target);
    QVERIFY(testdata::readBytes(target.string()) == five().substr(0, 4 * 93));
    QVERIFY(!fs::exists(elsewhere / "temp.rec"));
    QVERIFY(!fs::exists(link.parent_path() / "temp.rec"));
    // The editor goes on working through the link.
    click("cmdNew");
    typeInto("txtNomconst", QStringLiteral("six"));
    typeInto("txtValconst", QStringLiteral("6"));
    click("cmdAdd");
    QVERIFY(fs::is_symlink(link));
    QVERIFY(
        testdata::readBytes(target.string()) == five().substr(0, 4 * 93) + constRecord("six", "6"));
}

QTEST_MAIN(tst_frmDBConst)
#include "tst_frmDBConst.moc"
