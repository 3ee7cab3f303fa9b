// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The designed solvent table: list text, name label, its caption, its top (twips) and the
// miscibility row, by index.

#include <array>

namespace velmora::solvents::testdata
{

struct SolventCase
{
    const char* comboText;
    const char* labelName;
    const char* caption;
    int top;
    const char* row;
};

// clang-format off
inline constexpr std::array<SolventCase, 31> kSolventCases { {
    { "Acide Acétique",           "lbl_acac",        "Acide acétique :",         1680, "1111111111111111111111111111111" },
    { "Acétone",                  "lbl_acet",        "Acétone :",                1920, "1111111111111111111111111111111" },
    { "Acétonitrile",             "lbl_acetnit",     "Acétonitrile :",           2160, "1111111001111111100110011111111" },
    { "Benzène",                  "lbl_benz",        "Benzène :",                2400, "1111111111111111111111111111101" },
    { "Butanol-1",                "lbl_but",         "Butanol-1 :",              2640, "1111111111111111111111111111101" },
    { "Carbone tétrachlorure",    "lbl_carbtetra",   "Carbone tétrachlorure :",  2880, "1111111111111111111111111111101" },
    { "Chloroforme",              "lbl_chlorof",     "Chloroforme :",            3120, "1111111111111111111111111111101" },
    { "Cyclohexane",              "lbl_hexan",       "Cyclohexane :",            3360, "1101111111100111111011111111101" },
    { "Cyclopentane",             "lbl_cyclop",      "Cyclopentane :",           3600, "1101111111100111111011111111101" },
    { "Dichloro-1,2 éthane",      "lbl_dichloeth",   "Dichloro-1,2 éthane :",    3840, "1111111111111111111111111111101" },
    { "Dichlorométhane",          "lbl_dichlometh",  "Dichlorométhane :",        4080, "1111111111111111111111111111101" },
    { "Diméthylformamide",        "lbl_dimethform",  "Diméthylformamide",        4320, "1111111001111111100110011111111" },
    { "Diméthylsulfoxide",        "lbl_dimethsulf",  "Diméthylsulfoxide",        4560, "1111111001111111000110010111111" },
    { "Dioxanne-1,4",             "lbl_diox",        "Dioxanne-1,4",             4800, "1111111111111111111111111111111" },
    { "Ethyle acétate",           "lbl_ethylacet",   "Ethyle acétate",           5040, "1111111111111111111111111111101" },
    { "Ethanol",                  "lbl_ethan",       "Ethanol",                  5280, "1111111111111111111111111111111" },
    { "Diéthyle Oxyde",           "lbl_diethox",     "Diéthyle oxyde",           1680, "1111111111110111111111111111101" },
    { "Heptane",                  "lbl_hept",        "Heptane",                  1920, "1101111111100111111011111111101" },
    { "Hexane",                   "lbl_hex",         "Hexane",                   2160, "1101111111100111111011111111101" },
    { "Méthanol",                 "lbl_meth",        "Méthanol",                 2400, "1111111001111111100110011111111" },
    { "Méthyléthylcétone",        "lbl_metetcet",    "Méthyléthylcétone",        2640, "1111111111111111111111111111101" },
    { "Triméthyl-2,2,4 pentane",  "lbl_trimeth",     "Triméthyl-2,2,4 pentane",  2880, "1101111111100111111011111111101" },
    { "Pentane",                  "lbl_pent",        "Pentane",                  3120, "1101111111100111111011111111101" },
    { "Propanol-2",               "lbl_prop",        "Propanol-2",               3360, "1111111111111111111111111111111" },
    { "Dipropyle oxyde",          "lbl_dypropox",    "Dipropyle oxyde",          3600, "1111111111110111111111111111101" },
    { "Tétrachloroéthane",        "lbl_tetrchloeth", "Tétrachloroéthane",        3840, "1111111111111111111111111111101" },
    { "Tétrahydrofuranne",        "lbl_tetrhydrfur", "Tétrahydrofuranne",        4080, "1111111111111111111111111111111" },
    { "Toluène",                  "lbl_tol",         "Toluène",                  4320, "1111111111111111111111111111101" },
    { "Trichloro-1,1,1 éthane",   "lbl_tetrchlo",    "Trichloro-1,1,1 éthane",   4560, "1111111111111111111111111111101" },
    { "Eau",                      "lbl_eau",         "Eau",                      4800, "1110000000011101000100010010010" },
    { "Xylène",                   "lbl_xyl",         "Xylène",                   5040, "1111111111111111111111111111101" },
} };
// clang-format on

} // namespace velmora::solvents::testdata
