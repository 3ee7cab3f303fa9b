// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's menu as data, so that the window and the start-up benchmark's bare
// window build the very same menu.

#include "toolkit/WindowNames.h"

#include <string_view>

namespace velmora::app
{

enum class MenuKind { Submenu, Item, Separator, Inactive };

/// Where a window is put each time its entry is chosen, in twips from the top left of the
/// workspace; the default leaves it where the workspace puts it.
struct Place
{
    int left = -1;
    int top = -1;
    constexpr bool isSet() const { return left >= 0; }
};

struct MenuRow
{
    const char* name;
    const char* caption;
    const char* shortcut;
    const char* parent; ///< empty for a top-level entry
    MenuKind kind;
    const char* window; ///< class name of the tool window the entry opens, or empty
    Place place = {};
};

// The whole menu in order: name, caption with its access key, shortcut, parent, kind, the
// tool window the entry opens and the window's place. The windows of a record file are guarded
// by its description (refdata/ui/RecordFiles.cpp); an entry whose window does not exist is greyed.
// clang-format off
inline constexpr MenuRow kMenu[] = {
    { "mnuTab_Per",      "&Tableau Périodique",                       "",        "",              MenuKind::Submenu,   "" },
    { "mnuProp_Atom",    "&Propriétés Atomiques et Thermodynamiques", "Ctrl+F1", "mnuTab_Per",    MenuKind::Item,      "frmTab_Per_Prop_Atom", { 350, 450 } },
    { "separator4",      "-",                                         "",        "mnuTab_Per",    MenuKind::Separator, "" },
    { "mnuIsotopes",     "&Isotopes",                                 "",        "mnuTab_Per",    MenuKind::Item,      "frmIsotopes" },
    { "mnuExit",         "&Quitter",                                  "",        "mnuTab_Per",    MenuKind::Item,      "" },
    { "mnuCst",          "&Constantes",                               "",        "",              MenuKind::Submenu,   "" },
    { "mnuConst",        "&Constantes Physiques Fondamentales",       "Ctrl+F2", "mnuCst",        MenuKind::Item,      "frmConst" },
    { "mnuPK",           "Constantes d'&acidité",                     "Ctrl+F3", "mnuCst",        MenuKind::Item,      "frmPK" },
    { "mnuRedox",        "&Potentiels rédox de référence",            "Ctrl+F4", "mnuCst",        MenuKind::Item,      "frmRedox" },
    { "mnuOrga",         "&Organique",                                "",        "",              MenuKind::Submenu,   "" },
    { "mnuPrepa",        "&Préparation",                              "",        "mnuOrga",       MenuKind::Item,      "frmPrepa" },
    { "separator1",      "-",                                         "",        "mnuOrga",       MenuKind::Separator, "" },
    { "mnuCalcMassAto",  "Calcul de Masse &Molaire",                  "Ctrl+F5", "mnuOrga",       MenuKind::Item,      "frmCalculMA" },
    { "mnuCalcComp",     "Calcul de &Composition massique",           "Ctrl+F6", "mnuOrga",       MenuKind::Item,      "frmCalculComp" },
    { "separator2",      "-",                                         "",        "mnuOrga",       MenuKind::Separator, "" },
    { "mnuFormCompOrg",  "&Formules de composés organiques",          "",        "mnuOrga",       MenuKind::Inactive,  "" },
    { "mnuSolvant",      "&Solvant",                                  "",        "",              MenuKind::Submenu,   "" },
    { "mnuMiscibilite",  "&Miscibilité",                              "Ctrl+F7", "mnuSolvant",    MenuKind::Item,      "frmMiscibilite" },
    { "mnuPropSolv",     "Pr&opriétés",                               "Ctrl+F8", "mnuSolvant",    MenuKind::Item,      "frmPropSolv" },
    { "mnuMiscel",       "&Divers",                                   "",        "",              MenuKind::Submenu,   "" },
    { "mnuSpect",        "&Spectre Electromagnétique",                "Ctrl+F9", "mnuMiscel",     MenuKind::Item,      "frmSpect" },
    { "mnuConv",         "&Facteurs de Conversion entre unités",      "",        "mnuMiscel",     MenuKind::Submenu,   "" },
    { "mnuPress",        "&Pression",                                 "",        "mnuConv",       MenuKind::Item,      "frmPress" },
    { "mnuNRJ",          "&Energie",                                  "",        "mnuConv",       MenuKind::Item,      "frmNRJ" },
    { "mnuCalculatrice", "&Calculatrice",                             "",        "mnuMiscel",     MenuKind::Item,      "" },
    { "mnuCalculs",      "Ca&lculs",                                  "",        "",              MenuKind::Submenu,   "" },
    { "mnuPH",           "&pH d'une solution",                        "",        "mnuCalculs",    MenuKind::Item,      "frmPH" },
    { "mnuTitrage",      "Courbe de &titrage",                        "",        "mnuCalculs",    MenuKind::Item,      "frmTitrage" },
    { "mnuNernst",       "Potentiels d'é&lectrode",                   "",        "mnuCalculs",    MenuKind::Item,      "frmNernst" },
    { "separator3",      "-",                                         "",        "mnuCalculs",    MenuKind::Separator, "" },
    { "mnuSolution",     "Préparation d'une &solution",               "",        "mnuCalculs",    MenuKind::Item,      "frmSolution" },
    { "mnuGaz",          "&Gaz",                                      "",        "mnuCalculs",    MenuKind::Item,      "frmGaz" },
    { "mnuEquation",     "É&quilibrer une équation",                  "",        "mnuCalculs",    MenuKind::Item,      "frmEquation" },
    { "mnuRadio",        "&Décroissance radioactive",                 "",        "mnuCalculs",    MenuKind::Item,      "frmRadio" },
    { "mnuDB",           "&Bases de données",                         "",        "",              MenuKind::Submenu,   "" },
    { "mnuDBConst",      "&Constantes Physiques Fondamentales",       "",        "mnuDB",         MenuKind::Item,      "frmDBConst" },
    { "mnuDBPK",         "Constantes d'&acidité",                     "",        "mnuDB",         MenuKind::Item,      "frmDBPK" },
    { "mnuDBRedox",      "&Potentiels rédox de référence",            "",        "mnuDB",         MenuKind::Item,      "frmDBRedox" },
    { "mnuFen",          "&Fenêtre",                                  "",        "",              MenuKind::Submenu,   "" },
    { "mnuFenHoriz",     "Mosaïque &horizontale",                     "",        "mnuFen",        MenuKind::Item,      "" },
    { "mnuFenVert",      "Mosaïque &verticale",                       "",        "mnuFen",        MenuKind::Item,      "" },
    { "mnuFenCasc",      "En &Cascade",                               "",        "mnuFen",        MenuKind::Item,      "" },
    { "mnuFenIcones",    "&Réorganiser les icônes",                   "",        "mnuFen",        MenuKind::Item,      "" },
    { "mnuHelp_About",   "&?",                                        "",        "",              MenuKind::Submenu,   "" },
    { "mnuHelp",         "&Aide",                                     "",        "mnuHelp_About", MenuKind::Item,      "" },
    { "mnuAbout",        "A &propos",                                 "",        "mnuHelp_About", MenuKind::Item,      "" },
};
// clang-format on

// A row that opens a window names a declared window, whose declaration names that row: a
// misspelt class name or entry does not build.
consteval bool everyWindowIsDeclared()
{
    for (const MenuRow& row : kMenu) {
        if (*row.window
            && (!toolkit::isDeclaredWindow(row.window)
                || std::string_view(toolkit::window(row.window).menuEntry) != row.name))
            return false;
    }
    for (const toolkit::WindowName& declared : toolkit::kWindows) {
        if (!*declared.menuEntry)
            continue;
        bool found = false;
        for (const MenuRow& row : kMenu)
            found = found || std::string_view(row.window) == declared.className;
        if (!found)
            return false;
    }
    return true;
}
static_assert(everyWindowIsDeclared(),
    "a menu row opens a window missing from kWindows (toolkit/WindowNames.h), or a window "
    "declared there with a menu entry has no row here that opens it");

} // namespace velmora::app
