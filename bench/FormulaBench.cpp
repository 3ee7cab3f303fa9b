// SPDX-License-Identifier: GPL-3.0-or-later
// Formula scanner throughput, in bytes of formula text per second.
#include "formula/FormulaScanner.h"

#include <array>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace
{

using velmora::formula::massComposition;
using velmora::formula::molarMass;

// 10,000 formulas of the kind users type, from real compounds.
const std::vector<std::string>& typicalFormulas()
{
    static const std::vector<std::string> formulas = [] {
        const std::array<const char*, 20> compounds = { "H2O", "NaCl", "C12H22O11", "Fe2(SO4)3",
            "Ca(OH)2", "K4(Fe(CN)6)", "CuSO4(H2O)5", "C6H12O6", "(CH3)2(CH2)3(OH)2", "Mg3(PO4)2",
            "C21H30O2", "KMnO4", "Al2(SO4)3(H2O)18", "C8H10N4O2", "PhCOOH", "EtOH",
            "Na2B4O7(H2O)10", "C55H72MgN4O5", "UO2(NO3)2", "Ca5(PO4)3OH" };
        std::vector<std::string> list;
        list.reserve(10000);
        for (std::size_t i = 0; i < 10000; ++i)
            list.emplace_back(compounds[i % compounds.size()]);
        return list;
    }();
    return formulas;
}

std::int64_t totalBytes(const std::vector<std::string>& formulas)
{
    std::int64_t bytes = 0;
    for (const std::string& formula : formulas)
        bytes += static_cast<std::int64_t>(formula.size());
    return bytes;
}

// About 1 MB of repeated groups.
const std::string& largeFormula()
{
    static const std::string formula = [] {
        const std::string unit = "Fe2(SO4)3(H2O)5CuCl2C6H5OH";
        std::string text;
        while (text.size() < (1u << 20))
            text += unit;
        return text;
    }();
    return formula;
}

// 100,000 nested parentheses, each level with a little content.
const std::string& nestedFormula()
{
    static const std::string formula = [] {
        std::string text;
        for (int i = 0; i < 100000; ++i)
            text += "(CH2";
        text.append(100000, ')');
        return text;
    }();
    return formula;
}

void BM_MolarMassTypical(benchmark::State& state)
{
    const auto& formulas = typicalFormulas();
    for (auto _ : state) {
        for (const std::string& formula : formulas)
            benchmark::DoNotOptimize(molarMass(formula));
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(formulas));
}
BENCHMARK(BM_MolarMassTypical);

void BM_CompositionTypical(benchmark::State& state)
{
    const auto& formulas = typicalFormulas();
    for (auto _ : state) {
        for (const std::string& formula : formulas)
            benchmark::DoNotOptimize(massComposition(formula));
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(formulas));
}
BENCHMARK(BM_CompositionTypical);

void BM_MolarMassLarge(benchmark::State& state)
{
    const std::string& formula = largeFormula();
    for (auto _ : state)
        benchmark::DoNotOptimize(molarMass(formula));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(formula.size()));
}
BENCHMARK(BM_MolarMassLarge);

void BM_CompositionLarge(benchmark::State& state)
{
    const std::string& formula = largeFormula();
    for (auto _ : state)
        benchmark::DoNotOptimize(massComposition(formula));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(formula.size()));
}
BENCHMARK(BM_CompositionLarge);

void BM_MolarMassNested(benchmark::State& state)
{
    const std::string& formula = nestedFormula();
    for (auto _ : state)
        benchmark::DoNotOptimize(molarMass(formula));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(formula.size()));
}
BENCHMARK(BM_MolarMassNested);

void BM_CompositionNested(benchmark::State& state)
{
    const std::string& formula = nestedFormula();
    for (auto _ : state)
        benchmark::DoNotOptimize(massComposition(formula));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(formula.size()));
}
BENCHMARK(BM_CompositionNested);

} // namespace
