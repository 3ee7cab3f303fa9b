// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ToolRegistry.h"

#include "elements/ui/frmIsotopes.h"
#include "elements/ui/frmTab_Per_Prop_Atom.h"
#include "equilibria/ui/frmNernst.h"
#include "equilibria/ui/frmPH.h"
#include "equilibria/ui/frmTitrage.h"
#include "formula/ui/frmCalculComp.h"
#include "formula/ui/frmCalculMA.h"
#include "labcalc/ui/frmEquation.h"
#include "labcalc/ui/frmGaz.h"
#include "labcalc/ui/frmRadio.h"
#include "labcalc/ui/frmSolution.h"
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

#include <string_view>

// Tool windows of the subsystems: one include and one row per window, which names the
// class alone. The build checks the rows against the declared windows (kWindows), so that
// a window the menu opens cannot be left out here.

namespace velmora::app
{

namespace
{

template <class Window> toolkit::ToolWindow* make()
{
    return new Window;
}

/// The class name of Window without its namespace, as kWindows and the window's objectName
/// spell it, read at compile time from the compiler's own signature of this function
/// (GCC: "[with Window = velmora::units::frmPress; ...]", Clang: "[Window = ...]").
template <class Window> consteval std::string_view classNameOf()
{
    const std::string_view signature = __PRETTY_FUNCTION__;
    const std::string_view key = "Window = ";
    const std::size_t start = signature.find(key);
    if (start == std::string_view::npos)
        throw "this compiler spells its function signatures in an unknown way";
    const std::size_t end = signature.find_first_of(";]", start);
    const std::string_view qualified
        = signature.substr(start + key.size(), end - start - key.size());
    const std::size_t colons = qualified.rfind("::");
    return colons == std::string_view::npos ? qualified : qualified.substr(colons + 2);
}

struct ToolRow
{
    std::string_view className;
    toolkit::ToolWindow* (*create)();
};

template <class Window> constexpr ToolRow tool()
{
    static_assert(toolkit::isDeclaredWindow(classNameOf<Window>()),
        "a tool window needs its row in kWindows (toolkit/WindowNames.h)");
    return { classNameOf<Window>(), make<Window> };
}

// Every tool window the menu can open.
constexpr ToolRow kTools[] = {
    tool<units::frmPress>(),
    tool<units::frmNRJ>(),
    tool<units::frmSpect>(),
    tool<elements::frmTab_Per_Prop_Atom>(),
    tool<elements::frmIsotopes>(),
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
    tool<labcalc::frmSolution>(),
    tool<labcalc::frmGaz>(),
    tool<labcalc::frmEquation>(),
    tool<labcalc::frmRadio>(),
};

// Windows without a menu entry of their own (the data sheet, help, About) are made by
// whoever opens them.
consteval bool everyMenuWindowIsMade()
{
    for (const toolkit::WindowName& declared : toolkit::kWindows) {
        if (!*declared.menuEntry)
            continue;
        bool made = false;
        for (const ToolRow& row : kTools)
            made = made || row.className == declared.className;
        if (!made)
            return false;
    }
    return true;
}
static_assert(everyMenuWindowIsMade(),
    "a window that a menu entry opens (kWindows, toolkit/WindowNames.h) needs its include and "
    "its row tool<subsystem::frmX>() in kTools, app/ToolRegistry.cpp");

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
        if (className == QLatin1StringView(row.className.data(), row.className.size()))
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
