// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The expected results of both converters, shared by the domain and window tests. Each
// formula is written out here from the conversion tables, in their order of operations,
// with the factors typed again: a wrong factor, a derived factor or a reordered
// operation in the program makes the results differ.

#include "units/Converters.h"

#include <cmath>
#include <cstddef>
#include <iterator>

namespace velmora::units::testdata
{

inline double p5()
{
    return 1e5;
}
inline double p12()
{
    return 1e12;
}
inline double pMinus2()
{
    return 1e-2;
}

struct PairCase
{
    Quantity quantity;
    std::size_t from;
    std::size_t to;
    const char* label;
    double (*expected)(double x);
};

constexpr auto P = Quantity::Pressure;
constexpr auto E = Quantity::Energy;
// Unit numbers, for readability of the table.
constexpr std::size_t atm = 0, bar = 1, torr = 2, Pa = 3;
constexpr std::size_t kJ = 0, kcal = 1, eV = 2, cm = 3, Hz = 4, K = 5;

// clang-format off
inline const PairCase kPairs[] = {
    { P, atm,  atm,  "atm>atm",   [](double x) { return x; } },
    { P, atm,  bar,  "atm>bar",   [](double x) { return x * 1.01325; } },
    { P, atm,  torr, "atm>torr",  [](double x) { return x * 760; } },
    { P, atm,  Pa,   "atm>Pa",    [](double x) { return p5() * (x * 1.01325); } },
    { P, bar,  atm,  "bar>atm",   [](double x) { return x * 0.986923; } },
    { P, bar,  bar,  "bar>bar",   [](double x) { return x; } },
    { P, bar,  torr, "bar>torr",  [](double x) { return x * 750.062; } },
    { P, bar,  Pa,   "bar>Pa",    [](double x) { return p5() * x; } },
    { P, torr, atm,  "torr>atm",  [](double x) { return x / 760; } },
    { P, torr, bar,  "torr>bar",  [](double x) { return (x * 1.01325) / 760; } },
    { P, torr, torr, "torr>torr", [](double x) { return x; } },
    { P, torr, Pa,   "torr>Pa",   [](double x) { return (p5() * (x * 1.01325)) / 760; } },
    { P, Pa,   atm,  "Pa>atm",    [](double x) { return (x / 1.01325) / p5(); } },
    { P, Pa,   bar,  "Pa>bar",    [](double x) { return x / p5(); } },
    { P, Pa,   torr, "Pa>torr",   [](double x) { return (x * 750.062) / p5(); } },
    { P, Pa,   Pa,   "Pa>Pa",     [](double x) { return x; } },

    { E, kJ,   kJ,   "kJ>kJ",     [](double x) { return x; } },
    { E, kJ,   kcal, "kJ>kcal",   [](double x) { return x * 0.239006; } },
    { E, kJ,   eV,   "kJ>eV",     [](double x) { return pMinus2() * (x * 1.036427); } },
    { E, kJ,   cm,   "kJ>cm",     [](double x) { return x * 83.5935; } },
    { E, kJ,   Hz,   "kJ>Hz",     [](double x) { return p12() * (x * 2.506069); } },
    { E, kJ,   K,    "kJ>K",      [](double x) { return x * 120.272; } },
    { E, kcal, kJ,   "kcal>kJ",   [](double x) { return x / 0.239006; } },
    { E, kcal, kcal, "kcal>kcal", [](double x) { return x; } },
    { E, kcal, eV,   "kcal>eV",   [](double x) { return (pMinus2() * (x * 1.036427)) / 0.239006; } },
    { E, kcal, cm,   "kcal>cm",   [](double x) { return (x * 83.5935) / 0.239006; } },
    { E, kcal, Hz,   "kcal>Hz",   [](double x) { return (p12() * (x * 2.506069)) / 0.239006; } },
    { E, kcal, K,    "kcal>K",    [](double x) { return (x * 120.272) / 0.239006; } },
    { E, eV,   kJ,   "eV>kJ",     [](double x) { return (x / 1.036427) / pMinus2(); } },
    { E, eV,   kcal, "eV>kcal",   [](double x) { return ((x * 0.239006) / 1.036427) / pMinus2(); } },
    { E, eV,   eV,   "eV>eV",     [](double x) { return x; } },
    { E, eV,   cm,   "eV>cm",     [](double x) { return ((x * 83.5935) / 1.036427) / pMinus2(); } },
    { E, eV,   Hz,   "eV>Hz",     [](double x) { return ((p12() * (x * 2.506069)) / 1.036427) / pMinus2(); } },
    { E, eV,   K,    "eV>K",      [](double x) { return ((x * 120.272) / 1.036427) / pMinus2(); } },
    { E, cm,   kJ,   "cm>kJ",     [](double x) { return x / 83.5935; } },
    { E, cm,   kcal, "cm>kcal",   [](double x) { return (x * 0.239006) / 83.5935; } },
    { E, cm,   eV,   "cm>eV",     [](double x) { return (pMinus2() * (x * 1.036427)) / 83.5935; } },
    { E, cm,   cm,   "cm>cm",     [](double x) { return x; } },
    { E, cm,   Hz,   "cm>Hz",     [](double x) { return (p12() * (x * 2.506069)) / 83.5935; } },
    { E, cm,   K,    "cm>K",      [](double x) { return (x * 120.272) / 83.5935; } },
    { E, Hz,   kJ,   "Hz>kJ",     [](double x) { return (x / 2.506069) / p12(); } },
    { E, Hz,   kcal, "Hz>kcal",   [](double x) { return ((x * 0.239006) / 2.506069) / p12(); } },
    { E, Hz,   eV,   "Hz>eV",     [](double x) { return ((pMinus2() * (x * 1.036427)) / 2.506069) / p12(); } },
    { E, Hz,   cm,   "Hz>cm",     [](double x) { return ((x * 83.5935) / 2.506069) / p12(); } },
    { E, Hz,   Hz,   "Hz>Hz",     [](double x) { return x; } },
    { E, Hz,   K,    "Hz>K",      [](double x) { return ((x * 120.272) / 2.506069) / p12(); } },
    { E, K,    kJ,   "K>kJ",      [](double x) { return x / 120.272; } },
    { E, K,    kcal, "K>kcal",    [](double x) { return (x * 0.239006) / 120.272; } },
    { E, K,    eV,   "K>eV",      [](double x) { return (pMinus2() * (x * 1.036427)) / 120.272; } },
    { E, K,    cm,   "K>cm",      [](double x) { return (x * 83.5935) / 120.272; } },
    { E, K,    Hz,   "K>Hz",      [](double x) { return (p12() * (x * 2.506069)) / 120.272; } },
    { E, K,    K,    "K>K",       [](double x) { return x; } },
};
// Every (source, target) pair of both converters, each once.
static_assert(std::size(kPairs)
        == kPressureUnitCount * kPressureUnitCount + kEnergyUnitCount * kEnergyUnitCount,
    "kPairs: a unit needs its pair to and from every unit of its converter, itself included");

// Values typed for every pair, with the number each reads as.
struct TypedValue
{
    const char* text;
    double x;
};

inline const TypedValue kValues[] = {
    { "1", 1.0 },
    { "123.456", 123.456 },
    { "0.0007", 0.0007 },
    { "42.125", 42.125 },
    { "3.3", 3.3 },
    { "98765432109876543210", 98765432109876543210.0 },
};

// Unit texts as the result box shows them, in unit order.
inline const char* const kPressureTexts[] = { " atm", " bar", " torr", " Pa" };
inline const char* const kEnergyTexts[] = { " kJ.mol-1", " kcal.mol-1", " eV", " cm-1", " Hz", " K" };

inline const char* unitTextOf(Quantity quantity, std::size_t unit)
{
    return quantity == P ? kPressureTexts[unit] : kEnergyTexts[unit];
}

// Cases with the exact text shown with a point; a comma replaces it under French
// settings. They pin the rounding to 15 digits and the choice of notation.
struct ShownCase
{
    Quantity quantity;
    std::size_t from;
    std::size_t to;
    const char* input;
    const char* shown;
};

inline const ShownCase kShown[] = {
    { P, atm,  bar,  "1",     "1.01325 bar" },
    { P, atm,  Pa,   "1",     "101325 Pa" },             // 10^5 x 1.01325, fixed notation
    { P, atm,  torr, "1",     "760 torr" },
    { P, bar,  atm,  "1",     "0.986923 atm" },          // not 1 / 1.01325
    { P, bar,  torr, "1",     "750.062 torr" },
    { P, torr, Pa,   "1",     "133.322368421053 Pa" },   // 15 significant digits
    { P, torr, atm,  "760",   "1 atm" },
    { P, Pa,   atm,  "1",     "9.86923266716013E-06 atm" },
    { P, Pa,   bar,  "1",     "1E-05 bar" },
    { P, Pa,   torr, "101325", "760.0003215 torr" },     // the round trip does not close
    { P, atm,  atm,  "2.5",   "2.5 atm" },
    { P, atm,  Pa,   "",      "0 Pa" },
    { P, atm,  atm,  "1.5.2", "1.5 atm" },               // read up to the second point
    { P, bar,  bar,  ".",     "0 bar" },
    { P, bar,  bar,  "007.50", "7.5 bar" },
    { P, bar,  bar,  "123456789012345678", "1.23456789012346E+17 bar" },
    { P, bar,  bar,  "0.0001", "0.0001 bar" },           // smallest fixed notation
    { P, bar,  bar,  "0.00001", "1E-05 bar" },
    { P, bar,  bar,  "1000000000000000", "1E+15 bar" },
    { P, bar,  bar,  "999999999999999", "999999999999999 bar" },
    { E, kJ,   kcal, "1",     "0.239006 kcal.mol-1" },
    { E, kJ,   eV,   "1",     "0.01036427 eV" },
    { E, kJ,   Hz,   "1",     "2506069000000 Hz" },
    { E, kJ,   K,    "1",     "120.272 K" },
    { E, kcal, kJ,   "1",     "4.1839953808691 kJ.mol-1" },
    { E, eV,   kJ,   "1",     "96.4853289233106 kJ.mol-1" },
    { E, eV,   cm,   "1",     "8065.54634335076 cm-1" },
    { E, eV,   Hz,   "1",     "241798891769512 Hz" },    // exponent 14: still fixed
    { E, eV,   K,    "1",     "11604.4834802644 K" },
    { E, Hz,   eV,   "1",     "4.13566825175205E-15 eV" },
    { E, cm,   K,    "1",     "1.43877215333728 K" },
    { E, eV,   K,    "",      "0 K" },
};
// clang-format on

} // namespace velmora::units::testdata
