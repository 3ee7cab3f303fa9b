// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/ui/frmSpect.h"

#include "units/Spectrum.h"

#include <array>

namespace velmora::units
{

namespace
{

using toolkit::kCaptionBold;
using toolkit::kHeading;

// A header row and seven rows of 480 twips, in five columns. The energy column is 720
// twips wider than first designed (its right edge at 10320 instead of 9600, the client area
// and the close button following), so that its heading names the unit in full,
// "E (kcal/mol)", and the widest energies ("35,7 - 71,5") stay inside it.
// clang-format off
constexpr std::array<toolkit::SheetLine, 9> kRowLines { {
    { 120,  120, 10320,  120 }, { 120,  600, 10320,  600 }, { 120, 1080, 10320, 1080 },
    { 120, 1560, 10320, 1560 }, { 120, 2040, 10320, 2040 }, { 120, 2520, 10320, 2520 },
    { 120, 3000, 10320, 3000 }, { 120, 3480, 10320, 3480 }, { 120, 3960, 10320, 3960 },
} };

constexpr std::array<toolkit::SheetLine, 6> kColumnLines { {
    {  120, 120,  120, 3960 }, { 2040, 120, 2040, 3960 }, { 5080, 120, 5080, 3960 },
    { 6360, 120, 6360, 3960 }, { 8400, 120, 8400, 3960 }, { 10320, 120, 10320, 3960 },
} };

constexpr std::array<toolkit::ControlRow, 6> kHeaders { {
    { "lbl_titre_0", "Région Spectrale",    { 240,  240 }, kHeading },
    { "lbl_titre_1", "Energie Moléculaire", { 2160, 240 }, kHeading },
    { "lbl_titre_2", "λ",                   { 5640, 240 }, kHeading },
    { "lbl_titre_3", "ν",                   { 6960, 240 }, kHeading },
    { "lbl_titre_4", "(Hz)",                { 7200, 240 }, kHeading },
    { "lbl_titre_5", "E (kcal/mol)",        { 8640, 240 }, kHeading },
} };
// clang-format on

// Wavelength, frequency and energy cells start 120 twips inside their column, like the
// first two columns. Row r is at top 720 + 480 r.
constexpr int kFirstRowTop = 720;
constexpr int kRowHeight = 480;
constexpr int kRegionLeft = 240;
constexpr int kMolecularEnergyLeft = 2160;
constexpr int kWavelengthLeft = 5200;
constexpr int kFrequencyLeft = 6480;
constexpr int kEnergyLeft = 8640;
// An energy known only as an order of magnitude stands after "≈", in the energy column.
constexpr int kApproximateEnergyLeft = 8880;

} // namespace

frmSpect::frmSpect(QWidget* parent)
    : toolkit::ReferenceSheet(toolkit::window("frmSpect"), parent)
{
    setWindowTitle(QStringLiteral("Spectre Electromagnétique"));
    setClientSizeTwips(10500, 4815);
    addLines("Line1", kRowLines);
    addLines("Line2", kColumnLines);
    addLabels(kHeaders);
    int approximateTop = -1;
    for (int r = 0; r < kSpectrumRegionCount; ++r) {
        const SpectrumRegion& region = *spectrumRegionAt(r);
        const int top = kFirstRowTop + kRowHeight * r;
        addCell("lbl_regspec", r, region.region, { kRegionLeft, top }, kCaptionBold);
        if (!region.molecularEnergy.empty())
            addCell("lbl_nrjmol", r, region.molecularEnergy, { kMolecularEnergyLeft, top },
                kCaptionBold);
        addCell("lbl_lambd", r, region.wavelength, { kWavelengthLeft, top }, kCaptionBold);
        addCell("lbl_nu", r, region.frequency, { kFrequencyLeft, top }, kCaptionBold);
        addCell("lbl_nrj", r, region.energy,
            { region.approximate ? kApproximateEnergyLeft : kEnergyLeft, top }, kCaptionBold);
        if (region.approximate)
            approximateTop = top;
    }
    // One region only has an approximate energy: its sign is a single control.
    if (approximateTop >= 0)
        addCell("lbl_approx", -1, "≈", { kEnergyLeft, approximateTop }, kCaptionBold);
    addCloseButton(4650, 4200);
}

} // namespace velmora::units
