// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/RecordTable.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace velmora::refdata
{

/// Long work on a table, as the user sees it: the busy cursor from the start, and once the
/// work has lasted showDelay(), a dialog with a bar and "Annuler", modal over `owner` so
/// that nothing else can be clicked meanwhile. The work reports through progress(); once
/// the user cancels, it returns false.
///
/// Events are handled only while the dialog is on screen (a few dozen times a second): until
/// then the program is simply busy, and from then on the dialog's modality keeps every
/// other click and key, the close box of the windows behind and Ctrl+W away from the work
/// in progress, so no second piece of work can start inside the first.
class WorkProgress
{
public:
    /// `owner` null: modal over the whole program (a window being opened has no place on
    /// screen yet).
    WorkProgress(QWidget* owner, const QString& label);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    /// Reports to this work as the part between `from` and `to` thousandths of it.
    Progress progress(int from = 0, int to = 1000);
    bool wasCancelled() const { return m_cancelled; }
    /// Stops the work at its next report, as "Annuler" does.
    void cancel() { m_cancelled = true; }

    /// How long, in milliseconds, work goes on before its dialog shows.
    static int showDelay();
    /// Tests set 0, so that a small table shows the dialog at once; a negative value puts
    /// the usual delay back.
    static void setShowDelay(int milliseconds);

private:
    bool report(int value);

    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_clock;
    qint64 m_lastEvents = 0; // when events were last handled (ms on m_clock), 0: never
    bool m_cancelled = false;
};

} // namespace velmora::refdata
