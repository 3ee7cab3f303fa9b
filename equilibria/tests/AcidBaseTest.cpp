// SPDX-License-Identifier: GPL-3.0-or-later
#include "equilibria/AcidBase.h"

#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using namespace velmora::equilibria;

// pKa from the constants of OpenStax Chemistry 2e (2019), Appendices H and I, as the
// starter pkcst.rec stores them: ammonia Kb 1.8E-5, phosphoric acid 7.5E-3 / 6.2E-8 /
// 4.2E-13, carbonic acid 4.3E-7 / 4.7E-11. Acetic acid with the 4.76 of most tables
// (Harris, Quantitative Chemical Analysis, appendix of acid dissociation constants: 4.756);
// the starter file's 1.8E-5 gives 4.74 and a pH of 2.87.
const std::vector<double> kAcetic { 4.76 };
const std::vector<double> kAmmonium { 9.26 };
const std::vector<double> kPhosphoric { 2.12, 7.21, 12.38 };
const std::vector<double> kCarbonic { 6.37, 10.33 };

struct PHCase
{
    const char* label;
    const char* source;
    SolutionType type;
    const std::vector<double>* pKa;
    double ca;
    double cb;
    double pH; ///< as the source rounds it
    double tolerance;
};

const std::vector<double> kNone;

// clang-format off
const PHCase kCases[] = {
    { "HCl 1e-8 mol/L", "Harris, Quantitative Chemical Analysis, 'Strong acids and bases': "
      "water's own ions dominate, the pH is 6.98, not 8", SolutionType::StrongAcid, &kNone, 1e-8, 0, 6.98, 0.005 },
    { "KOH 1e-8 mol/L", "Harris, same section: 1.0e-8 M KOH has pH 7.02",
      SolutionType::StrongBase, &kNone, 0, 1e-8, 7.02, 0.005 },
    { "HCl 0.01 mol/L", "any textbook: pH = -log c", SolutionType::StrongAcid, &kNone, 0.01, 0, 2.00, 0.005 },
    { "NaOH 0.05 mol/L", "pH = 14 + log c", SolutionType::StrongBase, &kNone, 0, 0.05, 12.70, 0.005 },
    { "acetic acid 0.1 mol/L", "the quadratic x^2/(0.1 - x) = Ka of OpenStax Chemistry 2e, 14.3: pH 2.88",
      SolutionType::WeakAcid, &kAcetic, 0.1, 0, 2.88, 0.005 },
    { "ammonia 0.1 mol/L", "OpenStax Chemistry 2e, 14.3: [OH-] = 1.3e-3, pH 11.13",
      SolutionType::WeakBase, &kAmmonium, 0, 0.1, 11.13, 0.005 },
    { "acetate buffer 0.1/0.1", "Henderson-Hasselbalch, OpenStax 14.6: pH = pKa",
      SolutionType::Buffer, &kAcetic, 0.1, 0.1, 4.76, 0.005 },
    { "acetate buffer 0.1/0.01", "Henderson-Hasselbalch: pKa - 1", SolutionType::Buffer, &kAcetic,
      0.1, 0.01, 3.76, 0.01 },
    { "phosphoric acid 0.1 mol/L", "the textbook method for a polyprotic acid (Harris, "
      "'Polyprotic acid-base equilibria'): the first acidity alone, quadratic, pH 1.62", SolutionType::WeakAcid, &kPhosphoric, 0.1, 0, 1.62, 0.01 },
    { "carbonate 0.1 mol/L", "same chapter's method: CO3^2- as a monobasic base of Kb = Ke/Ka2, "
      "quadratic, pH 11.66",
      SolutionType::WeakBase, &kCarbonic, 0, 0.1, 11.66, 0.01 },
};
// clang-format on

TEST(AcidBase, TextbookSolutions)
{
    for (const PHCase& c : kCases) {
        SCOPED_TRACE(std::string(c.label) + " (" + c.source + ")");
        const PHCalculation result = solutionPH(c.type, *c.pKa, c.ca, c.cb);
        ASSERT_EQ(result.error, AcidBaseError::None);
        EXPECT_NEAR(result.exact.pH, c.pH, c.tolerance);
    }
}

// The charge balance holds at the root to the stated precision: moving [H3O+] by one part
// in 1e12 either way changes the sign of the balance (or leaves it within rounding).
TEST(AcidBase, ChargeBalanceIsSolvedToOnePartInTenToTheTwelve)
{
    const Solution solutions[] = {
        { {}, 0.0, -1e-8 },
        { {}, 0.0, 20.0 },
        { { 4.76 }, 0.1, 0.0 },
        { { 2.12, 7.21, 12.38 }, 1e-10, 0.0 },
        { { 2.12, 7.21, 12.38 }, 20.0, 40.0 },
        { { 6.37, 10.33 }, 0.05, 0.1 },
        { { 9.26 }, 1e-6, 1e-6 },
    };
    for (const Solution& s : solutions) {
        const Equilibrium e = solveEquilibrium(s);
        ASSERT_TRUE(std::isfinite(e.h));
        const auto balance = [&](double h) {
            const double pH = -std::log10(h);
            double mean = 0.0;
            if (!s.pKa.empty()) {
                const std::vector<double> f = speciesFractions(s.pKa, pH);
                for (std::size_t i = 0; i < f.size(); ++i)
                    mean += double(i) * f[i];
            }
            const double positive = h + s.strongBase;
            const double negative = 1e-14 / h + s.total * mean;
            return (positive - negative) / (std::abs(positive) + std::abs(negative));
        };
        SCOPED_TRACE(e.pH);
        EXPECT_LE(balance(e.h * (1 - 1e-12)), 1e-15);
        EXPECT_GE(balance(e.h * (1 + 1e-12)), -1e-15);
    }
}

