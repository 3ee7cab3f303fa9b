// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The regions of the electromagnetic spectrum shown by the spectrum sheet. Included only
// by Spectrum.cpp.
//
// Source: the designed sheet, itself the summary table of introductory spectroscopy
// courses; the values are orders of magnitude, rounded to one or two figures, not
// measurements. Wavelength and frequency are tied by c = 3.10^8 m/s; the energy is that of
// one mole of photons, E = N_A.h.c / wavelength, in kcal/mol (1 kcal = 4.184 kJ; h, c and
// N_A exact since the 2019 SI, CODATA 2022), 28 591 kcal/mol divided by the wavelength in nm.
// Units: wavelength as written in each cell (Å, nm, µ for micrometre, cm, dm, m); frequency
// in Hz; energy in kcal/mol. Texts are kept as the sheet shows them, including the decimal
// comma in "7,5.10^14" and "10^n" for a power of ten.
// Mended since the design (each listed in the help page): the lower frequency of the
// visible range, 3,25.10^14 in the design, is 3,75.10^14 Hz for 800 nm; the energies of the
// ultraviolet and visible ranges, "80 - 300" and "30 - 80" in the design, are those of
// their own limits by the formula above, 71,5 kcal/mol at 400 nm, 35,7 at 800 nm and 286
// at 100 nm; "Vibrationelle" is spelt "Vibrationnelle".
// Limits kept as designed, and said in the help page: the visible range is the textbook's
// round 400 - 800 nm (ISO 20473 gives 380 - 780 nm); the TV row stands for the decimetric
// waves (UHF, 1 dm to 1 m), where the UHF television channels lie (470 - 862 MHz, about
// 35 to 64 cm); broadcast television as a whole spans 47 - 862 MHz.
// An empty molecular energy means that the region excites no particular one (TV waves);
// `approximate` marks an energy that is only an order of magnitude, shown after "≈".

#include "units/Spectrum.h"

#include <array>

namespace velmora::units::data
{

// clang-format off
inline constexpr std::array<SpectrumRegion, kSpectrumRegionCount> kSpectrumRegions { {
    { "Rayons X",         "Electronique (couches internes)",   "< 100 Å",      "> 3.10^16",              "> 2860",      false },
    { "Ultraviolet",      "Electronique (couches de valence)", "100 - 400 nm", "3.10^15 - 7,5.10^14",    "71,5 - 286",  false },
    // 800 nm is c / λ = 3,75.10^14 Hz.
    { "Visible",          "Electronique (couches de valence)", "400 - 800 nm", "7,5.10^14 - 3,75.10^14", "35,7 - 71,5", false },
    { "Infra Rouge",      "Vibrationnelle",                    "2 - 16 µ",     "1,5.10^14 - 2.10^13",    "2 - 14",      false },
    { "Micro ondes",      "Rotationnelle",                     "1 cm",         "3.10^10",                "3.10^-3",     false },
    { "Ondes TV",         "",                                  "1 dm",         "3.10^9",                 "3.10^-4",     false },
    { "Radio fréquences", "Etats de Spin",                     "1 - 1000 m",   "3.10^8 - 3.10^5",        "10^-6",       true },
} };
// clang-format on

} // namespace velmora::units::data
