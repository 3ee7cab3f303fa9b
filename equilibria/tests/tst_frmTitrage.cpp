// SPDX-License-Identifier: GPL-3.0-or-later
#include "equilibria/ui/frmTitrage.h"
#include "refdata/tests/TestFiles.h"
#include "toolkit/MessageBox.h"
#include "toolkit/modVelmora.h"
#include "toolkit/tests/Controls.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

#include <memory>

using velmora::equilibria::frmTitrage;
using velmora::testing::child;
using velmora::testing::TestEnvironment;
namespace testdata = velmora::refdata::testdata;

class tst_frmTitrage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensWithTheUsersPairs();
    void trace_data();
    void trace();
    void mismatchAndBadInput_data();
    void mismatchAndBadInput();
    void measuredPointsPastedAndTyped();
    void copyGivesTheComputedPoints();
    void imageAsPngOrPdf_data();
    void imageAsPngOrPdf();

private:
    QLineEdit* box(const char* name)
    {
        return child<QLineEdit>(m_window.get(), QLatin1String(name));
    }
    QString shown(const char* name)
    {
        return child<QLabel>(m_window.get(), QLatin1String(name))->text();
    }
    void choose(const char* list, const QString& text);
    void type(const char* name, const QString& text);
    void clickTracer()
    {
        QTest::mouseClick(
            child<QPushButton>(m_window.get(), QStringLiteral("cmdTracer")), Qt::LeftButton);
    }
    QChart* chart()
    {
        return child<QChartView>(m_window.get(), QStringLiteral("chtTitrage"))->chart();
    }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frmTitrage> m_window;
};

