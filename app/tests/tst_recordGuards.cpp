// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands that guard a record file: its table and its editor never share the
// file, so each command asks before it closes the other window. The windows themselves are
// tested in refdata/tests against their own library.

#include "app/MDIfrmVelmora.h"
#include "app/tests/TestSupport.h"
#include "refdata/tests/TestFiles.h"
#include "refdata/tests/WindowDesigns.h"
#include "toolkit/MessageBox.h"
#include "toolkit/modVelmora.h"

#include <QAction>
#include <QLocale>
#include <QTest>

#include <iterator>
#include <memory>
#include <string>

using velmora::refdata::testdesign::Design;
using velmora::refdata::testdesign::kDesigns;
namespace modVelmora = velmora::modVelmora;
namespace testdata = velmora::refdata::testdata;

namespace
{

// One record of `d`'s file: "A", "B", "1" in its first fields, blanks after them.
std::string oneRecord(const Design& d)
{
    const char* const texts[] = { "A", "B", "1" };
    std::string out;
    for (std::size_t i = 0; i < d.widths.size(); ++i)
        out += testdata::padded(i < std::size(texts) ? texts[i] : "", std::size_t(d.widths[i]));
    return out;
}

} // namespace

class tst_recordGuards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        m_env = std::make_unique<velmora::testing::TestEnvironment>();
        m_host = std::make_unique<velmora::app::MDIfrmVelmora>();
        m_host->show();
    }
    void cleanup()
    {
        m_host.reset();
        m_env.reset();
        QLocale::setDefault(QLocale::c());
    }
    void guardedCommands_data();
    void guardedCommands();

private:
    QWidget* open(const char* menu, const char* window)
    {
        return velmora::testing::openFromMenu(*m_host, QLatin1String(menu), QLatin1String(window));
    }
    std::string fileBytes(const char* name) const
    {
        return testdata::readBytes(m_env->filePath(QLatin1String(name)).toStdString());
    }
    void writeFile(const char* name, const std::string& bytes)
    {
        testdata::writeBytes(m_env->filePath(QLatin1String(name)).toStdString(), bytes);
    }

    std::unique_ptr<velmora::testing::TestEnvironment> m_env;
    std::unique_ptr<velmora::app::MDIfrmVelmora> m_host;
};

void tst_recordGuards::guardedCommands_data()
{
    QTest::addColumn<int>("design");
    QTest::addColumn<bool>("editorFirst");
    for (int i = 0; i < int(std::size(kDesigns)); ++i) {
        QTest::newRow(kDesigns[i].tableMenu) << i << true;
        QTest::newRow(kDesigns[i].editorMenu) << i << false;
    }
}

// The six guarded menu commands, each with its table and editor for real: Non leaves the
// open window and its file alone; Oui unloads it (flag and menu entry follow) and opens the
// other; the way back asks the other question. Another file's windows ask nothing.
void tst_recordGuards::guardedCommands()
{
    QFETCH(int, design);
    QFETCH(bool, editorFirst);
    const Design& d = kDesigns[design];
    const Design& other = kDesigns[(design + 1) % 3];
    const std::string bytes = oneRecord(d);
    writeFile(d.file, bytes);
    const char* firstMenu = editorFirst ? d.editorMenu : d.tableMenu;
    const char* firstWindow = editorFirst ? d.editor : d.table;
    const char* firstCode = editorFirst ? d.editorCode : d.tableCode;
    const char* targetMenu = editorFirst ? d.tableMenu : d.editorMenu;
    const char* targetWindow = editorFirst ? d.table : d.editor;
    const char* targetCode = editorFirst ? d.tableCode : d.editorCode;
    const QString text = QString::fromUtf8(editorFirst ? d.tableQuestion : d.editorQuestion);
    const QString title
        = QString::fromUtf8(editorFirst ? d.tableQuestionTitle : d.editorQuestionTitle);
    const QString backTitle
        = QString::fromUtf8(editorFirst ? d.editorQuestionTitle : d.tableQuestionTitle);
    QAction* first = m_host->findChild<QAction*>(QLatin1String(firstMenu));
    QAction* target = m_host->findChild<QAction*>(QLatin1String(targetMenu));

    QVERIFY(!d.flag->has_value()); // never opened: no question
    QVERIFY(open(firstMenu, firstWindow));
    QCOMPARE(*d.flag, 1);
    QVERIFY(!first->isEnabled());
    // Another file's windows are not guarded by this flag: no question.
    QVERIFY(open(editorFirst ? other.tableMenu : other.editorMenu,
        editorFirst ? other.table : other.editor));
    QVERIFY(m_env->messages.isEmpty());

    m_env->answers = { velmora::toolkit::kAnswerNo };
    QVERIFY(!open(targetMenu, targetWindow));
    QCOMPARE(m_env->messages.size(), 1);
    QCOMPARE(m_env->messages[0].text, text);
    QCOMPARE(m_env->messages[0].title, title);
    QCOMPARE(m_env->messages[0].style, int(velmora::toolkit::kStyleYesNoCritical));
    QCOMPARE(modVelmora::MsgAnswer, int(velmora::toolkit::kAnswerNo));
    QVERIFY(m_host->findTool(QLatin1String(firstWindow)));
    QVERIFY(!m_host->findTool(QLatin1String(targetWindow)));
    QCOMPARE(*d.flag, 1);

    m_env->answers = { velmora::toolkit::kAnswerYes };
    QVERIFY(open(targetMenu, targetWindow));
    QCOMPARE(m_env->messages.size(), 2);
    QTRY_VERIFY(!m_host->findTool(QLatin1String(firstWindow)));
    QCOMPARE(*d.flag, 1);
    QVERIFY(first->isEnabled());
    QVERIFY(!target->isEnabled());
    QCOMPARE(modVelmora::screenCode(), QLatin1String(targetCode));
    QCOMPARE(fileBytes(d.file), bytes);

    // And back: the other question, Oui, and the first window again.
    m_env->answers = { velmora::toolkit::kAnswerYes };
    QVERIFY(open(firstMenu, firstWindow));
    QCOMPARE(m_env->messages.size(), 3);
    QCOMPARE(m_env->messages.last().title, backTitle);
    QTRY_VERIFY(!m_host->findTool(QLatin1String(targetWindow)));
    QCOMPARE(*d.flag, 1);
    QVERIFY(target->isEnabled());
    QVERIFY(!first->isEnabled());
    QCOMPARE(modVelmora::screenCode(), QLatin1String(firstCode));
    QCOMPARE(fileBytes(d.file), bytes);

    // Closed, the window leaves its flag at 0: the other one opens without a question.
    m_host->findTool(QLatin1String(firstWindow))->unload();
    QTRY_VERIFY(!m_host->findTool(QLatin1String(firstWindow)));
    QCOMPARE(*d.flag, 0);
    QVERIFY(open(targetMenu, targetWindow));
    QCOMPARE(m_env->messages.size(), 3);
}

QTEST_MAIN(tst_recordGuards)
#include "tst_recordGuards.moc"
