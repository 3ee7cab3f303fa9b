// SPDX-License-Identifier: GPL-3.0-or-later
#include "equilibria/Titration.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using namespace velmora::equilibria;

Titration titration(TitrationKind kind, Titrated titrated, std::vector<double> pKa)
{
    // 10 mL at 0.1 mol/L in the beaker, 0.1 mol/L in the burette: the k-th equivalence
    // comes at 10·k mL.
    return { kind, titrated, std::move(pKa), 0.1, 10.0, 0.1 };
}

struct EquivalenceCase
{
    const char* label;
    const char* source;
    Titration titration;
    std::vector<double> volumes;
    std::vector<double> pH; ///< at each equivalence
    std::vector<double> halfwayPH; ///< at each half-equivalence
    double tolerance;
};

// The expected pH come from the textbook's formulas where they hold (Harris, 'Acid-base
// titrations' and 'Polyprotic acid-base equilibria'): at an intermediate form ½(pKa1 +
// pKa2), at the last equivalence the weak base or acid alone, at a half-equivalence the
// pKa. Where the formulas fail (the first and last acidities of H3PO4 are too strong or
// too weak), from an independent calculation: bisection on the full proton balance,
// written apart from this code.
const EquivalenceCase kCases[] = {
    { "HCl by NaOH", "strong acid and strong base: neutral water at equivalence",
        titration(TitrationKind::AcidByStrongBase, Titrated::StrongAcid, {}), { 10.0 }, { 7.00 },
        { 1.48 }, 0.01 },
    { "NaOH by HCl", "the same, the other way",
        titration(TitrationKind::BaseByStrongAcid, Titrated::StrongBase, {}), { 10.0 }, { 7.00 },
        { 12.52 }, 0.01 },
    { "acetic acid by NaOH", "acetate 0.05 mol/L at equivalence: ½(pKe + pKa + log c) = 8.72",
        titration(TitrationKind::AcidByStrongBase, Titrated::Weak, { 4.74 }), { 10.0 }, { 8.72 },
        { 4.74 }, 0.01 },
    { "ammonia by HCl", "NH4+ 0.05 mol/L at equivalence: ½(pKa − log c) = 5.28",
        titration(TitrationKind::BaseByStrongAcid, Titrated::Weak, { 9.26 }), { 10.0 }, { 5.28 },
        { 9.26 }, 0.01 },
    { "H3PO4 by NaOH",
        "three equivalences: H2PO4- (½(pKa1 + pKa2) = 4.67 without "
        "the dilution term), HPO4^2- (½(pKa2 + pKa3) = 9.80 without water's ions), PO4^3-; "
        "independent calculation",
        titration(TitrationKind::AcidByStrongBase, Titrated::Weak, { 2.12, 7.21, 12.38 }),
        { 10.0, 20.0, 30.0 }, { 4.70, 9.68, 12.18 }, { 2.26, 7.21, 11.87 }, 0.01 },
    { "carbonate by HCl",
        "two equivalences: HCO3- ½(pKa1 + pKa2) = 8.35, H2CO3 0.033 mol/L "
        "½(pKa1 − log c) = 3.92",
        titration(TitrationKind::BaseByStrongAcid, Titrated::Weak, { 6.37, 10.33 }), { 10.0, 20.0 },
        { 8.35, 3.92 }, { 10.33, 6.37 }, 0.01 },
};

TEST(Titration, TextbookEquivalencePoints)
{
    for (const EquivalenceCase& c : kCases) {
        SCOPED_TRACE(std::string(c.label) + " (" + c.source + ")");
        ASSERT_EQ(checkTitration(c.titration, 40.0), TitrationError::None);
        const std::vector<double> volumes = equivalenceVolumes(c.titration);
        ASSERT_EQ(volumes.size(), c.volumes.size());
        for (std::size_t k = 0; k < volumes.size(); ++k) {
            SCOPED_TRACE(k + 1);
            EXPECT_NEAR(volumes[k], c.volumes[k], 1e-12);
            EXPECT_NEAR(titrationPH(c.titration, volumes[k]), c.pH[k], c.tolerance);
            const double halfway = volumes[k] - volumes[0] / 2.0;
            EXPECT_NEAR(titrationPH(c.titration, halfway), c.halfwayPH[k], c.tolerance);
        }
    }
}

