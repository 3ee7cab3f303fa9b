// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formula/MassTable.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::formula
{

/// Number of "(" characters in `formula`.
std::size_t Calcul_par(std::string_view formula);

/// Reads the count written at byte `position` (0-based) of `formula` and moves
/// `position` past the whole run of digits and points that follows it. The count is the
/// leading decimal number of that run with "." as separator ("2.5", "1.2" of "1.2.3",
/// ".5", 0 for a lone "."), rounded to four decimals (halves away from zero); an empty
/// run means 1. nullopt when the count does not fit a Fixed4 (the position still moves).
std::optional<Fixed4> Test_Chiffre(std::string_view formula, std::size_t& position);

/// Molar mass in g/mol of `formula`: the sum of count x mass over its symbols, group
/// counts applied through the parentheses. Never refuses a formula (unknown characters
/// count nothing); nullopt when a count, a product or a sum leaves the Fixed4 range.
std::optional<Fixed4> molarMass(std::string_view formula);

/// Atom counts and masses of a formula as the composition calculator reads it.
struct Composition
{
    std::array<Fixed4, kCalculatorElements> atoms {}; ///< total count, index Z - 1
    std::array<Fixed4, kCalculatorElements> masses {}; ///< atoms x atomic mass, rounded
    Fixed4 totalMass; ///< sum of `masses`
};

/// Scans `formula` with the composition calculator's rules (no Me, Et, Ph); nullopt when
/// a count or a mass leaves the Fixed4 range.
std::optional<Composition> massComposition(std::string_view formula);

/// Mass percentage of each element, index Z - 1: each rounded by itself to four decimals
/// from masses[Z-1] x 100 / totalMass (the division in double precision). Every entry
/// is 0 when the total mass is 0.
std::array<Fixed4, kCalculatorElements> massPercentages(const Composition& composition);

/// One symbol that a formula was found to contain, with its total count.
struct ReadSymbol
{
    std::string_view symbol;
    Fixed4 count;
};

/// What a calculator made of a formula, to show the user how it was read.
struct Reading
{
    /// Elements in Hill order (C then H first when the formula has carbon, the rest
    /// alphabetically), then the group abbreviations in alphabetical order.
    std::vector<ReadSymbol> symbols;
    /// What counted nothing, in the order met: skipped characters one by one (UTF-8
    /// characters kept whole, blanks left out) and unknown pairs with their count text.
    std::vector<std::string> ignored;
    /// More was ignored than `ignored` holds.
    bool ignoredTruncated = false;
};

/// Longest `Reading::ignored` list kept: a label shows a few of them, not a megabyte.
inline constexpr std::size_t kMaxIgnoredItems = 24;

/// How `calculator` reads `formula`; nullopt when a count leaves the Fixed4 range.
std::optional<Reading> readFormula(std::string_view formula, Calculator calculator);

} // namespace velmora::formula
