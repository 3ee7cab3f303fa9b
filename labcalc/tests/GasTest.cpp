// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/Gas.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

using namespace velmora::labcalc;

// (P + a n²/V²)(V - n b) - n R T, in SI units, a and b as the state gives them.
double residual(const GasState& s)
{
    const double a = s.a * 0.1, b = s.b * 1e-3;
    return (s.pressure + a * s.amount * s.amount / (s.volume * s.volume))
        * (s.volume - s.amount * b)
        - s.amount * kGasConstant * s.temperature;
}

TEST(Gas, PressureUnitsFollowThePressureConverter)
{
    EXPECT_DOUBLE_EQ(pascalsPer(GasPressureUnit::atm), 101325);
    EXPECT_DOUBLE_EQ(pascalsPer(GasPressureUnit::bar), 1e5);
    EXPECT_DOUBLE_EQ(pascalsPer(GasPressureUnit::kPa), 1000);
    EXPECT_DOUBLE_EQ(pascalsPer(GasPressureUnit::hPa), 100);
    EXPECT_DOUBLE_EQ(pascalsPer(GasPressureUnit::Pa), 1);
    EXPECT_DOUBLE_EQ(pascalsPer(GasPressureUnit::mmHg), 101325.0 / 760);
    EXPECT_EQ(pressureUnitName(GasPressureUnit::mmHg), "mmHg");
    EXPECT_DOUBLE_EQ(toKelvin(0, TemperatureUnit::Celsius), 273.15);
    EXPECT_DOUBLE_EQ(fromCubicMetres(1e-3, GasVolumeUnit::mL), 1000);
}

// 1 mol of ideal gas at 0 °C and 1 atm fills 22.41 L (the molar volume of every
// general chemistry textbook); each unknown in turn from the three others.
TEST(Gas, IdealGasEveryUnknown)
{
    const GasState state { 101325, 22.413969e-3, 1, 273.15, 0, 0 };
    EXPECT_NEAR(solveGas(state, GasUnknown::V).value * 1e3, 22.41, 0.005);
    EXPECT_NEAR(solveGas(state, GasUnknown::P).value, 101325, 0.01);
    EXPECT_NEAR(solveGas(state, GasUnknown::N).value, 1, 1e-6);
    EXPECT_NEAR(solveGas(state, GasUnknown::T).value, 273.15, 1e-4);
    // 2 g of H2... as 0.992 mol at 25 °C and 1 bar: 24.6 L.
    const GasState hydrogen { 1e5, 0, 2 / 2.0158, 298.15, 0, 0 };
    EXPECT_NEAR(solveGas(hydrogen, GasUnknown::V).value * 1e3, 24.59, 0.01);
}

// Atkins, Physical Chemistry, example "the molar volume of CO2 at 500 K and 100 atm as a
// van der Waals gas": 0.366 L/mol (a = 3.592 atm L²/mol² = 3.640 bar L²/mol²,
// b = 0.04267 L/mol).
TEST(Gas, VanDerWaalsCarbonDioxide)
{
    GasState co2 { 100 * 101325, 0, 1, 500, 3.592 * 1.01325, 0.04267 };
    const GasSolution v = solveGas(co2, GasUnknown::V);
    ASSERT_EQ(v.error, GasError::None);
    EXPECT_NEAR(v.value * 1e3, 0.366, 0.001);
    EXPECT_TRUE(v.roots.empty());
    co2.volume = v.value;
    EXPECT_NEAR(residual(co2) / (kGasConstant * 500), 0, 1e-9);
    // Back from that volume: P exactly, n and T to the last digits.
    EXPECT_NEAR(solveGas(co2, GasUnknown::P).value, 100 * 101325, 1e-3);
    EXPECT_NEAR(solveGas(co2, GasUnknown::N).value, 1, 1e-9);
    EXPECT_NEAR(solveGas(co2, GasUnknown::T).value, 500, 1e-6);
}

// Below its critical temperature (304 K), CO2 at 280 K and 50 bar has three volumes: the
// liquid's, an unstable one and the gas's, which is the one given.
TEST(Gas, ThreeRootsNamed)
{
    for (GasUnknown unknown : { GasUnknown::V, GasUnknown::N }) {
        GasState co2 { 50e5, 1e-3, 1, 280, 3.640, 0.04267 };
        const GasSolution s = solveGas(co2, unknown);
        ASSERT_EQ(s.error, GasError::None);
        ASSERT_EQ(s.roots.size(), 3u);
        EXPECT_EQ(s.value, s.roots.back());
        for (double root : s.roots) {
            GasState check = co2;
            (unknown == GasUnknown::V ? check.volume : check.amount) = root;
            EXPECT_NEAR(residual(check) / (kGasConstant * 280 * check.amount), 0, 1e-8);
        }
        // Molar volumes increase from the liquid to the gas.
        auto molarVolume
            = [&](double root) { return unknown == GasUnknown::V ? root : co2.volume / root; };
        EXPECT_LT(molarVolume(s.roots[0]), molarVolume(s.roots[1]));
        EXPECT_LT(molarVolume(s.roots[1]), molarVolume(s.roots[2]));
    }
}

TEST(Gas, RefusedStates)
{
    struct Case
    {
        const char* what;
        GasState state;
        GasUnknown unknown;
        GasError error;
    };
    const Case cases[] = {
        { "P = 0", { 0, 1e-3, 1, 300, 0, 0 }, GasUnknown::V, GasError::PressureNotPositive },
        { "V < 0", { 1e5, -1, 1, 300, 0, 0 }, GasUnknown::P, GasError::VolumeNotPositive },
        { "n = 0", { 1e5, 1e-3, 0, 300, 0, 0 }, GasUnknown::T, GasError::AmountNotPositive },
        { "T = 0 K", { 1e5, 1e-3, 1, 0, 0, 0 }, GasUnknown::N, GasError::TemperatureNotPositive },
        { "V below n b", { 1e5, 1e-5, 1, 300, 3.64, 0.04267 }, GasUnknown::P,
            GasError::CovolumeNotNegligible },
        { "a < 0", { 1e5, 1e-3, 1, 300, -1, 0 }, GasUnknown::P, GasError::NegativeConstant },
        // Deep in the liquid's region the attraction wins: no positive pressure.
        { "P < 0", { 0, 0.1e-3, 1, 250, 3.64, 0.04267 }, GasUnknown::P, GasError::NoPhysicalRoot },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(solveGas(c.state, c.unknown).error, c.error);
    }
}

} // namespace
