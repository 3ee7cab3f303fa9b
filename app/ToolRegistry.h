// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace velmora::toolkit
{
class ToolWindow;
}

namespace velmora::app
{

/// Makes a new tool window, unparented; the main window places it.
using ToolCreator = std::function<toolkit::ToolWindow*()>;

/// The creator of the tool window class `className`, or an empty function when that
/// window does not exist (yet): its menu entry is then greyed.
ToolCreator findToolCreator(const QString& className);

/// Replaces or adds the creator of a class, e.g. a window made in a test.
/// An empty creator removes the override.
void overrideToolCreator(const QString& className, ToolCreator creator);

} // namespace velmora::app
