// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/ElementTable.h"
#include "elements/ui/frmData.h"
#include "toolkit/Printer.h"
#include "toolkit/Twips.h"
#include "toolkit/modVelmora.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>

#ifndef _WIN32
#include <sys/resource.h>
#endif

using velmora::elements::frmData;
using velmora::testing::TestEnvironment;
using velmora::toolkit::twipsPoint;
using velmora::toolkit::twipsRect;
namespace modVelmora = velmora::modVelmora;
namespace toolkit = velmora::toolkit;

namespace
{

QString fieldText(const velmora::elements::ElementRecord& record, velmora::elements::Field f)
{
    const std::string_view text = record[f];
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Fills the sheet with an element's texts, label by label, as the periodic table does.
void fill(frmData& sheet, const char* symbol)
{
    using velmora::elements::Field;
    const auto* record = velmora::elements::findBySymbol(symbol);
    QVERIFY(record);
    const std::pair<QLabel * frmData::*, Field> routes[] = {
        { &frmData::lbl_aSym, Field::Symbol },
        { &frmData::lbl_aNom, Field::Name },
        { &frmData::lbl_dec, Field::Discovery },
        { &frmData::lbl_aNA, Field::AtomicNumber },
        { &frmData::lbl_aMA, Field::AtomicMass },
        { &frmData::lbl_aAI, Field::IsotopicAbundance },
        { &frmData::lbl_aPaul, Field::Electronegativity },
        { &frmData::lbl_aStruct, Field::ElectronConfiguration },
        { &frmData::lbl_aEO, Field::OxidationStates },
        { &frmData::lbl_aRA, Field::AtomicRadius },
        { &frmData::lbl_aRC, Field::CovalentRadius },
        { &frmData::lbl_aRI, Field::IonicRadius1 },
        { &frmData::lbl_aRI2, Field::IonicRadius2 },
        { &frmData::lbl_aEM, Field::State },
        { &frmData::lbl_aCC, Field::HeatCapacity },
        { &frmData::lbl_aMV, Field::Density },
        { &frmData::lbl_aSC, Field::CrystalStructure },
        { &frmData::lbl_aTF, Field::MeltingPoint },
        { &frmData::lbl_aTE, Field::BoilingPoint },
        { &frmData::lbl_aPR, Field::Potential1 },
        { &frmData::lbl_aPR2, Field::Potential2 },
    };
    for (const auto& [member, field] : routes)
        sheet.setValue(sheet.*member, fieldText(*record, field));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Page count as the PDF's page tree states it.
int pdfPageCount(const QString& path)
{
    const QByteArray bytes = readFile(path);
    int pages = 0;
    for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0;
         at = bytes.indexOf("/Type /Page", at + 1)) {
        if (bytes.mid(at, 12) != "/Type /Pages")
            ++pages;
    }
    return pages;
}

// The text a reader of the PDF gets, through poppler's pdftotext.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
        { QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-") });
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Removes blanks so that a word split by the layout still matches.
QString squeezed(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

class PrintHooksGuard
{
public:
    explicit PrintHooksGuard(toolkit::PrintHooks hooks)
    {
        toolkit::setPrintHooks(std::move(hooks));
    }
    ~PrintHooksGuard() { toolkit::setPrintHooks({}); }
};

} // namespace

class tst_frmData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_hasPdfToText = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    }
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        modVelmora::setScreenCode(QString());
        m_sheet = std::make_unique<frmData>();
    }
    void cleanup()
    {
        m_sheet.reset();
        m_env.reset();
    }

