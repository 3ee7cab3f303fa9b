// SPDX-License-Identifier: GPL-3.0-or-later
// The property against Z, drawn with Qt Charts: built only where Qt Charts is.
#include "elements/ui/frmTendances.h"
#include "toolkit/MessageBox.h"
#include "toolkit/tests/TestEnvironment.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

#include <memory>

using velmora::elements::frmTendances;
using velmora::testing::TestEnvironment;

// Each test runs on a fresh frmTendances window and TestEnvironment made in init() and destroyed
// in cleanup(), and reads the chart back through the widgets' object names, so renaming
// chtPropriete, cboPropriete, tabVues, spnZMin, spnZMax, chkLog or cmdImage in the form breaks
// these lookups.
class tst_frmTendances_courbe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pointsJoinedWithGapsAndPeriods();
    void rangeOfZ();
    void tooltipNamesTheElement();
    void logarithmicAxis();
    void imageAsPngOrPdf_data();
    void imageAsPngOrPdf();

private:
    QChart* chart() const
    {
        return m_window->findChild<QChartView*>(QStringLiteral("chtPropriete"))->chart();
    }
    QScatterSeries* points() const
    {
        // The first scatter series holds the plotted values; nullptr when the chart has none.
        for (QAbstractSeries* series : chart()->series())
            if (auto* scatter = qobject_cast<QScatterSeries*>(series))
                return scatter;
        return nullptr;
    }
    // Lines joining the points, and the dashed lines at the ends of the periods.
    QList<QLineSeries*> lines(bool periods) const
    {
        QList<QLineSeries*> found;
        for (QAbstractSeries* series : chart()->series()) {
            auto* line = qobject_cast<QLineSeries*>(series);
            // A line series counts as a period line when its name starts with « Fin de la période
            // », otherwise as a run of joined points; periods picks which of the two lists is
            // built.
            if (line && !qobject_cast<QScatterSeries*>(series)
                && line->name().startsWith(QStringLiteral("Fin de la période")) == periods)
                found << line;
        }
        return found;
    }
    void choose(int entry)
    {
        // The property is picked first, then tabVues is switched to its second page.
        m_window->findChild<QComboBox*>(QStringLiteral("cboPropriete"))->setCurrentIndex(entry);
        m_window->findChild<QTabWidget*>(QStringLiteral("tabVues"))->setCurrentIndex(1);
    }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<frmTendances> m_window;
};

void tst_frmTendances_courbe::initTestCase()
{
    // The expected texts use a decimal comma and French words, so the default locale must be
    // French before any window is made.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void tst_frmTendances_courbe::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_window = std::make_unique<frmTendances>();
    // The window is shown and exposed before each test so that clicks and key presses reach
    // laid-out widgets.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_frmTendances_courbe::cleanup()
{
    // The window goes before the environment, the reverse of the order init() made them in.
    m_window.reset();
    m_env.reset();
}

void tst_frmTendances_courbe::pointsJoinedWithGapsAndPeriods()
{
    choose(1); // électronégativité
    QScatterSeries* scatter = points();
    QVERIFY(scatter);
    // 118 elements, less He, Ne, Ar and the fifteen from 104 on.
    QCOMPARE(scatter->count(), 118 - 3 - 15);
    // Point 0 is hydrogen: x is Z, y the value.
    QCOMPARE(scatter->at(0), QPointF(1, 2.20));
    // Broken at He, Ne and Ar: H alone, Li to F, Na to Cl, K to Lr.
    const QList<QLineSeries*> runs = lines(false);
    // Each gap in the data starts a new line series, so three gaps give four runs; run 1 must span
    // Z 3 to 9 and run 3 end at Z 103.
    QCOMPARE(runs.size(), 4);
    QCOMPARE(runs.at(1)->at(0).x(), 3.0);
    QCOMPARE(runs.at(1)->points().constLast().x(), 9.0);
    QCOMPARE(runs.at(3)->points().constLast().x(), 103.0);
    QList<double> ends;
    for (QLineSeries* period : lines(true))
        ends << period->at(0).x();
    // The dashed period lines are expected at Z 2, 10, 18, 36, 54 and 86, each series giving its x
    // in its first point.
    QCOMPARE(ends, QList<double>({ 2, 10, 18, 36, 54, 86 }));
}

void tst_frmTendances_courbe::rangeOfZ()
{
    choose(4); // première énergie d'ionisation
    // The upper bound is set first, then the lower bound is typed over its selected text as a user
    // would, so the range becomes Z 11 to 18.
    m_window->findChild<QSpinBox*>(QStringLiteral("spnZMax"))->setValue(18);
    auto* first = m_window->findChild<QSpinBox*>(QStringLiteral("spnZMin"));
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("11"));
    // Z 11 to 18 inclusive is 8 points.
    QCOMPARE(points()->count(), 8);
    QCOMPARE(points()->at(0).x(), 11.0);
    QCOMPARE(points()->at(7), QPointF(18, 15.7596));
    auto* axis = qobject_cast<QValueAxis*>(chart()->axes(Qt::Horizontal).constFirst());
    // The horizontal axis reaches half a unit beyond the first and last Z: 10.5 and 18.5.
    QCOMPARE(axis->min(), 10.5);
    QCOMPARE(axis->max(), 18.5);
    // Only the period end at Z 18 falls inside the range.
    QCOMPARE(lines(true).size(), 1);
    QCOMPARE(lines(true).constFirst()->at(0).x(), 18.0);
}

