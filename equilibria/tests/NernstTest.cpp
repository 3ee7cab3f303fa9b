// SPDX-License-Identifier: GPL-3.0-or-later
#include "equilibria/Nernst.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace
{

using namespace velmora::equilibria;

// E° from OpenStax Chemistry 2e (2019), Appendix L, as the starter redox.rec stores them.
constexpr double kIron = 0.771; // Fe³⁺/Fe²⁺
constexpr double kPermanganate = 1.507; // MnO4⁻ + 8 H⁺ + 5 e⁻ = Mn²⁺ + 4 H2O
constexpr double kCopper = 0.34; // Cu²⁺/Cu
constexpr double kZinc = -0.7618; // Zn²⁺/Zn

TEST(Nernst, ConstantsAreCodata2022)
{
    EXPECT_NEAR(kGasConstant, 8.314462618, 1e-9);
    EXPECT_NEAR(kFaraday, 96485.33212, 1e-5);
    // The 0.05916 V of every textbook: RT ln 10 / F at 25 °C.
    EXPECT_NEAR(kGasConstant * 298.15 * std::log(10.0) / kFaraday, 0.0591593, 1e-7);
}

TEST(Nernst, TextbookElectrodes)
{
    struct Case
    {
        const char* label;
        Electrode electrode;
        double expected;
    };
    // clang-format off
    const Case cases[] = {
        // Harris, 'Fundamentals of electrochemistry': E = E° − 0.05916 log([Fe2+]/[Fe3+]).
        { "Fe3+/Fe2+ 1:1", { kIron, 1, 1, 1 }, 0.771 },
        { "Fe3+/Fe2+ 10:1", { kIron, 1, 0.1, 0.01 }, 0.830 },
        { "Fe3+/Fe2+ 1:10", { kIron, 1, 0.01, 0.1 }, 0.712 },
        // E = E° − (8/5)·0.05916·pH: 0.0947 V per pH unit.
        { "MnO4-/Mn2+ pH 0", { kPermanganate, 5, 1, 1, 1, 1, 8, 0 }, 1.507 },
        { "MnO4-/Mn2+ pH 3", { kPermanganate, 5, 1, 1, 1, 1, 8, 3 }, 1.223 },
        { "MnO4-/Mn2+ pH 7", { kPermanganate, 5, 1, 1, 1, 1, 8, 7 }, 0.844 },
        // Cr2O7 2- + 14 H+ + 6 e- = 2 Cr3+ + 7 H2O at [Cr2O7 2-] = 0.1, [Cr3+] = 0.01, pH 2.
        { "Cr2O7 2-/Cr3+", { 1.232, 6, 0.1, 0.01, 1, 2, 14, 2 }, 1.232 + 0.0591593 / 6 * (-1 + 4 - 28) },
        { "Cu2+/Cu 0.01 mol/L", { kCopper, 2, 0.01, 1 }, 0.281 },
        // At 37 °C the slope grows to RT ln 10 / F = 0.0615 V.
        { "Fe3+/Fe2+ 10:1 at 310.15 K", { kIron, 1, 10, 1, 1, 1, 0, 0, 310.15 }, 0.8325 },
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_NEAR(electrodePotential(c.electrode), c.expected, 0.0006);
    }
}

TEST(Nernst, DaniellCell)
{
    // Zn | Zn²⁺ (1 M) || Cu²⁺ (1 M) | Cu: 1.10 V, ΔrG = −212 kJ/mol, K ≈ 10^37 (OpenStax
    // Chemistry 2e, 17.4, and every general chemistry text).
    const Electrode copper { kCopper, 2, 1, 1 };
    const Electrode zinc { kZinc, 2, 1, 1 };
    for (const auto& [first, second, positive] :
        { std::tuple { copper, zinc, 0 }, std::tuple { zinc, copper, 1 } }) {
        const Cell cell = cellOf(first, second);
        ASSERT_EQ(cell.error, NernstError::None);
        EXPECT_NEAR(cell.emf, 1.10, 0.005);
        EXPECT_EQ(cell.positive, positive);
        EXPECT_EQ(cell.electrons, 2);
        EXPECT_NEAR(cell.reactionGibbs, -212.6, 0.1);
        EXPECT_NEAR(cell.log10K, 37.2, 0.05);
    }
    // Copper and silver: 1 and 2 electrons make a reaction of 2.
    const Cell silver = cellOf(Electrode { 0.7996, 1, 1, 1 }, copper);
    EXPECT_EQ(silver.electrons, 2);
    EXPECT_EQ(silver.positive, 0);
    EXPECT_NEAR(silver.emf, 0.4596, 1e-4);
}

TEST(Nernst, RefusesWhatItCannotCompute)
{
    struct Case
    {
        Electrode electrode;
        NernstError error;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        { { 0.77, 0, 1, 1 }, NernstError::Electrons },
        { { 0.77, 1.5, 1, 1 }, NernstError::Electrons },
        { { 0.77, 100, 1, 1 }, NernstError::Electrons },
        { { 0.77, 1, 0, 1 }, NernstError::Activity },
        { { 0.77, 1, 1, -1 }, NernstError::Activity },
        { { 0.77, 1, 1, 1, 0, 1 }, NernstError::Coefficient },
        { { 0.77, 1, 1, 1, 1, 1, -1 }, NernstError::Coefficient },
        { { 0.77, 1, 1, 1, 1, 1, 0, 0, 0 }, NernstError::Temperature },
        { { 0.77, 1, 1, 1, 1, 1, 0, 0, -10 }, NernstError::Temperature },
        { { nan, 1, 1, 1 }, NernstError::Value },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.error));
        EXPECT_EQ(checkElectrode(c.electrode), c.error);
        EXPECT_TRUE(std::isnan(electrodePotential(c.electrode)));
        const Cell cell = cellOf(Electrode {}, c.electrode);
        EXPECT_EQ(cell.error, c.error);
        EXPECT_EQ(cell.failed, 1);
    }
}

TEST(Nernst, HalfEquationsAsTheTablesWriteThem)
{
    struct Case
    {
        const char* oxidant;
        const char* reducer;
        double alpha, beta, protons;
        int electrons; ///< 0: not read
    };
    // clang-format off
    const Case cases[] = {
        { "Fe³+",                  "Fe²+",              1, 1, 0,  1 },
        { "Cu²+",                  "Cu",                1, 1, 0,  2 },
        { "Ag+",                   "Ag",                1, 1, 0,  1 },
        { "Cu²+",                  "Cu+",               1, 1, 0,  1 },
        { "MnO4- + 8 H+",          "Mn²+ + 4 H2O",      1, 1, 8,  0 },
        { "Cr2O7²- + 14 H3O+",     "2 Cr³+ + 21 H2O",   1, 2, 14, 0 },
        { "2 H3O+",                "H2 + 2 H2O",        2, 1, 0,  0 },
        // A plain 4 may be a charge (Ce4+) or a count (MnO4-): not read.
        { "Ce4+",                  "Ce³+",              1, 1, 0,  0 },
        { "Br2(aq)",               "2 Br-",             1, 2, 0,  0 },
        { "",                      "",                  1, 1, 0,  0 },
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oxidant) + " / " + c.reducer);
        const HalfEquation half = readHalfEquation(c.oxidant, c.reducer);
        EXPECT_EQ(half.oxidantCoefficient, c.alpha);
        EXPECT_EQ(half.reducerCoefficient, c.beta);
        EXPECT_EQ(half.protons, c.protons);
        EXPECT_EQ(half.electrons.value_or(0), c.electrons);
    }
}

} // namespace