    void captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        struct Row
        {
            const char* name;
            const char* caption;
            int left;
            int top;
        };
        const Row rows[] = {
            { "lbl_Symbole", "Symbole :", 240, 840 },
            { "lbl_Nom", "Nom :", 4800, 840 },
            { "lbl_NA", "Numéro Atomique :", 240, 2040 },
            { "lbl_MA", "Masse Atomique :", 240, 2340 },
            { "lbl_AI", "Abondance Isotopique :", 240, 2640 },
            { "lbl_Pauling", "Electronég. de Pauling :", 240, 2940 },
            { "lbl_Struct", "Structure électronique :", 240, 3240 },
            { "lbl_EO", "Etats d'Oxydation :", 240, 3540 },
            { "lbl_RA", "Rayon Atomique :", 240, 3840 },
            { "lbl_RC", "Rayon Covalent :", 240, 4140 },
            { "lbl_RI", "Rayon Ionique :", 240, 4440 },
            { "lbl_EM", "Etat de la Matière à T=298 K :", 4800, 2040 },
            { "lbl_CC", "Capacité Calorifique :", 4800, 2340 },
            { "lbl_MV", "Masse Volumique :", 4800, 2640 },
            { "lbl_SC", "Structure Cristalline :", 4800, 2940 },
            { "lbl_TF", "Température de fusion :", 4800, 3240 },
            { "lbl_TE", "Température d'ébullition :", 4800, 3540 },
            { "lbl_PR", "Potentiel Rédox :", 4800, 3840 },
        };
        for (const Row& row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.name)
                                    << QString::fromUtf8(row.caption) << row.left << row.top;
    }
    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, left);
        QFETCH(int, top);
        auto* label = m_sheet->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->pos(), twipsPoint(left, top));
        QCOMPARE(label->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(label->font().pointSizeF(), 9.0);
        QVERIFY(!label->font().bold());
        QVERIFY(label->width() >= label->sizeHint().width());
    }

    void valueLabels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<double>("points");
        struct Row
        {
            const char* name;
            int left;
            int top;
        };
        const Row rows[] = {
            { "lbl_aSym", 1125, 810 },
            { "lbl_aNom", 5385, 810 },
            { "lbl_aNA", 1725, 2040 },
            { "lbl_aMA", 1620, 2340 },
            { "lbl_aAI", 2040, 2640 },
            { "lbl_aPaul", 2025, 2940 },
            { "lbl_aStruct", 1995, 3240 },
            { "lbl_aEO", 1680, 3540 },
            { "lbl_aRA", 1620, 3840 },
            { "lbl_aRC", 1560, 4140 },
            { "lbl_aRI", 1440, 4440 },
            { "lbl_aRI2", 1440, 4740 },
            { "lbl_aEM", 7065, 2040 },
            { "lbl_aCC", 6465, 2340 },
            { "lbl_aMV", 6225, 2640 },
            { "lbl_aSC", 6345, 2940 },
            { "lbl_aTF", 6585, 3240 },
            { "lbl_aTE", 6705, 3540 },
            { "lbl_aPR", 6120, 3840 },
            { "lbl_aPR2", 6120, 4140 },
        };
        for (const Row& row : rows) {
            const bool head = row.top == 810;
            QTest::newRow(row.name)
                << QString::fromLatin1(row.name) << row.left << row.top << (head ? 11.25 : 9.0);
        }
    }
    // Value labels stay at their place and grow with their text, whatever it holds:
    // stored texts are never read as markup or shortcuts.
    void valueLabels()
    {
        QFETCH(QString, name);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(double, points);
        auto* label = m_sheet->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(label->font().pointSizeF(), points);
        QVERIFY(label->font().bold());
        for (const QString& text : { QStringLiteral("&56/..."), QStringLiteral("<b>1320</b>"),
                 QStringLiteral("1.62 (Tl I); 2.04 (Tl III)"), QStringLiteral("-") }) {
            m_sheet->setValue(label, text);
            QCOMPARE(label->text(), text);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->pos(), twipsPoint(left, top));
            QCOMPARE(label->size(), label->sizeHint());
        }
    }

    // The captions carry no units: every value tells its unit and meaning in a tooltip.
    void valueTips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("mentions");
        struct Row
        {
            const char* name;
            QStringList mentions;
        };
        const QString potential = QStringLiteral(
            "potentiel standard du couple dont l'oxydant est l'ion de cette charge");
        const Row rows[] = {
            { "lbl_aSym", { "Symbole" } },
            { "lbl_aNom", { "Nom" } },
            { "lbl_dec", { "Découverte", "origine de son nom" } },
            { "lbl_aNA", { "Numéro atomique", "protons" } },
            { "lbl_aMA", { "g/mol", "nombre de masse" } },
            { "lbl_aAI", { "isotopes" } },
            { "lbl_aPaul", { "Pauling", "sans unité" } },
            { "lbl_aStruct", { "Configuration électronique" } },
            { "lbl_aEO", { "oxydation" } },
            { "lbl_aRA", { "Rayon atomique en pm" } },
            { "lbl_aRC", { "Rayon covalent en pm" } },
            { "lbl_aRI", { "Rayon ionique en pm", "charge" } },
            { "lbl_aRI2", { "Rayon ionique en pm", "second ion" } },
            { "lbl_aEM", { "298 K", "101,325 kPa" } },
            { "lbl_aCC", { "J/(mol·K)", "298 K" } },
            { "lbl_aMV", { "kg/m³", "température indiquée en K", "101,325 kPa" } },
            { "lbl_aSC", { "cristallin" } },
            { "lbl_aTF", { "fusion en K", "pression atmosphérique" } },
            { "lbl_aTE", { "ébullition en K", "pression atmosphérique", "sublimation" } },
            { "lbl_aPR", { "en V", potential, "électrode standard à hydrogène" } },
            { "lbl_aPR2", { "en V", potential } },
        };
        for (const Row& row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.mentions;
    }
    void valueTips()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, mentions);
        auto* label = m_sheet->findChild<QLabel*>(name);
        QVERIFY(label);
        const QString tip = label->toolTip();
        for (const QString& mention : mentions)
            QVERIFY2(tip.contains(mention), qPrintable(tip + QStringLiteral(" / ") + mention));
        // The tip stays whatever the sheet shows.
        m_sheet->setValue(label, QStringLiteral("(+1) 0.7991"));
        QCOMPARE(label->toolTip(), tip);
    }

    // A modal sheet without a "Fermer" button: Escape closes it like its close box, and the
    // periodic table's click returns.
    void escapeClosesTheSheet()
    {
        fill(*m_sheet, "Ag");
        bool wasModal = false;
        bool closedByEscape = false;
        QTimer::singleShot(0, m_sheet.get(), [&] {
            wasModal = m_sheet->isVisible() && QApplication::activeModalWidget() == m_sheet.get();
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : m_sheet.get(), Qt::Key_Escape);
            closedByEscape = !m_sheet->isVisible();
        });
        // Should Escape do nothing, the test still ends, and fails.
        QTimer::singleShot(5000, m_sheet.get(), [&] { m_sheet->close(); });
        m_sheet->showModal();
        QVERIFY(wasModal);
        QVERIFY(closedByEscape);
        QVERIFY(m_sheet->isUnloaded());
        QCOMPARE(modVelmora::screenCode(), QString());
    }

    void windowLayout()
    {
        QCOMPARE(m_sheet->windowTitle(), QStringLiteral("Données"));
        QCOMPARE(m_sheet->size(), velmora::toolkit::twipsSize(8940, 5520));
        QVERIFY(m_sheet->isWindow());

        auto* title = m_sheet->findChild<QLabel*>(QStringLiteral("lblPropriete"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Propriétés Atomiques et Thermodynamiques"));
        QCOMPARE(title->geometry(), twipsRect(1200, 240, 6645, 360));
        QCOMPARE(title->font().pointSizeF(), 15.75);
        QVERIFY(title->font().bold());
        QVERIFY(title->sizeHint().width() <= title->width());

        auto* print = m_sheet->findChild<QPushButton*>(QStringLiteral("cmdImp"));
        QVERIFY(print);
        QCOMPARE(print->text(), QStringLiteral("Imprimer"));
        QCOMPARE(print->geometry(), twipsRect(3840, 4920, 1215, 375));
        QCOMPARE(print->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(print->font().pointSizeF(), 9.75);
        QVERIFY(print->font().bold());
    }

    // The discovery label keeps its size, wraps long sentences, and starts the name
    // origin on a line of its own.
    void discoveryLabelBreaksAtTheCarriageReturn()
    {
        QLabel* label = m_sheet->lbl_dec;
        QCOMPARE(label->objectName(), QStringLiteral("lbl_dec"));
        QCOMPARE(label->geometry(), twipsRect(240, 1200, 8415, 735));
        QCOMPARE(label->font().pointSizeF(), 9.0);
        QVERIFY(label->font().bold());
        QVERIFY(label->wordWrap());

        const QFontMetrics metrics(label->font());
        m_sheet->setValue(label,
            QStringLiteral("Connu dès le XVe siècle, découvreur inconnu\r"
                           "[Allemand, bisemutum]"));
        QCOMPARE(label->text(),
            QStringLiteral("Connu dès le XVe siècle, découvreur inconnu\n[Allemand, bisemutum]"));
        QCOMPARE(label->geometry(), twipsRect(240, 1200, 8415, 735));
        // Two lines tall, both inside the label.
        const int height = label->heightForWidth(label->width());
        QVERIFY(height >= 2 * metrics.height());
        QVERIFY(height < 3 * metrics.height());
        QVERIFY(height <= label->height());

        m_sheet->setValue(label, QString());
        QCOMPARE(label->text(), QString());
    }

    // A value is picked with the mouse and copied with Ctrl+C, as in any text.
    void valueSelectedWithTheMouseAndCopied_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("mass") << QStringLiteral("lbl_aMA") << QStringLiteral("63.546");
        QTest::newRow("configuration")
            << QStringLiteral("lbl_aStruct") << QStringLiteral("[Ar] 3d10 4s1");
        QTest::newRow("discovery") << QStringLiteral("lbl_dec") << QStringLiteral("Connu depuis");
    }
    void valueSelectedWithTheMouseAndCopied()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        m_sheet->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get()));
        auto* label = m_sheet->findChild<QLabel*>(name);
        QVERIFY(label);
        m_sheet->setValue(label, text);
        QVERIFY(label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        QVERIFY(!label->textInteractionFlags().testFlag(Qt::TextEditable));

        const int y = label->fontMetrics().height() / 2;
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(0, y));
        QTest::mouseMove(label, QPoint(label->fontMetrics().horizontalAdvance(text) + 2, y));
        QTest::mouseRelease(
            label, Qt::LeftButton, {}, QPoint(label->fontMetrics().horizontalAdvance(text) + 2, y));
        QCOMPARE(label->selectedText(), text);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QCOMPARE(label->text(), text);
    }

    void screenCodes()
    {
        QCOMPARE(modVelmora::screenCode(), QStringLiteral("TP02"));
        modVelmora::setScreenCode(QStringLiteral("XX01"));
        m_sheet->show();
        QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));
        QCOMPARE(modVelmora::screenCode(), QStringLiteral("TP02"));
        m_sheet->close();
        QCOMPARE(modVelmora::screenCode(), QString());
    }

    // The sheet as printed: one page holding the element's texts.
    void printsToAPdfPage()
    {
        fill(*m_sheet, "Ag");
        m_sheet->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get()));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fiche.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QVERIFY(toolkit::printWindowImage(m_sheet.get(), printer));
        QVERIFY(QFileInfo(path).size() > 0);
        QVERIFY(readFile(path).startsWith("%PDF"));
        QCOMPARE(pdfPageCount(path), 1);
        checkPdfHolds(path,
            { "Propriétés Atomiques et Thermodynamiques", "Argent", "107.8682",
                "Masse Atomique :", "(+1) 0.7991", "[Kr] 4d10 5s1" });
    }

    // "Imprimer" with no printer on the system: the file chosen in the dialog receives the
    // page; a cancelled dialog writes nothing; a file that cannot be written is reported.
    void imprimerWithoutPrinter()
    {
        fill(*m_sheet, "Bi");
        m_sheet->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get()));
        QTemporaryDir dir;
        QString answer;
        QStringList suggestions;
        PrintHooksGuard guard({ [] { return false; },
            [&](QWidget*, const QString& suggested) {
                suggestions << suggested;
                return answer;
            } });
        auto* print = m_sheet->findChild<QPushButton*>(QStringLiteral("cmdImp"));

        answer = dir.filePath(QStringLiteral("bismuth"));
        QTest::mouseClick(print, Qt::LeftButton);
        const QString written = answer + QStringLiteral(".pdf");
        QVERIFY(QFileInfo(written).size() > 0);
        QCOMPARE(pdfPageCount(written), 1);
        checkPdfHolds(written, { "Bismuth", "208.9804", "[Allemand, bisemutum]" });
        QCOMPARE(suggestions, QStringList { QStringLiteral("Fiche Bismuth.pdf") });
        QVERIFY(m_env->messages.isEmpty());

        answer.clear();
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "bismuth.pdf" });
        QVERIFY(m_env->messages.isEmpty());

        answer = dir.filePath(QStringLiteral("missing/folder/fiche.pdf"));
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(m_env->messages.size(), 1);
        QVERIFY(m_env->messages[0].text.contains(QStringLiteral("impression")));
        QCOMPARE(m_env->messages[0].title, QStringLiteral("Imprimer"));
        QVERIFY(m_sheet->isVisible());
    }

    // A name typed without ".pdf" is the name of another file than the one written: an
    // existing file of the written name is never replaced without a question about it.
    void pdfNameWithoutSuffixAsksAboutTheRealFile()
    {
        fill(*m_sheet, "Bi");
        m_sheet->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get()));
        QTemporaryDir dir;
        const QString written = dir.filePath(QStringLiteral("bismuth.pdf"));
        QFile old(written);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the user's own PDF");
        old.close();
        PrintHooksGuard guard({ [] { return false; },
            [&](QWidget*, const QString&) { return dir.filePath(QStringLiteral("bismuth")); } });
        auto* print = m_sheet->findChild<QPushButton*>(QStringLiteral("cmdImp"));

        m_env->answers = { velmora::toolkit::kAnswerNo };
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(m_env->messages.size(), 1);
        QVERIFY2(m_env->messages[0].text.contains(QDir::toNativeSeparators(written)),
            qPrintable(m_env->messages[0].text));
        QVERIFY(m_env->messages[0].text.contains(QStringLiteral("existe déjà")));
        QCOMPARE(m_env->messages[0].style, int(velmora::toolkit::kStyleYesNoCritical));
        QFile kept(written);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("the user's own PDF"));
        kept.close();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "bismuth.pdf" });

        m_env->answers = { velmora::toolkit::kAnswerYes };
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(m_env->messages.size(), 2);
        QCOMPARE(pdfPageCount(written), 1);
    }

    // A PDF that cannot be written whole (a disk that fills up, stood in for by a file-size
    // limit on this process) is reported with its reason; a file of that name keeps its
    // bytes, and no new file, empty or in part, is left behind.
    void pdfThatCannotBeWrittenLeavesNoTrace()
    {
#ifdef _WIN32
        QSKIP("the file-size limit stands in for a full disk on POSIX systems only");
#else
        fill(*m_sheet, "Bi");
        m_sheet->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get()));
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("bismuth.pdf"));
        QFile old(existing);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the user's own PDF");
        old.close();
        QString answer;
        PrintHooksGuard guard(
            { [] { return false; }, [&](QWidget*, const QString&) { return answer; } });
        auto* print = m_sheet->findChild<QPushButton*>(QStringLiteral("cmdImp"));
        const auto clickWithFullDisk = [&] {
            const auto previous = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit {};
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
            const rlimit small { 2048, limit.rlim_max };
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
            QTest::mouseClick(print, Qt::LeftButton);
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, previous);
        };

        struct Case
        {
            QString file;
            QString after;
        };
        const Case cases[] = {
            { existing, QStringLiteral("Le fichier existant est resté tel qu'il était.") },
            { dir.filePath(QStringLiteral("nouveau.pdf")),
                QStringLiteral("Aucun fichier n'a été créé.") },
        };
        for (const Case& c : cases) {
            m_env->messages.clear();
            answer = c.file;
            clickWithFullDisk();
            QCOMPARE(m_env->messages.size(), 1);
            const QString text = m_env->messages.first().text;
            QVERIFY2(text.startsWith(QStringLiteral("L'impression de la fiche a échoué : le "
                                                    "fichier PDF %1 n'a pas pu être écrit, car le "
                                                    "disque est plein.")
                                         .arg(QDir::toNativeSeparators(c.file))),
                qPrintable(text));
            QVERIFY2(text.endsWith(c.after), qPrintable(text));
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                QStringList { "bismuth.pdf" });
            QCOMPARE(readFile(existing), QByteArray("the user's own PDF"));
        }
        // With room again, the file is replaced whole.
        answer = existing;
        m_env->messages.clear();
        QTest::mouseClick(print, Qt::LeftButton);
        QVERIFY(m_env->messages.isEmpty());
        QCOMPARE(pdfPageCount(existing), 1);
