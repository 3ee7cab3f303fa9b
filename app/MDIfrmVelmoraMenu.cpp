// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MDIfrmVelmora.h"
#include "app/MenuTable.h"
#include "app/RecordFileGuards.h"
#include "app/ToolRegistry.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Twips.h"

#include <QAction>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <string_view>

// The menu: built from the menu table, each entry opening its window or running its
// command.

namespace velmora::app
{

namespace
{

constexpr bool sameName(const char* a, const char* b)
{
    return std::string_view(a) == std::string_view(b);
}

} // namespace

void MDIfrmVelmora::createMenus()
{
    QHash<QString, QMenu*> submenus;
    for (const MenuRow& row : kMenu) {
        const QString name = QString::fromUtf8(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        QMenu* parentMenu = *row.parent ? submenus.value(QString::fromUtf8(row.parent)) : nullptr;
        switch (row.kind) {
        case MenuKind::Submenu: {
            QMenu* menu = parentMenu ? parentMenu->addMenu(caption) : menuBar()->addMenu(caption);
            menu->setObjectName(name + QStringLiteral("Menu"));
            menu->menuAction()->setObjectName(name);
            submenus.insert(name, menu);
            break;
        }
        case MenuKind::Separator:
            parentMenu->addSeparator()->setObjectName(name);
            break;
        case MenuKind::Item:
        case MenuKind::Inactive: {
            QAction* action = parentMenu->addAction(caption);
            action->setObjectName(name);
            if (*row.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
            QString tip = caption;
            action->setStatusTip(tip.remove(QLatin1Char('&')));
            if (row.kind == MenuKind::Inactive)
                action->setEnabled(false);
            break;
        }
        }
    }
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    m_windowMenu = submenus.value(QStringLiteral("mnuFen"));
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MDIfrmVelmora::updateWindowList);

    // The commands that do more than open a window, by their designed handler.
    using Handler = void (MDIfrmVelmora::*)();
    struct Command
    {
        const char* menu;
        Handler handler;
    };
    static constexpr Command kCommands[] = {
        { "mnuExit", &MDIfrmVelmora::mnuExit_Click },
        { "mnuCalculatrice", &MDIfrmVelmora::mnuCalculatrice_Click },
        { "mnuFenHoriz", &MDIfrmVelmora::mnuFenHoriz_Click },
        { "mnuFenVert", &MDIfrmVelmora::mnuFenVert_Click },
        { "mnuFenCasc", &MDIfrmVelmora::mnuFenCasc_Click },
        { "mnuFenIcones", &MDIfrmVelmora::mnuFenIcones_Click },
        { "mnuHelp", &MDIfrmVelmora::mnuHelp_Click },
        { "mnuAbout", &MDIfrmVelmora::mnuAbout_Click },
    };
    for (const MenuRow& row : kMenu) {
        auto* action = findChild<QAction*>(QLatin1String(row.name));
        if (*row.window) {
            connect(action, &QAction::triggered, this, [this, &row] { openWindow(row); });
            if (!findToolCreator(QString::fromLatin1(row.window)))
                action->setEnabled(false);
            continue;
        }
        for (const Command& command : kCommands) {
            if (sameName(command.menu, row.name))
                connect(action, &QAction::triggered, this, command.handler);
        }
    }
}

void MDIfrmVelmora::openWindow(const MenuRow& row)
{
    const QString name = QString::fromLatin1(row.window);
    // A table and the editor of the same file share one open file: the entry asks before
    // closing the other one.
    if (const std::optional<CloseFirst> guard = closeBeforeOpening(name)) {
        if (ask(guard->text, toolkit::kStyleYesNoCritical, guard->title) != toolkit::kAnswerYes)
            return;
        unloadTool(guard->otherWindow);
    }
    showTool(name);
    if (!row.place.isSet())
        return;
    // This window goes back to its designed place each time, even when it was moved.
    if (QMdiSubWindow* sub = findSubWindow(name)) {
        sub->showNormal();
        sub->move(toolkit::twipsPoint(row.place.left, row.place.top));
        m_mdiArea->setActiveSubWindow(sub);
        sub->raise();
    }
}

} // namespace velmora::app
