// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula/FormulaScanner.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

using velmora::formula::Calcul_par;
using velmora::formula::Calculator;
using velmora::formula::findBySymbol;
using velmora::formula::Fixed4;
using velmora::formula::massComposition;
using velmora::formula::massPercentages;
using velmora::formula::molarMass;
using velmora::formula::readFormula;
using velmora::formula::Test_Chiffre;

namespace
{

Fixed4 fixed(const char* text)
{
    return *Fixed4::fromText(text);
}

struct MassCase
{
    const char* formula;
    const char* expected; // nullptr: out of range
    const char* why;
};

// Expected values worked out by hand from the table's masses (H 1.0079, C 12.011,
// N 14.0067, O 15.9994, Na 22.9898, S 32.066, Cl 35.4527, K 39.0983, Ca 40.078,
// Fe 55.847, Cu 63.546, W 183.85, Me 15.0348, Et 29.0617, Ph 77.1057).
// clang-format off
const MassCase kMassCases[] = {
    { "",                   "0",         "empty formula" },
    { "H2O",                "18.0152",   "2 x 1.0079 + 15.9994" },
    { "NaCl",               "58.4425",   "22.9898 + 35.4527" },
    { "C12H22O11",          "342.2992",  "12 C + 22 H + 11 O" },
    { "Fe2(SO4)3",          "399.8848",  "2 Fe + 3 x (S + 4 O)" },
    { "Ca(OH)2",            "74.0926",   "Ca + 2 x (O + H)" },
    { "Ca3(PO4)2",          "310.1768",  "3 Ca + 2 x (P + 4 O)" },
    { "C60",                "720.66",    "60 x 12.011" },
    { "C21H30O2",           "314.4668",  "counts of two digits" },
    { "(H2O)11Na",          "221.157",   "11 x H2O + Na" },
    { "K4(Fe(CN)6)",        "368.3464",  "4 K + Fe + 6 x (C + N)" },
    { "(C(H)2(O)3)4",       "248.1",     "4 x (C + 2 H + 3 O)" },
    { "((H)2)3",            "6.0474",    "nested counts multiply" },
    { "(CH3)2(CH2)3(OH)2",  "106.1644",  "three groups" },
    { "C2.5",               "30.0275",   "2.5 x 12.011" },
    { "O.5",                "7.9997",    "0.5 x 15.9994 = 7.9997" },
    { "H.5",                "0.504",     "0.50395 rounds half away from zero" },
    { "C.5H2",              "8.0213",    "0.5 C + 2 H" },
    { "CuSO4.5H2O",         "185.6245",  "O counted 4.5 times, not a hydrate" },
    { "C1.2.3",             "14.4132",   "1.2.3 reads as 1.2" },
    { "O1.00005",           "16.001",    "count rounded to 1.0001 first" },
    { "H.00004",            "0",         "count rounds to 0" },
    { "(H2O)0.5",           "9.0076",    "fractional group count" },
    { "CH3(CH2)2.5",        "50.1017",   "C + 3 H + 2.5 x (C + 2 H)" },
    { "H0",                 "0",         "a count of 0 removes the term" },
    { "H.",                 "0",         "a lone point is 0" },
    { "2H2O",               "18.0152",   "leading coefficient ignored" },
    { "H02O",               "18.0152",   "leading zero in a count" },
    { "H007",               "7.0553",    "007 reads as 7" },
    { "H 2O",               "17.0073",   "a space ends the count" },
    { " H2O\t",             "18.0152",   "blanks around" },
    { "h2o",                "0",         "case matters" },
    { "Co",                 "58.9332",   "cobalt" },
    { "CO",                 "28.0104",   "carbon and oxygen" },
    { "co",                 "0",         "no capital" },
    { "Cx",                 "12.011",    "x is skipped" },
    { "AxH",                "1.0079",    "Ax is an unknown pair" },
    { "XH2O",               "15.9994",   "X swallows the H" },
    { "X(OH)2",             "34.0146",   "X swallows the (, the ) multiplies the top level" },
    { "J2Q3",               "0",         "J and Q start nothing" },
    { "UuO",                "254.0283",  "U then a skipped u, then O" },
    { "W3",                 "551.55",    "3 x 183.85" },
    { "Fe+3",               "55.847",    "charge ignored" },
    { "H₂O",                "17.0073",   "subscript digits are not counts" },
    { "MeOH",               "32.0421",   "Me + O + H" },
    { "EtOH",               "46.069",    "Et + O + H" },
    { "PhCOOH",             "122.1234",  "Ph + C + 2 O + H" },
    { "C6H5Me",             "92.1403",   "6 C + 5 H + Me" },
    { "H)2",                "2.0158",    "stray ) multiplies the top level" },
    { "H2)3O",              "22.0468",   "3 x 2 H + O" },
    { "(OH",                "17.0073",   "unclosed group counts once" },
    { "(H2O)2(H",           "37.0383",   "2 x H2O + H" },
    { ")))(((",             "0",         "only parentheses" },
    // Out of the fixed-point range (about 9.2e14): reported, never wrapped.
    { "H999999999999999",   nullptr,     "count too large" },
    { "X9999999999999999",  nullptr,     "count too large, even for an unknown pair" },
    { "C99999999999999",    nullptr,     "product too large" },
    { "(U9000000000000)100", nullptr,    "group product too large" },
    { "U3000000000000U3000000000000U3000000000000", nullptr, "sum too large" },
    { "U3000000000000(U3000000000000(U3000000000000", nullptr, "sum of open levels too large" },
    { "H9)99999999999)99999999999", nullptr, "stray ) products too large" },
    { "99999999999999999999H2O", "18.0152", "a leading number is no count" },
    { "U3874895878968",     "922337203685286.1752", "largest multiple of U that fits" },
    { "U3874895878969",     nullptr,     "one more U does not fit" },
};
// clang-format on

TEST(FormulaScanner, MolarMassOfFormulas)
{
    for (const MassCase& c : kMassCases) {
        SCOPED_TRACE(std::string(c.formula) + " (" + c.why + ")");
        const auto result = molarMass(c.formula);
        if (c.expected) {
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(*result, fixed(c.expected));
        } else {
            EXPECT_FALSE(result.has_value());
        }
    }
}

TEST(FormulaScanner, FormulasOfAnyLength)
{
    std::string formula;
    for (int i = 0; i < 20000; ++i)
        formula += "H2O";
    EXPECT_EQ(molarMass(formula), fixed("360304")); // 20000 x 18.0152

    const int depth = 50000;
    const std::string nested = std::string(depth, '(') + "H" + std::string(depth, ')');
    EXPECT_EQ(Calcul_par(nested), std::size_t(depth));
    EXPECT_EQ(molarMass(nested), fixed("1.0079"));
    const auto composition = massComposition(nested);
    ASSERT_TRUE(composition.has_value());
    EXPECT_EQ(composition->atoms[0], fixed("1"));
}

struct CountCase
{
    const char* text;
    const char* count; // nullptr: out of range
    std::size_t end; // position after the count
};

TEST(FormulaScanner, TestChiffreReadsCounts)
{
    // clang-format off
    const CountCase cases[] = {
        { "",        "1",      0 },
        { "O",       "1",      0 },
        { "2",       "2",      1 },
        { "2.5H",    "2.5",    3 },
        { "1.2.3",   "1.2",    5 },
        { ".5",      "0.5",    2 },
        { ".",       "0",      1 },
        { "007",     "7",      3 },
        { "5.",      "5",      2 },
        { "..5",     "0",      3 },
        { "1.23456", "1.2346", 7 },
        { "1.23454", "1.2345", 7 },
        { "0.00005", "0.0001", 7 },
        { "12 3",    "12",     2 },
        { "922337203685477.5807", "922337203685477.5807", 20 },
        { "922337203685477.5808", nullptr, 20 },
        { "922337203685478",      nullptr, 15 },
        { "00000000000000000000000000000000000000003", "3", 41 },
    };
    // clang-format on
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::size_t position = 0;
        const auto count = Test_Chiffre(c.text, position);
        EXPECT_EQ(position, c.end);
        if (c.count) {
            ASSERT_TRUE(count.has_value());
            EXPECT_EQ(*count, fixed(c.count));
        } else {
            EXPECT_FALSE(count.has_value());
        }
    }
}

