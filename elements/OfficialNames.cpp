// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/OfficialNames.h"

#include <array>

namespace velmora::elements
{

namespace
{

constexpr int kFirst = 104;

// IUPAC recommendations: 104 to 109 (Pure Appl. Chem. 69 (1997) 2471), 110 (2003),
// 111 (2004), 112 (2010), 114 and 116 (2012), 113, 115, 117 and 118 (2016). Names in their
// French spelling (meitnérium, flérovium, tennesse).
// clang-format off
constexpr std::array<OfficialName, 15> kOfficialNames { {
    { "rutherfordium", "Rf", 1997 },
    { "dubnium",       "Db", 1997 },
    { "seaborgium",    "Sg", 1997 },
    { "bohrium",       "Bh", 1997 },
    { "hassium",       "Hs", 1997 },
    { "meitnérium",    "Mt", 1997 },
    { "darmstadtium",  "Ds", 2003 },
    { "roentgenium",   "Rg", 2004 },
    { "copernicium",   "Cn", 2010 },
    { "nihonium",      "Nh", 2016 },
    { "flérovium",     "Fl", 2012 },
    { "moscovium",     "Mc", 2016 },
    { "livermorium",   "Lv", 2012 },
    { "tennesse",      "Ts", 2016 },
    { "oganesson",     "Og", 2016 },
} };
// clang-format on

} // namespace

const OfficialName* officialNameOf(int z)
{
    if (z < kFirst || z >= kFirst + int(kOfficialNames.size()))
        return nullptr;
    return &kOfficialNames[std::size_t(z - kFirst)];
}

} // namespace velmora::elements
