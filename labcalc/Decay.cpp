// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/Decay.h"

#include <cmath>
#include <numbers>

namespace velmora::labcalc
{

// The calculator's units are the isotope table's, in the same order, under the short
// names its unit lists show: one definition of the year the half-lives are counted in.
static_assert(static_cast<int>(TimeUnit::s) == static_cast<int>(isotopes::HalfLifeUnit::Second)
        && static_cast<int>(TimeUnit::min) == static_cast<int>(isotopes::HalfLifeUnit::Minute)
        && static_cast<int>(TimeUnit::h) == static_cast<int>(isotopes::HalfLifeUnit::Hour)
        && static_cast<int>(TimeUnit::j) == static_cast<int>(isotopes::HalfLifeUnit::Day)
        && static_cast<int>(TimeUnit::a) == static_cast<int>(isotopes::HalfLifeUnit::Year),
    "labcalc/Decay.h: TimeUnit lists the units of isotopes::HalfLifeUnit (isotopes/Isotopes.h), "
    "in its order");

double secondsPer(TimeUnit unit)
{
    return isotopes::secondsPer(static_cast<isotopes::HalfLifeUnit>(unit));
}

TimeUnit readableTimeUnit(double seconds)
{
    return static_cast<TimeUnit>(isotopes::readableHalfLifeUnit(seconds));
}

std::vector<const isotopes::Nuclide*> radioactiveNuclides()
{
    std::vector<const isotopes::Nuclide*> found;
    for (const isotopes::Nuclide& nuclide : isotopes::nuclides())
        if (nuclide.stability == isotopes::Stability::Radioactive && nuclide.halfLife)
            found.push_back(&nuclide);
    return found;
}

DecaySolution solveDecay(const DecayState& state, DecayUnknown unknown)
{
    DecaySolution solution;
    auto fail = [&](DecayError error) {
        solution.error = error;
        return solution;
    };
    if (unknown != DecayUnknown::N0 && !(state.initial > 0))
        return fail(DecayError::InitialNotPositive);
    if (unknown != DecayUnknown::N && !(state.remaining > 0))
        return fail(DecayError::RemainingNotPositive);
    if (unknown != DecayUnknown::T && !(state.time >= 0))
        return fail(DecayError::TimeNegative);
    if (unknown != DecayUnknown::HalfLife && !(state.halfLife > 0))
        return fail(DecayError::HalfLifeNotPositive);

    switch (unknown) {
    case DecayUnknown::N0:
        solution.value = state.remaining * std::exp2(state.time / state.halfLife);
        break;
    case DecayUnknown::N:
        solution.value = state.initial * std::exp2(-state.time / state.halfLife);
        break;
    case DecayUnknown::T:
        if (state.remaining > state.initial)
            return fail(DecayError::RemainingAboveInitial);
        solution.value = state.halfLife * std::log2(state.initial / state.remaining);
        break;
    case DecayUnknown::HalfLife:
        if (state.remaining > state.initial)
            return fail(DecayError::RemainingAboveInitial);
        if (state.remaining == state.initial || state.time == 0)
            return fail(DecayError::NoDecay);
        solution.value = state.time / std::log2(state.initial / state.remaining);
        break;
    }
    if (!std::isfinite(solution.value))
        return fail(DecayError::OutOfRange);
    return solution;
}

std::optional<double> activity(double amount, AmountUnit unit, double halfLife, double atomicMass)
{
    if (!(halfLife > 0) || !(amount >= 0))
        return std::nullopt;
    const double lambda = std::numbers::ln2 / halfLife;
    switch (unit) {
    case AmountUnit::Atoms:
        return lambda * amount;
    case AmountUnit::Mol:
        return lambda * amount * kAvogadro;
    case AmountUnit::Grams:
        if (!(atomicMass > 0))
            return std::nullopt;
        return lambda * amount / atomicMass * kAvogadro;
    case AmountUnit::Becquerels:
        return amount;
    }
    return std::nullopt;
}

} // namespace velmora::labcalc
