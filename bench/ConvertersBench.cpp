// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Converters.h"

#include <benchmark/benchmark.h>

namespace
{

using velmora::units::Quantity;

// One pick of a target unit: read the typed text, convert, write the result.
void BM_PressureConversionText(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            velmora::units::conversionText(Quantity::Pressure, "760", 2, 3, ','));
}
BENCHMARK(BM_PressureConversionText);

// The longest energy path: through both powers of ten.
void BM_EnergyConversionText(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            velmora::units::conversionText(Quantity::Energy, "1.5", 2, 4, ','));
}
BENCHMARK(BM_EnergyConversionText);

} // namespace
