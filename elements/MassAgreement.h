// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace velmora::elements
{

/// The atomic mass of an element as its natural isotopes give it, set beside the one the
/// data sheet shows.
struct MassAgreement
{
    int atomicNumber;
    /// Mean of the masses of the natural isotopes weighted by their abundances (divided by
    /// the sum of the abundances, which the data set rounds), u.
    double meanMass;
    std::string_view shownMass; ///< the data sheet's text, "12.011"
    int decimals; ///< decimals the sheet shows: 3 for "12.011"
    /// Whether meanMass, rounded half away from zero to `decimals`, is the sheet's number.
    bool agrees;
};

/// The abundance-weighted mean atomic mass of element `z` in u, or nullopt when the isotope
/// table gives it no natural isotope.
std::optional<double> meanAtomicMass(int z);

/// Every element that has natural isotopes in the isotope table and a standard atomic
/// weight on the data sheet (not a mass number in parentheses), by atomic number.
std::vector<MassAgreement> atomicMassAgreements();

} // namespace velmora::elements