void tst_frmTitrage::init()
{
    m_env = std::make_unique<TestEnvironment>();
    testdata::writeBytes(m_env->filePath(QStringLiteral("pkcst.rec")).toStdString(),
        testdata::pkRecord("CH3CO2H", "CH3CO2-", "4.76") + testdata::pkRecord("NH4+", "NH3", "9.26")
            + testdata::pkRecord("H3PO4", "H2PO4-", "2.12")
            + testdata::pkRecord("H2PO4-", "HPO4\xB2-", "7.21")
            + testdata::pkRecord("HPO4\xB2-", "PO4\xB3-", "12.38")
            + testdata::pkRecord("H2CO3", "HCO3-", "6.37")
            + testdata::pkRecord("HCO3-", "CO3\xB2-", "10.33"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    m_window = std::make_unique<frmTitrage>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_frmTitrage::cleanup()
{
    m_window.reset();
    QLocale::setDefault(QLocale::c());
    m_env.reset();
}

void tst_frmTitrage::choose(const char* list, const QString& text)
{
    auto* combo = child<QComboBox>(m_window.get(), QLatin1String(list));
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), text);
}

void tst_frmTitrage::type(const char* name, const QString& text)
{
    QLineEdit* edit = box(name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void tst_frmTitrage::opensWithTheUsersPairs()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("frmTitrage"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Courbe de titrage"));
    QCOMPARE(velmora::modVelmora::screenCode(), QStringLiteral("TI01"));
    auto* titrage = child<QComboBox>(m_window.get(), QStringLiteral("cboTitrage"));
    QCOMPARE(titrage->count(), 2);
    QCOMPARE(titrage->itemText(0), QStringLiteral("Acide par base forte"));
    QCOMPARE(titrage->itemText(1), QStringLiteral("Base par acide fort"));
    auto* couple = child<QComboBox>(m_window.get(), QStringLiteral("cboCouple"));
    QCOMPARE(couple->count(), 10);
    QCOMPARE(couple->itemText(0), QStringLiteral("Acide fort"));
    QCOMPARE(couple->itemText(1), QStringLiteral("Base forte"));
    QCOMPARE(couple->itemText(2), QStringLiteral("CH3CO2H / CH3CO2- (4.76)"));
    QCOMPARE(couple->itemText(9), QStringLiteral("Autre couple…"));
    QVERIFY(!box("txtPKa1")->isEnabled());
    auto* grid = child<QTableWidget>(m_window.get(), QStringLiteral("grdMesures"));
    QCOMPARE(grid->columnCount(), 2);
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("V (mL)"));
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("pH"));
    QCOMPARE(QApplication::focusWidget(), titrage);
    QStringList order;
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    // The acidities are greyed for a strong acid, "Copier" until a curve is drawn.
    QCOMPARE(order,
        QStringList({ "cboCouple", "txtC", "txtV", "txtCt", "txtVmax", "cmdTracer", "cmdImage",
            "cmdClose", "grdMesures", "cboTitrage" }));
    // The axes say what they hold, with units.
    const auto axes = chart()->axes();
    QStringList titles;
    for (QAbstractAxis* axis : axes)
        titles << axis->titleText();
    QCOMPARE(titles, QStringList({ "V versé (mL)", "pH" }));
    // Escape closes it as the other tools.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!m_window->isVisible());
}

void tst_frmTitrage::trace_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("species");
    QTest::addColumn<QString>("vmax");
    QTest::addColumn<QString>("titrated");
    QTest::addColumn<QString>("veq");
    QTest::addColumn<QString>("pHeq");
    QTest::addColumn<QString>("pHhalf");
    QTest::addColumn<int>("marks");
    // 10 mL at 0,1 mol/L titrated at 0,1 mol/L; the pH from an independent calculation
    // (bisection on the proton balance, apart from this program).
    QTest::newRow("HCl") << "Acide par base forte"
                         << "Acide fort"
                         << "20"
                         << "Acide fort"
                         << "Véq1 = 10,00 mL"
                         << "7,00"
                         << "1,48" << 1;
    QTest::newRow("NaOH") << "Base par acide fort"
                          << "Base forte"
                          << "20"
                          << "Base forte"
                          << "Véq1 = 10,00 mL"
                          << "7,00"
                          << "12,52" << 1;
    QTest::newRow("acide acétique") << "Acide par base forte"
                                    << "CH3CO2H / CH3CO2- (4.76)"
                                    << "20"
                                    << "CH3CO2H"
                                    << "Véq1 = 10,00 mL"
                                    << "8,73"
                                    << "4,76" << 1;
    QTest::newRow("ammoniac") << "Base par acide fort"
                              << "NH4+ / NH3 (9.26)"
                              << "20"
                              << "NH3"
                              << "Véq1 = 10,00 mL"
                              << "5,28"
                              << "9,26" << 1;
    QTest::newRow("H3PO4") << "Acide par base forte"
                           << "H3PO4 / H2PO4- (2.12)"
                           << "35"
                           << "H3PO4 (3 acidités)"
                           << "Véq1 = 10,00 mL ; Véq2 = 20,00 mL ; Véq3 = 30,00 mL"
                           << "4,70 ; 9,68 ; 12,18"
                           << "2,26 ; 7,21 ; 11,87" << 3;
    QTest::newRow("carbonate") << "Base par acide fort"
                               << "H2CO3 / HCO3- (6.37)"
                               << "25"
                               << "CO3²- (2 acidités)"
                               << "Véq1 = 10,00 mL ; Véq2 = 20,00 mL"
                               << "8,35 ; 3,92"
                               << "10,32 ; 6,37" << 2;
    QTest::newRow("H3PO4 jusqu'à 15 mL")
        << "Acide par base forte"
        << "H3PO4 / H2PO4- (2.12)"
        << "15"
        << "H3PO4 (3 acidités)"
        << "Véq1 = 10,00 mL ; Véq2 = 20,00 mL (au-delà de Vmax) ; Véq3 = 30,00 mL (au-delà de "
           "Vmax)"
        << "4,70 ; 9,68 ; 12,18"
        << "2,26 ; 7,21 ; 11,87" << 1;
}

