// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the preparation guide must show, written out line by line as the user reads it.

#include <string>
#include <vector>

namespace velmora::solvents::testdata
{

using Lines = std::vector<std::string>;

// clang-format off
inline const std::vector<std::string> kCompoundList {
    "Alcanes", "Alcènes", "Alcynes", "Thiocétals",
};

inline const std::vector<std::string> kStartingList {
    "Alcènes", "Alcools", "Tosylates", "Halogénures d'alkyles", "Aldéhydes", "Thiocétals",
    "Cétones", "Acides", "Tosylhydrazones", "Sels d'ammonium quaternaires", "Alcynes",
    "Dihalogénures d'alkyles", "Esters", "Esters xanthogéniques", "Gem-dihalogénures",
    "Dihalogénures vicinaux", "Trihalogénures vicinaux", "Tétrahalogénures vicinaux",
    "Alcynes vrais",
};

inline const Lines kAlkenesToAlkanes {
    "a) Hydrogénation catalytique",
    "Pt, Pd, Ni Raney",
    "",
    "ou",
    "",
    "b) Hydroboration",
    "1) B2H6",
    "2) CH3CH2COOH à chaud (protonolyse de la liaison C-B)",
};

inline const Lines kAlcoholsToAlkanes {
    "A) Passage par un dérivé d'alcool",
    "",
    "a) Tosylate",
    "",
    "1) R-OH + TsCl -pyridine-> R-OTs",
    "2) LiAlH4",
    "",
    "b) Halogénure d'alkyle",
    "",
    "1) R-OH + PX3 ou HX -> R-X",
    "2) Hydrogénation catalytique (Pt, Pd ...)",
    "ou",
    "Réduction chimique (LiAlH4 ou Zn + CH3COOH ou Mg puis H3O+ ...)",
    "",
    "B) Duplication de WURTZ",
    "passage par un halogénure : PX3 ou HX sur R-OH",
    "",
    "a) 2 R-X + 2 Na -> R-R + 2 NaX",
    "",
    "b) si on veut synthétiser R-R' avec R différent de R', on passe par un cuprate (Corey-House)",
    "R-Br + 2 Li -éther sec-> R-Li ; 2 R-Li + CuI -> R2CuLi",
    "R2CuLi + R'-Br -> R-R' + R-Cu + LiBr",
};

inline const Lines kHalidesToAlkanes {
    "Hydrogénation catalytique (Pt, Pd ...)",
    "",
    "ou",
    "",
    "Réduction chimique (LiAlH4 ou Zn+CH3COOH ou Mg puis H3O+ ...)",
    "",
    "ou",
    "",
    "Duplication de WURTZ",
    "passage par un halogénure : PX3 ou HX sur R-OH",
    "",
    "a) 2 R-X + 2 Na -> R-R + 2 NaX",
    "",
    "b) si on veut synthétiser R-R' avec R différent de R', on passe par un cuprate (Corey-House)",
    "R-Br + 2 Li -éther sec-> R-Li ; 2 R-Li + CuI -> R2CuLi",
    "R2CuLi + R'-Br -> R-R' + R-Cu + LiBr",
};

inline const Lines kCarbonylsToAlkanes {
    "Réductions",
    "",
    "A) Procédé Clemmensen : Zn-Hg, toluène/H2O, HCl",
    "",
    "ou",
    "",
    "B) Procédé Wolff-Kishner : N2H4, OH-/glycol",
    "",
    "ou",
    "",
    "C) Passage par un thiocétal puis hydrogénolyse par Ni Raney",
};

inline const Lines kAcidsToAlkanes {
    "A) Procédé électrochimique de Kolbe (duplication)",
    "",
    "2 R-COO- -électr-> R-R",
    "",
    "ou",
    "",
    "B) Réduction en alcool, puis passage par un tosylate :",
    "",
    "a) R-COOH - LiAlH4 puis H3O+ -> R-CH2-OH",
    "b) R-CH2-OH + TsCl -pyridine-> R-CH2-OTs",
    "c) Réduction par LiAlH4 -> R-CH3",
};

inline const Lines kKetonesToAlkynes {
    "Passage par un gem-dihalogénure :",
    "",
    "a) R-CO-CH2-R' - PCl5 -> R-CCl2-CH2-R' (gem-dihalogénure)",
    "b) KOH alcoolique ou C2H5ONa ou pyridine -> R-CCl=CH-R'",
    "c) NaNH2 dans NH3 liquide (ou KOH fondu vers 200 °C)",
};

inline const Lines kAlkenesToAlkynes {
    "Passage par un dihalogénure vicinal :",
    "",
    "a) R-CH=CH-R' - Br2 -> R-CHBr-CHBr-R' (dihalogénure vicinal)",
    "b) KOH alcoolique ou C2H5ONa ou pyridine -> R-CBr=CH-R'",
    "c) NaNH2 dans NH3 liquide (ou KOH fondu vers 200 °C)",
};

inline const Lines kDihalidesToAlkynes {
    "a) KOH alcoolique ou C2H5ONa ou pyridine -> R-CX=CH-R'",
    "b) NaNH2 dans NH3 liquide (ou KOH fondu vers 200 °C)",
};

inline const Lines kTrihalidesToAlkynes {
    "a) C2H5ONa -> R-CX=CX-R'",
    "b) Zn",
};

inline const Lines kTetrahalidesToAlkynes {
    "a) Zn",
    "b) Zn",
};

inline const Lines kTerminalAlkynesToAlkynes {
    "a) R-CC-H + NH2- -> R-CC- ",
    "b) R-CC- + R'I -> R-CC-R'",
    "",
    "ou",
    "",
    "a) R-CC-H + CH3MgBr -> R-CC-MgBr",
    "b) R-CC-MgBr + R'-Br -CuCl (cat.)-> R-CC-R' (R'-Br allylique ou benzylique)",
};

struct PairCase
{
    const char* compound;
    const char* startingMaterial;
    Lines lines;
};

inline const std::vector<PairCase> kPairCases {
    { "Alcanes", "Alcènes", kAlkenesToAlkanes },
    { "Alcanes", "Alcools", kAlcoholsToAlkanes },
    { "Alcanes", "Tosylates", { "Réduction par LiAlH4" } },
    { "Alcanes", "Halogénures d'alkyles", kHalidesToAlkanes },
    { "Alcanes", "Aldéhydes", kCarbonylsToAlkanes },
    { "Alcanes", "Cétones", kCarbonylsToAlkanes },
    { "Alcanes", "Thiocétals", { "Hydrogénolyse par Ni Raney" } },
    { "Alcanes", "Acides", kAcidsToAlkanes },
    { "Alcanes", "Tosylhydrazones", { "Réduction de Caglioti : LiAlH4, NaBH4 ou NaBH3CN", "R-C(=N-NH-Ts)-R' -> R-CH2-R'" } },
    { "Thiocétals", "Aldéhydes", { "HSCH2CH2SH dans BF3 ou H+" } },
    { "Thiocétals", "Cétones", { "HSCH2CH2SH dans BF3 ou H+" } },
    { "Alcènes", "Alcools", { "Deshydratation en milieu protonique" } },
    { "Alcènes", "Halogénures d'alkyles", { "Deshydrohalogénation par une base B-" } },
    { "Alcènes", "Sels d'ammonium quaternaires", { "Desamination : OH- et chaleur" } },
    { "Alcènes", "Dihalogénures d'alkyles", { "Deshalogénation : Zn" } },
    { "Alcènes", "Esters", { "Pyrolyse" } },
    { "Alcènes", "Alcynes", { "Semi-hydrogénation : H2, Pd Lindlar (Pd sur CaCO3 empoisonné par l'acétate de plomb et la quinoléine) : alcène Z" } },
    { "Alcènes", "Esters xanthogéniques", { "Pyrolyse" } },
    { "Alcènes", "Cétones", { "Réaction de Wittig : RCH=P(Ph)3" } },
    { "Alcènes", "Aldéhydes", { "Réaction de Wittig : RCH=P(Ph)3" } },
    { "Alcynes", "Cétones", kKetonesToAlkynes },
    { "Alcynes", "Alcènes", kAlkenesToAlkynes },
    { "Alcynes", "Gem-dihalogénures", kDihalidesToAlkynes },
    { "Alcynes", "Dihalogénures vicinaux", kDihalidesToAlkynes },
    { "Alcynes", "Trihalogénures vicinaux", kTrihalidesToAlkynes },
    { "Alcynes", "Tétrahalogénures vicinaux", kTetrahalidesToAlkynes },
    { "Alcynes", "Alcynes vrais", kTerminalAlkynesToAlkynes },
};
// clang-format on

} // namespace velmora::solvents::testdata
