// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace velmora::elements
{

/// The name and symbol IUPAC has given to an element that the table still shows under its
/// systematic placeholder ("Unq" for 104): the French name, the symbol, and the year IUPAC
/// approved them.
struct OfficialName
{
    std::string_view name;
    std::string_view symbol;
    int year;
};

/// The official name of element `z`, for 104 to 118; nullptr for any other number.
const OfficialName* officialNameOf(int z);

} // namespace velmora::elements