void tst_frmTitrage::trace()
{
    QFETCH(QString, kind);
    QFETCH(QString, species);
    QFETCH(QString, vmax);
    QFETCH(QString, titrated);
    QFETCH(QString, veq);
    QFETCH(QString, pHeq);
    QFETCH(QString, pHhalf);
    QFETCH(int, marks);
    choose("cboTitrage", kind);
    choose("cboCouple", species);
    type("txtC", QStringLiteral("0,1"));
    type("txtV", QStringLiteral("10"));
    type("txtCt", QStringLiteral("1e-1"));
    type("txtVmax", vmax);
    clickTracer();
    QVERIFY2(m_env->messages.isEmpty(),
        qPrintable(m_env->messages.isEmpty() ? QString() : m_env->messages.first().text));
    QCOMPARE(shown("lblEspece"), QStringLiteral("Espèce titrée : ") + titrated);
    QCOMPARE(shown("lblVeq"), QStringLiteral("Équivalence : ") + veq);
    QCOMPARE(shown("lblPHeq"), QStringLiteral("pH à l'équivalence : ") + pHeq);
    QCOMPARE(shown("lblPHdemi"), QStringLiteral("pH à la demi-équivalence : ") + pHhalf);

    // The curve: at least 400 points from 0 to Vmax; each equivalence within reach marked
    // and labelled on it.
    auto* curve = qobject_cast<QLineSeries*>(chart()->series().first());
    QVERIFY(curve);
    QVERIFY(curve->count() >= 400);
    QCOMPARE(curve->at(0).x(), 0.0);
    QCOMPARE(curve->at(curve->count() - 1).x(), vmax.toDouble());
    QStringList labels;
    for (QAbstractSeries* series : chart()->series())
        if (auto* mark = qobject_cast<QScatterSeries*>(series); mark && mark->pointLabelsVisible())
            labels << mark->pointLabelsFormat();
    QCOMPARE(labels.size(), marks);
    QVERIFY2(labels.first().startsWith(QStringLiteral("Véq1 = 10,00 mL, pH ")),
        qPrintable(labels.first()));
    auto* axisX = qobject_cast<QValueAxis*>(chart()->axes(Qt::Horizontal).first());
    QCOMPARE(axisX->max(), vmax.toDouble());

    // Enter draws again, after a change that took the curve away.
    type("txtVmax", QStringLiteral("12"));
    QCOMPARE(curve->count(), 0);
    QCOMPARE(shown("lblVeq"), QString());
    QTest::keyClick(box("txtVmax"), Qt::Key_Return);
    QVERIFY(curve->count() >= 400);
    QCOMPARE(curve->at(curve->count() - 1).x(), 12.0);
}

void tst_frmTitrage::mismatchAndBadInput_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("species");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString concentration = QStringLiteral("Les concentrations doivent être des nombres");
    QTest::newRow("base forte par une base") << "Acide par base forte"
                                             << "Base forte"
                                             << ""
                                             << ""
                                             << "Une base forte ne se dose pas";
    QTest::newRow("acide fort par un acide") << "Base par acide fort"
                                             << "Acide fort"
                                             << ""
                                             << ""
                                             << "ni un acide fort par un acide";
    QTest::newRow("C texte") << "Acide par base forte"
                             << "Acide fort"
                             << "txtC"
                             << "abc" << concentration;
    QTest::newRow("C nulle") << "Acide par base forte"
                             << "Acide fort"
                             << "txtC"
                             << "0" << concentration;
    QTest::newRow("Ct trop grande") << "Acide par base forte"
                                    << "Acide fort"
                                    << "txtCt"
                                    << "25" << concentration;
    QTest::newRow("V négatif") << "Acide par base forte"
                               << "Acide fort"
                               << "txtV"
                               << "-1"
                               << "Le volume de la solution titrée";
    QTest::newRow("V vide") << "Acide par base forte"
                            << "Acide fort"
                            << "txtV"
                            << ""
                            << "Le volume de la solution titrée";
    QTest::newRow("Vmax nul") << "Acide par base forte"
                              << "Acide fort"
                              << "txtVmax"
                              << "0"
                              << "Le volume versé maximal";
    QTest::newRow("pKa texte") << "Acide par base forte"
                               << "Autre couple…"
                               << "txtPKa1"
                               << "x"
                               << "Le pKa1 doit être un nombre";
}

