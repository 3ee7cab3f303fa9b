// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every window of the program, declared once: its class name (also its objectName), the
// code it writes into the status bar and the menu entry that opens it. A window names
// itself through window("frmPress"), and the menu table checks its rows against this
// list, so that a misspelt name stops the build instead of greying a menu entry.

#include <string_view>

namespace velmora::toolkit
{

struct WindowName
{
    const char* className;
    const char* screenCode; ///< four characters, or empty for a window that writes none
    const char* menuEntry; ///< the entry that opens it, or empty when another window does
};

// clang-format off
inline constexpr WindowName kWindows[] = {
    { "frmTab_Per_Prop_Atom", "TP01", "mnuProp_Atom" },
    { "frmData",              "TP02", "" },
    { "frmIsotopes",          "IS01", "mnuIsotopes" },
    { "frmConst",             "CP01", "mnuConst" },
    { "frmPK",                "PK01", "mnuPK" },
    { "frmRedox",             "RX01", "mnuRedox" },
    { "frmPrepa",             "",     "mnuPrepa" },
    { "frmCalculMA",          "MM01", "mnuCalcMassAto" },
    { "frmCalculComp",        "CM01", "mnuCalcComp" },
    { "frmMiscibilite",       "MI01", "mnuMiscibilite" },
    { "frmPropSolv",          "PS01", "mnuPropSolv" },
    { "frmSpect",             "SP01", "mnuSpect" },
    { "frmPress",             "PR01", "mnuPress" },
    { "frmNRJ",               "NR01", "mnuNRJ" },
    { "frmDBConst",           "DB01", "mnuDBConst" },
    { "frmDBPK",              "DB02", "mnuDBPK" },
    { "frmDBRedox",           "DB03", "mnuDBRedox" },
    { "frmPH",                "PH01", "mnuPH" },
    { "frmTitrage",           "TI01", "mnuTitrage" },
    { "frmNernst",            "NE01", "mnuNernst" },
    { "frmSolution",          "SO01", "mnuSolution" },
    { "frmGaz",               "GZ01", "mnuGaz" },
    { "frmEquation",          "EQ01", "mnuEquation" },
    { "frmRadio",             "RA01", "mnuRadio" },
    { "frmHelp",              "HE01", "" },
    { "frmAbout",             "AB01", "" },
};
// clang-format on

/// The declaration of the window `className`; a name missing from kWindows does not compile.
consteval const WindowName& window(std::string_view className)
{
    for (const WindowName& declared : kWindows) {
        if (className == declared.className)
            return declared;
    }
    throw "no window of that class name in kWindows";
}

/// Whether `className` is declared in kWindows.
constexpr bool isDeclaredWindow(std::string_view className)
{
    for (const WindowName& declared : kWindows) {
        if (className == declared.className)
            return true;
    }
    return false;
}

namespace detail
{

constexpr bool isScreenCode(std::string_view code)
{
    // Two capitals and two digits, as the status bar shows them.
    return code.empty()
        || (code.size() == 4 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z'
            && code[2] >= '0' && code[2] <= '9' && code[3] >= '0' && code[3] <= '9');
}

consteval bool namesCodesAndEntriesAreUnique()
{
    const std::size_t count = sizeof(kWindows) / sizeof(kWindows[0]);
    for (std::size_t i = 0; i < count; ++i) {
        if (!isScreenCode(kWindows[i].screenCode))
            return false;
        for (std::size_t j = i + 1; j < count; ++j) {
            const auto same
                = [](std::string_view a, std::string_view b) { return !a.empty() && a == b; };
            if (same(kWindows[i].className, kWindows[j].className)
                || same(kWindows[i].screenCode, kWindows[j].screenCode)
                || same(kWindows[i].menuEntry, kWindows[j].menuEntry))
                return false;
        }
    }
    return true;
}

} // namespace detail

static_assert(detail::namesCodesAndEntriesAreUnique(),
    "every window needs its own class name, screen code and menu entry");

} // namespace velmora::toolkit
