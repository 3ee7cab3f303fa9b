// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's menu as data, so that the window and the start-up benchmark's bare
// window build the very same menu.

namespace velmora::app
{

enum class MenuKind { Submenu, Item, Separator, Inactive };

struct MenuRow
{
    const char* name;
    const char* caption;
    const char* shortcut;
    const char* parent; ///< empty for a top-level entry
    MenuKind kind;
};

// The whole menu in order: name, caption with its access key, shortcut, parent.
// clang-format off
inline constexpr MenuRow kMenu[] = {
    { "mnuTab_Per",      "&Tableau Périodique",                      "",        "",          MenuKind::Submenu },
    { "mnuProp_Atom",    "&Propriétés Atomiques et Thermodynamiques", "Ctrl+F1", "mnuTab_Per", MenuKind::Item },
    { "mnuExit",         "&Quitter",                                 "",        "mnuTab_Per", MenuKind::Item },
    { "mnuCst",          "&Constantes",                              "",        "",          MenuKind::Submenu },
    { "mnuConst",        "&Constantes Physiques Fondamentales",      "Ctrl+F2", "mnuCst",    MenuKind::Item },
    { "mnuPK",           "Constantes d'&acidité",                    "Ctrl+F3", "mnuCst",    MenuKind::Item },
    { "mnuRedox",        "&Potentiels rédox de référence",           "Ctrl+F4", "mnuCst",    MenuKind::Item },
    { "mnuOrga",         "&Organique",                               "",        "",          MenuKind::Submenu },
    { "mnuPrepa",        "&Préparation",                             "",        "mnuOrga",   MenuKind::Item },
    { "separator1",      "-",                                        "",        "mnuOrga",   MenuKind::Separator },
    { "mnuCalcMassAto",  "Calcul de Masse &Molaire",                 "Ctrl+F5", "mnuOrga",   MenuKind::Item },
    { "mnuCalcComp",     "Calcul de &Composition massique",          "Ctrl+F6", "mnuOrga",   MenuKind::Item },
    { "separator2",      "-",                                        "",        "mnuOrga",   MenuKind::Separator },
    { "mnuFormCompOrg",  "&Formules de composés organiques",         "",        "mnuOrga",   MenuKind::Inactive },
    { "mnuSolvant",      "&Solvant",                                 "",        "",          MenuKind::Submenu },
    { "mnuMiscibilite",  "&Miscibilité",                             "Ctrl+F7", "mnuSolvant", MenuKind::Item },
    { "mnuPropSolv",     "Pr&opriétés",                              "Ctrl+F8", "mnuSolvant", MenuKind::Item },
    { "mnuMiscel",       "&Divers",                                  "",        "",          MenuKind::Submenu },
    { "mnuSpect",        "&Spectre Electromagnétique",               "Ctrl+F9", "mnuMiscel", MenuKind::Item },
    { "mnuConv",         "&Facteurs de Conversion entre unités",     "",        "mnuMiscel", MenuKind::Submenu },
    { "mnuPress",        "&Pression",                                "",        "mnuConv",   MenuKind::Item },
    { "mnuNRJ",          "&Energie",                                 "",        "mnuConv",   MenuKind::Item },
    { "mnuCalculatrice", "&Calculatrice",                            "",        "mnuMiscel", MenuKind::Item },
    { "mnuDB",           "&Bases de données",                        "",        "",          MenuKind::Submenu },
    { "mnuDBConst",      "&Constantes Physiques Fondamentales",      "",        "mnuDB",     MenuKind::Item },
    { "mnuDBPK",         "Constantes d'&acidité",                    "",        "mnuDB",     MenuKind::Item },
    { "mnuDBRedox",      "&Potentiels rédox de référence",           "",        "mnuDB",     MenuKind::Item },
    { "mnuFen",          "&Fenêtre",                                 "",        "",          MenuKind::Submenu },
    { "mnuFenHoriz",     "Mosaïque &horizontale",                    "",        "mnuFen",    MenuKind::Item },
    { "mnuFenVert",      "Mosaïque &verticale",                      "",        "mnuFen",    MenuKind::Item },
    { "mnuFenCasc",      "En &Cascade",                              "",        "mnuFen",    MenuKind::Item },
    { "mnuFenIcones",    "&Réorganiser les icônes",                  "",        "mnuFen",    MenuKind::Item },
    { "mnuHelp_About",   "&?",                                       "",        "",          MenuKind::Submenu },
    { "mnuHelp",         "&Aide",                                    "",        "mnuHelp_About", MenuKind::Item },
    { "mnuAbout",        "A &propos",                                "",        "mnuHelp_About", MenuKind::Item },
};
// clang-format on

// Menu entries that open a tool window, in menu order; an entry is greyed while its
// window does not exist.
struct WindowEntry
{
    const char* menu;
    const char* className;
};
// clang-format off
inline constexpr WindowEntry kWindowEntries[] = {
    { "mnuProp_Atom",   "frmTab_Per_Prop_Atom" },
    { "mnuConst",       "frmConst" },
    { "mnuPK",          "frmPK" },
    { "mnuRedox",       "frmRedox" },
    { "mnuPrepa",       "frmPrepa" },
    { "mnuCalcMassAto", "frmCalculMA" },
    { "mnuCalcComp",    "frmCalculComp" },
    { "mnuMiscibilite", "frmMiscibilite" },
    { "mnuPropSolv",    "frmPropSolv" },
    { "mnuSpect",       "frmSpect" },
    { "mnuPress",       "frmPress" },
    { "mnuNRJ",         "frmNRJ" },
    { "mnuDBConst",     "frmDBConst" },
    { "mnuDBPK",        "frmDBPK" },
    { "mnuDBRedox",     "frmDBRedox" },
};
// clang-format on

} // namespace velmora::app
