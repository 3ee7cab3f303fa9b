// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "numbers/Numbers.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace velmora::formula
{

using velmora::numbers::Fixed4;

/// Number of elements the calculators know: hydrogen (1) to lawrencium (103).
inline constexpr int kCalculatorElements = 103;
/// Elements plus the three group abbreviations Me, Et, Ph.
inline constexpr int kTableMassesSize = 106;

/// Which calculator reads the formula: only the molar-mass one knows Me, Et and Ph.
enum class Calculator {
    MolarMass,
    Composition,
};

/// One row of TableMasses.
struct MassEntry
{
    std::string_view symbol;
    int atomicNumber; ///< 1 to 103; 0 for the group abbreviations
    Fixed4 mass; ///< g/mol, four decimals, exact
};

/// Row `index` (0 to 105) of TableMasses: rows 0 to 102 hold atomic numbers 1 to 103,
/// rows 103 to 105 the groups Me, Et and Ph. nullptr outside that range.
const MassEntry* tableMassesEntry(int index);

/// All rows of TableMasses, in the order of `tableMassesEntry`.
std::span<const MassEntry, kTableMassesSize> tableMasses();

/// The row whose symbol is exactly `symbol` ("Co", "Ph"), or nullptr.
const MassEntry* findBySymbol(std::string_view symbol);

/// Mass in g/mol of the element of atomic number `z`; zero outside 1 to 103.
Fixed4 massByAtomicNumber(int z);

/// Symbol of the element of atomic number `z`; empty outside 1 to 103.
std::string_view symbolByAtomicNumber(int z);

/// What stands at a capital letter of a formula.
struct Recognition
{
    /// Bytes taken by the symbol: 0 when the character starts no symbol (not A-Z, or J,
    /// Q), 1 for a one-letter symbol, 2 or more for a pair (a recognised pair, or an
    /// unknown pair whose second character may be a multi-byte UTF-8 character).
    std::size_t length = 0;
    /// Row of TableMasses, or -1 when nothing was recognised (the pair counts nothing).
    int entry = -1;
};

/// Recognises the symbol that starts at byte `position` of `formula`, from that
/// character and the one after it only: a capital with one of its group's second
/// letters is a two-letter symbol; else the capital alone when it is an element; else
/// the capital swallows the next character into an unknown pair. Case-sensitive.
Recognition recognizeSymbol(std::string_view formula, std::size_t position, Calculator calculator);

} // namespace velmora::formula
