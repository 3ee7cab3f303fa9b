// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace velmora::units
{

inline constexpr int kSpectrumRegionCount = 7;

/// One region of the electromagnetic spectrum as the spectrum sheet shows it: display
/// texts in UTF-8, shown exactly as stored.
struct SpectrumRegion
{
    std::string_view region;
    std::string_view molecularEnergy; ///< empty: the region excites no particular one
    std::string_view wavelength; ///< with its unit
    std::string_view frequency; ///< Hz
    std::string_view energy; ///< kcal per mole of photons
    bool approximate; ///< the energy is an order of magnitude only ("≈")
};

/// Region `index` (0 to 6, from X-rays to radio waves), or nullptr outside that range.
const SpectrumRegion* spectrumRegionAt(int index);

} // namespace velmora::units
