// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace velmora::solvents
{

inline constexpr int kSolventPropertyRows = 27;

/// One row of the sheet of usual solvents: display texts in UTF-8, shown exactly as
/// stored. An empty `waterSolubility` shows nothing in that column.
struct SolventProperties
{
    std::string_view name;
    std::string_view waterSolubility; ///< "S" soluble in water, "-" for water itself
    std::string_view boilingPoint; ///< °C at 1 atm
    std::string_view meltingPoint; ///< °C
    std::string_view density; ///< g/cm3 at 20 °C
    std::string_view dipoleMoment; ///< debye
    std::string_view permittivity; ///< relative permittivity
};

/// Row `index` (0 to 26, by ascending boiling point), or nullptr outside that range.
const SolventProperties* solventPropertiesAt(int index);

} // namespace velmora::solvents
