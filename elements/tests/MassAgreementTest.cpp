// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/MassAgreement.h"

#include "elements/ElementTable.h"
#include "isotopes/Isotopes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace
{

using namespace velmora::elements;

TEST(MassAgreement, MeanOfTheNaturalIsotopes)
{
    // Carbon: 98.93 % of 12 u and 1.07 % of 13.00335484 u.
    const double carbon = (12.0 * 98.93 + 13.00335484 * 1.07) / (98.93 + 1.07);
    ASSERT_TRUE(meanAtomicMass(6));
    EXPECT_NEAR(*meanAtomicMass(6), carbon, 1e-12);
    // One natural isotope: its own mass.
    EXPECT_NEAR(*meanAtomicMass(9), velmora::isotopes::findNuclide(9, 19)->atomicMass, 1e-12);
    // No natural isotope: technetium, promethium, the heavy elements.
    for (const int z : { 43, 61, 93, 104, 118, 0, 119 })
        EXPECT_FALSE(meanAtomicMass(z)) << z;
}

TEST(MassAgreement, ComparedAtTheSheetsPrecision)
{
    int compared = 0;
    for (const MassAgreement& agreement : atomicMassAgreements()) {
        SCOPED_TRACE(agreement.atomicNumber);
        ++compared;
        const ElementRecord& record = *findByAtomicNumber(agreement.atomicNumber);
        EXPECT_EQ(agreement.shownMass, record[Field::AtomicMass]);
        EXPECT_NE(agreement.shownMass.front(), '(');
        const std::string shown(agreement.shownMass);
        const std::size_t point = shown.find('.');
        EXPECT_EQ(
            agreement.decimals, point == std::string::npos ? 0 : int(shown.size() - point - 1));
        // Agreeing means within half a unit of the last decimal shown.
        const double half = 0.5 * std::pow(10.0, -agreement.decimals);
        const double gap = std::abs(agreement.meanMass - std::stod(shown));
        if (agreement.agrees)
            EXPECT_LE(gap, half * (1 + 1e-9));
        else
            EXPECT_GE(gap, half * (1 - 1e-9));
    }
    // Hydrogen to bismuth but technetium and promethium, then thorium, protactinium and
    // uranium.
    EXPECT_EQ(compared, 83 - 2 + 3);

    const auto find = [](int z) {
        for (const MassAgreement& agreement : atomicMassAgreements())
            if (agreement.atomicNumber == z)
                return agreement;
        return MassAgreement {};
    };
    EXPECT_TRUE(find(1).agrees); // 1.008
    EXPECT_TRUE(find(6).agrees); // 12.011
    EXPECT_TRUE(find(26).agrees); // 55.845
    EXPECT_FALSE(find(16).agrees); // 32.06, the conventional value of an interval
    EXPECT_FALSE(find(32).agrees); // 72.630, revised since
}

} // namespace
