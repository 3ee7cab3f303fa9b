// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the isotope window writes a nuclide, in the grid, the chart's tooltips and the
// clipboard alike: numbers in the regional style (a decimal comma and grouped thousands in
// French), half-lives in a unit that keeps them readable.

#include <QString>

namespace velmora::isotopes
{
struct Nuclide;
}

namespace velmora::elements
{

using isotopes::Nuclide;

/// "¹⁴C": the mass number in superscript before the symbol.
QString nuclideName(const Nuclide& nuclide);

/// The atomic mass as the data set gives it, every digit kept: "14,00324199".
QString massText(const Nuclide& nuclide);

/// The natural abundance in % as the data set gives it, "98,93"; empty when the nuclide is
/// not found in nature.
QString abundanceText(const Nuclide& nuclide);

/// "5 726 a", "0,747 s", "4,468 × 10⁹ a" (four significant figures at most, trailing zeros
/// dropped; powers of ten below 10⁻³ and from 10⁶ in the unit); « stable »; « inconnue »
/// for a nuclide whose decay the data set does not give.
QString halfLifeText(const Nuclide& nuclide);

/// The decay modes with their share when the data set gives it: "CE (89,3 %), β+ (10,7 %)";
/// empty when none is given.
QString decayText(const Nuclide& nuclide);

/// `value` with at most `significant` figures, trailing zeros dropped, in the regional
/// style; a power of ten written in superscript below 10⁻³ and from 10⁶.
QString readableNumber(double value, int significant);

} // namespace velmora::elements