void tst_frmTitrage::mismatchAndBadInput()
{
    QFETCH(QString, kind);
    QFETCH(QString, species);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    clickTracer();
    QVERIFY(!shown("lblVeq").isEmpty());
    choose("cboTitrage", kind);
    choose("cboCouple", species);
    if (!name.isEmpty())
        type(name.toLatin1().constData(), typed);
    clickTracer();
    QCOMPARE(m_env->messages.size(), 1);
    QVERIFY2(
        m_env->messages.first().text.contains(message), qPrintable(m_env->messages.first().text));
    QCOMPARE(shown("lblVeq"), QString());
    QCOMPARE(qobject_cast<QLineSeries*>(chart()->series().first())->count(), 0);
    QVERIFY(!child<QPushButton>(m_window.get(), QStringLiteral("cmdCopier"))->isEnabled());
}

void tst_frmTitrage::measuredPointsPastedAndTyped()
{
    auto* grid = child<QTableWidget>(m_window.get(), QStringLiteral("grdMesures"));
    // A spreadsheet's copy: a heading, tabs, decimal commas; then a line with semicolons
    // and a decimal point, and one that is no number.
    QApplication::clipboard()->setText(QStringLiteral(
        "V (mL)\tpH\r\n0\t2,88\r\n2\t4,14\r\n4\t4,57\r\n5\t4,75\r\n6\t4,92\r\n8\t5,34\r\n"
        "9\t5,70\r\n9,5\t6,02\r\n9,9\t7,05\r\n10,1\t10,40\r\n10,5;11.32\r\n11\t11,68\r\n"
        "12\tvu\r\n"));
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("0"));
    QCOMPARE(grid->item(10, 1)->text(), QStringLiteral("11.32"));
    QCOMPARE(grid->item(12, 1)->text(), QStringLiteral("vu"));
    QScatterSeries* measured = nullptr;
    for (QAbstractSeries* series : chart()->series())
        if (series->name() == QStringLiteral("pH mesuré"))
            measured = qobject_cast<QScatterSeries*>(series);
    QVERIFY(measured);
    QCOMPARE(measured->count(), 12);
    const QString result = shown("lblVeqMesure");
    const QRegularExpression read(
        QStringLiteral("^Mesures : Véq = ([0-9]+,[0-9]{2}) mL \\(maximum de dpH/dV\\), pH à "
                       "Véq/2 = ([0-9]+,[0-9]{2}) "));
    const auto match = read.match(result);
    QVERIFY2(match.hasMatch(), qPrintable(result));
    QVERIFY(qAbs(match.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() - 10.0)
        < 0.1);
    QVERIFY(qAbs(match.captured(2).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() - 4.75)
        < 0.03);
    QVERIFY2(result.endsWith(QStringLiteral("1 ligne(s) ignorée(s) : V et pH doivent être des "
                                            "nombres.")),
        qPrintable(result));

    // Typed over: the reading changes as the cell is left.
    grid->setFocus();
    grid->setCurrentCell(12, 1);
    QTest::keyClick(grid, Qt::Key_1);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("1,96"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(grid->item(12, 1)->text(), QStringLiteral("11,96"));
    QCOMPARE(measured->count(), 13);
    QVERIFY(!shown("lblVeqMesure").contains(QStringLiteral("ignorée")));

    // Cleared: nothing left to read.
    for (QAction* action : grid->actions())
        if (action->objectName() == QStringLiteral("mnuEffacer"))
            action->trigger();
    QCOMPARE(measured->count(), 0);
    QCOMPARE(shown("lblVeqMesure"), QStringLiteral("Aucun point mesuré."));
    // Two points are not enough.
    QApplication::clipboard()->setText(QStringLiteral("1;3\n2;4\n"));
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(shown("lblVeqMesure").contains(QStringLiteral("au moins trois volumes")));
    // A measure beyond Vmax widens the axis, so that it is seen.
    auto* axisX = qobject_cast<QValueAxis*>(chart()->axes(Qt::Horizontal).first());
    QCOMPARE(axisX->max(), 20.0);
    QApplication::clipboard()->setText(QStringLiteral("32,5;7\n"));
    grid->setCurrentCell(2, 0);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(axisX->max(), 32.5);
}

