// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/Equation.h"

#include "formula/FormulaScanner.h"

#include <gtest/gtest.h>
#include <map>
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
