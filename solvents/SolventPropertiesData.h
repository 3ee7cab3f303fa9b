// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Physical properties of the usual laboratory solvents, for the solvent sheet. Included
// only by SolventProperties.cpp.
//
// Source: the designed sheet, which reproduces the table of common solvents printed in
// organic chemistry laboratory handbooks; the values are rounded as such tables print
// them and have not been re-measured here. A current handbook (CRC Handbook
// of Chemistry and Physics) may differ in the last digit shown: permittivities in
// particular depend on the temperature of measurement, which the sheet does not state
// (most are 20 to 25 °C values).
// Dipole moments: the designed column holds the values of the usual solvent tables, most
// of them measured in dilute solution (benzene) or in the liquid near 25 °C, which read a
// few tenths of a debye off the isolated molecule's for the very polar ones (acetone 2.69
// against 2.88 in the gas, acetonitrile 3.44 against 3.92; toluene 0.31 against 0.375;
// water 1.90 against 1.85). They are kept: the column is a bench summary, and the help page
// says which convention each value follows. Three values of the first edition were plainly
// wrong and follow the CRC Handbook's table of gas-phase dipole moments instead (each
// listed in the help page): methanol 1.70 D (was 2.87), carbon disulfide 0, since S=C=S is
// linear and symmetric (was 0.06), and dichloromethane 1.60 D (was 1.14, close to
// chloroform's value). Diethyl ether (1.15) and THF (1.75) read the same either way; the
// zeros are those of symmetric molecules.
// Units: boiling point (Eb) and melting point (F) in °C at 1 atm; density (d) in g/cm3
// at 20 °C; dipole moment (μ) in debye; relative permittivity (ε) without unit.
// Water solubility: "S" marks a solvent that mixes with water, "-" stands on the water
// row itself, and an empty text (nothing shown) means not miscible: at most a few
// percent dissolve (ether, ethyl acetate, butanol). Rows in ascending boiling point; names as the
// sheet shows them.

#include "solvents/SolventProperties.h"

#include <array>

namespace velmora::solvents::detail
{

// clang-format off
inline constexpr std::array<SolventProperties, kSolventPropertyRows> kSolventProperties { {
    { "Et2O",        "",  "35",  "-116", "0.71", "1.15", "4.3" },
    { "Pentane",     "",  "36",  "-130", "0.63", "0",    "1.8" },
    { "CH2Cl2",      "",  "40",  "-95",  "1.33", "1.60", "8.9" },
    { "CS2",         "",  "46",  "-111", "1.26", "0",    "2.6" },
    { "CH3COCH3",    "S", "56",  "-95",  "0.79", "2.69", "20.7" },
    { "CHCl3",       "",  "61",  "-64",  "1.49", "1.15", "4.8" },
    { "CH3OH",       "S", "65",  "-98",  "0.79", "1.70", "32.7" },
    { "THF",         "S", "66",  "-109", "0.89", "1.75", "7.6" },
    { "CCl4",        "",  "77",  "-23",  "1.59", "0",    "2.2" },
    { "CH3COOEt",    "",  "77",  "-84",  "0.90", "1.88", "6.0" },
    { "EtOH",        "S", "78",  "-114", "0.79", "1.66", "24.6" },
    { "Benzène",     "",  "80",  "5.5",  "0.88", "0",    "2.3" },
    { "Cyclohexane", "",  "81",  "6.5",  "0.78", "0",    "2.0" },
    { "CH3CN",       "S", "82",  "-44",  "0.78", "3.44", "37.7" },
    { "DME",         "S", "83",  "-58",  "0.86", "1.71", "7.2" },
    { "H2O",         "-", "100", "0",    "1.00", "1.90", "80.2" },
    { "Dioxanne",    "S", "101", "12",   "1.03", "0.45", "2.2" },
    { "Toluène",     "",  "111", "-95",  "0.87", "0.31", "2.4" },
    { "Pyridine",    "S", "115", "-42",  "0.98", "2.37", "12.4" },
    { "n-Butanol",   "",  "118", "-89",  "0.81", "1.68", "17.5" },
    { "CH3COOH",     "S", "118", "17",   "1.05", "1.68", "6.2" },
    { "(CH3CO)2O",   "",  "140", "-73",  "1.08", "2.80", "20.7" },
    { "DMF",         "S", "153", "-60",  "0.95", "3.86", "36.7" },
    { "DMSO",        "S", "189", "18",   "1.10", "3.90", "46.7" },
    { "HOCH2CH2OH",  "S", "197", "-16",  "1.11", "2.28", "37.7" },
    { "HCONH2",      "S", "210", "3",    "1.13", "3.37", "111" },
    { "HMPT",        "S", "233", "7",    "1.03", "5.54", "30" },
} };
// clang-format on

constexpr int wholeDegrees(std::string_view text)
{
    int value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return value;
}

constexpr bool inAscendingBoilingPoint()
{
    for (std::size_t i = 1; i < kSolventProperties.size(); ++i)
        if (wholeDegrees(kSolventProperties[i].boilingPoint)
            < wholeDegrees(kSolventProperties[i - 1].boilingPoint))
            return false;
    return true;
}

static_assert(inAscendingBoilingPoint(), "solvent rows in ascending boiling point");

} // namespace velmora::solvents::detail
