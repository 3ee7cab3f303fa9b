// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/ElementTable.h"
#include "isotopes/Isotopes.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace
{

using namespace velmora::isotopes;
using namespace velmora::elements;

constexpr double kYear = 365.25 * 86400;

// Figures of the Blue Obelisk data set, checked against the textbook values they round to.
TEST(Isotopes, KnownNuclides)
{
    struct Case
    {
        const char* symbol;
        int z, a;
        double mass;
        Stability stability;
        double halfLifeYears; // 0 when stable
        double tolerance; // relative, on the half-life
    };
    const Case cases[] = {
        { "H", 1, 1, 1.007825032, Stability::Stable, 0, 0 },
        { "H", 1, 3, 3.016049278, Stability::Radioactive, 12.32, 0.001 },
        { "C", 6, 12, 12.0, Stability::Stable, 0, 0 },
        { "C", 6, 14, 14.00324199, Stability::Radioactive, 5730, 0.005 },
        { "K", 19, 40, 39.96399848, Stability::Radioactive, 1.277e9, 0.001 },
        { "I", 53, 131, 130.9061246, Stability::Radioactive, 8.02 / 365.25, 0.001 },
        { "Ra", 88, 226, 226.0254098, Stability::Radioactive, 1600, 0.001 },
        { "U", 92, 238, 238.0507882, Stability::Radioactive, 4.468e9, 0.001 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + "-" + std::to_string(c.a));
        const Nuclide* nuclide = findNuclide(c.z, c.a);
        ASSERT_NE(nuclide, nullptr);
        EXPECT_EQ(findNuclide(c.symbol, c.a), nuclide);
        EXPECT_EQ(nuclide->symbol, c.symbol);
        EXPECT_NEAR(nuclide->atomicMass, c.mass, 1e-6);
        EXPECT_EQ(nuclide->stability, c.stability);
        if (c.halfLifeYears > 0) {
            ASSERT_TRUE(nuclide->halfLife);
            EXPECT_NEAR(*nuclide->halfLife / kYear / c.halfLifeYears, 1, c.tolerance);
        } else {
            EXPECT_FALSE(nuclide->halfLife);
            ASSERT_TRUE(nuclide->abundance);
        }
    }
    // Natural abundances, decay modes, spins.
    EXPECT_NEAR(*findNuclide(1, 1)->abundance, 99.9885, 1e-9);
    EXPECT_NEAR(*findNuclide(92, 238)->abundance, 99.2745, 1e-9);
    EXPECT_FALSE(findNuclide(6, 14)->abundance);
    const Nuclide* fluorine18 = findNuclide(9, 18);
    ASSERT_EQ(fluorine18->decayCount, 2u);
    EXPECT_EQ(fluorine18->decays[0].kind, DecayKind::BetaPlus);
    EXPECT_NEAR(fluorine18->decays[0].branching, 97, 1e-9);
    EXPECT_EQ(fluorine18->decays[1].kind, DecayKind::ElectronCapture);
    EXPECT_EQ(findNuclide(6, 14)->decays[0].kind, DecayKind::BetaMinus);
    EXPECT_EQ(findNuclide(1, 1)->spinParity, "1/2+");
    EXPECT_EQ(findNuclide(6, 999), nullptr);
    EXPECT_EQ(findNuclide("Xx", 1), nullptr);
    EXPECT_NE(isotopeDataSource().find("Blue Obelisk"), std::string_view::npos);
}

// Invariants of the whole table: order, unique keys, symbols that agree with the element
// table, masses near their mass numbers, stability consistent with the half-life.
TEST(Isotopes, TableInvariants)
{
    const auto all = nuclides();
    ASSERT_GT(all.size(), 3000u);
    std::set<int> elements;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Nuclide& n = all[i];
        SCOPED_TRACE(std::string(n.symbol) + "-" + std::to_string(n.massNumber));
        if (i > 0) {
            const Nuclide& p = all[i - 1];
            EXPECT_TRUE(p.atomicNumber < n.atomicNumber
                || (p.atomicNumber == n.atomicNumber && p.massNumber < n.massNumber));
        }
        EXPECT_EQ(findNuclide(n.atomicNumber, n.massNumber), &n);
        const ElementRecord* element = findByAtomicNumber(n.atomicNumber);
        ASSERT_NE(element, nullptr);
        if (n.atomicNumber < 104) { // the table keeps the placeholder symbols above
            EXPECT_EQ((*element)[Field::Symbol], n.symbol);
        }
        EXPECT_NEAR(n.atomicMass, n.massNumber, 0.5);
        EXPECT_EQ(n.halfLife.has_value(), n.stability == Stability::Radioactive);
        if (n.halfLife) {
            EXPECT_GT(*n.halfLife, 0);
        }
        EXPECT_LE(n.decayCount, n.decays.size());
        elements.insert(n.atomicNumber);
    }
    EXPECT_GE(elements.size(), 110u);
}

TEST(HalfLifeUnit, LargestUnitAtLeastOne)
{
    const struct
    {
        double seconds;
        HalfLifeUnit unit;
    } cases[] = {
        { 1e-21, HalfLifeUnit::Second },
        { 59.9, HalfLifeUnit::Second },
        { 60, HalfLifeUnit::Minute },
        { 3599, HalfLifeUnit::Minute },
        { 3600, HalfLifeUnit::Hour },
        { 86400, HalfLifeUnit::Day },
        { 365.25 * 86400 - 1, HalfLifeUnit::Day },
        { 365.25 * 86400, HalfLifeUnit::Year },
        { 1e30, HalfLifeUnit::Year },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(readableHalfLifeUnit(c.seconds), c.unit);
    }
    EXPECT_EQ(secondsPer(HalfLifeUnit::Year), 31557600.0);
    EXPECT_EQ(secondsPer(HalfLifeUnit::Second), 1.0);
}

} // namespace
