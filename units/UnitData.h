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
// uses 0.986923 although 1 atm -> bar uses 1.01325. Powers of ten are kept as exponents
// and raised at the point of use, to the double nearest to each power.

#include "units/Converters.h"

#include <array>
#include <optional>
#include <string_view>

namespace velmora::units::data
{

// clang-format off

// Pressure: 1 atm = 1.01325 bar = 760 torr = 1.01325 x 10^5 Pa;
//           1 bar = 0.986923 atm = 750.062 torr = 10^5 Pa.
struct PressureFactors
{
    double barPerAtm;       // bar in 1 atm
    double torrPerAtm;      // torr in 1 atm
    double atmPerBar;       // atm in 1 bar
    double torrPerBar;      // torr in 1 bar
    int pascalExponent;     // 1 bar = 10^pascalExponent Pa
};

inline constexpr PressureFactors kPressure { 1.01325, 760.0, 0.986923, 750.062, 5 };

struct PressureUnitRow
{
    PressureUnit unit;
    std::string_view text;  // appended to a result
};

inline constexpr std::array<PressureUnitRow, kPressureUnitCount> kPressureUnits { {
    { PressureUnit::Atm,  " atm" },
    { PressureUnit::Bar,  " bar" },
    { PressureUnit::Torr, " torr" },
    { PressureUnit::Pa,   " Pa" },
} };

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

static_assert(rowsInEnumOrder(kPressureUnits));
static_assert(rowsInEnumOrder(kEnergyUnits));

} // namespace velmora::units::data
