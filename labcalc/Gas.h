// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace velmora::labcalc
{

/// Molar gas constant, J/(mol.K): exact since the 2019 SI (CODATA 2022).
inline constexpr double kGasConstant = 8.314462618;

/// Pressure units of the gas window, in the order of its list.
enum class GasPressureUnit { Pa, hPa, kPa, bar, atm, mmHg, Count };
inline constexpr std::size_t kGasPressureUnitCount = std::size_t(GasPressureUnit::Count);
/// Volume units of the gas window: L, mL, m³.
enum class GasVolumeUnit { L, mL, m3, Count };
/// Temperature units: kelvin, degree Celsius.
enum class TemperatureUnit { K, Celsius };

/// Name of a pressure unit as the list shows it ("mmHg").
std::string_view pressureUnitName(GasPressureUnit unit);
/// Pascals in one `unit`: the pressure converter's own factors (1 atm = 1.01325 bar,
/// 1 bar = 10^5 Pa, 1 mmHg taken as 1 torr = 1 atm / 760).
double pascalsPer(GasPressureUnit unit);

double toPascals(double value, GasPressureUnit unit);
double fromPascals(double pascals, GasPressureUnit unit);
double toCubicMetres(double value, GasVolumeUnit unit);
double fromCubicMetres(double cubicMetres, GasVolumeUnit unit);
double toKelvin(double value, TemperatureUnit unit);
double fromKelvin(double kelvin, TemperatureUnit unit);

/// The unknown of a gas problem.
enum class GasUnknown { P, V, N, T };

/// What stops a gas calculation; the window says it in French.
enum class GasError {
    None,
    PressureNotPositive,
    VolumeNotPositive,
    AmountNotPositive,
    TemperatureNotPositive, ///< at or below absolute zero
    CovolumeNotNegligible, ///< V <= n b: the molecules would fill the whole volume
    NegativeConstant, ///< a or b below zero
    NoPhysicalRoot, ///< no positive state satisfies the equation
};

/// A gas state in SI units: Pa, m³, mol, K; van der Waals constants in the chemists'
/// units, a in L².bar/mol² and b in L/mol (both 0 for an ideal gas).
struct GasState
{
    double pressure = 0;
    double volume = 0;
    double amount = 0;
    double temperature = 0;
    double a = 0;
    double b = 0;
};

/// Which root a cubic gave, when the van der Waals equation has three.
enum class Phase { Only, Liquid, Unstable, Gas };

struct GasSolution
{
    GasError error = GasError::None;
    double value = 0; ///< the unknown, SI unit
    /// When the equation has three positive roots (below the critical temperature): all
    /// of them in increasing molar volume, liquid, unstable and gas; `value` is the gas's.
    std::vector<double> roots;
};

/// Solves for `unknown` from the three other members of `state` (its own is ignored):
/// PV = nRT when a and b are 0, else (P + a n²/V²)(V - n b) = n R T, exactly for P and T
/// and through the cubic's roots for V and n.
GasSolution solveGas(const GasState& state, GasUnknown unknown);

} // namespace velmora::labcalc
