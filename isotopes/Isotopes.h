// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace velmora::isotopes
{

/// How a nuclide decays.
enum class DecayKind { Alpha, BetaMinus, BetaPlus, ElectronCapture };

/// Whether a nuclide decays: radioactive when a half-life is known, stable when it is found
/// in nature without one, unknown otherwise (short-lived nuclides never measured).
enum class Stability { Stable, Radioactive, Unknown };

struct DecayMode
{
    DecayKind kind = DecayKind::Alpha;
    double energy = 0; ///< decay energy, MeV; 0 when not given
    double branching = 0; ///< share of the decays, %; 0 when not given
};

/// One nuclide of the isotope table.
struct Nuclide
{
    std::string_view symbol; ///< of the element: "C"
    int atomicNumber;
    int massNumber;
    double atomicMass; ///< u (g/mol)
    std::optional<double> abundance; ///< natural abundance, %; none when not found in nature
    std::optional<double> halfLife; ///< s; none when stable or unmeasured
    Stability stability;
    std::string_view spinParity; ///< "1/2+", "0+"; empty when unknown
    std::array<DecayMode, 4> decays;
    std::size_t decayCount;
};

/// Every nuclide of the Blue Obelisk Data Repository, ordered by atomic number, then mass
/// number.
std::span<const Nuclide> nuclides();

/// The nuclide of atomic number `z` and mass number `massNumber`, or nullptr.
const Nuclide* findNuclide(int z, int massNumber);

/// The nuclide of element `symbol` ("C") and mass number `massNumber`, or nullptr.
const Nuclide* findNuclide(std::string_view symbol, int massNumber);

/// Units a half-life is written in: second, minute, hour, day, and the Julian year of
/// 365.25 days that the data set counts its years in.
enum class HalfLifeUnit { Second, Minute, Hour, Day, Year };

/// Seconds in one `unit`.
double secondsPer(HalfLifeUnit unit);

/// The largest unit in which `seconds` is at least 1; seconds below one second.
HalfLifeUnit readableHalfLifeUnit(double seconds);

/// Where the table comes from: the data set and its release ("Blue Obelisk Data
/// Repository 10").
std::string_view isotopeDataSource();

} // namespace velmora::isotopes
