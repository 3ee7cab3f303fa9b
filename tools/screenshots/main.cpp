// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the main window and every tool window to PNG files, on any platform
// (the offscreen one included): velmora_screenshots OUTPUT_FOLDER
#include "app/MDIfrmVelmora.h"
#include "app/MenuTable.h"
#include "app/frmAbout.h"
#include "app/frmHelp.h"
#include "refdata/Record.h"
#include "refdata/RecordFile.h"
#include "toolkit/Controls.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ToolWindow.h"
#include "toolkit/modVelmora.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace
{

// Sample records so that the tables and editors are shown filled, written by the
// program's own record files into the file of `layout`'s name in `dir`.
void writeRecords(const QDir& dir, const velmora::refdata::RecordLayout& layout,
    const QList<QStringList>& records)
{
    const QString path = dir.filePath(
        QString::fromUtf8(layout.fileName.data(), qsizetype(layout.fileName.size())));
    velmora::refdata::RecordFile file(layout, path.toStdString());
    if (file.open() != velmora::refdata::FileError::None)
        return;
    for (const QStringList& fields : records) {
        velmora::refdata::Record record(layout);
        for (int i = 0; i < fields.size(); ++i)
            record.setField(std::size_t(i), fields[i].toStdString());
        file.append(record);
    }
}

void writeSampleRecords(const QString& folder)
{
    const QDir dir(folder);
    writeRecords(dir, velmora::refdata::kConstLayout,
        { { QStringLiteral("Nombre d'Avogadro"), QStringLiteral("6.02214076E+23 mol-1") },
            { QStringLiteral("Constante de Boltzmann"), QStringLiteral("1.380649E-23 J.K-1") },
            { QStringLiteral("Constante de Planck"), QStringLiteral("6.62607015E-34 J.s") },
            { QStringLiteral("Constante des gaz parfaits"),
                QStringLiteral("8.314462618 J.mol-1.K-1") },
            { QStringLiteral("Charge élémentaire"), QStringLiteral("1.602176634E-19 C") },
            { QStringLiteral("Vitesse de la lumière"), QStringLiteral("299792458 m.s-1") } });
    writeRecords(dir, velmora::refdata::kPKLayout,
        { { QStringLiteral("CH3COOH"), QStringLiteral("CH3COO-"), QStringLiteral("4.76") },
            { QStringLiteral("NH4+"), QStringLiteral("NH3"), QStringLiteral("9.25") },
            { QStringLiteral("H3PO4"), QStringLiteral("H2PO4-"), QStringLiteral("2.15") },
            { QStringLiteral("HCOOH"), QStringLiteral("HCOO-"), QStringLiteral("3.75") },
            { QStringLiteral("HF"), QStringLiteral("F-"), QStringLiteral("3.17") } });
    writeRecords(dir, velmora::refdata::kRedoxLayout,
        { { QStringLiteral("Ag+"), QStringLiteral("Ag"), QStringLiteral("0.80") },
            { QStringLiteral("Zn2+"), QStringLiteral("Zn"), QStringLiteral("-0.76") },
            { QStringLiteral("Cu2+"), QStringLiteral("Cu"), QStringLiteral("0.34") },
            { QStringLiteral("MnO4- + 8H+"), QStringLiteral("Mn2+ + 4H2O"),
                QStringLiteral("1.51") },
            { QStringLiteral("2H+"), QStringLiteral("H2"), QStringLiteral("0.00") } });
}

// Types `text` in the box `name` of `tool`, when it has one.
void typeIn(QWidget* tool, const char* name, const QString& text)
{
    if (auto* box = tool->findChild<QLineEdit*>(QLatin1String(name))) {
        box->clear();
        QTest::keyClicks(box, text);
    }
}

// The worked examples of the help page, in the calculation windows.
bool useCalculation(QWidget* tool)
{
    const QString name = tool->objectName();
    if (name == QLatin1String("frmSolution")) {
        typeIn(tool, "txtFormule", QStringLiteral("NaCl"));
        typeIn(tool, "txtConc", QStringLiteral("0.1"));
        typeIn(tool, "txtVolume", QStringLiteral("250"));
        typeIn(tool, "txtC1", QStringLiteral("1"));
        typeIn(tool, "txtC2", QStringLiteral("0.1"));
        typeIn(tool, "txtV2", QStringLiteral("100"));
    } else if (name == QLatin1String("frmGaz")) {
        typeIn(tool, "txtP", QStringLiteral("1"));
        typeIn(tool, "txtN", QStringLiteral("1"));
        typeIn(tool, "txtT", QStringLiteral("0"));
        if (auto* unit = tool->findChild<QComboBox*>(QStringLiteral("cboTUnite")))
            unit->setCurrentIndex(1);
    } else if (name == QLatin1String("frmEquation")) {
        typeIn(tool, "txtEquation", QStringLiteral("KMnO4 + HCl = KCl + MnCl2 + Cl2 + H2O"));
    } else if (name == QLatin1String("frmRadio")) {
        if (auto* unit = tool->findChild<QComboBox*>(QStringLiteral("cboQuantite")))
            unit->setCurrentIndex(unit->findText(QStringLiteral("mol")));
        typeIn(tool, "txtN0", QStringLiteral("1"));
        typeIn(tool, "txtT", QStringLiteral("5726"));
    } else {
        return false;
    }
    for (const char* button : { "cmdCalculer", "cmdEquilibrer" })
        if (auto* press = tool->findChild<QPushButton*>(QLatin1String(button)))
            QTest::mouseClick(press, Qt::LeftButton);
    return true;
}

// What a user would do in a window before looking at it: type a formula, pick a solvent.
void useWindow(QWidget* tool)
{
    if (useCalculation(tool))
        return;
    if (auto* formula = tool->findChild<QLineEdit*>(QStringLiteral("txtFormule"))) {
        QTest::keyClicks(formula,
            tool->objectName() == QLatin1String("frmCalculMA") ? QStringLiteral("CuSO4.5H2O")
                                                               : QStringLiteral("Ca3(PO4)2"));
        QTest::keyClick(formula, Qt::Key_Return);
    }
    if (auto* solvent = tool->findChild<QComboBox*>(QStringLiteral("cbo_solvant"))) {
        const int water = solvent->findText(QStringLiteral("Eau"));
        solvent->setCurrentIndex(water);
        Q_EMIT solvent->activated(water);
    }
    auto* first = tool->findChild<QComboBox*>(QStringLiteral("cboFct1"));
    auto* second = tool->findChild<QComboBox*>(QStringLiteral("cboFct2"));
    if (first && second) {
        first->setCurrentIndex(0);
        Q_EMIT first->activated(0);
        second->setCurrentIndex(0);
        Q_EMIT second->activated(0);
    }
    // The calculations: a solution, a titration with a few measured points, a cell.
    const auto pick = [tool](const char* list, const QString& text) {
        if (auto* combo = tool->findChild<QComboBox*>(QLatin1String(list)))
            combo->setCurrentIndex(std::max(0, combo->findText(text)));
    };
    const auto typeIn = [tool](const char* name, const QString& text) {
        if (auto* box = tool->findChild<QLineEdit*>(QLatin1String(name)))
            box->setText(text);
    };
    const auto click = [tool](const char* name) {
        if (auto* button = tool->findChild<QPushButton*>(QLatin1String(name)))
            button->click();
    };
    if (tool->objectName() == QLatin1String("frmPH")) {
        pick("cboCouple", QStringLiteral("CH3COOH / CH3COO- (4.76)"));
        typeIn("txtCa", QStringLiteral("0.1"));
        click("cmdCalculer");
    }
    if (tool->objectName() == QLatin1String("frmTitrage")) {
        pick("cboCouple", QStringLiteral("CH3COOH / CH3COO- (4.76)"));
        if (auto* grid = tool->findChild<QTableWidget*>(QStringLiteral("grdMesures"))) {
            const double points[][2]
                = { { 0, 2.90 }, { 2, 4.15 }, { 4, 4.60 }, { 6, 4.95 }, { 8, 5.35 }, { 9, 5.72 },
                      { 9.6, 6.15 }, { 10.2, 10.95 }, { 11, 11.70 }, { 13, 12.15 }, { 16, 12.40 } };
            int row = 0;
            for (const auto& point : points) {
                grid->setItem(row, 0, new QTableWidgetItem(QString::number(point[0])));
                grid->setItem(row++, 1, new QTableWidgetItem(QString::number(point[1])));
            }
        }
        click("cmdTracer");
    }
    if (tool->objectName() == QLatin1String("frmTendances")) {
        pick("cboPropriete", QStringLiteral("Électronégativité (Pauling)"));
        if (auto* iron = tool->findChild<QWidget*>(QStringLiteral("tile_Fe")))
            iron->setFocus();
    }
    if (tool->objectName() == QLatin1String("frmNernst")) {
        pick("cboCouple", QStringLiteral("Cu2+ / Cu (0.34)"));
        typeIn("txtN", QStringLiteral("2"));
        pick("cboCouple2", QStringLiteral("Zn2+ / Zn (-0.76)"));
        typeIn("txtN2", QStringLiteral("2"));
        click("cmdCalculer");
    }

    // The isotopes of carbon, the help's worked example, chosen by typing their symbol.
    if (tool->objectName() == QLatin1String("frmIsotopes")) {
        if (auto* element = tool->findChild<QComboBox*>(QStringLiteral("cboElement")))
            QTest::keyClicks(element, QStringLiteral("C"));
    }

    auto* value = tool->findChild<QLineEdit*>(QStringLiteral("txtData1"));
    auto* source = tool->findChild<QRadioButton*>(QStringLiteral("chkAtm1"));
    auto* target = tool->findChild<QRadioButton*>(QStringLiteral("chkTorr2"));
    if (!source) {
        source = tool->findChild<QRadioButton*>(QStringLiteral("chkKJ1"));
        target = tool->findChild<QRadioButton*>(QStringLiteral("chkEV2"));
    }
    if (value && source && target) {
        QTest::mouseClick(source, Qt::LeftButton);
        QTest::keyClicks(value, QStringLiteral("1.5"));
        QTest::mouseClick(target, Qt::LeftButton);
    }
}

bool save(QWidget* widget, const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    const bool saved = widget->grab().save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    velmora::toolkit::installFontSubstitutions();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    // Record files in a scratch folder, so that the pictures never depend on (or touch)
    // a user's data; no message box may stop the run.
    QTemporaryDir scratch;
    velmora::modVelmora::setProgramDirectory(scratch.path());
    writeSampleRecords(scratch.path());
    // The help page, where the program looks for it.
    QDir(scratch.path()).mkdir(QStringLiteral("helpfiles"));
    QFile::copy(QStringLiteral(VELMORA_HELP_PAGE),
        QDir(scratch.path()).filePath(QStringLiteral("helpfiles/aide.htm")));
    velmora::toolkit::setMessageBoxHandler(
        [](QWidget*, const QString&, int, const QString&) { return 7; });

    bool ok = true;
    {
        velmora::app::MDIfrmVelmora window;
        window.resize(1000, 720);
        window.show();
        QApplication::processEvents();

        for (const velmora::app::MenuRow& entry : velmora::app::kMenu) {
            auto* action = window.findChild<QAction*>(QLatin1String(entry.name));
            if (!*entry.window || !action || !action->isEnabled())
                continue;
            action->trigger();
            QApplication::processEvents();
            if (QMdiSubWindow* sub = window.workspace()->activeSubWindow()) {
                useWindow(sub->widget());
                QApplication::processEvents();
                ok &= save(sub, folder, sub->objectName());
                if (auto* tool = qobject_cast<velmora::toolkit::ToolWindow*>(sub->widget()))
                    tool->unload();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }

        // The data sheet of one element, from a click in the periodic table; the sheet is
        // modal, so it is pictured and closed from a timer.
        window.findChild<QAction*>(QStringLiteral("mnuProp_Atom"))->trigger();
        if (auto* silver = window.findChild<QPushButton*>(QStringLiteral("cmd_Ag"))) {
            QTimer::singleShot(300, [&] {
                if (auto* sheet = window.findChild<QWidget*>(QStringLiteral("frmData"))) {
                    ok &= save(sheet, folder, QStringLiteral("frmData"));
                    sheet->close();
                }
            });
            QTest::mouseClick(silver, Qt::LeftButton);
        }

        // The periodic trends in their two other views, as the help's example goes on: the
        // states at 500 K, and the first ionisation energy against Z.
        window.findChild<QAction*>(QStringLiteral("mnuTendances"))->trigger();
        QApplication::processEvents();
        if (QMdiSubWindow* sub = window.workspace()->activeSubWindow()) {
            QWidget* trends = sub->widget();
            auto* property = trends->findChild<QComboBox*>(QStringLiteral("cboPropriete"));
            auto* views = trends->findChild<QTabWidget*>(QStringLiteral("tabVues"));
            if (property && views) {
                property->setCurrentIndex(property->count() - 1);
                typeIn(trends, "txtTemperature", QStringLiteral("500"));
                QApplication::processEvents();
                ok &= save(sub, folder, QStringLiteral("frmTendances_etats"));
                property->setCurrentIndex(
                    property->findText(QStringLiteral("Première énergie d'ionisation")));
                views->setCurrentIndex(1);
                QApplication::processEvents();
                ok &= save(sub, folder, QStringLiteral("frmTendances_courbe"));
            }
            if (auto* tool = qobject_cast<velmora::toolkit::ToolWindow*>(trends))
                tool->unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }

        // The two windows of the "?" menu.
        velmora::app::frmAbout about(&window);
        about.show();
        QApplication::processEvents();
        ok &= save(&about, folder, QStringLiteral("frmAbout"));
        about.hide();
        velmora::app::frmHelp help(&window);
        help.show();
        QApplication::processEvents();
        ok &= save(&help, folder, QStringLiteral("frmHelp"));
        help.hide();

        // The main window as a user sees it with a few tools open, for the README.
        window.findChild<QAction*>(QStringLiteral("mnuCalcMassAto"))->trigger();
        if (QMdiSubWindow* sub = window.workspace()->activeSubWindow()) {
            useWindow(sub->widget());
            sub->move(560, 20);
        }
        window.findChild<QAction*>(QStringLiteral("mnuConst"))->trigger();
        if (QMdiSubWindow* sub = window.workspace()->activeSubWindow())
            sub->move(300, 300);
        QApplication::processEvents();
        ok &= save(&window, folder, QStringLiteral("MDIfrmVelmora"));
    }
    return ok ? 0 : 1;
}
