// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/ui/RecordTableWindow.h"

namespace velmora::refdata
{

/// The table of standard redox potentials, by potential.
class frmRedox : public RecordTableWindow
{
    Q_OBJECT
public:
    frmRedox();
};

} // namespace velmora::refdata
