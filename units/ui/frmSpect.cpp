// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/ui/frmSpect.h"

#include <array>

namespace velmora::units
{

namespace
{

constexpr toolkit::FontSpec kHeader { "Times New Roman", 12, true };
constexpr toolkit::FontSpec kCell = toolkit::kCaptionBold;

// A header row and seven rows of 480 twips, in five columns.
// clang-format off
constexpr std::array<toolkit::SheetLine, 9> kRowLines { {
    { 120,  120, 9600,  120 }, { 120,  600, 9600,  600 }, { 120, 1080, 9600, 1080 },
    { 120, 1560, 9600, 1560 }, { 120, 2040, 9600, 2040 }, { 120, 2520, 9600, 2520 },
    { 120, 3000, 9600, 3000 }, { 120, 3480, 9600, 3480 }, { 120, 3960, 9600, 3960 },
} };

constexpr std::array<toolkit::SheetLine, 6> kColumnLines { {
    {  120, 120,  120, 3960 }, { 2040, 120, 2040, 3960 }, { 5080, 120, 5080, 3960 },
    { 6360, 120, 6360, 3960 }, { 8400, 120, 8400, 3960 }, { 9600, 120, 9600, 3960 },
} };

// Wavelength, frequency and energy cells start 120 twips inside their column, like the
// first two columns. Row r is at top 720 + 480 r.
constexpr std::array<toolkit::SheetLabel, 40> kLabels { {
    { "lbl_titre",   0, "Région Spectrale",                  240,  240, kHeader },
    { "lbl_titre",   1, "Energie Moléculaire",               2160, 240, kHeader },
    { "lbl_titre",   2, "λ",                                 5640, 240, kHeader },
    { "lbl_titre",   3, "ν",                                 6960, 240, kHeader },
    { "lbl_titre",   4, "(Hz)",                              7200, 240, kHeader },
    { "lbl_titre",   5, "E (Kcal)",                          8640, 240, kHeader },

    { "lbl_regspec", 0, "Rayons X",                          240,  720, kCell },
    { "lbl_nrjmol",  0, "Electronique (couches internes)",   2160, 720, kCell },
    { "lbl_lambd",   0, "< 100 Å",                           5200, 720, kCell },
    { "lbl_nu",      0, "> 3.10^16",                         6480, 720, kCell },
    { "lbl_nrj",     0, "> 2860",                            8640, 720, kCell },

    { "lbl_regspec", 1, "Ultraviolet",                       240,  1200, kCell },
    { "lbl_nrjmol",  1, "Electronique (couches de valence)", 2160, 1200, kCell },
    { "lbl_lambd",   1, "100 - 400 nm",                      5200, 1200, kCell },
    { "lbl_nu",      1, "3.10^15 - 7,5.10^14",               6480, 1200, kCell },
    { "lbl_nrj",     1, "80 - 300",                          8640, 1200, kCell },

    { "lbl_regspec", 2, "Visible",                           240,  1680, kCell },
    { "lbl_nrjmol",  2, "Electronique (couches de valence)", 2160, 1680, kCell },
    { "lbl_lambd",   2, "400 - 800 nm",                      5200, 1680, kCell },
    // 800 nm is c / λ = 3,75.10^14 Hz.
    { "lbl_nu",      2, "7,5.10^14 - 3,75.10^14",            6480, 1680, kCell },
    { "lbl_nrj",     2, "30 - 80",                           8640, 1680, kCell },

    { "lbl_regspec", 3, "Infra Rouge",                       240,  2160, kCell },
    { "lbl_nrjmol",  3, "Vibrationelle",                     2160, 2160, kCell },
    { "lbl_lambd",   3, "2 - 16 µ",                          5200, 2160, kCell },
    { "lbl_nu",      3, "1,5.10^14 - 2.10^13",               6480, 2160, kCell },
    { "lbl_nrj",     3, "2 - 14",                            8640, 2160, kCell },

    { "lbl_regspec", 4, "Micro ondes",                       240,  2640, kCell },
    { "lbl_nrjmol",  4, "Rotationnelle",                     2160, 2640, kCell },
    { "lbl_lambd",   4, "1 cm",                              5200, 2640, kCell },
    { "lbl_nu",      4, "3.10^10",                           6480, 2640, kCell },
    { "lbl_nrj",     4, "3.10^-3",                           8640, 2640, kCell },

    // Ondes TV excite no particular molecular energy: that cell is left empty.
    { "lbl_regspec", 5, "Ondes TV",                          240,  3120, kCell },
    { "lbl_lambd",   5, "1 dm",                              5200, 3120, kCell },
    { "lbl_nu",      5, "3.10^9",                            6480, 3120, kCell },
    { "lbl_nrj",     5, "3.10^-4",                           8640, 3120, kCell },

    { "lbl_regspec", 6, "Radio fréquences",                  240,  3600, kCell },
    { "lbl_nrjmol",  6, "Etats de Spin",                     2160, 3600, kCell },
    { "lbl_lambd",   6, "1 - 1000 m",                        5200, 3600, kCell },
    { "lbl_nu",      6, "3.10^8 - 3.10^5",                   6480, 3600, kCell },
    { "lbl_nrj",     6, "10^-6",                             8880, 3600, kCell },
} };
// clang-format on

// The energy of radio waves is an order of magnitude: the sign stands before the value.
constexpr std::array<toolkit::SheetLabel, 1> kApproximately { {
    { "lbl_approx", -1, "≈", 8640, 3600, kCell },
} };

} // namespace

frmSpect::frmSpect(QWidget* parent)
    : toolkit::ReferenceSheet(QStringLiteral("frmSpect"), QStringLiteral("SP01"), parent)
{
    setWindowTitle(QStringLiteral("Spectre Electromagnétique"));
    setClientSizeTwips(9780, 4815);
    addLines("Line1", kRowLines);
    addLines("Line2", kColumnLines);
    addLabels(kLabels);
    addLabels(kApproximately);
    addCloseButton(4320, 4200);
}

} // namespace velmora::units
