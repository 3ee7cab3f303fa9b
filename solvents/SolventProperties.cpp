// SPDX-License-Identifier: GPL-3.0-or-later
#include "solvents/SolventProperties.h"

#include "solvents/SolventPropertiesData.h"

namespace velmora::solvents
{

const SolventProperties* solventPropertiesAt(int index)
{
    if (index < 0 || index >= kSolventPropertyRows)
        return nullptr;
    return &detail::kSolventProperties[static_cast<std::size_t>(index)];
}

} // namespace velmora::solvents
