// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/ui/ConverterDesigns.h"

#include "units/ui/frmNRJ.h"
#include "units/ui/frmPress.h"

#include <array>

namespace velmora::units
{

namespace
{

using toolkit::kHeading;
constexpr toolkit::FontSpec kReminder = toolkit::kCaptionRegular;

// clang-format off

// The reminders show the factors with the point and thin groups of digits, as printed
// in tables; they never change.
constexpr std::array<toolkit::ControlRow, 3> kPressureReminders { {
    { "lblConv1", "Pression :", { 480, 360 }, kHeading },
    { "lblConv2", "1 bar  équivaut à  10^5 Pa  ou à  0.986 923 atm  ou à  750.062 torr", { 480, 720 }, kReminder },
    { "lblConv3", "1 atm  équivaut à  1.013 25.10^5 Pa  ou à  1.013 25 bar  ou à  760 torr", { 480, 1080 }, kReminder },
} };

// Units in the order of PressureUnit; all buttons are 735 twips wide.
constexpr std::array<UnitButton, kPressureUnitCount> kPressureUnits { {
    { "chkAtm1",  "chkAtm2",  "atm",  735, 735 },
    { "chkBar1",  "chkBar2",  "bar",  735, 735 },
    { "chkTorr1", "chkTorr2", "torr", 735, 735 },
    { "chkPa1",   "chkPa2",   "Pa",   735, 735 },
} };

const ConverterDesign kPressureDesign {
    toolkit::window("frmPress"), "Conversion de Pression", 7815, 4020, Quantity::Pressure,
    kPressureReminders,
    /* lblData1 */   { 600, 1560, 1455, 255 },
    /* txtData1 */   { 600, 1920, 1455, 375 },
    /* fraUnit1 */   { 2280, 1440, 1215, 120 },
    /* lblResult1 */ { 3840, 1560, 1455, 255 },
    /* txtResult1 */ { 3840, 1920, 2175, 375 },
    /* fraUnit2 */   { 6240, 1440, 1215, 120 },
    /* cmd_OK */     { 3300, 3360, 1215, 375 },
    "Pression à convertir",
    kPressureUnits,
};

// lblConv6 continues the line of lblConv5, lblConv8 that of lblConv7.
// 1 eV is e / h = 2.417 989 242.10^14 Hz, exact since the 2019 SI (CODATA 2022); the first
// edition printed 2.417 988 (listed in the help page).
constexpr std::array<toolkit::ControlRow, 5> kEnergyReminders { {
    { "lblConv4", "Energie :", { 480, 240 }, kHeading },
    { "lblConv5", "1 kJ.mol-1 équivaut à  0.239 006 kcal.mol-1  ou à  1.036 427.10^-2 eV  ou à  83.593 5 cm-1", { 480, 600 }, kReminder },
    { "lblConv6", "ou à  2.506 069.10^12 Hz  ou à  120.272 K", { 1320, 840 }, kReminder },
    { "lblConv7", "1 eV équivaut à  96.485 3 kJ.mol-1  ou à  8 065.54 cm-1  ou à  1.160 45.10^4 K", { 480, 1200 }, kReminder },
    { "lblConv8", "ou à  23.060 5 kcal.mol-1  ou à  2.417 989.10^14 Hz", { 1320, 1440 }, kReminder },
} };

// Units in the order of EnergyUnit.
constexpr std::array<UnitButton, kEnergyUnitCount> kEnergyUnits { {
    { "chkKJ1",   "chkKJ2",   "kJ.mol-1",   1095, 975 },
    { "chkKcal1", "chkKcal2", "kcal.mol-1", 1095, 1095 },
    { "chkEV1",   "chkEV2",   "eV",         735,  735 },
    { "chkCm1",   "chkCm2",   "cm-1",       735,  735 },
    { "chkHz1",   "chkHz2",   "Hz",         735,  735 },
    { "chkK1",    "chkK2",    "K",          735,  735 },
} };

const ConverterDesign kEnergyDesign {
    toolkit::window("frmNRJ"), "Conversion d'Energie", 7785, 4785, Quantity::Energy,
    kEnergyReminders,
    /* lblData1 */   { 120, 1920, 1455, 255 },
    /* txtData1 */   { 120, 2280, 1455, 375 },
    /* fraUnit1 */   { 1800, 1800, 1575, 240 },
    /* lblResult1 */ { 3480, 1920, 1455, 255 },
    /* txtResult1 */ { 3480, 2280, 2655, 375 },
    /* fraUnit2 */   { 6240, 1800, 1455, 240 },
    /* cmd_OK */     { 3280, 4200, 1215, 375 },
    "Energie à convertir",
    kEnergyUnits,
};

// clang-format on

// A unit row left out of a table would still make a button, nameless and blank.
template <std::size_t N> constexpr bool everyUnitNamed(const std::array<UnitButton, N>& units)
{
    for (const UnitButton& unit : units)
        if (!unit.sourceName || !unit.targetName || !unit.caption || !*unit.caption)
            return false;
    return true;
}
static_assert(everyUnitNamed(kPressureUnits),
    "each pressure unit needs its row of button names and caption in kPressureUnits here");
static_assert(everyUnitNamed(kEnergyUnits),
    "each energy unit needs its row of button names and caption in kEnergyUnits here");

} // namespace

const ConverterDesign& pressureDesign()
{
    return kPressureDesign;
}

const ConverterDesign& energyDesign()
{
    return kEnergyDesign;
}

frmPress::frmPress(QWidget* parent)
    : ConverterWindow(kPressureDesign, parent)
{ }

frmNRJ::frmNRJ(QWidget* parent)
    : ConverterWindow(kEnergyDesign, parent)
{ }

} // namespace velmora::units
