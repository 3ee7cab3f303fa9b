// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/ui/RecordTableWindow.h"

namespace velmora::refdata
{

/// The table of fundamental physical constants, by name.
class frmConst : public RecordTableWindow
{
    Q_OBJECT
public:
    frmConst();
};

} // namespace velmora::refdata
