// SPDX-License-Identifier: GPL-3.0-or-later
#include "equilibria/AcidBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora::equilibria
{

namespace
{

constexpr double kLn10 = std::numbers::ln10;

struct Moments
{
    double mean = 0.0; ///< n̄, protons given up on average
    double variance = 0.0;
};

// Fractions from their logarithms, so that pKa of 30 or pH of −1 neither overflow nor
// vanish: ln αi = Σ(j<i) ln Kaj − i ln h, less a common term.
void fractionsAt(const std::vector<double>& pKa, double lnH, std::vector<double>& out)
{
    const std::size_t n = pKa.size();
    out.assign(n + 1, 0.0);
    double logWeight = 0.0;
    double highest = 0.0;
    for (std::size_t i = 0; i <= n; ++i) {
        if (i > 0)
            logWeight += -pKa[i - 1] * kLn10 - lnH;
        out[i] = logWeight;
        highest = i == 0 ? logWeight : std::max(highest, logWeight);
    }
    double sum = 0.0;
    for (double& value : out) {
        value = std::exp(value - highest);
        sum += value;
    }
    for (double& value : out)
        value /= sum;
}

Moments momentsOf(const std::vector<double>& fractions)
{
    Moments m;
    double second = 0.0;
    for (std::size_t i = 0; i < fractions.size(); ++i) {
        m.mean += double(i) * fractions[i];
        second += double(i * i) * fractions[i];
    }
    m.variance = std::max(0.0, second - m.mean * m.mean);
    return m;
}

} // namespace

std::vector<double> speciesFractions(const std::vector<double>& pKa, double pH)
{
    std::vector<double> fractions;
    fractionsAt(pKa, -pH * kLn10, fractions);
    return fractions;
}

Equilibrium solveEquilibrium(const Solution& solution)
{
    const double lnKe = -kPKe * kLn10;
    const double c = solution.total;
    const double b = solution.strongBase;
    std::vector<double> fractions;

    // g(x) = h + b − Ke/h − c·n̄(h) with h = eˣ, and its slope h + Ke/h + c·var(n), > 0.
    const auto evaluate = [&](double x, double& slope) {
        const double h = std::exp(x);
        const double oh = std::exp(lnKe - x);
        double value = h + b - oh;
        slope = h + oh;
        if (!solution.pKa.empty() && c != 0.0) {
            fractionsAt(solution.pKa, x, fractions);
            const Moments m = momentsOf(fractions);
            value -= c * m.mean;
            slope += c * m.variance;
        }
        return value;
    };

    // At h = H the left side exceeds the right one by at least 1 − Ke, at h = Ke/H it falls
    // short by at least as much: the root lies between.
    const double big = std::abs(b) + double(solution.pKa.size()) * std::abs(c) + 1.0;
    double low = lnKe - std::log(big);
    double high = std::log(big);
    // From neutral water: Newton's first steps then head for the right side of 7.
    double x = std::clamp(lnKe / 2.0, low, high);
    for (int iteration = 0; iteration < 400; ++iteration) {
        double slope = 0.0;
        const double value = evaluate(x, slope);
        if (value == 0.0)
            break;
        if (value < 0.0)
            low = x;
        else
            high = x;
        double next = x - value / slope;
        // Newton's step where it stays inside the bracket, else halve the bracket; after
        // many steps, halving alone, which always ends.
        if (!(next > low && next < high) || iteration > 200)
            next = 0.5 * (low + high);
        const double step = next - x;
        x = next;
        if (std::abs(step) < 1e-14 * std::max(1.0, std::abs(x)) || high - low < 1e-15)
            break;
    }
    Equilibrium result;
    result.h = std::exp(x);
    result.pH = -x / kLn10;
    if (!solution.pKa.empty())
        fractionsAt(solution.pKa, x, result.fractions);
    return result;
}

bool usesAcidConcentration(SolutionType type)
{
    return type == SolutionType::StrongAcid || type == SolutionType::WeakAcid
        || type == SolutionType::Buffer;
}

bool usesBaseConcentration(SolutionType type)
{
    return type == SolutionType::StrongBase || type == SolutionType::WeakBase
        || type == SolutionType::Buffer;
}

PHCalculation solutionPH(SolutionType type, const std::vector<double>& pKa, double ca, double cb)
{
    PHCalculation result;
    const auto inRange = [](double value) {
        return std::isfinite(value) && value >= kMinConcentration && value <= kMaxConcentration;
    };
    if ((usesAcidConcentration(type) && !inRange(ca))
        || (usesBaseConcentration(type) && !inRange(cb))) {
        result.error = AcidBaseError::Concentration;
        return result;
    }
    const bool weak = type != SolutionType::StrongAcid && type != SolutionType::StrongBase;
    if (weak
        && (pKa.empty() || pKa.size() > std::size_t(kMaxAcidities)
            || !std::all_of(pKa.begin(), pKa.end(), [](double p) { return std::isfinite(p); }))) {
        result.error = AcidBaseError::PKa;
        return result;
    }

    Solution solution;
    const double pKaFirst = weak ? pKa.front() : 0.0;
    const double pKaLast = weak ? pKa.back() : 0.0;
    double approximate = 0.0;
    bool holds = false;
    switch (type) {
    case SolutionType::StrongAcid:
        result.approximation = Approximation::StrongAcid;
        solution = { {}, 0.0, -ca };
        approximate = -std::log10(ca);
        holds = approximate <= 6.5;
        break;
    case SolutionType::StrongBase:
        result.approximation = Approximation::StrongBase;
        solution = { {}, 0.0, cb };
        approximate = kPKe + std::log10(cb);
        holds = approximate >= 7.5;
        break;
    case SolutionType::WeakAcid:
        result.approximation = Approximation::WeakAcid;
        solution = { pKa, ca, 0.0 };
        approximate = 0.5 * (pKaFirst - std::log10(ca));
        holds = approximate <= pKaFirst - 1.0 && approximate <= 6.5;
        break;
    case SolutionType::WeakBase:
        result.approximation = Approximation::WeakBase;
        solution = { pKa, cb, double(pKa.size()) * cb };
        approximate = 0.5 * (kPKe + pKaLast + std::log10(cb));
        holds = approximate >= pKaLast + 1.0 && approximate >= 7.5;
        break;
    case SolutionType::Buffer: {
        result.approximation = Approximation::Buffer;
        solution = { pKa, ca + cb, cb };
        approximate = pKaFirst + std::log10(cb / ca);
        const double smaller = std::min(ca, cb) / 10.0;
        holds = std::pow(10.0, -approximate) <= smaller
            && std::pow(10.0, approximate - kPKe) <= smaller;
        break;
    }
    }
    result.exact = solveEquilibrium(solution);
    result.approximatePH = approximate;
    result.approximationHolds = holds;
    return result;
}

} // namespace velmora::equilibria
