// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace velmora::solvents
{

inline constexpr int kSolventCount = 31;

/// One solvent of the miscibility table. `miscibility` has one character per solvent,
/// in index order: '1' when the two mix, '0' when they do not.
struct Solvent
{
    std::string_view comboText;
    std::string_view labelName;
    std::string_view caption;
    std::string_view miscibility;
};

/// The solvent of index `index` (0 to 30), or nullptr outside that range.
const Solvent* solventAt(int index);

/// The miscibility row of the solvent whose list text is exactly `name` (case and accents
/// significant), or the empty text when no solvent has that name.
std::string_view findMiscibilityRow(std::string_view name);

/// True when character `index` (from 0) of `row` is '1'; false past the end of the row.
bool mixesWith(std::string_view row, int index);

} // namespace velmora::solvents
