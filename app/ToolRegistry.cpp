// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ToolRegistry.h"

#include "elements/ui/frmTab_Per_Prop_Atom.h"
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

// Tool windows of the subsystems: one include and one row per window.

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
    const char* className;
    toolkit::ToolWindow* (*create)();
};

// One row per tool window the menu opens, by class name.
// clang-format off
const ToolRow kTools[] = {
    { "frmPress", make<velmora::units::frmPress> },
    { "frmNRJ", make<velmora::units::frmNRJ> },
    { "frmTab_Per_Prop_Atom", make<velmora::elements::frmTab_Per_Prop_Atom> },
    { "frmMiscibilite", make<velmora::solvents::frmMiscibilite> },
    { "frmPrepa", make<velmora::solvents::frmPrepa> },
    { "frmSpect", make<velmora::units::frmSpect> },
    { "frmPropSolv", make<velmora::solvents::frmPropSolv> },
    { "frmCalculMA", make<velmora::formula::frmCalculMA> },
    { "frmCalculComp", make<velmora::formula::frmCalculComp> },
    { "frmConst", make<velmora::refdata::frmConst> },
    { "frmPK", make<velmora::refdata::frmPK> },
    { "frmRedox", make<velmora::refdata::frmRedox> },
    { "frmDBConst", make<velmora::refdata::frmDBConst> },
    { "frmDBPK", make<velmora::refdata::frmDBPK> },
    { "frmDBRedox", make<velmora::refdata::frmDBRedox> },
};
// clang-format on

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
        if (className == QLatin1String(row.className))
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
