// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::labcalc
{

/// What stops an equation from being balanced; the window says it in French, naming
/// `Balance::culprit`.
enum class EquationError {
    None,
    NoArrow, ///< no "=", "->" or "→" between the two sides
    SeveralArrows,
    EmptySide, ///< nothing on one side of the arrow
    EmptySpecies, ///< two "+" with nothing between them (culprit: the side's text)
    UnreadableSpecies, ///< the formula reading skipped part of it, or read nothing
    BadCharge, ///< what follows "^" is no charge such as 2+, 3- or -
    ElementOnOneSide, ///< culprit: an element found on one side only
    ChargeUnbalanced, ///< the charge cannot be balanced with the elements
    ElementsUnbalanced, ///< culprit: an element that prevents a balance
    NotPositive, ///< the only balance needs a zero or negative coefficient (culprit: species)
    SeveralBalances, ///< `freedom` independent balances: a species or constraint is missing
    Overflow, ///< a coefficient or a step of the calculation leaves 64 bits
};

/// A balanced (or refused) equation.
struct Balance
{
    EquationError error = EquationError::None;
    std::string culprit; ///< the species, element or side the error is about
    std::vector<std::string> species; ///< as written, without the typed coefficients
    std::size_t leftCount = 0; ///< species left of the arrow
    std::string arrow; ///< "=" or "→" (for "->" or "→"), as the text is shown
    std::vector<std::int64_t> coefficients; ///< smallest whole numbers, one per species
    std::size_t freedom = 0; ///< independent balances, for SeveralBalances
};

/// Balances `equation`: species separated by "+", sides by "=", "->" or "→", each
/// species read by the formula reading (the composition calculator's rules), with an
/// optional charge after "^" ("Fe^3+", "SO4^2-", "e^-" for the electron) and an optional
/// state "(s)", "(l)", "(g)" or "(aq)". Coefficients written before a species are ignored.
/// Elements and charge are balanced in exact integer arithmetic; every operation is
/// checked, and an overflow is reported, never a wrong coefficient.
Balance balanceEquation(std::string_view equation);

/// The balanced equation as shown: "2 H2 + O2 = 2 H2O" (a coefficient of 1 left out).
/// Empty when `balance` holds an error.
std::string balancedText(const Balance& balance);

} // namespace velmora::labcalc
