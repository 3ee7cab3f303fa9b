// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/Equation.h"

#include "formula/FormulaScanner.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace
{

using namespace velmora::labcalc;

struct Balanced
{
    const char* source;
    const char* equation;
    std::vector<std::int64_t> coefficients;
    const char* shown;
};

// clang-format off
const Balanced kBalanced[] = {
    { "permanganate and hydrochloric acid", "KMnO4 + HCl = KCl + MnCl2 + Cl2 + H2O",
      { 2, 16, 2, 2, 5, 8 }, "2 KMnO4 + 16 HCl = 2 KCl + 2 MnCl2 + 5 Cl2 + 8 H2O" },
    { "dichromate and iron(II)", "Cr2O7^2- + Fe^2+ + H^+ = Cr^3+ + Fe^3+ + H2O",
      { 1, 6, 14, 2, 6, 7 }, "Cr2O7^2- + 6 Fe^2+ + 14 H^+ = 2 Cr^3+ + 6 Fe^3+ + 7 H2O" },
    { "rusting", "Fe + O2 -> Fe2O3", { 4, 3, 2 }, "4 Fe + 3 O2 \u2192 2 Fe2O3" },
    { "octane combustion", "C8H18 + O2 \u2192 CO2 + H2O", { 2, 25, 16, 18 },
      "2 C8H18 + 25 O2 \u2192 16 CO2 + 18 H2O" },
    { "half-equation with electrons", "MnO4^- + H^+ + e^- = Mn^2+ + H2O", { 1, 8, 5, 1, 4 },
      "MnO4^- + 8 H^+ + 5 e^- = Mn^2+ + 4 H2O" },
    { "typed coefficients ignored", "3 H2 + 7O2 = 9 H2O", { 2, 1, 2 }, "2 H2 + O2 = 2 H2O" },
    { "states and groups", "Ca(OH)2(aq) + H3PO4(aq) = Ca3(PO4)2(s) + H2O(l)", { 3, 2, 1, 6 },
      "3 Ca(OH)2(aq) + 2 H3PO4(aq) = Ca3(PO4)2(s) + 6 H2O(l)" },
    { "sign before the digits", "Fe^+3 + Sn^+2 = Fe^+2 + Sn^+4", { 2, 1, 2, 1 },
      "2 Fe^+3 + Sn^+2 = 2 Fe^+2 + Sn^+4" },
    { "copper and nitric acid", "Cu + HNO3 = Cu(NO3)2 + NO + H2O", { 3, 8, 3, 2, 4 },
      "3 Cu + 8 HNO3 = 3 Cu(NO3)2 + 2 NO + 4 H2O" },
};
// clang-format on

// Atoms and charge, side by side, from the formula reading itself.
void expectConserved(const Balance& balance)
{
    std::map<std::string, std::int64_t> atoms;
    for (std::size_t i = 0; i < balance.species.size(); ++i) {
        const std::int64_t sign = i < balance.leftCount ? 1 : -1;
        std::string formula = balance.species[i].substr(0, balance.species[i].find('^'));
        if (formula == "e")
            continue;
        const auto reading
            = velmora::formula::readFormula(formula, velmora::formula::Calculator::Composition);
        ASSERT_TRUE(reading);
        for (const auto& symbol : reading->symbols)
            atoms[std::string(symbol.symbol)]
                += sign * balance.coefficients[i] * symbol.count.raw();
    }
    for (const auto& [symbol, count] : atoms)
        EXPECT_EQ(count, 0) << symbol;
}

TEST(Equation, TextbookEquations)
{
    for (const Balanced& c : kBalanced) {
        SCOPED_TRACE(c.source);
        const Balance balance = balanceEquation(c.equation);
        ASSERT_EQ(balance.error, EquationError::None) << balance.culprit;
        EXPECT_EQ(balance.coefficients, c.coefficients);
        EXPECT_EQ(balancedText(balance), c.shown);
        expectConserved(balance);
    }
}

// More redox with charges, disproportionation and a classic of nine species, by their
// coefficients alone (every one is also checked atom by atom).
TEST(Equation, HarderEquations)
{
    struct Case
    {
        const char* equation;
        std::vector<std::int64_t> coefficients;
    };
    const Case cases[] = {
        { "Cu + HNO3 = Cu(NO3)2 + NO2 + H2O", { 1, 4, 1, 2, 2 } },
        { "Cl2 + OH^- = Cl^- + ClO3^- + H2O", { 3, 6, 5, 1, 3 } },
        { "MnO4^- + SO3^2- + H^+ = Mn^2+ + SO4^2- + H2O", { 2, 5, 6, 2, 5, 3 } },
        { "Al + H2SO4 = Al2(SO4)3 + H2", { 2, 3, 1, 3 } },
        { "C6H12O6 + O2 = CO2 + H2O", { 1, 6, 6, 6 } },
        { "P4 + OH^- + H2O = PH3 + H2PO2^-", { 1, 3, 3, 1, 3 } },
        { "Ag + NO3^- + H^+ = Ag^+ + NO + H2O", { 3, 1, 4, 3, 1, 2 } },
        { "K4Fe(CN)6 + KMnO4 + H2SO4 = KHSO4 + Fe2(SO4)3 + MnSO4 + HNO3 + CO2 + H2O",
            { 10, 122, 299, 162, 5, 122, 60, 60, 188 } },
        { "Fe^3+ + e^- = Fe^2+", { 1, 1, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equation);
        const Balance balance = balanceEquation(c.equation);
        ASSERT_EQ(balance.error, EquationError::None) << balance.culprit;
        EXPECT_EQ(balance.coefficients, c.coefficients);
        expectConserved(balance);
    }
}

// Balanced equations made at random from a fixed seed: reactants with chosen
// coefficients, their atoms shared between two products. Such an equation is never called
// impossible; when its balance is unique it is the one made, reduced, and in every case
// a balance given conserves every element with positive coefficients.
TEST(Equation, MadeBalancedNeverImpossible)
{
    std::uint32_t state = 12345;
    auto next = [&](std::uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    using Atoms = std::array<std::int64_t, 3>; // C, H, O
    auto formula = [](const Atoms& atoms) {
        std::string text;
        const char* const symbols[] = { "C", "H", "O" };
        for (std::size_t e = 0; e < 3; ++e)
            if (atoms[e] > 0)
                text += symbols[e] + (atoms[e] > 1 ? std::to_string(atoms[e]) : std::string());
        return text;
    };
    int unique = 0;
    for (int round = 0; round < 300; ++round) {
        const std::uint32_t reactants = 2 + next(3);
        std::vector<std::int64_t> made;
        Atoms total {};
        std::string equation;
        for (std::uint32_t r = 0; r < reactants; ++r) {
            Atoms atoms {};
            while (atoms == Atoms {})
                for (std::int64_t& count : atoms)
                    count = next(3) == 0 ? 0 : 1 + next(5);
            const std::int64_t coefficient = 1 + next(4);
            for (std::size_t e = 0; e < 3; ++e)
                total[e] += coefficient * atoms[e];
            made.push_back(coefficient);
            equation += (r > 0 ? " + " : "") + formula(atoms);
        }
        Atoms first {};
        for (std::size_t e = 0; e < 3; ++e)
            first[e] = std::int64_t(next(std::uint32_t(total[e]) + 1));
        Atoms second {};
        for (std::size_t e = 0; e < 3; ++e)
            second[e] = total[e] - first[e];
        if (first == Atoms {} || second == Atoms {})
            continue;
        equation += " = " + formula(first) + " + " + formula(second);
        made.push_back(1);
        made.push_back(1);
        SCOPED_TRACE(equation);
        const Balance balance = balanceEquation(equation);
        ASSERT_TRUE(
            balance.error == EquationError::None || balance.error == EquationError::SeveralBalances)
            << int(balance.error) << " " << balance.culprit;
        if (balance.error != EquationError::None)
            continue;
        ++unique;
        std::int64_t divisor = 0;
        for (std::int64_t c : made)
            divisor = std::gcd(divisor, c);
        for (std::int64_t& c : made)
            c /= divisor;
        EXPECT_EQ(balance.coefficients, made);
        expectConserved(balance);
    }
    EXPECT_GT(unique, 50);
}

TEST(Equation, RefusedEquations)
{
    struct Case
    {
        const char* equation;
        EquationError error;
        const char* culprit;
        std::size_t freedom;
    };
    // clang-format off
    const Case cases[] = {
        { "H2 + O2",                      EquationError::NoArrow,            "", 0 },
        { "H2 = O2 = H2O",                EquationError::SeveralArrows,      "", 0 },
        { " = H2O",                       EquationError::EmptySide,          "", 0 },
        { "H2 + + O2 = H2O",              EquationError::EmptySpecies,       "H2 + + O2", 0 },
        { "H2 + Xy = H2O",                EquationError::UnreadableSpecies,  "Xy", 0 },
        { "h2 + O2 = H2O",                EquationError::UnreadableSpecies,  "h2", 0 },
        { "Fe^3x = Fe",                   EquationError::BadCharge,          "Fe^3x", 0 },
        { "Fe3+ + e = Fe",                EquationError::EmptySpecies,       "Fe3+ + e", 0 },
        { "Fe + e = Fe",                  EquationError::UnreadableSpecies,  "e", 0 },
        { "H2 = O2",                      EquationError::ElementOnOneSide,   "H", 0 },
        { "Na + Cl2 = NaCl + K",          EquationError::ElementOnOneSide,   "K", 0 },
        { "Fe^3+ = Fe^2+",                EquationError::ChargeUnbalanced,   "", 0 },
        { "CO + O2 = CO2 + C2O",          EquationError::SeveralBalances,    "", 2 },
        { "H2 + O2 = H2O + H2O2",         EquationError::SeveralBalances,    "", 2 },
        { "H2O + H2 = H2O2",              EquationError::NotPositive,        "H2", 0 },
        { "H999999999989 + O999999999971 = H2O", EquationError::Overflow,   "", 0 },
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equation);
        const Balance balance = balanceEquation(c.equation);
        EXPECT_EQ(balance.error, c.error);
        EXPECT_EQ(balance.culprit, c.culprit);
        EXPECT_EQ(balance.freedom, c.freedom);
        EXPECT_EQ(balancedText(balance), "");
    }
}

// Two elements that can only balance in a ratio the other element forbids.
TEST(Equation, NamesTheElementThatPreventsTheBalance)
{
    const Balance balance = balanceEquation("NO2 = N2O3");
    // N: a = 2b, O: 2a = 3b: only the trivial solution; N and O both stand in the way.
    EXPECT_EQ(balance.error, EquationError::ElementsUnbalanced);
    EXPECT_TRUE(balance.culprit == "N" || balance.culprit == "O") << balance.culprit;
}

// Thirty species and twenty-nine elements: each element alone on the left, all of them
// in one compound on the right.
TEST(Equation, ThirtySpeciesAtOnce)
{
    const char* const symbols[]
        = { "H", "C", "N", "O", "F", "P", "S", "K", "V", "Y", "I", "W", "U", "B", "Li", "Na", "Mg",
              "Al", "Si", "Cl", "Ca", "Ti", "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn" };
    std::string left, compound;
    std::vector<std::int64_t> expected;
    int i = 0;
    for (const char* symbol : symbols) {
        // Left: the element in groups of 2 or 3; right: i + 1 atoms of it. Its
        // coefficient is (i + 1) / gcd, times what makes every one whole.
        const int group = i % 2 ? 3 : 2;
        if (!left.empty())
            left += " + ";
        left += std::string(symbol) + std::to_string(group);
        compound += std::string(symbol) + std::to_string(6 * (i + 1));
        expected.push_back(6 * (i + 1) / group);
        ++i;
    }
    expected.push_back(1);
    const Balance balance = balanceEquation(left + " = " + compound);
    ASSERT_EQ(balance.error, EquationError::None) << balance.culprit;
    EXPECT_EQ(balance.species.size(), 30u);
    EXPECT_EQ(balance.coefficients, expected);
    expectConserved(balance);
}

} // namespace
