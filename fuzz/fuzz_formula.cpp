// SPDX-License-Identifier: GPL-3.0-or-later
// Both formula scans: no crash and no undefined behaviour on any text, and the two
// calculators agree. Without Me, Et and Ph (the only symbols one of them knows and the
// other does not) and without a point (so every count is whole and every product
// exact), the molar mass equals the sum of the composition's atom counts times the
// masses, and the reading lists the same counts as the composition.
#include "formula/FormulaScanner.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace formula = velmora::formula;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto mass = formula::molarMass(text);
    const auto composition = formula::massComposition(text);
    const auto readingMA = formula::readFormula(text, formula::Calculator::MolarMass);
    const auto readingCM = formula::readFormula(text, formula::Calculator::Composition);

    if (composition && composition->totalMass.raw() != 0) {
        std::int64_t sum = 0;
        for (formula::Fixed4 percentage : formula::massPercentages(*composition)) {
            if (percentage.raw() < 0 || percentage.raw() > 100 * formula::Fixed4::kScale)
                std::abort();
            sum += percentage.raw();
        }
        // Each of the 103 shares is rounded by itself: at most half a unit off each.
        if (sum < 100 * formula::Fixed4::kScale - 52 || sum > 100 * formula::Fixed4::kScale + 52)
            std::abort();
    }

    const bool sameSymbols = text.find("Me") == std::string_view::npos
        && text.find("Et") == std::string_view::npos && text.find("Ph") == std::string_view::npos;
    const bool wholeCounts = text.find('.') == std::string_view::npos;
    if (sameSymbols && wholeCounts) {
        if (mass && composition && *mass != composition->totalMass)
            std::abort();
        if (composition && readingMA) {
            for (const formula::ReadSymbol& symbol : readingMA->symbols) {
                const formula::MassEntry* entry = formula::findBySymbol(symbol.symbol);
                if (!entry || entry->atomicNumber == 0)
                    std::abort();
                if (composition->atoms[static_cast<std::size_t>(entry->atomicNumber - 1)]
                    != symbol.count)
                    std::abort();
            }
        }
    }
    // Counts are read the same way in both: one overflows exactly when the other does.
    if (sameSymbols && readingMA.has_value() != readingCM.has_value())
        std::abort();
    return 0;
}