std::map<std::string, std::string> atomsOf(const char* formula)
{
    std::map<std::string, std::string> atoms;
    const auto composition = massComposition(formula);
    if (!composition)
        return { { "overflow", "" } };
    for (int z = 1; z <= 103; ++z) {
        const Fixed4 count = composition->atoms[static_cast<std::size_t>(z - 1)];
        if (count != Fixed4())
            atoms[std::string(velmora::formula::symbolByAtomicNumber(z))]
                = velmora::numbers::fixedToText(count);
    }
    return atoms;
}

struct AtomsCase
{
    const char* formula;
    std::map<std::string, std::string> atoms;
};

TEST(FormulaScanner, CompositionCountsAtoms)
{
    const AtomsCase cases[] = {
        { "Ca(OH)2", { { "Ca", "1" }, { "O", "2" }, { "H", "2" } } },
        { "CuSO4(H2O)5", { { "Cu", "1" }, { "S", "1" }, { "O", "9" }, { "H", "10" } } },
        { "C6H12O6", { { "C", "6" }, { "H", "12" }, { "O", "6" } } },
        { "CuSO4.5H2O", { { "Cu", "1" }, { "S", "1" }, { "O", "5.5" }, { "H", "2" } } },
        { "K4(Fe(CN)6)", { { "K", "4" }, { "Fe", "1" }, { "C", "6" }, { "N", "6" } } },
        { "MeOH", { { "O", "1" }, { "H", "1" } } }, // Me is an unknown pair here
        { "EtOH", { { "O", "1" }, { "H", "1" } } },
        { "PhOH", { { "P", "1" }, { "O", "1" }, { "H", "1" } } }, // P, skipped h
        { "H)2O", { { "H", "2" }, { "O", "1" } } },
        { "(CH2)2.5", { { "C", "2.5" }, { "H", "5" } } }, { "(OH", { { "O", "1" }, { "H", "1" } } },
        { "h2o", {} }, { "", {} },
        { "C99999999999999", { { "overflow", "" } } }, // mass of C too large
        { "H999999999999999", { { "overflow", "" } } }, // count too large
    };
    for (const AtomsCase& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(atomsOf(c.formula), c.atoms);
    }
}

