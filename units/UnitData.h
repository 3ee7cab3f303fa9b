// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Conversion factors of the two converters. Included only by Converters.cpp.
//
// Source: the converters' designed factors, the rounded values chemists keep in their
// tables. The pressure factors follow from the definitions (1 atm = 101 325 Pa exactly,
// 1 bar = 10^5 Pa, 1 torr = 1/760 atm), rounded to six figures for those that are not
// exact (1 bar = 0.986923 atm = 750.062 torr). The energy factors come from the Faraday,
// Planck, Boltzmann and Avogadro constants and the thermochemical calorie
// (1 cal = 4.184 J), rounded to six or seven figures; they agree with the CODATA 2018
// values to the figures kept (1 kJ.mol-1 = 83.5935 cm-1 = 120.272 K = 2.506069 x 10^12
// Hz).
// Units: pressure in atm, bar, torr and Pa; energy per mole (kJ.mol-1, kcal.mol-1), per
// particle (eV), as a wavenumber (cm-1), a frequency (Hz) or a temperature (K, E/R).
// No factor is unknown: kJ.mol-1 has none (std::nullopt) because every conversion passes
// through it, and a missing exponent means 10^0.
//
// Each factor is stored as written and none is derived from another, so 1 bar -> atm
// uses 0.986923 although 1 atm -> bar uses 1.01325. The pressure pairs are recipes: the
// designed steps of each pair, in order. The energy powers of ten are kept as exponents
// and raised at the point of use, to the double nearest to each power.

#include "units/Converters.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace velmora::units::data
{

// Pressure: 1 atm = 1.01325 bar = 760 torr = 1.01325 x 10^5 Pa;
//           1 bar = 0.986923 atm = 750.062 torr = 10^5 Pa.
inline constexpr double kBarPerAtm = 1.01325;
inline constexpr double kTorrPerAtm = 760.0;
inline constexpr double kAtmPerBar = 0.986923;
inline constexpr double kTorrPerBar = 750.062;
inline constexpr double kPascalPerBar = 1e5; // the double nearest to 10^5 (exact)

// One step of a pressure conversion: the value so far multiplied or divided by a factor.
struct Step
{
    bool divides;
    double factor;
};

constexpr Step times(double factor)
{
    return { false, factor };
}

constexpr Step dividedBy(double factor)
{
    return { true, factor };
}

// The steps of one conversion, applied in order to the typed value; none for a unit to
// itself, which gives the value back untouched.
struct Recipe
{
    std::array<Step, 3> steps {};
    std::size_t count = 0;
};

constexpr Recipe recipe(std::initializer_list<Step> steps)
{
    Recipe made;
    for (const Step& step : steps)
        made.steps[made.count++] = step;
    return made;
}

inline constexpr Recipe kSameUnit {};

struct PressureUnitRow
{
    PressureUnit unit;
    std::string_view text; // appended to a result
    std::array<Recipe, kPressureUnitCount> to; // to each unit, in the order of PressureUnit
};

// clang-format off

// Each recipe is the designed order of operations of its pair, which decides the last bit
// of the result: 1 torr -> bar is (x * 1.01325) / 760, not x * (1.01325 / 760), and
// Pa -> atm divides by 1.01325 and then by 10^5. A product keeps its designed factors
// whichever side they are written on (a * b and b * a are the same double).
inline constexpr std::array<PressureUnitRow, kPressureUnitCount> kPressureUnits { {
    { PressureUnit::Atm,  " atm",  { kSameUnit,
                                     recipe({ times(kBarPerAtm) }),
                                     recipe({ times(kTorrPerAtm) }),
                                     recipe({ times(kBarPerAtm), times(kPascalPerBar) }) } },
    { PressureUnit::Bar,  " bar",  { recipe({ times(kAtmPerBar) }),
                                     kSameUnit,
                                     recipe({ times(kTorrPerBar) }),
                                     recipe({ times(kPascalPerBar) }) } },
    { PressureUnit::Torr, " torr", { recipe({ dividedBy(kTorrPerAtm) }),
                                     recipe({ times(kBarPerAtm), dividedBy(kTorrPerAtm) }),
                                     kSameUnit,
                                     recipe({ times(kBarPerAtm), times(kPascalPerBar), dividedBy(kTorrPerAtm) }) } },
    { PressureUnit::Pa,   " Pa",   { recipe({ dividedBy(kBarPerAtm), dividedBy(kPascalPerBar) }),
                                     recipe({ dividedBy(kPascalPerBar) }),
                                     recipe({ times(kTorrPerBar), dividedBy(kPascalPerBar) }),
                                     kSameUnit } },
} };

// clang-format on

// A unit to itself has no step, and every other pair has at least one.
constexpr bool onlyTheDiagonalIsEmpty()
{
    for (std::size_t from = 0; from < kPressureUnits.size(); ++from)
        for (std::size_t to = 0; to < kPressureUnits.size(); ++to)
            if ((kPressureUnits[from].to[to].count == 0) != (from == to))
                return false;
    return true;
}
static_assert(onlyTheDiagonalIsEmpty(),
    "each pressure unit row needs a recipe to every other unit, and kSameUnit to itself");

// clang-format off

// Energy: the value of 1 kJ.mol-1 in each unit, as mantissa x 10^exponent. kJ.mol-1
// itself has no factor: it is the unit every conversion passes through.
struct EnergyUnitRow
{
    EnergyUnit unit;
    std::optional<double> mantissa;
    std::optional<int> exponent;
    std::string_view text;  // appended to a result
};

inline constexpr std::array<EnergyUnitRow, kEnergyUnitCount> kEnergyUnits { {
    { EnergyUnit::KJPerMol,   std::nullopt, std::nullopt, " kJ.mol-1" },
    { EnergyUnit::KcalPerMol, 0.239006,     std::nullopt, " kcal.mol-1" },
    { EnergyUnit::EV,         1.036427,     -2,           " eV" },
    { EnergyUnit::Wavenumber, 83.5935,      std::nullopt, " cm-1" },
    { EnergyUnit::Hz,         2.506069,     12,           " Hz" },
    { EnergyUnit::Kelvin,     120.272,      std::nullopt, " K" },
} };

// clang-format on

template <class Rows> constexpr bool rowsInEnumOrder(const Rows& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (static_cast<std::size_t>(rows[i].unit) != i)
            return false;
    return true;
}

static_assert(rowsInEnumOrder(kPressureUnits),
    "kPressureUnits needs one row per PressureUnit (units/Converters.h), in its order");
static_assert(rowsInEnumOrder(kEnergyUnits),
    "kEnergyUnits needs one row per EnergyUnit (units/Converters.h), in its order");

} // namespace velmora::units::data
