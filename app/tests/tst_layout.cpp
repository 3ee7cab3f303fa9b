// SPDX-License-Identifier: GPL-3.0-or-later
// Every window opened through the menu and drawn with the fonts the set-up installs: no
// caption runs into another control, no caption is cut by its own box, and every control
// lies wholly inside its parent. The data sheet is checked for every element of the
// periodic table.
#include "app/MDIfrmVelmora.h"
#include "app/MenuTable.h"
#include "app/frmAbout.h"
#include "app/frmHelp.h"
#include "app/tests/TestSupport.h"
#include "toolkit/Controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cmath>

using velmora::app::MDIfrmVelmora;

namespace
{

// What is wrong with the layout of `window`, one entry per fault, empty when nothing is.
QStringList layoutFaults(QWidget* window)
{
    QStringList faults;
    auto describe = [](const QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    };
    for (auto* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty() || label->wordWrap())
            continue;
        if (!label->pixmap().isNull())
            continue;
        // A caption wider than its box is cut.
        int textWidth = 0;
        if (label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
            // Laid out as the label lays it out: its markup takes no room.
            QTextDocument document;
            document.setDefaultFont(label->font());
            document.setDocumentMargin(0);
            document.setHtml(label->text());
            textWidth = int(std::ceil(document.idealWidth()));
        } else {
            for (const QString& line : label->text().split(QLatin1Char('\n')))
                textWidth = std::max(textWidth, label->fontMetrics().horizontalAdvance(line));
        }
        if (textWidth > label->contentsRect().width())
            faults << describe(label)
                    + QStringLiteral(" is cut (%1 > %2 px)")
                          .arg(textWidth)
                          .arg(label->contentsRect().width());
        // A caption that covers a neighbour, or is covered by it.
        QWidget* parent = label->parentWidget();
        for (QObject* object : parent->children()) {
            auto* other = qobject_cast<QWidget*>(object);
            if (!other || other == label || !other->isVisibleTo(window))
                continue;
            if (auto* otherLabel = qobject_cast<QLabel*>(other);
                otherLabel && otherLabel->text().isEmpty())
                continue;
            // The subscript of the density heading stands against its d by design.
            const QStringList pair { label->objectName(), other->objectName() };
            if (pair.contains(QStringLiteral("lbl_dens"))
                && pair.contains(QStringLiteral("lbl_20")))
                continue;
            if (label->geometry().intersects(other->geometry()))
                faults << describe(label) + QStringLiteral(" overlaps ") + describe(other);
        }
    }
    for (auto* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        int needed = button->fontMetrics().horizontalAdvance(button->text()) + 2;
        // Radio buttons need room for their mark too.
        if (qobject_cast<QRadioButton*>(button)) {
            const QStyle* style = button->style();
            needed += style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
                + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
        }
        if (needed > button->width())
            faults << describe(button)
                    + QStringLiteral(" is cut (%1 > %2 px)").arg(needed).arg(button->width());
    }
    // A control lies inside its parent: one standing partly outside is cut by it, one wholly
    // outside is not seen at all.
    for (auto* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window) || control->isWindow())
            continue;
        // Unnamed widgets and those named qt_... are the parts Qt builds inside its own
        // controls (scroll bars, viewports), which it places itself.
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QRect room = control->parentWidget()->rect();
        const QRect place = control->geometry();
        if (room.contains(place))
            continue;
        faults << describe(control)
                + (room.intersects(place) ? QStringLiteral(" is cut by ")
                                          : QStringLiteral(" lies outside "))
                + describe(control->parentWidget())
                + QStringLiteral(" (%1,%2 %3x%4 in %5x%6 px)")
                      .arg(place.x())
                      .arg(place.y())
                      .arg(place.width())
                      .arg(place.height())
                      .arg(room.width())
                      .arg(room.height());
    }
    faults.removeDuplicates();
    return faults;
}