struct PercentCase
{
    const char* formula;
    const char* totalMass;
    std::map<std::string, std::string> percentages;
};

// Percentages worked out from the masses: H2O has M = 18.0152, H 2.0158 / M = 11.1894 %.
TEST(FormulaScanner, CompositionPercentages)
{
    const PercentCase cases[] = {
        { "H2O", "18.0152", { { "H", "11.1894" }, { "O", "88.8106" } } },
        { "Ca(OH)2", "74.0926", { { "Ca", "54.0918" }, { "O", "43.1876" }, { "H", "2.7206" } } },
        { "CuSO4(H2O)5", "249.6856",
            { { "Cu", "25.4504" }, { "S", "12.8426" }, { "O", "57.6704" }, { "H", "4.0367" } } },
        { "C6H12O6", "180.1572", { { "C", "40.0017" }, { "H", "6.7135" }, { "O", "53.2848" } } },
        { "NaCl", "58.4425", { { "Na", "39.3375" }, { "Cl", "60.6625" } } },
        { "PhOH", "47.9811", { { "P", "64.5542" }, { "O", "33.3452" }, { "H", "2.1006" } } },
        // Exactly half a ten-thousandth: C is 0.12 / 32 = 0.00375, whose double quotient
        // lies just below the half and rounds down, O 99.99625 just above it.
        { "C.0001O2", "32", { { "C", "0.0037" }, { "O", "99.9963" } } },
        // 100 x 0.0001 / 0.0128 = 0.78125 comes out exact in double: the half goes away
        // from zero.
        { "H.0001Cu.0002", "0.0128", { { "H", "0.7813" }, { "Cu", "99.2188" } } },
    };
    for (const PercentCase& c : cases) {
        SCOPED_TRACE(c.formula);
        const auto composition = massComposition(c.formula);
        ASSERT_TRUE(composition.has_value());
        EXPECT_EQ(composition->totalMass, fixed(c.totalMass));
        const auto percentages = massPercentages(*composition);
        for (int z = 1; z <= 103; ++z) {
            const std::string symbol(velmora::formula::symbolByAtomicNumber(z));
            const auto it = c.percentages.find(symbol);
            const Fixed4 expected
                = it == c.percentages.end() ? Fixed4() : fixed(it->second.c_str());
            EXPECT_EQ(percentages[static_cast<std::size_t>(z - 1)], expected) << symbol;
        }
    }
}

