// SPDX-License-Identifier: GPL-3.0-or-later
#include "equilibria/Nernst.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

namespace velmora::equilibria
{

NernstError checkElectrode(const Electrode& e)
{
    if (!std::isfinite(e.electrons) || e.electrons < 1.0 || e.electrons > kMaxElectrons
        || e.electrons != std::floor(e.electrons))
        return NernstError::Electrons;
    if (!std::isfinite(e.oxidant) || !std::isfinite(e.reducer) || e.oxidant <= 0.0
        || e.reducer <= 0.0)
        return NernstError::Activity;
    if (!std::isfinite(e.oxidantCoefficient) || !std::isfinite(e.reducerCoefficient)
        || !std::isfinite(e.protons) || e.oxidantCoefficient <= 0.0 || e.reducerCoefficient <= 0.0
        || e.protons < 0.0)
        return NernstError::Coefficient;
    if (!std::isfinite(e.temperature) || e.temperature <= 0.0)
        return NernstError::Temperature;
    if (!std::isfinite(e.standardPotential) || !std::isfinite(e.pH))
        return NernstError::Value;
    return NernstError::None;
}

double electrodePotential(const Electrode& e)
{
    if (checkElectrode(e) != NernstError::None)
        return std::numeric_limits<double>::quiet_NaN();
    // In logarithms, so that activities of 1e-300 or 1e300 stay finite.
    const double lnQuotient = e.oxidantCoefficient * std::log(e.oxidant)
        - e.protons * e.pH * std::numbers::ln10 - e.reducerCoefficient * std::log(e.reducer);
    return e.standardPotential
        + kGasConstant * e.temperature / (e.electrons * kFaraday) * lnQuotient;
}

Cell cellOf(const Electrode& first, const Electrode& second)
{
    Cell cell;
    const Electrode* electrodes[2] = { &first, &second };
    for (int i = 0; i < 2; ++i) {
        cell.error = checkElectrode(*electrodes[i]);
        if (cell.error != NernstError::None) {
            cell.failed = i;
            return cell;
        }
        cell.potentials[i] = electrodePotential(*electrodes[i]);
    }
    cell.positive = cell.potentials[1] > cell.potentials[0] ? 1 : 0;
    const Electrode& plus = *electrodes[cell.positive];
    const Electrode& minus = *electrodes[1 - cell.positive];
    cell.emf = cell.potentials[cell.positive] - cell.potentials[1 - cell.positive];
    cell.electrons = std::lcm(int(plus.electrons), int(minus.electrons));
    cell.reactionGibbs = -cell.electrons * kFaraday * cell.emf / 1000.0;
    cell.log10K = cell.electrons * kFaraday * (plus.standardPotential - minus.standardPotential)
        / (kGasConstant * first.temperature * std::numbers::ln10);
    return cell;
}

namespace
{

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The species of one side: "2 Cr³+ + 21 H2O" is {2, "Cr³+"}, {21, "H2O"}. Species are
// joined by " + ", so a charge's own "+" ("Cr³+ ") never splits them.
struct Term
{
    double coefficient = 1.0;
    std::string_view species;
};

std::vector<Term> termsOf(std::string_view side)
{
    std::vector<Term> terms;
    for (;;) {
        const std::size_t plus = side.find(" + ");
        Term term;
        std::string_view text = trimmed(side.substr(0, plus));
        int count = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
        if (error == std::errc() && end < text.data() + text.size() && *end == ' ' && count > 0) {
            term.coefficient = count;
            text = trimmed(text.substr(std::size_t(end - text.data())));
        }
        term.species = text;
        terms.push_back(term);
        if (plus == std::string_view::npos)
            break;
        side.remove_prefix(plus + 3);
    }
    return terms;
}

// "Fe³+" is {"Fe", 3}, "Ag+" {"Ag", 1}, "Cu" {"Cu", 0}; a charge written with plain digits
// ("Ce4+") cannot be told from a count of atoms ("MnO4-") and is not read.
struct Ion
{
    std::string_view element;
    int charge = 0;
    bool readable = true;
};

Ion ionOf(std::string_view species)
{
    static constexpr std::string_view kSuperscripts[] = { "¹", "²", "³" };
    Ion ion { species, 0 };
    if (species.empty())
        return ion;
    const char sign = species.back();
    if (sign != '+' && sign != '-')
        return ion;
    species.remove_suffix(1);
    int magnitude = 1;
    for (int digit = 0; digit < 3; ++digit) {
        if (species.ends_with(kSuperscripts[digit])) {
            magnitude = digit + 1;
            species.remove_suffix(kSuperscripts[digit].size());
            break;
        }
    }
    if (!species.empty() && species.back() >= '0' && species.back() <= '9')
        ion.readable = false;
    ion.element = species;
    ion.charge = sign == '+' ? magnitude : -magnitude;
    return ion;
}

} // namespace

HalfEquation readHalfEquation(std::string_view oxidant, std::string_view reducer)
{
    HalfEquation half;
    std::vector<Term> left = termsOf(oxidant);
    const std::vector<Term> right = termsOf(reducer);
    // H⁺ beside another oxidant counts as m; alone ("2 H3O+" / "H2") it is the oxidant.
    if (left.size() > 1) {
        for (std::size_t i = 1; i < left.size(); ++i)
            if (left[i].species == "H+" || left[i].species == "H3O+")
                half.protons += left[i].coefficient;
    }
    half.oxidantCoefficient = left.front().coefficient;
    half.reducerCoefficient = right.front().coefficient;
    if (left.size() == 1 && right.size() == 1) {
        const Ion ox = ionOf(left.front().species);
        const Ion red = ionOf(right.front().species);
        const int electrons
            = int(half.oxidantCoefficient) * ox.charge - int(half.reducerCoefficient) * red.charge;
        if (ox.readable && red.readable && ox.element == red.element && electrons > 0
            && half.oxidantCoefficient == half.reducerCoefficient)
            half.electrons = electrons;
    }
    return half;
}

} // namespace velmora::equilibria
