// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Compiled-in data of the formula calculators; only MassTable.cpp includes this header.
//
// Source of the masses: the calculators' designed table, which holds the standard atomic
// weights as IUPAC published them in the late 1980s and early 1990s, cut to at most four
// decimals (H 1.0079, Ti 47.88, Zn 65.39, Ge 72.61, W 183.85). An element without a
// stable isotope has the mass number of a long-lived isotope (Pu 244, Lr 260) or the
// mass of one isotope (Tc 98.9062, Ra 226.0254).
// These are not current values: the IUPAC 2021 standard atomic weights differ for several
// elements (Ti 47.867, Zn 65.38, Ge 72.630, Se 78.971, W 183.84) and are intervals for
// hydrogen, carbon, oxygen and a few others. The calculators keep the designed values, so
// that a formula gives the molar mass and composition it always gave and that the
// reference cases in formula/tests/data check; the element data sheet
// (elements/ElementData.h) shows current values.
// Units: g/mol, held as ten-thousandths. Every row has a mass; nothing is unknown.

#include "numbers/Numbers.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace velmora::formula::data
{

// A plain decimal literal such as "1.0079" as ten-thousandths, at compile time, so the
// table below keeps the masses in the form they are published in.
consteval std::int64_t tenThousandths(std::string_view text)
{
    const numbers::DecimalReading reading = numbers::readDecimal(text);
    if (!reading.anyDigit || reading.length != text.size())
        throw "not a decimal literal";
    if (reading.decimals > 4)
        throw "more than four decimals";
    return static_cast<std::int64_t>(reading.tenThousandths);
}

struct MassRow
{
    std::string_view symbol;
    int atomicNumber; // 0 for the organic group abbreviations
    std::int64_t mass; // g/mol, in ten-thousandths
};

inline constexpr int kElementRows = 103;

// Atomic masses in g/mol with at most four decimals (source above).
// Rows 0 to 102 hold Z = 1 to 103 in order; the last three rows are the group
// abbreviations of the molar-mass calculator, with masses of their own, slightly above
// the sums of their atoms: methyl CH3, ethyl C2H5, phenyl C6H5.
// clang-format off
inline constexpr std::array<MassRow, 106> kTableMasses = { {
    { "H",   1, tenThousandths("1.0079") },   { "He",  2, tenThousandths("4.0026") },
    { "Li",  3, tenThousandths("6.941") },    { "Be",  4, tenThousandths("9.0122") },
    { "B",   5, tenThousandths("10.811") },   { "C",   6, tenThousandths("12.011") },
    { "N",   7, tenThousandths("14.0067") },  { "O",   8, tenThousandths("15.9994") },
    { "F",   9, tenThousandths("18.9984") },  { "Ne", 10, tenThousandths("20.1797") },
    { "Na", 11, tenThousandths("22.9898") },  { "Mg", 12, tenThousandths("24.305") },
    { "Al", 13, tenThousandths("26.9815") },  { "Si", 14, tenThousandths("28.0855") },
    { "P",  15, tenThousandths("30.9738") },  { "S",  16, tenThousandths("32.066") },
    { "Cl", 17, tenThousandths("35.4527") },  { "Ar", 18, tenThousandths("39.948") },
    { "K",  19, tenThousandths("39.0983") },  { "Ca", 20, tenThousandths("40.078") },
    { "Sc", 21, tenThousandths("44.9559") },  { "Ti", 22, tenThousandths("47.88") },
    { "V",  23, tenThousandths("50.9415") },  { "Cr", 24, tenThousandths("51.9961") },
    { "Mn", 25, tenThousandths("54.9381") },  { "Fe", 26, tenThousandths("55.847") },
    { "Co", 27, tenThousandths("58.9332") },  { "Ni", 28, tenThousandths("58.69") },
    { "Cu", 29, tenThousandths("63.546") },   { "Zn", 30, tenThousandths("65.39") },
    { "Ga", 31, tenThousandths("69.723") },   { "Ge", 32, tenThousandths("72.61") },
    { "As", 33, tenThousandths("74.9216") },  { "Se", 34, tenThousandths("78.96") },
    { "Br", 35, tenThousandths("79.904") },   { "Kr", 36, tenThousandths("83.8") },
    { "Rb", 37, tenThousandths("85.4678") },  { "Sr", 38, tenThousandths("87.62") },
    { "Y",  39, tenThousandths("88.9059") },  { "Zr", 40, tenThousandths("91.224") },
    { "Nb", 41, tenThousandths("92.9064") },  { "Mo", 42, tenThousandths("95.94") },
    { "Tc", 43, tenThousandths("98.9062") },  { "Ru", 44, tenThousandths("101.07") },
    { "Rh", 45, tenThousandths("102.9055") }, { "Pd", 46, tenThousandths("106.42") },
    { "Ag", 47, tenThousandths("107.8682") }, { "Cd", 48, tenThousandths("112.411") },
    { "In", 49, tenThousandths("114.82") },   { "Sn", 50, tenThousandths("118.71") },
    { "Sb", 51, tenThousandths("121.75") },   { "Te", 52, tenThousandths("127.6") },
    { "I",  53, tenThousandths("126.9045") }, { "Xe", 54, tenThousandths("131.29") },
    { "Cs", 55, tenThousandths("132.9054") }, { "Ba", 56, tenThousandths("137.327") },
    { "La", 57, tenThousandths("138.9055") }, { "Ce", 58, tenThousandths("140.115") },
    { "Pr", 59, tenThousandths("140.9077") }, { "Nd", 60, tenThousandths("144.24") },
    { "Pm", 61, tenThousandths("145") },      { "Sm", 62, tenThousandths("150.36") },
    { "Eu", 63, tenThousandths("151.965") },  { "Gd", 64, tenThousandths("157.25") },
    { "Tb", 65, tenThousandths("158.9253") }, { "Dy", 66, tenThousandths("162.5") },
    { "Ho", 67, tenThousandths("164.9303") }, { "Er", 68, tenThousandths("167.26") },
    { "Tm", 69, tenThousandths("168.9342") }, { "Yb", 70, tenThousandths("173.04") },
    { "Lu", 71, tenThousandths("174.967") },  { "Hf", 72, tenThousandths("178.49") },
    { "Ta", 73, tenThousandths("180.9479") }, { "W",  74, tenThousandths("183.85") },
    { "Re", 75, tenThousandths("186.207") },  { "Os", 76, tenThousandths("190.2") },
    { "Ir", 77, tenThousandths("192.22") },   { "Pt", 78, tenThousandths("195.08") },
    { "Au", 79, tenThousandths("196.9665") }, { "Hg", 80, tenThousandths("200.59") },
    { "Tl", 81, tenThousandths("204.3833") }, { "Pb", 82, tenThousandths("207.2") },
    { "Bi", 83, tenThousandths("208.9804") }, { "Po", 84, tenThousandths("209") },
    { "At", 85, tenThousandths("210") },      { "Rn", 86, tenThousandths("222") },
    { "Fr", 87, tenThousandths("223") },      { "Ra", 88, tenThousandths("226.0254") },
    { "Ac", 89, tenThousandths("227.03") },   { "Th", 90, tenThousandths("232.0381") },
    { "Pa", 91, tenThousandths("231.0359") }, { "U",  92, tenThousandths("238.0289") },
    { "Np", 93, tenThousandths("237.0482") }, { "Pu", 94, tenThousandths("244") },
    { "Am", 95, tenThousandths("243") },      { "Cm", 96, tenThousandths("247") },
    { "Bk", 97, tenThousandths("247") },      { "Cf", 98, tenThousandths("251") },
    { "Es", 99, tenThousandths("252") },      { "Fm", 100, tenThousandths("257") },
    { "Md", 101, tenThousandths("258") },     { "No", 102, tenThousandths("259") },
    { "Lr", 103, tenThousandths("260") },
    { "Me",  0, tenThousandths("15.0348") },  { "Et",  0, tenThousandths("29.0617") },
    { "Ph",  0, tenThousandths("77.1057") },
} };
// clang-format on

// How a symbol is recognised from its capital letter: whether the capital alone is an
// element, and which following lower-case letters make a two-letter symbol. The group
// abbreviations Et, Me and Ph are known to the molar-mass calculator only, so their
// second letters are listed apart. A capital that is not an element and is followed by
// anything else still takes that character as an (unknown) second letter. J and Q have
// no row: they start no symbol.
struct LetterGroup
{
    char initial;
    bool initialIsElement;
    std::string_view secondLetters;
    std::string_view groupSecondLetters; // molar-mass calculator only
};

// clang-format off
inline constexpr std::array<LetterGroup, 24> kLetterGroups = { {
    { 'A', false, "cglmrstu",   "" },
    { 'B', true,  "aeikr",      "" },
    { 'C', true,  "adeflmorsu", "" },
    { 'D', false, "y",          "" },
    { 'E', false, "rsu",        "t" },
    { 'F', true,  "emr",        "" },
    { 'G', false, "ade",        "" },
    { 'H', true,  "efgo",       "" },
    { 'I', true,  "nr",         "" },
    { 'K', true,  "r",          "" },
    { 'L', false, "airu",       "" },
    { 'M', false, "dgno",       "e" },
    { 'N', true,  "abdeiop",    "" },
    { 'O', true,  "s",          "" },
    { 'P', true,  "abdmortu",   "h" },
    { 'R', false, "abehnu",     "" },
    { 'S', true,  "bceimnr",    "" },
    { 'T', false, "abcehilm",   "" },
    { 'U', true,  "",           "" },
    { 'V', true,  "",           "" },
    { 'W', true,  "",           "" },
    { 'X', false, "e",          "" },
    { 'Y', true,  "b",          "" },
    { 'Z', false, "nr",         "" },
} };
// clang-format on

} // namespace velmora::formula::data
