// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/Decay.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{

using namespace velmora::labcalc;

TEST(Decay, EveryUnknown)
{
    const double year = secondsPer(TimeUnit::a);
    // Carbon 14, T½ = 5730 a: 80 g become 10 g in three half-lives, 17 190 a.
    const DecayState carbon { 80, 10, 17190 * year, 5730 * year };
    EXPECT_NEAR(solveDecay(carbon, DecayUnknown::N).value, 10, 1e-9);
    EXPECT_NEAR(solveDecay(carbon, DecayUnknown::N0).value, 80, 1e-9);
    EXPECT_NEAR(solveDecay(carbon, DecayUnknown::T).value / year, 17190, 1e-6);
    EXPECT_NEAR(solveDecay(carbon, DecayUnknown::HalfLife).value / year, 5730, 1e-6);
    // Iodine 131, T½ = 8.02 j: 24 days leave 12.56 % (1/2^2.993).
    const DecayState iodine { 100, 0, 24 * 86400, 8.02 * 86400 };
    EXPECT_NEAR(solveDecay(iodine, DecayUnknown::N).value, 12.565, 5e-4);
    EXPECT_DOUBLE_EQ(secondsPer(TimeUnit::j), 86400);
    EXPECT_DOUBLE_EQ(secondsPer(TimeUnit::min), 60);
}

TEST(Decay, Activity)
{
    // 1 g of radium 226 (T½ = 1600 a) is about one curie, 3.66e10 Bq (the curie's
    // historical definition).
    const double radium = *activity(1, AmountUnit::Grams, 1600 * secondsPer(TimeUnit::a), 226.0254);
    EXPECT_NEAR(radium / 3.66e10, 1, 0.002);
    EXPECT_DOUBLE_EQ(*activity(5, AmountUnit::Becquerels, 10, 0), 5);
    EXPECT_NEAR(*activity(1, AmountUnit::Mol, 100, 0), kAvogadro * 0.6931471805599453 / 100, 1e9);
    EXPECT_FALSE(activity(1, AmountUnit::Grams, 100, 0));
    EXPECT_FALSE(activity(1, AmountUnit::Atoms, 0, 0));
}

TEST(Decay, RefusedProblems)
{
    struct Case
    {
        const char* what;
        DecayState state;
        DecayUnknown unknown;
        DecayError error;
    };
    const Case cases[] = {
        { "N0 = 0", { 0, 1, 1, 1 }, DecayUnknown::N, DecayError::InitialNotPositive },
        { "N < 0", { 1, -1, 1, 1 }, DecayUnknown::T, DecayError::RemainingNotPositive },
        { "t < 0", { 1, 1, -1, 1 }, DecayUnknown::N, DecayError::TimeNegative },
        { "T½ = 0", { 1, 1, 1, 0 }, DecayUnknown::N0, DecayError::HalfLifeNotPositive },
        { "N > N0 for t", { 1, 2, 0, 1 }, DecayUnknown::T, DecayError::RemainingAboveInitial },
        { "N > N0 for T½", { 1, 2, 1, 0 }, DecayUnknown::HalfLife,
            DecayError::RemainingAboveInitial },
        { "N = N0 for T½", { 2, 2, 1, 0 }, DecayUnknown::HalfLife, DecayError::NoDecay },
        { "t = 0 for T½", { 2, 1, 0, 0 }, DecayUnknown::HalfLife, DecayError::NoDecay },
        { "N0 too large", { 0, 1, 1e6, 1 }, DecayUnknown::N0, DecayError::OutOfRange },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(solveDecay(c.state, c.unknown).error, c.error);
    }
}

} // namespace

namespace
{

// Carbon 14 of the isotope table: after one of its half-lives, one half is left.
TEST(Decay, CarbonFourteenOfTheTable)
{
    const auto list = velmora::labcalc::radioactiveNuclides();
    const auto* carbon = velmora::isotopes::findNuclide(6, 14);
    ASSERT_NE(carbon, nullptr);
    EXPECT_NE(std::find(list.begin(), list.end(), carbon), list.end());
    EXPECT_EQ(
        std::find(list.begin(), list.end(), velmora::isotopes::findNuclide(6, 12)), list.end());
    for (const auto* nuclide : list)
        ASSERT_TRUE(nuclide->halfLife);
    const double halfLife = *carbon->halfLife;
    const auto after = velmora::labcalc::solveDecay(
        { 1, 0, halfLife, halfLife }, velmora::labcalc::DecayUnknown::N);
    EXPECT_DOUBLE_EQ(after.value, 0.5);
    EXPECT_EQ(velmora::labcalc::readableTimeUnit(halfLife), velmora::labcalc::TimeUnit::a);
    EXPECT_EQ(velmora::labcalc::readableTimeUnit(3600), velmora::labcalc::TimeUnit::h);
    EXPECT_EQ(velmora::labcalc::readableTimeUnit(0.5), velmora::labcalc::TimeUnit::s);
}

} // namespace
