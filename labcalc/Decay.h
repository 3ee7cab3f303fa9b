// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "isotopes/Isotopes.h"

#include <optional>
#include <string_view>
#include <vector>

namespace velmora::labcalc
{

/// Avogadro constant, 1/mol (exact since the 2019 SI).
inline constexpr double kAvogadro = 6.02214076e23;

/// Units of time: second, minute, hour, day ("j"), Julian year ("a", 365.25 days, the
/// year of the isotope data).
enum class TimeUnit { s, min, h, j, a };
double secondsPer(TimeUnit unit);
/// The largest unit in which `seconds` is at least 1 (seconds below one second).
TimeUnit readableTimeUnit(double seconds);

/// The radioactive nuclides whose half-life is known, in the order of the isotope table.
std::vector<const isotopes::Nuclide*> radioactiveNuclides();

/// How an amount of a radioactive isotope is given. The decay law holds in each of them
/// alike, since all are proportional to the number of atoms.
enum class AmountUnit { Atoms, Mol, Grams, Becquerels };

/// The unknown of a decay problem N = N0 . 2^(-t / T½).
enum class DecayUnknown { N0, N, T, HalfLife };

enum class DecayError {
    None,
    InitialNotPositive,
    RemainingNotPositive,
    TimeNegative,
    HalfLifeNotPositive,
    RemainingAboveInitial, ///< decay never makes more of an isotope
    NoDecay, ///< N = N0 with an unknown half-life, or t = 0: no half-life follows
    OutOfRange, ///< the result is too large for a number
};

/// A decay problem: amounts in one unit, times in seconds.
struct DecayState
{
    double initial = 0; ///< N0
    double remaining = 0; ///< N
    double time = 0; ///< t, s
    double halfLife = 0; ///< T½, s
};

struct DecaySolution
{
    DecayError error = DecayError::None;
    double value = 0; ///< the unknown: an amount in the unit of the others, or seconds
};

/// Solves for `unknown` from the three other members of `state`.
DecaySolution solveDecay(const DecayState& state, DecayUnknown unknown);

/// Activity in Bq of `amount` (in `unit`) of an isotope of half-life `halfLife` s and
/// atomic mass `atomicMass` g/mol (needed for grams only; 0 when unknown). nullopt when
/// it cannot be known.
std::optional<double> activity(double amount, AmountUnit unit, double halfLife, double atomicMass);

} // namespace velmora::labcalc