// Puts texts into the windows whose captions are empty until used.
void useWindow(QWidget* tool, int pick)
{
    for (const char* name : { "cbo_solvant", "cboFct1", "cboFct2" }) {
        if (auto* combo = tool->findChild<QComboBox*>(QLatin1String(name))) {
            const int index = pick % combo->count();
            combo->setCurrentIndex(index);
            Q_EMIT combo->activated(index);
        }
    }
}

} // namespace

class tst_layout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void windowsKeepTheirCaptionsClear_data();
    void windowsKeepTheirCaptionsClear();
    void dataSheetOfEveryElementIsClear();
    void frameAboutBoxAndHelpAreClear();
};

void tst_layout::initTestCase()
{
    velmora::toolkit::installFontSubstitutions();
}

void tst_layout::windowsKeepTheirCaptionsClear_data()
{
    QTest::addColumn<QString>("menu");
    for (const velmora::app::MenuRow& entry : velmora::app::kMenu) {
        if (*entry.window)
            QTest::newRow(entry.window) << QString::fromLatin1(entry.name);
    }
}

void tst_layout::windowsKeepTheirCaptionsClear()
{
#ifdef _WIN32
    QSKIP("caption widths are measured with fontconfig's hinting; Qt's offscreen platform on "
          "Windows draws the same fonts unhinted, one or two pixels wider");
#endif
    QFETCH(QString, menu);
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    window.resize(1200, 900);
    window.show();
    auto* action = window.findChild<QAction*>(menu);
    QVERIFY(action && action->isEnabled());
    action->trigger();
    QMdiSubWindow* sub = window.workspace()->activeSubWindow();
    QVERIFY(sub);
    QStringList faults = layoutFaults(sub->widget());
    // Windows with lists: the longest texts appear only after a pick.
    for (int pick = 0; pick < 31; ++pick) {
        useWindow(sub->widget(), pick);
        faults << layoutFaults(sub->widget());
    }
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void tst_layout::dataSheetOfEveryElementIsClear()
{
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    window.show();
    window.findChild<QAction*>(QStringLiteral("mnuProp_Atom"))->trigger();
    QMdiSubWindow* sub = window.workspace()->activeSubWindow();
    QVERIFY(sub);
    QStringList faults;
    const auto buttons = sub->widget()->findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 118);
    for (QPushButton* element : buttons) {
        // The sheet is modal: it is read and closed from inside its own event loop.
        QTimer::singleShot(0, [&] {
            QWidget* sheet = window.findChild<QWidget*>(QStringLiteral("frmData"));
            if (!sheet)
                sheet = QApplication::activeModalWidget();
            if (!sheet) {
                faults << element->text() + QStringLiteral(": no data sheet");
                return;
            }
            for (const QString& fault : layoutFaults(sheet))
                faults << element->text() + QStringLiteral(": ") + fault;
            sheet->close();
        });
        element->click();
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// The windows the tool menus do not open: the frame itself, the About box (modal) and the
// built-in help window (when the system has no program for the help page).
void tst_layout::frameAboutBoxAndHelpAreClear()
{
    velmora::testing::TestEnvironment environment;
    MDIfrmVelmora window;
    // Wide enough for the status bar's designed panels (the offscreen screen is small).
    window.resize(1200, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList faults = layoutFaults(&window);

    bool aboutShown = false;
    QTimer::singleShot(0, [&] {
        auto* about = window.findChild<velmora::app::frmAbout*>(QStringLiteral("frmAbout"));
        if (about && about->isVisible()) {
            aboutShown = true;
            for (const QString& fault : layoutFaults(about))
                faults << QStringLiteral("frmAbout: ") + fault;
            about->close();
        }
    });
    window.findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
    QVERIFY(aboutShown);

    environment.shellResult = velmora::toolkit::kShellNoAssociation;
    environment.answers = { velmora::toolkit::kAnswerYes };
    window.findChild<QAction*>(QStringLiteral("mnuHelp"))->trigger();
    QVERIFY(window.helpWindow() && window.helpWindow()->isVisible());
    for (const QString& fault : layoutFaults(window.helpWindow()))
        faults << QStringLiteral("frmHelp: ") + fault;
    window.helpWindow()->close();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_layout)
#include "tst_layout.moc"
