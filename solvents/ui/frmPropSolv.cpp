// SPDX-License-Identifier: GPL-3.0-or-later
#include "solvents/ui/frmPropSolv.h"

#include <array>
#include <vector>

namespace velmora::solvents
{

namespace
{

constexpr toolkit::FontSpec kHeader { "Times New Roman", 12, true };
constexpr toolkit::FontSpec kCell = toolkit::kCaptionBold;
constexpr toolkit::FontSpec kSolubility { "Times New Roman", 9.75, true, true };

// Seven columns: a header row of 480 twips, then 27 rows of 300 twips.
constexpr std::array<int, 8> kColumnEdges { 120, 1680, 2760, 3600, 4320, 5040, 5760, 6480 };
constexpr int kFirstRowEdge = 480;
constexpr int kRowHeight = 300;
constexpr int kRowCount = 27;
constexpr int kBottom = kFirstRowEdge + kRowHeight * kRowCount;
static_assert(kBottom == 8580);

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
constexpr std::array<toolkit::SheetLabel, 8> kHeaders { {
    { "lblSolv",  -1, "Solvant", 480,  75,  kHeader },
    { "lbl_h2o",  -1, "Sol/H2O", 1800, 75,  kHeader },
    { "lbl_Eb",   -1, "Eb(°C)",  2880, 75,  kHeader },
    { "lbl_F",    -1, "F(°C)",   3720, 75,  kHeader },
    { "lbl_dens", -1, "d",       4560, 75,  kHeader },
    { "lbl_20",   -1, "20",      4680, 240, kCell },
    { "lbl_mu",   -1, "μ",       5400, 75,  kHeader },
    { "lbl_eps",  -1, "ε",       6120, 75,  kHeader },
} };

struct SolventRow
{
    const char* name;
    const char* waterSolubility; // nullptr: nothing shown
    const char* boilingPoint;    // °C
    const char* meltingPoint;    // °C
    const char* density;         // at 20 °C
    const char* dipoleMoment;    // D
    const char* permittivity;
};

// Ascending boiling points. "S": soluble in water.
constexpr std::array<SolventRow, kRowCount> kRows { {
    { "Et2O",        nullptr, "35",  "-116", "0.71", "1.15", "4.3" },
    { "Pentane",     nullptr, "36",  "-130", "0.63", "0",    "1.8" },
    { "CH2Cl2",      nullptr, "40",  "-95",  "1.33", "1.14", "8.9" },
    { "CS2",         nullptr, "46",  "-111", "1.26", "0.06", "2.6" },
    { "CH3COCH3",    "S",     "56",  "-95",  "0.79", "2.69", "20.7" },
    { "CHCl3",       nullptr, "61",  "-64",  "1.49", "1.15", "4.8" },
    { "CH3OH",       "S",     "65",  "-98",  "0.79", "2.87", "32.7" },
    { "THF",         "S",     "66",  "-109", "0.89", "1.75", "7.6" },
    { "CCl4",        nullptr, "77",  "-23",  "1.59", "0",    "2.2" },
    { "CH3COOEt",    nullptr, "77",  "-84",  "0.90", "1.88", "6.0" },
    { "EtOH",        "S",     "78",  "-114", "0.79", "1.66", "24.6" },
    { "Benzène",     nullptr, "80",  "5.5",  "0.88", "0",    "2.3" },
    { "Cyclohexane", nullptr, "81",  "6.5",  "0.78", "0",    "2.0" },
    { "CH3CN",       "S",     "82",  "-44",  "0.78", "3.44", "37.7" },
    { "DME",         "S",     "83",  "-58",  "0.86", "1.71", "7.2" },
    { "H2O",         "-",     "100", "0",    "1.00", "1.90", "80.2" },
    { "Dioxanne",    "S",     "101", "12",   "1.03", "0.45", "2.2" },
    { "Toluène",     nullptr, "111", "-95",  "0.87", "0.31", "2.4" },
    { "Pyridine",    "S",     "115", "-42",  "0.98", "2.37", "12.4" },
    { "n-Butanol",   nullptr, "118", "-89",  "0.81", "1.68", "17.5" },
    { "CH3COOH",     "S",     "118", "17",   "1.05", "1.68", "6.2" },
    { "(CH3CO)2O",   nullptr, "140", "-73",  "1.08", "2.80", "20.7" },
    { "DMF",         "S",     "153", "-60",  "0.95", "3.86", "36.7" },
    { "DMSO",        "S",     "189", "18",   "1.10", "3.90", "46.7" },
    { "HOCH2CH2OH",  "S",     "197", "-16",  "1.11", "2.28", "37.7" },
    { "HCONH2",      "S",     "210", "3",    "1.13", "3.37", "111" },
    { "HMPT",        "S",     "233", "7",    "1.03", "5.54", "30" },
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

std::vector<toolkit::SheetLabel> cellLabels()
{
    std::vector<toolkit::SheetLabel> labels;
    for (int i = 0; i < kRowCount; ++i) {
        const SolventRow& row = kRows[static_cast<std::size_t>(i)];
        const int top = rowTop(i);
        labels.push_back({ "lbl_nom", i, row.name, kNameLeft, top, kCell });
        if (row.waterSolubility)
            labels.push_back(
                { "Label1", i, row.waterSolubility, kSolubilityLeft, top, kSolubility });
        labels.push_back(
            { "lbl_EBData", i, row.boilingPoint, kColumnEdges[2] + kCellInset, top, kCell });
        labels.push_back(
            { "lbl_FData", i, row.meltingPoint, kColumnEdges[3] + kCellInset, top, kCell });
        labels.push_back({ "lbl_dData", i, row.density, kColumnEdges[4] + kCellInset, top, kCell });
        labels.push_back(
            { "lbl_muData", i, row.dipoleMoment, kColumnEdges[5] + kCellInset, top, kCell });
        labels.push_back(
            { "lbl_epsData", i, row.permittivity, kColumnEdges[6] + kCellInset, top, kCell });
    }
    return labels;
}

} // namespace

frmPropSolv::frmPropSolv(QWidget* parent)
    : toolkit::ReferenceSheet(QStringLiteral("frmPropSolv"), QStringLiteral("PS01"), parent)
{
    setWindowTitle(QStringLiteral("Propriétés des solvants usuels"));
    setClientSizeTwips(6585, 9240);
    constexpr auto kColumnLines = columnLines();
    constexpr auto kRowLines = rowLines();
    addLines("Line1", kColumnLines);
    addLines("Line2", kRowLines);
    addLabels(kHeaders);
    addLabels(cellLabels());
    addCloseButton(2760, 8760);
}

} // namespace velmora::solvents
