// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The regions of the electromagnetic spectrum shown by the spectrum sheet. Included only
// by Spectrum.cpp.
//
// Source: the designed sheet, itself the summary table of introductory spectroscopy
// courses; the values are orders of magnitude, rounded to one or two figures, not
// measurements. One designed value is corrected: the lower frequency of the visible
// range, 3,25.10^14 in the design, is 3,75.10^14 Hz for 800 nm. Wavelength and frequency are tied
// by c = 3.10^8 m/s, the energy is that of one mole of photons, E = N_A.h.c / wavelength, in
// kcal/mol (1 kcal = 4.184 kJ). Units: wavelength as written in each cell (Å, nm, µ for micrometre,
// cm, dm, m); frequency in Hz; energy in kcal/mol. Texts are kept as the sheet shows them,
// including the decimal comma in "7,5.10^14" and "10^n" for a power of ten; a current reference
// gives the same orders of magnitude, with region limits that vary from book to book
// (the visible range is often given as 380 or 400 to 700 or 780 nm).
// An empty molecular energy means that the region excites no particular one (TV waves);
// `approximate` marks an energy that is only an order of magnitude, shown after "≈".

#include "units/Spectrum.h"

#include <array>

namespace velmora::units::data
{

// clang-format off
inline constexpr std::array<SpectrumRegion, kSpectrumRegionCount> kSpectrumRegions { {
    { "Rayons X",         "Electronique (couches internes)",   "< 100 Å",      "> 3.10^16",              "> 2860",   false },
    { "Ultraviolet",      "Electronique (couches de valence)", "100 - 400 nm", "3.10^15 - 7,5.10^14",    "80 - 300", false },
    // 800 nm is c / λ = 3,75.10^14 Hz.
    { "Visible",          "Electronique (couches de valence)", "400 - 800 nm", "7,5.10^14 - 3,75.10^14", "30 - 80",  false },
    { "Infra Rouge",      "Vibrationelle",                     "2 - 16 µ",     "1,5.10^14 - 2.10^13",    "2 - 14",   false },
    { "Micro ondes",      "Rotationnelle",                     "1 cm",         "3.10^10",                "3.10^-3",  false },
    { "Ondes TV",         "",                                  "1 dm",         "3.10^9",                 "3.10^-4",  false },
    { "Radio fréquences", "Etats de Spin",                     "1 - 1000 m",   "3.10^8 - 3.10^5",        "10^-6",    true },
} };
// clang-format on

} // namespace velmora::units::data
