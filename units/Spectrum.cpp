// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Spectrum.h"

#include "units/SpectrumData.h"

namespace velmora::units
{

const SpectrumRegion* spectrumRegionAt(int index)
{
    if (index < 0 || index >= kSpectrumRegionCount)
        return nullptr;
    return &data::kSpectrumRegions[static_cast<std::size_t>(index)];
}

} // namespace velmora::units
