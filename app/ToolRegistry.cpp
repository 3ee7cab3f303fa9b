// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ToolRegistry.h"

#include "app/toolkit/ToolWindow.h"
#include "refdata/ui/frmConst.h"
#include "refdata/ui/frmDBConst.h"
#include "refdata/ui/frmDBPK.h"
#include "refdata/ui/frmDBRedox.h"
#include "refdata/ui/frmPK.h"
#include "refdata/ui/frmRedox.h"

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
const ToolRow kTools[] = {
    // clang-format off
    { "frmConst", make<velmora::refdata::frmConst> },
    { "frmPK", make<velmora::refdata::frmPK> },
    { "frmRedox", make<velmora::refdata::frmRedox> },
    { "frmDBConst", make<velmora::refdata::frmDBConst> },
    { "frmDBPK", make<velmora::refdata::frmDBPK> },
    { "frmDBRedox", make<velmora::refdata::frmDBRedox> },
    // clang-format on
    { nullptr, nullptr }, // keeps the table non-empty while windows arrive
};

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
        if (row.className && className == QLatin1String(row.className))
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
