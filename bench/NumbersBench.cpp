// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Numbers.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_Val(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(velmora::numbers::Val(" 6.02214076 E 23 mol-1"));
}
BENCHMARK(BM_Val);

void BM_DoubleToText(benchmark::State& state)
{
    double value = 101325.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::numbers::doubleToText(value / 760.0, ','));
        value += 1.0;
    }
}
BENCHMARK(BM_DoubleToText);

} // namespace