// Without the letters of Me, Et, Ph and with whole counts, both calculators must agree.
TEST(FormulaScanner, CompositionMassEqualsMolarMassForWholeCounts)
{
    for (const char* formula : { "K4(Fe(CN)6)", "(CH3)2(CH2)3(OH)2", "Fe2(SO4)3", "H)2O",
             "(C(H)2(O)3)4", "X(OH)2", "UuO", "C60H61(N", "((CH3)2N(O", "(H(H(H)2)2)2O)3" }) {
        SCOPED_TRACE(formula);
        EXPECT_EQ(massComposition(formula)->totalMass, molarMass(formula));
    }
}

struct ReadingCase
{
    const char* formula;
    Calculator calculator;
    const char* symbols; // "symbol:count" separated by spaces, in the order shown
    const char* ignored; // items separated by "|"
    bool truncated;
};

std::string symbolsOf(const velmora::formula::Reading& reading)
{
    std::string text;
    for (const auto& symbol : reading.symbols) {
        if (!text.empty())
            text += ' ';
        text += std::string(symbol.symbol) + ':' + velmora::numbers::fixedToText(symbol.count);
    }
    return text;
}

std::string ignoredOf(const velmora::formula::Reading& reading)
{
    std::string text;
    for (const auto& item : reading.ignored) {
        if (!text.empty())
            text += '|';
        text += item;
    }
    return text;
}

TEST(FormulaScanner, ReadingTellsWhatWasCounted)
{
    constexpr auto MA = Calculator::MolarMass;
    constexpr auto CM = Calculator::Composition;
    const std::string plus30(30, '+');
    // clang-format off
    const ReadingCase cases[] = {
        { "CuSO4.5H2O", MA, "Cu:1 H:2 O:5.5 S:1",   "",           false },
        { "Fe+3",       MA, "Fe:1",                 "+|3",        false },
        { "CH3COOH",    CM, "C:2 H:4 O:2",          "",           false }, // Hill: C, H first
        { "HCN",        CM, "C:1 H:1 N:1",          "",           false },
        { "NaCl",       CM, "Cl:1 Na:1",            "",           false },
        { "H2SO4",      CM, "H:2 O:4 S:1",          "",           false }, // no carbon: alphabetical
        { "C0H4",       CM, "C:0 H:4",              "",           false }, // no carbon after all
        { "EtOH",       MA, "H:1 O:1 Et:1",         "",           false },
        { "PhCH2Me",    MA, "C:1 H:2 Me:1 Ph:1",    "",           false },
        { "EtOH",       CM, "H:1 O:1",              "Et",         false },
        { "PhOH",       CM, "H:1 O:1 P:1",          "h",          false },
        { "XH2O",       MA, "O:1",                  "XH2",        false },
        { "2H 2O",      MA, "H:1 O:1",              "2|2",        false }, // blanks not listed
        { "Hé",         MA, "H:1",                  "é",          false },
        { "13C",        MA, "C:1",                  "1|3",        false },
        { "(H2O)3",     MA, "H:6 O:3",              "",           false },
        { "H0",         MA, "H:0",                  "",           false },
        { "h2o",        MA, "",                     "h|2|o",      false },
        { "",           MA, "",                     "",           false },
        { plus30.c_str(), MA, "",      "+|+|+|+|+|+|+|+|+|+|+|+|+|+|+|+|+|+|+|+|+|+|+|+", true },
    };
    // clang-format on
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(c.formula);
        const auto reading = readFormula(c.formula, c.calculator);
        ASSERT_TRUE(reading.has_value());
        EXPECT_EQ(symbolsOf(*reading), c.symbols);
        EXPECT_EQ(ignoredOf(*reading), c.ignored);
        EXPECT_EQ(reading->ignoredTruncated, c.truncated);
    }
    EXPECT_FALSE(readFormula("H999999999999999", MA).has_value());
}

} // namespace
