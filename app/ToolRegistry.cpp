// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ToolRegistry.h"

#include "elements/ui/frmTab_Per_Prop_Atom.h"
#include "equilibria/ui/frmNernst.h"
#include "equilibria/ui/frmPH.h"
#include "equilibria/ui/frmTitrage.h"
#include "formula/ui/frmCalculComp.h"
#include "formula/ui/frmCalculMA.h"
#include "refdata/ui/frmConst.h"
#include "refdata/ui/frmDBConst.h"
#include "refdata/ui/frmDBPK.h"
#include "refdata/ui/frmDBRedox.h"
#include "refdata/ui/frmPK.h"
#include "refdata/ui/frmRedox.h"
#include "solvents/ui/frmMiscibilite.h"
#include "solvents/ui/frmPrepa.h"
#include "solvents/ui/frmPropSolv.h"
#include "toolkit/ToolWindow.h"
#include "units/ui/frmNRJ.h"
#include "units/ui/frmPress.h"
#include "units/ui/frmSpect.h"

#include <QHash>

// Tool windows of the subsystems: one include and one row per window. The menu table names
// the windows; here each class is found by its own name, so no name is written twice.

namespace velmora::app
{

namespace
{

template <class Window> toolkit::ToolWindow* make()
{
    return new Window;
}

struct ToolRow
{
    const QMetaObject* meta;
    toolkit::ToolWindow* (*create)();
};

template <class Window> constexpr ToolRow tool()
{
    // Without its own Q_OBJECT a window would be found under its base class's name.
    static_assert(QtPrivate::HasQ_OBJECT_Macro<Window>::Value);
    return { &Window::staticMetaObject, make<Window> };
}

// Every tool window the menu can open.
const ToolRow kTools[] = {
    tool<units::frmPress>(),
    tool<units::frmNRJ>(),
    tool<units::frmSpect>(),
    tool<elements::frmTab_Per_Prop_Atom>(),
    tool<solvents::frmMiscibilite>(),
    tool<solvents::frmPrepa>(),
    tool<solvents::frmPropSolv>(),
    tool<formula::frmCalculMA>(),
    tool<formula::frmCalculComp>(),
    tool<refdata::frmConst>(),
    tool<refdata::frmPK>(),
    tool<refdata::frmRedox>(),
    tool<refdata::frmDBConst>(),
    tool<refdata::frmDBPK>(),
    tool<refdata::frmDBRedox>(),
    tool<equilibria::frmPH>(),
    tool<equilibria::frmTitrage>(),
    tool<equilibria::frmNernst>(),
};

// The class name without its namespace, as the menu table and the window's objectName
// spell it.
QLatin1StringView unqualifiedName(const QMetaObject* meta)
{
    const QLatin1StringView qualified(meta->className());
    const qsizetype colons = qualified.lastIndexOf(QLatin1StringView("::"));
    return colons < 0 ? qualified : qualified.sliced(colons + 2);
}

QHash<QString, ToolCreator>& overrides()
{
    static QHash<QString, ToolCreator> table;
    return table;
}

} // namespace

ToolCreator findToolCreator(const QString& className)
{
    if (auto it = overrides().constFind(className); it != overrides().constEnd())
        return *it;
    for (const ToolRow& row : kTools) {
        if (className == unqualifiedName(row.meta))
            return row.create;
    }
    return {};
}

void overrideToolCreator(const QString& className, ToolCreator creator)
{
    if (creator)
        overrides().insert(className, std::move(creator));
    else
        overrides().remove(className);
}

} // namespace velmora::app