TEST(AcidBase, FractionsOfTheFormsSumToOneAndCrossAtEachPKa)
{
    for (double pKa : kPhosphoric) {
        const std::vector<double> f = speciesFractions(kPhosphoric, pKa);
        ASSERT_EQ(f.size(), 4u);
        EXPECT_NEAR(f[0] + f[1] + f[2] + f[3], 1.0, 1e-15);
    }
    EXPECT_NEAR(
        speciesFractions(kPhosphoric, 7.21)[1], speciesFractions(kPhosphoric, 7.21)[2], 1e-3);
    const std::vector<double> acetate = speciesFractions(kAcetic, 4.76);
    EXPECT_NEAR(acetate[0], 0.5, 1e-12);
    // Far from any pKa nothing overflows: pH -1 and pKa 30.
    const std::vector<double> extreme = speciesFractions({ 30.0 }, -1.0);
    EXPECT_DOUBLE_EQ(extreme[0], 1.0);
    EXPECT_NEAR(extreme[1] / 1e-31, 1.0, 1e-9);
}

TEST(AcidBase, ApproximationsAndTheirConditions)
{
    struct Case
    {
        SolutionType type;
        const std::vector<double>* pKa;
        double ca, cb;
        Approximation formula;
        double pH;
        bool holds;
    };
    const Case cases[] = {
        { SolutionType::StrongAcid, &kNone, 1e-8, 0, Approximation::StrongAcid, 8.0, false },
        { SolutionType::StrongAcid, &kNone, 1e-3, 0, Approximation::StrongAcid, 3.0, true },
        { SolutionType::StrongBase, &kNone, 0, 1e-3, Approximation::StrongBase, 11.0, true },
        { SolutionType::WeakAcid, &kAcetic, 0.1, 0, Approximation::WeakAcid, 2.88, true },
        // Too dilute: the acid is mostly dissociated, and the formula fails.
        { SolutionType::WeakAcid, &kAcetic, 1e-5, 0, Approximation::WeakAcid, 4.88, false },
        { SolutionType::WeakBase, &kAmmonium, 0, 0.1, Approximation::WeakBase, 11.13, true },
        { SolutionType::Buffer, &kAcetic, 0.1, 0.1, Approximation::Buffer, 4.76, true },
        { SolutionType::Buffer, &kAcetic, 1e-6, 1e-6, Approximation::Buffer, 4.76, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        SCOPED_TRACE(c.ca + c.cb);
        const PHCalculation r = solutionPH(c.type, *c.pKa, c.ca, c.cb);
        ASSERT_EQ(r.error, AcidBaseError::None);
        EXPECT_EQ(r.approximation, c.formula);
        EXPECT_NEAR(r.approximatePH, c.pH, 0.005);
        EXPECT_EQ(r.approximationHolds, c.holds);
    }
}

TEST(AcidBase, RefusesWhatItCannotCompute)
{
    struct Case
    {
        SolutionType type;
        std::vector<double> pKa;
        double ca, cb;
        AcidBaseError error;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        { SolutionType::StrongAcid, {}, 0.0, 0.0, AcidBaseError::Concentration },
        { SolutionType::StrongAcid, {}, 9e-11, 0.0, AcidBaseError::Concentration },
        { SolutionType::StrongAcid, {}, 20.5, 0.0, AcidBaseError::Concentration },
        { SolutionType::StrongBase, {}, 0.1, -1.0, AcidBaseError::Concentration },
        { SolutionType::WeakAcid, { 4.74 }, nan, 0.0, AcidBaseError::Concentration },
        { SolutionType::Buffer, { 4.74 }, 0.1, 0.0, AcidBaseError::Concentration },
        { SolutionType::WeakAcid, {}, 0.1, 0.0, AcidBaseError::PKa },
        { SolutionType::WeakBase, { 1, 2, 3, 4 }, 0.0, 0.1, AcidBaseError::PKa },
        { SolutionType::WeakAcid, { nan }, 0.1, 0.0, AcidBaseError::PKa },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::distance(cases, &c));
        EXPECT_EQ(solutionPH(c.type, c.pKa, c.ca, c.cb).error, c.error);
    }
    // The ends of the range are inside it; the type's unused concentration is not read.
    EXPECT_EQ(solutionPH(SolutionType::StrongAcid, {}, 1e-10, nan).error, AcidBaseError::None);
    EXPECT_EQ(solutionPH(SolutionType::StrongBase, {}, -3, 20.0).error, AcidBaseError::None);
}

} // namespace
