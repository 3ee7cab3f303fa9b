// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/ui/WorkProgress.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>
#include <limits>

namespace velmora::refdata
{

namespace
{

// Shorter work just shows the busy cursor: a dialog that flashes up and goes is worse
// than none.
constexpr int kShowDelay = 1500; // ms
int g_showDelay = kShowDelay;

} // namespace

int WorkProgress::showDelay()
{
    return g_showDelay;
}

void WorkProgress::setShowDelay(int milliseconds)
{
    g_showDelay = milliseconds < 0 ? kShowDelay : milliseconds;
}

WorkProgress::WorkProgress(QWidget* owner, const QString& label)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_clock.start();
    auto* dialog = new QProgressDialog(label, QStringLiteral("Annuler"), 0, 1000, owner);
    m_dialog = dialog;
    dialog->setWindowTitle(QStringLiteral("Velmora"));
    dialog->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    // Over the busy cursor, the dialog's own button takes the usual arrow.
    dialog->setCursor(Qt::ArrowCursor);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    // The dialog comes when the work has lasted showDelay() (report), not on the dialog's
    // own guess of how long it will last, which puts it up for a moment on work that ends
    // a second later.
    dialog->setMinimumDuration(std::numeric_limits<int>::max());
    // Wide enough for its label to breathe, and for the bar to show a steady move.
    dialog->setMinimumWidth(dialog->fontMetrics().averageCharWidth() * 48);
    dialog->setValue(0);
}

WorkProgress::~WorkProgress()
{
    // On every way out (done, cancelled, or an exception in the work).
    delete m_dialog.data();
    QApplication::restoreOverrideCursor();
}

Progress WorkProgress::progress(int from, int to)
{
    return [this, from, to](std::size_t done, std::size_t total) {
        const int span = to - from;
        const int value = total == 0 ? to : from + int(double(done) / double(total) * span);
        return report(value);
    };
}

bool WorkProgress::report(int value)
{
    if (m_cancelled || !m_dialog)
        return false;
    if (!m_dialog->isVisible()) {
        if (m_clock.elapsed() < g_showDelay)
            return true;
        m_dialog->show();
    }
    if (value != m_dialog->value())
        m_dialog->setValue(std::max(value, 1));
    // Events (the bar drawn, a click on "Annuler", the windows behind repainted) are
    // handled some fifty times a second: enough to stay live, seldom enough to cost
    // nothing.
    if (m_lastEvents == 0 || m_clock.elapsed() - m_lastEvents >= 20) {
        QCoreApplication::processEvents();
        m_lastEvents = std::max<qint64>(1, m_clock.elapsed());
    }
    if (!m_dialog || m_dialog->wasCanceled())
        m_cancelled = true;
    return !m_cancelled;
}

} // namespace velmora::refdata
