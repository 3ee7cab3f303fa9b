// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Included only by Preparation.cpp.

#include <array>
#include <string_view>

namespace velmora::solvents::detail
{

// clang-format off
inline constexpr std::array<std::string_view, 4> kCompoundFamilies {
    "Alcanes", "Alcènes", "Alcynes", "Thiocétals",
};

inline constexpr std::array<std::string_view, 19> kStartingFamilies {
    "Alcènes", "Alcools", "Tosylates", "Halogénures d'alkyles", "Aldéhydes", "Thiocétals",
    "Cétones", "Acides", "Tosylhydrazones", "Sels d'ammonium quaternaires", "Alcynes",
    "Dihalogénures d'alkyles", "Esters", "Esters xanthogéniques", "Gem-dihalogénures",
    "Dihalogénures vicinaux", "Trihalogénures vicinaux", "Tétrahalogénures vicinaux",
    "Alcynes vrais",
};

// Sources of the methods mended since the first edition (listed in the help page):
// - hydroboration to an alkane: the trialkylborane is cleaved by a hot carboxylic acid
//   (H. C. Brown, K. J. Murray, J. Am. Chem. Soc. 81 (1959) 4108); water or H3O+ does not
//   break the C-B bond, and the design's "H3O+" gave no alkane;
// - Lindlar's catalyst (H. Lindlar, Helv. Chim. Acta 35 (1952) 446): BaSO4 is a support in
//   other poisoned catalysts (Rosenmund), never the poison;
// - acids to alkanes: LiAlH4 reduces the acyl tosylhydrazide of the design to no alkane
//   (that reduction works on the tosylhydrazones of aldehydes and ketones); the acid is
//   reduced to the primary alcohol instead and goes on as the alcohols do, by its
//   tosylate (M. B. Smith, March's Advanced Organic Chemistry, 7th ed., Wiley, 2013).
// - the starting material reduced by LiAlH4 to an alkane is a tosylhydrazone (of an
//   aldehyde or a ketone), not a tosylhydrazide; NaBH4 and NaBH3CN do it as well
//   (Caglioti reduction; March, as above);
// - R-MgBr + R'-Br gives no R-R' without a copper, iron or nickel catalyst: the general
//   route is the Corey-House cuprate, R2CuLi + R'-Br (March, as above); an alkynyl Grignard
//   likewise couples, under copper(I) catalysis, with reactive (allylic or benzylic)
//   halides only;
// - the second elimination, from the vinyl halide to the alkyne, needs NaNH2 (or fused KOH
//   near 200 °C): alcoholic KOH stops at the vinyl halide (Clayden, Greeves, Warren, Organic
//   Chemistry, 2nd ed., Oxford, 2012);
// - Wurtz is spelt without an umlaut (Charles-Adolphe Wurtz).
// The longer methods, one source line per displayed line.
inline constexpr std::string_view kAlkenesToAlkanes =
    "a) Hydrogénation catalytique\r"
    "Pt, Pd, Ni Raney\r"
    "\r"
    "ou\r"
    "\r"
    "b) Hydroboration\r"
    "1) B2H6\r"
    "2) CH3CH2COOH à chaud (protonolyse de la liaison C-B)";

inline constexpr std::string_view kAlcoholsToAlkanes =
    "A) Passage par un dérivé d'alcool\r"
    "\r"
    "a) Tosylate\r"
    "\r"
    "1) R-OH + TsCl -pyridine-> R-OTs\r"
    "2) LiAlH4\r"
    "\r"
    "b) Halogénure d'alkyle\r"
    "\r"
    "1) R-OH + PX3 ou HX -> R-X\r"
    "2) Hydrogénation catalytique (Pt, Pd ...)\r"
    "ou\r"
    "Réduction chimique (LiAlH4 ou Zn + CH3COOH ou Mg puis H3O+ ...)\r"
    "\r"
    "B) Duplication de WURTZ\r"
    "passage par un halogénure : PX3 ou HX sur R-OH\r"
    "\r"
    "a) 2 R-X + 2 Na -> R-R + 2 NaX\r"
    "\r"
    "b) si on veut synthétiser R-R' avec R différent de R', on passe par un cuprate (Corey-House)\r"
    "R-Br + 2 Li -éther sec-> R-Li ; 2 R-Li + CuI -> R2CuLi\r"
    "R2CuLi + R'-Br -> R-R' + R-Cu + LiBr";

inline constexpr std::string_view kHalidesToAlkanes =
    "Hydrogénation catalytique (Pt, Pd ...)\r"
    "\r"
    "ou\r"
    "\r"
    "Réduction chimique (LiAlH4 ou Zn+CH3COOH ou Mg puis H3O+ ...)\r"
    "\r"
    "ou\r"
    "\r"
    "Duplication de WURTZ\r"
    "passage par un halogénure : PX3 ou HX sur R-OH\r"
    "\r"
    "a) 2 R-X + 2 Na -> R-R + 2 NaX\r"
    "\r"
    "b) si on veut synthétiser R-R' avec R différent de R', on passe par un cuprate (Corey-House)\r"
    "R-Br + 2 Li -éther sec-> R-Li ; 2 R-Li + CuI -> R2CuLi\r"
    "R2CuLi + R'-Br -> R-R' + R-Cu + LiBr";

inline constexpr std::string_view kCarbonylsToAlkanes =
    "Réductions\r"
    "\r"
    "A) Procédé Clemmensen : Zn-Hg, toluène/H2O, HCl\r"
    "\r"
    "ou\r"
    "\r"
    "B) Procédé Wolff-Kishner : N2H4, OH-/glycol\r"
    "\r"
    "ou\r"
    "\r"
    "C) Passage par un thiocétal puis hydrogénolyse par Ni Raney";

inline constexpr std::string_view kAcidsToAlkanes =
    "A) Procédé électrochimique de Kolbe (duplication)\r"
    "\r"
    "2 R-COO- -électr-> R-R\r"
    "\r"
    "ou\r"
    "\r"
    "B) Réduction en alcool, puis passage par un tosylate :\r"
    "\r"
    "a) R-COOH - LiAlH4 puis H3O+ -> R-CH2-OH\r"
    "b) R-CH2-OH + TsCl -pyridine-> R-CH2-OTs\r"
    "c) Réduction par LiAlH4 -> R-CH3";

inline constexpr std::string_view kKetonesToAlkynes =
    "Passage par un gem-dihalogénure :\r"
    "\r"
    "a) R-CO-CH2-R' - PCl5 -> R-CCl2-CH2-R' (gem-dihalogénure)\r"
    "b) KOH alcoolique ou C2H5ONa ou pyridine -> R-CCl=CH-R'\r"
    "c) NaNH2 dans NH3 liquide (ou KOH fondu vers 200 °C)";

inline constexpr std::string_view kAlkenesToAlkynes =
    "Passage par un dihalogénure vicinal :\r"
    "\r"
    "a) R-CH=CH-R' - Br2 -> R-CHBr-CHBr-R' (dihalogénure vicinal)\r"
    "b) KOH alcoolique ou C2H5ONa ou pyridine -> R-CBr=CH-R'\r"
    "c) NaNH2 dans NH3 liquide (ou KOH fondu vers 200 °C)";

inline constexpr std::string_view kDihalidesToAlkynes =
    "a) KOH alcoolique ou C2H5ONa ou pyridine -> R-CX=CH-R'\r"
    "b) NaNH2 dans NH3 liquide (ou KOH fondu vers 200 °C)";

inline constexpr std::string_view kTrihalidesToAlkynes =
    "a) C2H5ONa -> R-CX=CX-R'\r"
    "b) Zn";

inline constexpr std::string_view kTetrahalidesToAlkynes =
    "a) Zn\r"
    "b) Zn";

// The blank that ends the first line is part of the text.
inline constexpr std::string_view kTerminalAlkynesToAlkynes =
    "a) R-CC-H + NH2- -> R-CC- \r"
    "b) R-CC- + R'I -> R-CC-R'\r"
    "\r"
    "ou\r"
    "\r"
    "a) R-CC-H + CH3MgBr -> R-CC-MgBr\r"
    "b) R-CC-MgBr + R'-Br -CuCl (cat.)-> R-CC-R' (R'-Br allylique ou benzylique)";

inline constexpr std::string_view kLithiumAluminiumHydride = "Réduction par LiAlH4";
// The tosylhydrazone of an aldehyde or a ketone, reduced by a hydride, loses N2 and
// toluenesulfinate and gives the alkane (L. Caglioti, M. Magi, Tetrahedron 19 (1963) 1127).
inline constexpr std::string_view kTosylhydrazonesToAlkanes =
    "Réduction de Caglioti : LiAlH4, NaBH4 ou NaBH3CN\r"
    "R-C(=N-NH-Ts)-R' -> R-CH2-R'";
inline constexpr std::string_view kDithiol = "HSCH2CH2SH dans BF3 ou H+";
inline constexpr std::string_view kPyrolysis = "Pyrolyse";
// Lindlar's catalyst: palladium on calcium carbonate, poisoned by lead acetate and
// quinoline, so that hydrogen stops at the Z alkene.
inline constexpr std::string_view kLindlar = "Semi-hydrogénation : H2, Pd Lindlar (Pd sur CaCO3 "
                                             "empoisonné par l'acétate de plomb et la quinoléine) "
                                             ": alcène Z";
// The ylide carries a carbon-phosphorus double bond, R-CH=PPh3.
inline constexpr std::string_view kWittig = "Réaction de Wittig : RCH=P(Ph)3";

struct Method
{
    std::string_view compound;
    std::string_view startingMaterial;
    std::string_view text;
};

// Tried in this order; no pair appears twice.
inline constexpr std::array<Method, 27> kMethods { {
    { "Alcanes",    "Alcènes",                      kAlkenesToAlkanes },
    { "Alcanes",    "Alcools",                      kAlcoholsToAlkanes },
    { "Alcanes",    "Tosylates",                    kLithiumAluminiumHydride },
    { "Alcanes",    "Halogénures d'alkyles",        kHalidesToAlkanes },
    { "Alcanes",    "Aldéhydes",                    kCarbonylsToAlkanes },
    { "Alcanes",    "Cétones",                      kCarbonylsToAlkanes },
    { "Alcanes",    "Thiocétals",                   "Hydrogénolyse par Ni Raney" },
    { "Alcanes",    "Acides",                       kAcidsToAlkanes },
    { "Alcanes",    "Tosylhydrazones",              kTosylhydrazonesToAlkanes },
    { "Thiocétals", "Aldéhydes",                    kDithiol },
    { "Thiocétals", "Cétones",                      kDithiol },
    { "Alcènes",    "Alcools",                      "Deshydratation en milieu protonique" },
    { "Alcènes",    "Halogénures d'alkyles",        "Deshydrohalogénation par une base B-" },
    { "Alcènes",    "Sels d'ammonium quaternaires", "Desamination : OH- et chaleur" },
    { "Alcènes",    "Dihalogénures d'alkyles",      "Deshalogénation : Zn" },
    { "Alcènes",    "Esters",                       kPyrolysis },
    { "Alcènes",    "Alcynes",                      kLindlar },
    { "Alcènes",    "Esters xanthogéniques",        kPyrolysis },
    { "Alcènes",    "Cétones",                      kWittig },
    { "Alcènes",    "Aldéhydes",                    kWittig },
    { "Alcynes",    "Cétones",                      kKetonesToAlkynes },
    { "Alcynes",    "Alcènes",                      kAlkenesToAlkynes },
    { "Alcynes",    "Gem-dihalogénures",            kDihalidesToAlkynes },
    { "Alcynes",    "Dihalogénures vicinaux",       kDihalidesToAlkynes },
    { "Alcynes",    "Trihalogénures vicinaux",      kTrihalidesToAlkynes },
    { "Alcynes",    "Tétrahalogénures vicinaux",    kTetrahalidesToAlkynes },
    { "Alcynes",    "Alcynes vrais",                kTerminalAlkynesToAlkynes },
} };
// clang-format on

template <std::size_t N>
constexpr bool contains(const std::array<std::string_view, N>& list, std::string_view item)
{
    for (std::string_view entry : list) {
        if (entry == item)
            return true;
    }
    return false;
}

// Every pair must be reachable from the two lists, and each pair listed once.
constexpr bool methodsAreReachableAndUnique()
{
    for (std::size_t i = 0; i < kMethods.size(); ++i) {
        if (!contains(kCompoundFamilies, kMethods[i].compound)
            || !contains(kStartingFamilies, kMethods[i].startingMaterial))
            return false;
        for (std::size_t j = i + 1; j < kMethods.size(); ++j) {
            if (kMethods[i].compound == kMethods[j].compound
                && kMethods[i].startingMaterial == kMethods[j].startingMaterial)
                return false;
        }
    }
    return true;
}

static_assert(
    methodsAreReachableAndUnique(), "each method pair is unique and offered by the lists");

} // namespace velmora::solvents::detail
