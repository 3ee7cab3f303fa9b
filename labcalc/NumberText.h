// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::labcalc
{

/// A number typed in a box of the calculations: optional sign, digits with a point or a
/// comma as decimal sign, optional exponent ("1,5", "-2.5e3", ".5"), blanks around it.
/// nullopt for anything else (empty text, letters, two decimal signs, a number beyond the
/// range of a double), so that the window can name the box instead of computing with 0.
std::optional<double> readNumber(std::string_view text);

/// `value` with `digits` significant figures, trailing zeros kept ("22,41", "1,000"):
/// fixed notation for decimal exponents -3 to 4, else mantissa, "E", sign and two digits
/// ("6,022E+23"). `decimalSeparator` stands for the point. Empty when not finite.
std::string significantText(double value, char decimalSeparator, int digits = 4);

} // namespace velmora::labcalc
