// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/Solution.h"

#include <cmath>

namespace velmora::labcalc
{

namespace
{

double litres(double volume, VolumeUnit unit)
{
    return unit == VolumeUnit::L ? volume : volume / 1000.0;
}

bool isMassConcentration(ConcentrationUnit unit)
{
    return unit == ConcentrationUnit::GPerL || unit == ConcentrationUnit::MgPerL;
}

// mol/L or g/L from the unit the user chose.
double perLitre(double concentration, ConcentrationUnit unit)
{
    return unit == ConcentrationUnit::MmolPerL || unit == ConcentrationUnit::MgPerL
        ? concentration / 1000.0
        : concentration;
}

bool isPercentage(double value)
{
    return value > 0 && value <= 100;
}

} // namespace

Solute soluteFor(const Target& target, double molarMass)
{
    Solute solute;
    if (!(target.concentration > 0))
        solute.error = SolutionError::ConcentrationNotPositive;
    else if (!(target.volume > 0))
        solute.error = SolutionError::VolumeNotPositive;
    if (solute.error != SolutionError::None)
        return solute;
    const double quantity
        = perLitre(target.concentration, target.unit) * litres(target.volume, target.volumeUnit);
    const bool knownMolarMass = molarMass > 0 && std::isfinite(molarMass);
    if (isMassConcentration(target.unit)) {
        solute.mass = quantity;
        if (knownMolarMass)
            solute.amount = quantity / molarMass;
    } else if (!knownMolarMass) {
        solute.error = SolutionError::NoMolarMass;
    } else {
        solute.amount = quantity;
        solute.mass = quantity * molarMass;
    }
    return solute;
}

Weighing weighSolid(const Target& target, double molarMass, double purityPercent)
{
    Weighing weighing;
    weighing.solute = soluteFor(target, molarMass);
    weighing.error = weighing.solute.error;
    if (weighing.error == SolutionError::None && !isPercentage(purityPercent))
        weighing.error = SolutionError::PurityOutOfRange;
    if (weighing.error == SolutionError::None)
        weighing.massToWeigh = weighing.solute.mass * 100.0 / purityPercent;
    return weighing;
}

Measure measureCommercial(
    const Target& target, double molarMass, double titrePercent, double density)
{
    Measure measure;
    const Solute solute = soluteFor(target, molarMass);
    measure.error = solute.error;
    if (measure.error == SolutionError::None && !isPercentage(titrePercent))
        measure.error = SolutionError::TitreOutOfRange;
    if (measure.error == SolutionError::None && !(density > 0))
        measure.error = SolutionError::DensityNotPositive;
    if (measure.error != SolutionError::None)
        return measure;
    // Grams of commercial solution, then millilitres at `density` g/mL.
    measure.volume = solute.mass * 100.0 / titrePercent / density;
    return measure;
}

Dilution dilute(double stock, double diluted, double volume)
{
    Dilution dilution;
    if (!(stock > 0))
        dilution.error = SolutionError::StockNotPositive;
    else if (!(diluted > 0))
        dilution.error = SolutionError::ConcentrationNotPositive;
    else if (!(volume > 0))
        dilution.error = SolutionError::VolumeNotPositive;
    else if (diluted > stock)
        dilution.error = SolutionError::TargetAboveStock;
    if (dilution.error != SolutionError::None)
        return dilution;
    dilution.stockVolume = diluted * volume / stock;
    dilution.factor = stock / diluted;
    return dilution;
}

} // namespace velmora::labcalc