// Run over the computed curve, the derivative method finds each visible jump where the
// stoichiometry puts it: a check of the curve and of the method at once.
TEST(Titration, DerivativeMethodFindsTheJumpsOfAComputedCurve)
{
    struct Case
    {
        Titration titration;
        double from, to; ///< the stretch of the curve read
        double expected;
    };
    const Case cases[] = {
        { titration(TitrationKind::AcidByStrongBase, Titrated::Weak, { 4.74 }), 0, 15, 10.0 },
        { titration(TitrationKind::AcidByStrongBase, Titrated::StrongAcid, {}), 0, 20, 10.0 },
        { titration(TitrationKind::AcidByStrongBase, Titrated::Weak, { 2.12, 7.21, 12.38 }), 0, 15,
            10.0 },
        { titration(TitrationKind::AcidByStrongBase, Titrated::Weak, { 2.12, 7.21, 12.38 }), 15, 25,
            20.0 },
        { titration(TitrationKind::BaseByStrongAcid, Titrated::Weak, { 6.37, 10.33 }), 15, 25,
            20.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<CurvePoint> points;
        for (int i = 0; i <= 100; ++i) {
            const double v = c.from + (c.to - c.from) * i / 100.0;
            points.push_back({ v, titrationPH(c.titration, v) });
        }
        const auto found = derivativeEquivalence(points);
        ASSERT_TRUE(found);
        EXPECT_NEAR(found->volume, c.expected, 0.05);
    }
}

TEST(Titration, DerivativeMethodOnMeasuredPoints)
{
    // A student's acetic acid titration, readings of two decimals, unevenly spaced and
    // typed out of order; the steepest rise lies between 9.9 and 10.1 mL.
    const std::vector<CurvePoint> points = {
        { 0.0, 2.88 },
        { 2.0, 4.14 },
        { 4.0, 4.57 },
        { 5.0, 4.75 },
        { 6.0, 4.92 },
        { 8.0, 5.34 },
        { 9.0, 5.70 },
        { 9.5, 6.02 },
        { 10.1, 10.40 },
        { 9.9, 7.05 },
        { 10.5, 11.32 },
        { 11.0, 11.68 },
        { 12.0, 11.96 },
    };
    const auto found = derivativeEquivalence(points);
    ASSERT_TRUE(found);
    EXPECT_NEAR(found->volume, 10.0, 0.1);
    ASSERT_TRUE(found->halfwayPH);
    EXPECT_NEAR(*found->halfwayPH, 4.75, 0.02);

    // A reading typed twice counts once, as its mean.
    std::vector<CurvePoint> twice = points;
    twice.push_back({ 10.1, 10.40 });
    EXPECT_NEAR(derivativeEquivalence(twice)->volume, found->volume, 1e-12);

    // Too few points, or no change at all: nothing to read.
    EXPECT_FALSE(derivativeEquivalence(std::vector<CurvePoint> { { 1, 3 }, { 2, 4 } }));
    EXPECT_FALSE(derivativeEquivalence(std::vector<CurvePoint> { { 1, 3 }, { 1, 4 }, { 2, 5 } }));
    EXPECT_FALSE(derivativeEquivalence(std::vector<CurvePoint> { { 1, 7 }, { 2, 7 }, { 3, 7 } }));
    // A jump at the last interval: its middle, no parabola beyond the points.
    const auto atEnd
        = derivativeEquivalence(std::vector<CurvePoint> { { 0, 3 }, { 1, 3.1 }, { 2, 9 } });
    ASSERT_TRUE(atEnd);
    EXPECT_DOUBLE_EQ(atEnd->volume, 1.5);
}

TEST(Titration, CurveSpansTheVolumesAsked)
{
    const Titration t = titration(TitrationKind::AcidByStrongBase, Titrated::Weak, { 4.74 });
    const std::vector<CurvePoint> curve = titrationCurve(t, 20.0, kMinCurvePoints);
    ASSERT_EQ(curve.size(), std::size_t(kMinCurvePoints));
    EXPECT_EQ(curve.front().volume, 0.0);
    EXPECT_EQ(curve.back().volume, 20.0);
    EXPECT_NEAR(curve.front().pH, 2.87, 0.005);
    for (std::size_t i = 1; i < curve.size(); ++i)
        EXPECT_GT(curve[i].pH, curve[i - 1].pH) << i;
}

TEST(Titration, RefusesWhatItCannotCompute)
{
    Titration t = titration(TitrationKind::AcidByStrongBase, Titrated::StrongBase, {});
    EXPECT_EQ(checkTitration(t, 20), TitrationError::Mismatch);
    t = titration(TitrationKind::BaseByStrongAcid, Titrated::StrongAcid, {});
    EXPECT_EQ(checkTitration(t, 20), TitrationError::Mismatch);
    t = titration(TitrationKind::AcidByStrongBase, Titrated::Weak, {});
    EXPECT_EQ(checkTitration(t, 20), TitrationError::PKa);
    t = titration(TitrationKind::AcidByStrongBase, Titrated::Weak, { 4.74 });
    t.titrant = 0.0;
    EXPECT_EQ(checkTitration(t, 20), TitrationError::Concentration);
    t.titrant = 0.1;
    t.concentration = 25.0;
    EXPECT_EQ(checkTitration(t, 20), TitrationError::Concentration);
    t.concentration = 0.1;
    t.volume = -5;
    EXPECT_EQ(checkTitration(t, 20), TitrationError::Volume);
    t.volume = 10;
    EXPECT_EQ(checkTitration(t, 0), TitrationError::MaxVolume);
    EXPECT_EQ(checkTitration(t, 1e5), TitrationError::MaxVolume);
    EXPECT_EQ(checkTitration(t, 20), TitrationError::None);
}

} // namespace
