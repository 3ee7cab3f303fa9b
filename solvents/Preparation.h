// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

namespace velmora::solvents
{

/// Shown for a pair of families the guide has no method for, or a half-chosen pair.
inline constexpr std::string_view kNoMethod = "Pas de méthode disponible";

/// Families of the compound to make, in list order (4 items).
std::span<const std::string_view> compoundFamilies();
/// Families of the starting material, in list order (19 items).
std::span<const std::string_view> startingFamilies();

/// The method of making a `compound` from a `startingMaterial` (both compared exactly, case
/// and accents significant). Lines are separated by one carriage return ('\r'); two in a row
/// leave an empty line. Returns kNoMethod when the guide has no method for the pair.
std::string_view preparationMethod(std::string_view compound, std::string_view startingMaterial);

} // namespace velmora::solvents
