// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/Solution.h"

#include "formula/FormulaScanner.h"

#include <gtest/gtest.h>

namespace
{

using namespace velmora::labcalc;

double molarMassOf(const char* formula)
{
    return velmora::formula::molarMass(formula)->toDouble();
}

// Textbook preparations, with the program's own atomic masses.
TEST(Solution, WeighingASolid)
{
    struct Case
    {
        const char* source;
        const char* formula;
        Target target;
        double purity;
        double amount; // mol
        double mass; // g to weigh
        double tolerance;
    };
    const Case cases[] = {
        // 0.1 mol/L NaCl, 250 mL: 1.461 g (any first-year laboratory manual).
        { "NaCl", "NaCl", { 0.1, ConcentrationUnit::MolPerL, 250, VolumeUnit::mL }, 100, 0.025,
            1.461, 5e-4 },
        // 0.05 mol/L copper sulfate pentahydrate, 0.5 L: 6.242 g.
        { "CuSO4(H2O)5", "CuSO4(H2O)5", { 0.05, ConcentrationUnit::MolPerL, 0.5, VolumeUnit::L },
            100, 0.025, 6.242, 5e-4 },
        // 20 mmol/L glucose, 100 mL: 2 mmol, 0.3603 g.
        { "glucose", "C6H12O6", { 20, ConcentrationUnit::MmolPerL, 100, VolumeUnit::mL }, 100,
            0.002, 0.36031, 5e-5 },
        // 10 g/L of a 98 % pure salt, 200 mL: 2 g of salt, 2.041 g weighed.
        { "98 %", "KCl", { 10, ConcentrationUnit::GPerL, 200, VolumeUnit::mL }, 98, 2.0 / 74.551,
            2.0408, 5e-4 },
        // 500 mg/L, 1 L: 0.5 g.
        { "mg/L", "KNO3", { 500, ConcentrationUnit::MgPerL, 1, VolumeUnit::L }, 100, 0.5 / 101.1032,
            0.5, 1e-12 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const Weighing weighing = weighSolid(c.target, molarMassOf(c.formula), c.purity);
        ASSERT_EQ(weighing.error, SolutionError::None);
        ASSERT_TRUE(weighing.solute.amount);
        EXPECT_NEAR(*weighing.solute.amount, c.amount, 1e-4 * c.amount);
        EXPECT_NEAR(weighing.massToWeigh, c.mass, c.tolerance);
    }
}

TEST(Solution, AMassConcentrationNeedsNoMolarMass)
{
    const Weighing weighing
        = weighSolid({ 5, ConcentrationUnit::GPerL, 100, VolumeUnit::mL }, 0, 100);
    EXPECT_EQ(weighing.error, SolutionError::None);
    EXPECT_FALSE(weighing.solute.amount);
    EXPECT_DOUBLE_EQ(weighing.massToWeigh, 0.5);
    EXPECT_EQ(weighSolid({ 5, ConcentrationUnit::MolPerL, 100, VolumeUnit::mL }, 0, 100).error,
        SolutionError::NoMolarMass);
}

// HCl 37 %, d = 1.19, for 1 L at 0.1 mol/L: 8.28 mL (the classic exercise of the
// French "terminale" textbooks).
TEST(Solution, CommercialSolution)
{
    const Target target { 0.1, ConcentrationUnit::MolPerL, 1, VolumeUnit::L };
    const Measure hcl = measureCommercial(target, molarMassOf("HCl"), 37, 1.19);
    ASSERT_EQ(hcl.error, SolutionError::None);
    EXPECT_NEAR(hcl.volume, 8.28, 5e-3);
    // Sulfuric acid 96 %, d = 1.84, for 500 mL at 0.5 mol/L: 13.88 mL.
    const Measure sulfuric = measureCommercial(
        { 0.5, ConcentrationUnit::MolPerL, 500, VolumeUnit::mL }, molarMassOf("H2SO4"), 96, 1.84);
    EXPECT_NEAR(sulfuric.volume, 13.88, 5e-3);
}

TEST(Solution, Dilution)
{
    const Dilution tenfold = dilute(1, 0.1, 100);
    ASSERT_EQ(tenfold.error, SolutionError::None);
    EXPECT_DOUBLE_EQ(tenfold.stockVolume, 10);
    EXPECT_DOUBLE_EQ(tenfold.factor, 10);
    const Dilution same = dilute(0.5, 0.5, 250);
    EXPECT_DOUBLE_EQ(same.stockVolume, 250);
    EXPECT_DOUBLE_EQ(same.factor, 1);
}

TEST(Solution, RefusedInputs)
{
    const Target good { 0.1, ConcentrationUnit::MolPerL, 100, VolumeUnit::mL };
    struct Case
    {
        const char* what;
        SolutionError got;
        SolutionError expected;
    };
    const Case cases[] = {
        { "C = 0",
            weighSolid({ 0, ConcentrationUnit::MolPerL, 100, VolumeUnit::mL }, 58, 100).error,
            SolutionError::ConcentrationNotPositive },
        { "V < 0",
            weighSolid({ 0.1, ConcentrationUnit::MolPerL, -1, VolumeUnit::mL }, 58, 100).error,
            SolutionError::VolumeNotPositive },
        { "purity 0", weighSolid(good, 58, 0).error, SolutionError::PurityOutOfRange },
        { "purity 101", weighSolid(good, 58, 101).error, SolutionError::PurityOutOfRange },
        { "titre 0", measureCommercial(good, 36, 0, 1.19).error, SolutionError::TitreOutOfRange },
        { "titre 120", measureCommercial(good, 36, 120, 1.19).error,
            SolutionError::TitreOutOfRange },
        { "density 0", measureCommercial(good, 36, 37, 0).error,
            SolutionError::DensityNotPositive },
        { "C2 > C1", dilute(0.1, 1, 100).error, SolutionError::TargetAboveStock },
        { "C1 = 0", dilute(0, 1, 100).error, SolutionError::StockNotPositive },
        { "C2 = 0", dilute(1, 0, 100).error, SolutionError::ConcentrationNotPositive },
        { "V2 = 0", dilute(1, 0.1, 0).error, SolutionError::VolumeNotPositive },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.expected);
    }
}

} // namespace
