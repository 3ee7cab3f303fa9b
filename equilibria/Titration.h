// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace velmora::equilibria
{

enum class TitrationKind {
    AcidByStrongBase, ///< an acid in the beaker, a strong base in the burette
    BaseByStrongAcid, ///< a base in the beaker, a strong acid in the burette
};

/// What the beaker holds: a strong acid or base, or a weak acid or base of the acidities
/// `pKa` (a weak base is the least protonated form: CO3²⁻ for H2CO3's two acidities).
enum class Titrated { StrongAcid, StrongBase, Weak };

/// A titration: `concentration` mol/L and `volume` mL in the beaker, `titrant` mol/L in the
/// burette.
struct Titration
{
    TitrationKind kind = TitrationKind::AcidByStrongBase;
    Titrated titrated = Titrated::Weak;
    std::vector<double> pKa;
    double concentration = 0.0;
    double volume = 0.0;
    double titrant = 0.0;
};

enum class TitrationError {
    None,
    Mismatch, ///< a strong base titrated by a base, or a strong acid by an acid
    PKa, ///< no acidity for a weak species, or one that is not finite, or more than three
    Concentration, ///< outside kMinConcentration..kMaxConcentration
    Volume, ///< the beaker's volume not positive or above kMaxVolume
    MaxVolume, ///< the burette's last volume not positive or above kMaxVolume
};

/// The most millilitres a beaker or a burette holds here (ten litres).
inline constexpr double kMaxVolume = 10000.0;
/// The fewest points of a computed curve.
inline constexpr int kMinCurvePoints = 400;

TitrationError checkTitration(const Titration& titration);
/// The same, with the burette's last volume `maxVolume` (mL).
TitrationError checkTitration(const Titration& titration, double maxVolume);

/// The exact pH after `added` mL of titrant (0 included), by the charge balance of
/// solveEquilibrium with every concentration diluted to the volume of the mixture.
double titrationPH(const Titration& titration, double added);

/// The volumes of titrant (mL) at the equivalence points: one per acidity of a weak
/// species, one for a strong one; the k-th is k·C·V/Ct.
std::vector<double> equivalenceVolumes(const Titration& titration);

struct CurvePoint
{
    double volume = 0.0; ///< mL
    double pH = 0.0;
};

/// `points` evenly spaced points from 0 to `maxVolume` mL, both ends included (two at
/// least).
std::vector<CurvePoint> titrationCurve(const Titration& titration, double maxVolume, int points);

/// The equivalence read from measured points by the derivative method.
struct MeasuredEquivalence
{
    double volume = 0.0; ///< mL, where |dpH/dV| peaks
    /// The pH at half that volume, interpolated between the measured points (the pKa of a
    /// weak acid or base); none when the first point comes after it.
    std::optional<double> halfwayPH;
};

/// The volume where |dpH/dV| peaks: the slopes between successive points (in volume
/// order; points of one volume are averaged) are set at the middle of each interval, and
/// a parabola through the steepest and its two neighbours gives the peak between them.
/// None with fewer than three distinct volumes or no change of pH at all.
std::optional<MeasuredEquivalence> derivativeEquivalence(std::span<const CurvePoint> points);

} // namespace velmora::equilibria
