// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/ui/ConverterWindow.h"

namespace velmora::units
{

class frmNRJ : public ConverterWindow
{
    Q_OBJECT
public:
    explicit frmNRJ(QWidget* parent = nullptr);
};

} // namespace velmora::units