void tst_frmTitrage::copyGivesTheComputedPoints()
{
    auto* copier = child<QPushButton>(m_window.get(), QStringLiteral("cmdCopier"));
    QVERIFY(!copier->isEnabled());
    clickTracer();
    QVERIFY(copier->isEnabled());
    QApplication::clipboard()->clear();
    QTest::mouseClick(copier, Qt::LeftButton);
    const QStringList lines
        = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), frmTitrage::kCurvePoints + 1);
    QCOMPARE(lines.first(), QStringLiteral("V (mL)\tpH"));
    QCOMPARE(lines.at(1), QStringLiteral("0,0000\t1,0000"));
    QCOMPARE(lines.last(), QStringLiteral("20,0000\t12,5229"));
    // Halfway, the equivalence of a strong acid: neutral.
    QCOMPARE(lines.at(1 + frmTitrage::kCurvePoints / 2), QStringLiteral("10,0000\t7,0000"));
}

void tst_frmTitrage::imageAsPngOrPdf_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("PNG") << "Image PNG (*.png)"
                         << "courbe"
                         << "courbe.png" << QByteArray("\x89PNG");
    QTest::newRow("PDF") << "Document PDF (*.pdf)"
                         << "courbe"
                         << "courbe.pdf" << QByteArray("%PDF");
    QTest::newRow("suffixe tapé") << "Image PNG (*.png)"
                                  << "courbe.pdf"
                                  << "courbe.pdf" << QByteArray("%PDF");
}

void tst_frmTitrage::imageAsPngOrPdf()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, file);
    QFETCH(QByteArray, magic);
    clickTracer();
    QTemporaryDir dir;
    const auto save = [&] {
        bool seen = false;
        // Answered as soon as the dialog is up (a poll: it opens inside the click).
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [&, poll] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll->stop();
            seen = dialog->acceptMode() == QFileDialog::AcceptSave;
            dialog->setDirectory(dir.path());
            // The type chosen in its list, as a user does.
            if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
                types->setFocus();
                while (types->currentText() != filter && types->currentIndex() + 1 < types->count())
                    QTest::keyClick(types, Qt::Key_Down);
            }
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) {
                dialog->reject();
                return;
            }
            name->setFocus();
            name->clear();
            QTest::keyClicks(name, typed);
            QTest::keyClick(name, Qt::Key_Return);
            if (dialog->isVisible())
                dialog->reject(); // not accepted: the check below fails instead of hanging
        });
        poll->start(20);
        QTest::mouseClick(
            child<QPushButton>(m_window.get(), QStringLiteral("cmdImage")), Qt::LeftButton);
        poll->deleteLater();
        return seen;
    };
    QVERIFY(save());
    QVERIFY2(m_env->messages.isEmpty(),
        qPrintable(m_env->messages.isEmpty() ? QString() : m_env->messages.first().text));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { file });
    QFile written(dir.filePath(file));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(4).startsWith(magic));
    written.close();
    QVERIFY(m_env->messages.isEmpty());

    // Saved again: the user is asked first; Non leaves the file as it was.
    QVERIFY(written.resize(10));
    QVERIFY(save());
    QCOMPARE(m_env->messages.size(), 1);
    QVERIFY(m_env->messages.first().text.startsWith(QStringLiteral("Le fichier ")));
    QVERIFY(m_env->messages.first().text.endsWith(
        QStringLiteral("existe déjà.\nVoulez-vous le remplacer ?")));
    QCOMPARE(QFileInfo(written).size(), 10);
    m_env->answers.push_back(velmora::toolkit::kAnswerYes);
    QVERIFY(save());
    QVERIFY(QFileInfo(written).size() > 100);
}

QTEST_MAIN(tst_frmTitrage)
#include "tst_frmTitrage.moc"
