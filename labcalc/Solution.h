// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace velmora::labcalc
{

/// Units of a concentration: amount (mol/L, mmol/L) or mass (g/L, mg/L) per litre.
enum class ConcentrationUnit { MolPerL, MmolPerL, GPerL, MgPerL };
/// Units of a volume of solution.
enum class VolumeUnit { mL, L };

/// What stops a preparation or a dilution; the window says it in French.
enum class SolutionError {
    None,
    ConcentrationNotPositive, ///< the target concentration is 0 or negative
    VolumeNotPositive,
    PurityOutOfRange, ///< outside ]0, 100] %
    NoMolarMass, ///< the formula gave no molar mass and the concentration needs one
    TitreOutOfRange, ///< outside ]0, 100] %
    DensityNotPositive,
    StockNotPositive, ///< the stock concentration is 0 or negative
    TargetAboveStock, ///< a dilution cannot raise the concentration
};

/// A target solution: `concentration` in `unit`, `volume` in `volumeUnit`.
struct Target
{
    double concentration = 0;
    ConcentrationUnit unit = ConcentrationUnit::MolPerL;
    double volume = 0;
    VolumeUnit volumeUnit = VolumeUnit::mL;
};

/// Amount and mass of solute in a target solution.
struct Solute
{
    SolutionError error = SolutionError::None;
    std::optional<double> amount; ///< mol; none for a mass concentration without molar mass
    double mass = 0; ///< g of the pure solute
};

/// The solute of `target`, for a solute of molar mass `molarMass` g/mol (0 when unknown:
/// a mass concentration needs none, an amount concentration gives NoMolarMass).
Solute soluteFor(const Target& target, double molarMass);

/// Grams of a solid of purity `purityPercent` (mass %) to weigh for `target`.
struct Weighing
{
    SolutionError error = SolutionError::None;
    Solute solute;
    double massToWeigh = 0; ///< g
};
Weighing weighSolid(const Target& target, double molarMass, double purityPercent);

/// Millilitres of a commercial solution (mass fraction `titrePercent` %, relative density
/// `density`, i.e. g/mL) that hold the solute of `target`.
struct Measure
{
    SolutionError error = SolutionError::None;
    double volume = 0; ///< mL
};
Measure measureCommercial(
    const Target& target, double molarMass, double titrePercent, double density);

/// Dilution of a stock of concentration `stock` down to `diluted` in `volume`, the two
/// concentrations in one unit: the volume of stock to take (in the unit of `volume`) and
/// the dilution factor stock / diluted. The diluted solution may not be more concentrated
/// than the stock.
struct Dilution
{
    SolutionError error = SolutionError::None;
    double stockVolume = 0;
    double factor = 0;
};
Dilution dilute(double stock, double diluted, double volume);

} // namespace velmora::labcalc