#endif
    }

    // The program's own dialog adds ".pdf" to a name typed without it, before its own
    // question about replacing a file.
    void pdfDialogAddsTheSuffixItself()
    {
        fill(*m_sheet, "Bi");
        m_sheet->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get()));
        QTemporaryDir dir;
        PrintHooksGuard guard({ [] { return false; }, {} });
        QString suffix;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            suffix = dialog->defaultSuffix();
            mode = dialog->acceptMode();
            dialog->setDirectory(dir.path());
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name)
                return;
            name->clear();
            QTest::keyClicks(name, QStringLiteral("fiche"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(
            m_sheet->findChild<QPushButton*>(QStringLiteral("cmdImp")), Qt::LeftButton);
        QCOMPARE(suffix, QStringLiteral("pdf"));
        QCOMPARE(mode, QFileDialog::AcceptSave);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "fiche.pdf" });
        QVERIFY(m_env->messages.isEmpty());
    }

private:
    void checkPdfHolds(const QString& path, std::initializer_list<const char*> texts)
    {
        if (!m_hasPdfToText)
            QSKIP("pdftotext (poppler-utils) is needed to read the PDF's text");
        const QString content = squeezed(pdfText(path));
        for (const char* text : texts)
            QVERIFY2(content.contains(squeezed(QString::fromUtf8(text))), text);
    }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frmData> m_sheet;
    bool m_hasPdfToText = false;
};

QTEST_MAIN(tst_frmData)
#include "tst_frmData.moc"