void tst_frmTendances_courbe::tooltipNamesTheElement()
{
    choose(1);
    auto* view = m_window->findChild<QChartView*>(QStringLiteral("chtPropriete"));
    // The hover signal is emitted by hand instead of moving the mouse; true must set the view's
    // tooltip and false must clear it.
    Q_EMIT points()->hovered(QPointF(9, 3.98), true);
    QCOMPARE(
        view->toolTip(), QStringLiteral("F — Fluor (Z = 9)\nÉlectronégativité (Pauling) : 3,98"));
    Q_EMIT points()->hovered(QPointF(9, 3.98), false);
    QVERIFY(view->toolTip().isEmpty());
    // The points of the melting and boiling curves name their element too.
    choose(10);
    Q_EMIT points()->hovered(QPointF(80, 234.28), true);
    // QChar(0x202F), the narrow no-break space, is expected between the value and its unit.
    QCOMPARE(view->toolTip(),
        QStringLiteral("Hg — Mercure (Z = 80)\nTempérature de fusion : 234,28%1K")
            .arg(QChar(0x202F)));
}

void tst_frmTendances_courbe::logarithmicAxis()
{
    choose(6); // masse volumique
    // A linear axis is shown until chkLog is clicked, which must replace it with a logarithmic one
    // spanning at least 0.08988 to 22590.
    QVERIFY(qobject_cast<QValueAxis*>(chart()->axes(Qt::Vertical).constFirst()));
    auto* log = m_window->findChild<QCheckBox*>(QStringLiteral("chkLog"));
    log->click();
    auto* axis = qobject_cast<QLogValueAxis*>(chart()->axes(Qt::Vertical).constFirst());
    QVERIFY(axis);
    QVERIFY(axis->min() <= 0.08988);
    QVERIFY(axis->max() >= 22590);
}

void tst_frmTendances_courbe::imageAsPngOrPdf_data()
{
    // Each row gives the filter picked in the dialog, the name typed, the single file expected and
    // its first bytes; the third row expects a typed .pdf suffix to win over the PNG filter.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("PNG") << "Image PNG (*.png)"
                         << "tendance"
                         << "tendance.png" << QByteArray("\x89PNG\r\n\x1a\n");
    QTest::newRow("PDF") << "Document PDF (*.pdf)"
                         << "tendance"
                         << "tendance.pdf" << QByteArray("%PDF");
    QTest::newRow("suffixe tapé") << "Image PNG (*.png)"
                                  << "tendance.pdf"
                                  << "tendance.pdf" << QByteArray("%PDF");
}

void tst_frmTendances_courbe::imageAsPngOrPdf()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, file);
    QFETCH(QByteArray, magic);
    choose(0);
    // The temporary directory and its files are removed when the test returns.
    QTemporaryDir dir;
    // The save dialog is modal, so the click on cmdImage does not return until it closes; a timer
    // polling every 20 ms fills the dialog from inside that loop, and the lambda reports whether a
    // save dialog was seen.
    const auto save = [&] {
        bool seen = false;
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [&, poll] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll->stop();
            seen = dialog->acceptMode() == QFileDialog::AcceptSave;
            dialog->setDirectory(dir.path());
            // fileTypeCombo and fileNameEdit are object names inside Qt's own file dialog; the
            // filter list is stepped down one entry at a time until its text matches filter or its
            // last entry is reached.
            if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
                types->setFocus();
                while (types->currentText() != filter && types->currentIndex() + 1 < types->count())
                    QTest::keyClick(types, Qt::Key_Down);
            }
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Without a name field the dialog is rejected so that the click returns instead of
            // hanging the test.
            if (!name) {
                dialog->reject();
                return;
            }
            name->setFocus();
            name->clear();
            QTest::keyClicks(name, typed);
            QTest::keyClick(name, Qt::Key_Return);
            // A dialog still open after Return is rejected for the same reason.
            if (dialog->isVisible())
                dialog->reject();
        });
        poll->start(20);
        QTest::mouseClick(
            m_window->findChild<QPushButton*>(QStringLiteral("cmdImage")), Qt::LeftButton);
        // The timer is only deleted once control is back in the event loop.
        poll->deleteLater();
        return seen;
    };
    QVERIFY(save());
    // A first save into an empty directory asks nothing.
    QVERIFY(m_env->messages.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { file });
    QFile written(dir.filePath(file));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(magic.size()).startsWith(magic));
    written.close();

    // Saved again: the user is asked first; Non leaves the file as it was, Oui replaces it.
    QVERIFY(written.resize(10));
    QVERIFY(save());
    // With no answer queued, the question is recorded once and the file keeps its 10 bytes, as for
    // Non.
    QCOMPARE(m_env->messages.size(), 1);
    QCOMPARE(m_env->messages.first().text,
        QStringLiteral("Le fichier %1 existe déjà.\nVoulez-vous le remplacer ?")
            .arg(QDir::toNativeSeparators(dir.filePath(file))));
    QCOMPARE(QFileInfo(written).size(), 10);
    // Queuing Oui lets the third save replace the file, which must then hold more than 100 bytes.
    m_env->answers.push_back(velmora::toolkit::kAnswerYes);
    QVERIFY(save());
    QVERIFY(QFileInfo(written).size() > 100);
}

QTEST_MAIN(tst_frmTendances_courbe)
#include "tst_frmTendances_courbe.moc"
