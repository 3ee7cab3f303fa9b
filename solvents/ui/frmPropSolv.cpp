// SPDX-License-Identifier: GPL-3.0-or-later
#include "solvents/ui/frmPropSolv.h"

#include "solvents/SolventProperties.h"

#include <array>

namespace velmora::solvents
{

namespace
{

using toolkit::kCaptionBold;
using toolkit::kHeading;

// Seven columns: a header row of 480 twips, then 27 rows of 300 twips.
constexpr std::array<int, 8> kColumnEdges { 120, 1680, 2760, 3600, 4320, 5040, 5760, 6480 };
constexpr int kFirstRowEdge = 480;
constexpr int kRowHeight = 300;
constexpr int kRowCount = kSolventPropertyRows;
constexpr int kBottom = kFirstRowEdge + kRowHeight * kRowCount;
static_assert(kBottom == 8580, "the designed grid ends at 8580 twips: one row per solvent");

constexpr std::array<toolkit::SheetLine, 8> columnLines()
{
    std::array<toolkit::SheetLine, 8> lines {};
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = { kColumnEdges[i], 0, kColumnEdges[i], kBottom };
    return lines;
}

constexpr std::array<toolkit::SheetLine, kRowCount + 2> rowLines()
{
    std::array<toolkit::SheetLine, kRowCount + 2> lines {};
    lines[0] = { kColumnEdges.front(), 0, kColumnEdges.back(), 0 };
    for (int i = 0; i <= kRowCount; ++i) {
        const int y = kFirstRowEdge + kRowHeight * i;
        lines[static_cast<std::size_t>(i) + 1]
            = { kColumnEdges.front(), y, kColumnEdges.back(), y };
    }
    return lines;
}

// The two Greek letters are the dipole moment (debye) and the relative permittivity.
// clang-format off
constexpr std::array<toolkit::ControlRow, 8> kHeaders { {
    { "lblSolv",  "Solvant", { 480,  75 },  kHeading },
    { "lbl_h2o",  "Sol/H2O", { 1800, 75 },  kHeading },
    { "lbl_Eb",   "Eb(°C)",  { 2880, 75 },  kHeading },
    { "lbl_F",    "F(°C)",   { 3720, 75 },  kHeading },
    { "lbl_dens", "d",       { 4560, 75 },  kHeading },
    { "lbl_20",   "20",      { 4680, 240 }, kCaptionBold },
    { "lbl_mu",   "μ",       { 5400, 75 },  kHeading },
    { "lbl_eps",  "ε",       { 6120, 75 },  kHeading },
} };
// clang-format on

// The name and the solubility have their designed lefts; every other value starts 120 twips
// inside its column, as the names do.
constexpr int kNameLeft = 240;
constexpr int kSolubilityLeft = 2210;
constexpr int kCellInset = 120;

constexpr int rowTop(int row)
{
    return 520 + kRowHeight * row;
}

constexpr toolkit::TwipsRect inColumn(std::size_t column, int top)
{
    return { kColumnEdges[column] + kCellInset, top };
}

} // namespace

frmPropSolv::frmPropSolv(QWidget* parent)
    : toolkit::ReferenceSheet(toolkit::window("frmPropSolv"), parent)
{
    setWindowTitle(QStringLiteral("Propriétés des solvants usuels"));
    setClientSizeTwips(6585, 9240);
    constexpr auto kColumnLines = columnLines();
    constexpr auto kRowLines = rowLines();
    addLines("Line1", kColumnLines);
    addLines("Line2", kRowLines);
    addLabels(kHeaders);
    for (int i = 0; i < kRowCount; ++i) {
        const SolventProperties& row = *solventPropertiesAt(i);
        const int top = rowTop(i);
        addCell("lbl_nom", i, row.name, { kNameLeft, top }, kCaptionBold);
        if (!row.waterSolubility.empty())
            addCell("Label1", i, row.waterSolubility, { kSolubilityLeft, top },
                toolkit::kCaptionBoldItalic);
        addCell("lbl_EBData", i, row.boilingPoint, inColumn(2, top), kCaptionBold);
        addCell("lbl_FData", i, row.meltingPoint, inColumn(3, top), kCaptionBold);
        addCell("lbl_dData", i, row.density, inColumn(4, top), kCaptionBold);
        addCell("lbl_muData", i, row.dipoleMoment, inColumn(5, top), kCaptionBold);
        addCell("lbl_epsData", i, row.permittivity, inColumn(6, top), kCaptionBold);
    }
    addCloseButton(2760, 8760);
}

} // namespace velmora::solvents
