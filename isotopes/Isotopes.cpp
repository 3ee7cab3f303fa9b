// SPDX-License-Identifier: GPL-3.0-or-later
#include "isotopes/Isotopes.h"

#include "isotopes/IsotopeData.h"

#include <algorithm>

namespace velmora::isotopes
{

namespace
{

constexpr bool orderedByNuclide()
{
    for (std::size_t i = 1; i < data::kNuclides.size(); ++i) {
        const Nuclide& previous = data::kNuclides[i - 1];
        const Nuclide& current = data::kNuclides[i];
        if (previous.atomicNumber > current.atomicNumber
            || (previous.atomicNumber == current.atomicNumber
                && previous.massNumber >= current.massNumber))
            return false;
    }
    return true;
}
// The lookups search the table by halves.
static_assert(orderedByNuclide(),
    "kNuclides: one row per nuclide, by Z then A, as tools/elements/make_isotope_data.py sorts "
    "them");

} // namespace

std::span<const Nuclide> nuclides()
{
    return data::kNuclides;
}

const Nuclide* findNuclide(int z, int massNumber)
{
    const auto* found = std::lower_bound(data::kNuclides.begin(), data::kNuclides.end(),
        std::pair(z, massNumber), [](const Nuclide& nuclide, const std::pair<int, int>& key) {
            return std::pair(nuclide.atomicNumber, nuclide.massNumber) < key;
        });
    if (found == data::kNuclides.end() || found->atomicNumber != z
        || found->massNumber != massNumber)
        return nullptr;
    return &*found;
}

const Nuclide* findNuclide(std::string_view symbol, int massNumber)
{
    const auto* element = std::find_if(data::kNuclides.begin(), data::kNuclides.end(),
        [&](const Nuclide& nuclide) { return nuclide.symbol == symbol; });
    return element == data::kNuclides.end() ? nullptr
                                            : findNuclide(element->atomicNumber, massNumber);
}

double secondsPer(HalfLifeUnit unit)
{
    switch (unit) {
    case HalfLifeUnit::Minute:
        return 60.0;
    case HalfLifeUnit::Hour:
        return 3600.0;
    case HalfLifeUnit::Day:
        return 86400.0;
    case HalfLifeUnit::Year:
        return 365.25 * 86400.0;
    case HalfLifeUnit::Second:
        break;
    }
    return 1.0;
}

HalfLifeUnit readableHalfLifeUnit(double seconds)
{
    for (const HalfLifeUnit unit :
        { HalfLifeUnit::Year, HalfLifeUnit::Day, HalfLifeUnit::Hour, HalfLifeUnit::Minute })
        if (seconds >= secondsPer(unit))
            return unit;
    return HalfLifeUnit::Second;
}

std::string_view isotopeDataSource()
{
    return data::kIsotopeSource;
}

} // namespace velmora::isotopes
