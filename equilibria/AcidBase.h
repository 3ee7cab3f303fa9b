// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

namespace velmora::equilibria
{

/// Ionic product of water at 25 °C, as pKe = −log10 Ke.
inline constexpr double kPKe = 14.0;
/// The concentrations a calculation takes, in mol/L: below, water alone decides the pH and
/// the figures mean nothing; above, no salt or acid dissolves that far.
inline constexpr double kMinConcentration = 1e-10;
inline constexpr double kMaxConcentration = 20.0;
/// The most acidities an acid may have (H3PO4, H3AsO4).
inline constexpr int kMaxAcidities = 3;

/// A solution in water at 25 °C: `total` mol/L of an acid of acidities `pKa` (none: no
/// weak acid at all), counted in its most protonated form, and `strongBase` mol/L of a
/// strong base besides (negative for a strong acid). A base added as A⁻ is its acid AH
/// plus as much strong base: the counter-ions of both are spectators.
struct Solution
{
    std::vector<double> pKa;
    double total = 0.0;
    double strongBase = 0.0;
};

/// The exact equilibrium of a solution, from the balance of charges (with the mass balance
/// of the acid and the water equilibrium written into it), solved for [H3O+].
struct Equilibrium
{
    double h = 0.0; ///< [H3O+], mol/L
    double pH = 0.0;
    /// Fraction of each form of the acid, from the most protonated one (pKa.size() + 1
    /// values summing to 1); empty with no weak acid.
    std::vector<double> fractions;
};

/// Solves the charge balance h + strongBase = Ke/h + total·n̄(h) for h, n̄ being the mean
/// number of protons the acid has given up. The left side minus the right one grows
/// strictly with h, so the root is unique; it is found by Newton's method on ln h inside a
/// bracket that bisection keeps, until two estimates differ by less than 1e-13 in relative
/// terms. Takes any finite inputs (no range check).
Equilibrium solveEquilibrium(const Solution& solution);

/// Fractions of the forms of an acid of acidities `pKa` at pH `pH`, most protonated first.
std::vector<double> speciesFractions(const std::vector<double>& pKa, double pH);

enum class SolutionType { StrongAcid, StrongBase, WeakAcid, WeakBase, Buffer };

enum class AcidBaseError {
    None,
    Concentration, ///< a concentration the type needs lies outside kMin..kMaxConcentration
    PKa, ///< no acidity for a weak acid or base, or one that is not finite, or more than three
};

/// The formula a student would use for the same solution.
enum class Approximation {
    StrongAcid, ///< pH = −log Ca, when pH ≤ 6.5
    StrongBase, ///< pH = pKe + log Cb, when pH ≥ 7.5
    WeakAcid, ///< pH = ½ (pKa1 − log Ca), when pH ≤ pKa1 − 1 and pH ≤ 6.5
    WeakBase, ///< pH = ½ (pKe + pKan + log Cb), when pH ≥ pKan + 1 and pH ≥ 7.5
    Buffer, ///< pH = pKa1 + log (Cb/Ca), when [H3O+] and [HO−] ≤ min(Ca, Cb)/10
};

struct PHCalculation
{
    AcidBaseError error = AcidBaseError::None;
    Equilibrium exact;
    Approximation approximation = Approximation::StrongAcid;
    double approximatePH = 0.0;
    bool approximationHolds = false;
};

/// The pH of a solution of `type`: `ca` mol/L of the acid, `cb` mol/L of the base (each
/// used only where the type needs it; a buffer holds the acid of the first acidity and
/// its conjugate base); `pKa` the acidities, ignored for a strong acid or base. A weak
/// base is the least protonated form of the acid (PO4³⁻ for the three acidities of
/// H3PO4).
PHCalculation solutionPH(SolutionType type, const std::vector<double>& pKa, double ca, double cb);

/// Whether `type` uses the acid concentration, the base concentration.
bool usesAcidConcentration(SolutionType type);
bool usesBaseConcentration(SolutionType type);

} // namespace velmora::equilibria
