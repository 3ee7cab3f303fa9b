// SPDX-License-Identifier: GPL-3.0-or-later
#include "solvents/Miscibility.h"

#include "solvents/MiscibilityData.h"

namespace velmora::solvents
{

const Solvent* solventAt(int index)
{
    if (index < 0 || index >= kSolventCount)
        return nullptr;
    return &detail::kSolvents[static_cast<std::size_t>(index)];
}

std::string_view findMiscibilityRow(std::string_view name)
{
    // The first exact match wins; list texts are unique, so there is at most one.
    for (const Solvent& solvent : detail::kSolvents) {
        if (solvent.comboText == name)
            return solvent.miscibility;
    }
    return {};
}

bool mixesWith(std::string_view row, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= row.size())
        return false;
    return row[static_cast<std::size_t>(index)] == '1';
}

} // namespace velmora::solvents
