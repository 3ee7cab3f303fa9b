// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/MassAgreement.h"

#include "elements/ElementTable.h"
#include "isotopes/Isotopes.h"

#include <cmath>
#include <cstdint>

namespace velmora::elements
{

namespace
{

// The sheet's number as an integer count of its last decimal ("12.011" is 12011 with 3
// decimals), so that it is compared exactly and not through a double.
bool readShownMass(std::string_view text, std::int64_t& units, int& decimals)
{
    units = 0;
    decimals = -1;
    bool digits = false;
    for (const char c : text) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
        } else if (c >= '0' && c <= '9') {
            units = units * 10 + (c - '0');
            digits = true;
            if (decimals >= 0)
                ++decimals;
        } else {
            return false;
        }
    }
    if (decimals < 0)
        decimals = 0;
    return digits && decimals <= 12;
}

} // namespace

std::optional<double> meanAtomicMass(int z)
{
    double weighted = 0;
    double total = 0;
    for (const isotopes::Nuclide& nuclide : isotopes::nuclides()) {
        if (nuclide.atomicNumber != z || !nuclide.abundance)
            continue;
        weighted += nuclide.atomicMass * *nuclide.abundance;
        total += *nuclide.abundance;
    }
    if (!(total > 0))
        return std::nullopt;
    return weighted / total;
}

std::vector<MassAgreement> atomicMassAgreements()
{
    std::vector<MassAgreement> found;
    for (int z = 1; z <= kElementCount; ++z) {
        const std::optional<double> mean = meanAtomicMass(z);
        const std::string_view shown = (*findByAtomicNumber(z))[Field::AtomicMass];
        std::int64_t units = 0;
        int decimals = 0;
        // A mass in parentheses is a mass number, which no abundance makes.
        if (!mean || !readShownMass(shown, units, decimals))
            continue;
        const auto rounded = std::llround(*mean * std::pow(10.0, decimals));
        found.push_back({ z, *mean, shown, decimals, rounded == units });
    }
    return found;
}

} // namespace velmora::elements
