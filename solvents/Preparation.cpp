// SPDX-License-Identifier: GPL-3.0-or-later
#include "solvents/Preparation.h"

#include "solvents/PreparationData.h"

namespace velmora::solvents
{

std::span<const std::string_view> compoundFamilies()
{
    return detail::kCompoundFamilies;
}

std::span<const std::string_view> startingFamilies()
{
    return detail::kStartingFamilies;
}

std::string_view preparationMethod(std::string_view compound, std::string_view startingMaterial)
{
    for (const detail::Method& method : detail::kMethods) {
        if (method.compound == compound && method.startingMaterial == startingMaterial)
            return method.text;
    }
    return kNoMethod;
}

} // namespace velmora::solvents
