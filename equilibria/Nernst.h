// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace velmora::equilibria
{

/// CODATA 2022 (exact since the 2019 SI): R = NA·k, F = NA·e.
inline constexpr double kAvogadro = 6.02214076e23; // mol⁻¹
inline constexpr double kBoltzmann = 1.380649e-23; // J/K
inline constexpr double kElementaryCharge = 1.602176634e-19; // C
inline constexpr double kGasConstant = kAvogadro * kBoltzmann; // J/(mol·K)
inline constexpr double kFaraday = kAvogadro * kElementaryCharge; // C/mol
/// 25 °C, in kelvins.
inline constexpr double kStandardTemperature = 298.15;
/// The most electrons a half-equation exchanges here.
inline constexpr int kMaxElectrons = 99;

/// One electrode: α Ox + m H⁺ + n e⁻ = β Red, of standard potential `standardPotential` (V).
struct Electrode
{
    double standardPotential = 0.0;
    double electrons = 1.0; ///< n, a whole number from 1 to kMaxElectrons
    double oxidant = 1.0; ///< activity (or mol/L); 1 for a solid or the solvent
    double reducer = 1.0;
    double oxidantCoefficient = 1.0; ///< α
    double reducerCoefficient = 1.0; ///< β
    double protons = 0.0; ///< m, H⁺ on the oxidant's side
    double pH = 0.0;
    double temperature = kStandardTemperature; ///< K
};

enum class NernstError {
    None,
    Electrons, ///< n not a whole number from 1 to kMaxElectrons
    Activity, ///< an activity not positive (or not finite)
    Coefficient, ///< α or β not positive, m negative
    Temperature, ///< not positive
    Value, ///< E° or the pH not finite
};

NernstError checkElectrode(const Electrode& electrode);

/// E = E° + (RT/nF)·ln(a_ox^α · a_H⁺^m / a_red^β), V, with a_H⁺ = 10^−pH; NaN when
/// checkElectrode fails.
double electrodePotential(const Electrode& electrode);

/// A cell of two electrodes at the temperature of the first.
struct Cell
{
    NernstError error = NernstError::None;
    int failed = 0; ///< which electrode (0 or 1) the error is about
    double potentials[2] = { 0.0, 0.0 }; ///< V
    double emf = 0.0; ///< E₊ − E₋, V, never negative
    int positive = 0; ///< the positive pole, whose couple is reduced
    int electrons = 0; ///< of the balanced cell reaction: the least common multiple of both n
    double reactionGibbs = 0.0; ///< ΔrG = −n·F·emf, kJ/mol
    /// log10 K of the reaction that runs, reduction at the positive pole:
    /// n·F·(E°₊ − E°₋) / (RT ln 10).
    double log10K = 0.0;
};

Cell cellOf(const Electrode& first, const Electrode& second);

/// What a couple's written sides tell of its half-equation, as the record files write
/// them ("MnO4- + 8 H+" / "Mn²+ + 4 H2O"): the leading coefficients α and β of the first
/// species of each side, the number m of H⁺ or H3O⁺ beside the oxidant, and the electrons
/// when both sides are one ion of the same element whose charges can be read
/// ("Fe³+" / "Fe²+", "Cu²+" / "Cu"), else none.
struct HalfEquation
{
    double oxidantCoefficient = 1.0;
    double reducerCoefficient = 1.0;
    double protons = 0.0;
    std::optional<int> electrons;
};

HalfEquation readHalfEquation(std::string_view oxidant, std::string_view reducer);

} // namespace velmora::equilibria
