// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/ui/ConverterWindow.h"

namespace velmora::units
{

/// The designed layouts of the pressure and energy converters.
const ConverterDesign& pressureDesign();
const ConverterDesign& energyDesign();

} // namespace velmora::units
