// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Miscibility of 31 common laboratory solvents at room temperature. Included only by
// Miscibility.cpp.
//
// Source: the designed chart, the solvent miscibility chart of laboratory handbooks and
// suppliers' bench charts, checked against the Sigma-Aldrich "Solvent Miscibility Table"
// and Godfrey's miscibility numbers (N. B. Godfrey, Chemtech 2 (1972) 359: two liquids
// whose numbers differ by 15 or less mix in all proportions at 15 °C, and so at room
// temperature too; a difference of 16 means a critical solution temperature between 25 and
// 75 °C, two layers at room temperature; 17 or more, two layers). The pairs changed since
// the first edition (methanol with hexane and heptane, 1,4-dioxane with the cycloalkanes,
// DMF with xylene, DMF with cyclohexane and cyclopentane, DMF with dipropyl ether, DMSO
// with xylene) and the name of 1,1,1-trichloroethane are listed in the help page.
// Godfrey's numbers used: DMSO 9, DMF 12, toluene 23, p-xylene 24, dipropyl ether 26,
// cyclohexane 28, hexane 29. DMF and dipropyl ether (12 and 26) and DMSO and xylene (9 and
// 24) mix; DMF and cyclohexane (12 and 28) do not, like DMF and the other alkanes. Kept
// as designed: DMSO with diethyl ether, "Non Miscible". Charts give the pair both ways,
// Godfrey's table as read here has no number for diethyl ether, and its nearest ethers
// (diisopropyl and dibutyl ethers, 26) stand 17 from DMSO, two layers: no source in reach
// settles the pair, so the design stands.
// The chart has two states only: '1' where the two solvents mix in all proportions, '0'
// where they do not (it has no "partly miscible" state); no entry is unknown.

#include "solvents/Miscibility.h"

#include <array>

namespace velmora::solvents::detail
{

// The index is the solvent's place in the pick list and in every row; the table is
// symmetric and each solvent mixes with itself. The name captions differ from the list
// texts (capitals, some with a trailing " :") and are kept exactly as shown.
// clang-format off
inline constexpr std::array<Solvent, kSolventCount> kSolvents { {
    { "Acide Acétique",           "lbl_acac",        "Acide acétique :",        "1111111111111111111111111111111" },
    { "Acétone",                  "lbl_acet",        "Acétone :",               "1111111111111111111111111111111" },
    { "Acétonitrile",             "lbl_acetnit",     "Acétonitrile :",          "1111111001111111100110011111111" },
    { "Benzène",                  "lbl_benz",        "Benzène :",               "1111111111111111111111111111101" },
    { "Butanol-1",                "lbl_but",         "Butanol-1 :",             "1111111111111111111111111111101" },
    { "Carbone tétrachlorure",    "lbl_carbtetra",   "Carbone tétrachlorure :", "1111111111111111111111111111101" },
    { "Chloroforme",              "lbl_chlorof",     "Chloroforme :",           "1111111111111111111111111111101" },
    { "Cyclohexane",              "lbl_hexan",       "Cyclohexane :",           "1101111111100111111011111111101" },
    { "Cyclopentane",             "lbl_cyclop",      "Cyclopentane :",          "1101111111100111111011111111101" },
    { "Dichloro-1,2 éthane",      "lbl_dichloeth",   "Dichloro-1,2 éthane :",   "1111111111111111111111111111101" },
    { "Dichlorométhane",          "lbl_dichlometh",  "Dichlorométhane :",       "1111111111111111111111111111101" },
    { "Diméthylformamide",        "lbl_dimethform",  "Diméthylformamide",       "1111111001111111100110011111111" },
    { "Diméthylsulfoxide",        "lbl_dimethsulf",  "Diméthylsulfoxide",       "1111111001111111000110010111111" },
    { "Dioxanne-1,4",             "lbl_diox",        "Dioxanne-1,4",            "1111111111111111111111111111111" },
    { "Ethyle acétate",           "lbl_ethylacet",   "Ethyle acétate",          "1111111111111111111111111111101" },
    { "Ethanol",                  "lbl_ethan",       "Ethanol",                 "1111111111111111111111111111111" },
    { "Diéthyle Oxyde",           "lbl_diethox",     "Diéthyle oxyde",          "1111111111110111111111111111101" },
    { "Heptane",                  "lbl_hept",        "Heptane",                 "1101111111100111111011111111101" },
    { "Hexane",                   "lbl_hex",         "Hexane",                  "1101111111100111111011111111101" },
    { "Méthanol",                 "lbl_meth",        "Méthanol",                "1111111001111111100110011111111" },
    { "Méthyléthylcétone",        "lbl_metetcet",    "Méthyléthylcétone",       "1111111111111111111111111111101" },
    { "Triméthyl-2,2,4 pentane",  "lbl_trimeth",     "Triméthyl-2,2,4 pentane", "1101111111100111111011111111101" },
    { "Pentane",                  "lbl_pent",        "Pentane",                 "1101111111100111111011111111101" },
    { "Propanol-2",               "lbl_prop",        "Propanol-2",              "1111111111111111111111111111111" },
    { "Dipropyle oxyde",          "lbl_dypropox",    "Dipropyle oxyde",         "1111111111110111111111111111101" },
    { "Tétrachloroéthane",        "lbl_tetrchloeth", "Tétrachloroéthane",       "1111111111111111111111111111101" },
    { "Tétrahydrofuranne",        "lbl_tetrhydrfur", "Tétrahydrofuranne",       "1111111111111111111111111111111" },
    { "Toluène",                  "lbl_tol",         "Toluène",                 "1111111111111111111111111111101" },
    { "Trichloro-1,1,1 éthane",   "lbl_tetrchlo",    "Trichloro-1,1,1 éthane",  "1111111111111111111111111111101" },
    { "Eau",                      "lbl_eau",         "Eau",                     "1110000000011101000100010010010" },
    { "Xylène",                   "lbl_xyl",         "Xylène",                  "1111111111111111111111111111101" },
} };
// clang-format on

constexpr bool rowsAreWellFormed()
{
    for (std::size_t i = 0; i < kSolvents.size(); ++i) {
        const std::string_view row = kSolvents[i].miscibility;
        if (row.size() != kSolvents.size() || row[i] != '1')
            return false;
        for (std::size_t j = 0; j < row.size(); ++j) {
            if ((row[j] != '0' && row[j] != '1') || row[j] != kSolvents[j].miscibility[i])
                return false;
        }
    }
    return true;
}

static_assert(rowsAreWellFormed(), "miscibility rows: 31 characters, symmetric, 1 on the diagonal");

} // namespace velmora::solvents::detail
