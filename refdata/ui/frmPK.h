// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/ui/RecordTableWindow.h"

namespace velmora::refdata
{

/// The table of acidity constants, by acid, base, then pKa.
class frmPK : public RecordTableWindow
{
    Q_OBJECT
public:
    frmPK();
};

} // namespace velmora::refdata
