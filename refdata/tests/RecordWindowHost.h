// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Stands in for the main window in the record windows' tests, so that they link the record
// windows alone: a workspace where the six windows open as sub-windows, and one menu entry
// per declared window, which the windows grey and enable through modVelmora as they do in
// the program. The entries open their window without the main window's guard questions;
// those are tested with the main window (app/tests/tst_recordGuards.cpp).

#include "refdata/ui/frmConst.h"
#include "refdata/ui/frmDBConst.h"
#include "refdata/ui/frmDBPK.h"
#include "refdata/ui/frmDBRedox.h"
#include "refdata/ui/frmPK.h"
#include "refdata/ui/frmRedox.h"
#include "toolkit/ToolWindow.h"
#include "toolkit/WindowNames.h"
#include "toolkit/modVelmora.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <QWidget>

namespace velmora::testing
{

class RecordWindowHost : public QWidget
{
public:
    RecordWindowHost()
        : m_area(new QMdiArea(this))
    {
        resize(1000, 800);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_area);
        for (const toolkit::WindowName& window : toolkit::kWindows) {
            if (*window.menuEntry == '\0')
                continue;
            auto* action = new QAction(this);
            action->setObjectName(QLatin1String(window.menuEntry));
            addAction(action);
            const QString className = QLatin1String(window.className);
            connect(action, &QAction::triggered, this, [this, className] { showTool(className); });
        }
        QObject::connect(m_area, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* sub) {
            if (auto* tool = sub ? qobject_cast<toolkit::ToolWindow*>(sub->widget()) : nullptr)
                tool->activate();
        });
        modVelmora::registerMenuOwner(this);
    }
    ~RecordWindowHost() override
    {
        modVelmora::registerMenuOwner(nullptr);
        // The windows close before the menu they enable goes.
        for (QMdiSubWindow* sub : m_area->subWindowList())
            delete sub;
    }
    RecordWindowHost(const RecordWindowHost&) = delete;
    RecordWindowHost& operator=(const RecordWindowHost&) = delete;

    QMdiArea* workspace() const { return m_area; }

    toolkit::ToolWindow* findTool(const QString& className) const
    {
        for (QMdiSubWindow* sub : m_area->subWindowList())
            if (sub->objectName() == className)
                return qobject_cast<toolkit::ToolWindow*>(sub->widget());
        return nullptr;
    }

    void unloadTool(const QString& className)
    {
        if (toolkit::ToolWindow* tool = findTool(className))
            tool->unload();
    }

    /// Opens the record window `className` as a sub-window, or brings back the open one,
    /// as the main window does; nullptr for any other class.
    toolkit::ToolWindow* showTool(const QString& className)
    {
        if (toolkit::ToolWindow* tool = findTool(className)) {
            auto* sub = qobject_cast<QMdiSubWindow*>(tool->parentWidget());
            m_area->setActiveSubWindow(sub);
            tool->focusFirstControl();
            return tool;
        }
        toolkit::ToolWindow* tool = create(className);
        if (!tool)
            return nullptr;
        auto* sub = new QMdiSubWindow;
        sub->setObjectName(className);
        sub->setWidget(tool);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(tool->windowTitle());
        m_area->addSubWindow(sub);
        sub->adjustSize();
        sub->show();
        m_area->setActiveSubWindow(sub);
        tool->activate();
        tool->focusFirstControl();
        return tool;
    }

private:
    static toolkit::ToolWindow* create(const QString& className)
    {
        if (className == QLatin1String("frmConst"))
            return new refdata::frmConst;
        if (className == QLatin1String("frmPK"))
            return new refdata::frmPK;
        if (className == QLatin1String("frmRedox"))
            return new refdata::frmRedox;
        if (className == QLatin1String("frmDBConst"))
            return new refdata::frmDBConst;
        if (className == QLatin1String("frmDBPK"))
            return new refdata::frmDBPK;
        if (className == QLatin1String("frmDBRedox"))
            return new refdata::frmDBRedox;
        return nullptr;
    }

    QMdiArea* m_area;
};

/// Chooses the menu entry `menu` as a user would and returns the record window
/// `className` it opened, or nullptr when the entry is missing or greyed.
inline toolkit::ToolWindow* openFromMenu(
    RecordWindowHost& host, const QString& menu, const QString& className)
{
    auto* action = host.findChild<QAction*>(menu);
    if (!action || !action->isEnabled())
        return nullptr;
    action->trigger();
    return host.findTool(className);
}

} // namespace velmora::testing
