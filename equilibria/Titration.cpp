// SPDX-License-Identifier: GPL-3.0-or-later
#include "equilibria/Titration.h"

#include "equilibria/AcidBase.h"

#include <algorithm>
#include <cmath>

namespace velmora::equilibria
{

TitrationError checkTitration(const Titration& titration)
{
    const bool acidInBeaker = titration.kind == TitrationKind::AcidByStrongBase;
    if ((acidInBeaker && titration.titrated == Titrated::StrongBase)
        || (!acidInBeaker && titration.titrated == Titrated::StrongAcid))
        return TitrationError::Mismatch;
    if (titration.titrated == Titrated::Weak
        && (titration.pKa.empty() || titration.pKa.size() > std::size_t(kMaxAcidities)
            || !std::all_of(titration.pKa.begin(), titration.pKa.end(),
                [](double p) { return std::isfinite(p); })))
        return TitrationError::PKa;
    const auto inRange = [](double value) {
        return std::isfinite(value) && value >= kMinConcentration && value <= kMaxConcentration;
    };
    if (!inRange(titration.concentration) || !inRange(titration.titrant))
        return TitrationError::Concentration;
    if (!std::isfinite(titration.volume) || titration.volume <= 0.0
        || titration.volume > kMaxVolume)
        return TitrationError::Volume;
    return TitrationError::None;
}

TitrationError checkTitration(const Titration& titration, double maxVolume)
{
    const TitrationError error = checkTitration(titration);
    if (error != TitrationError::None)
        return error;
    if (!std::isfinite(maxVolume) || maxVolume <= 0.0 || maxVolume > kMaxVolume)
        return TitrationError::MaxVolume;
    return TitrationError::None;
}

double titrationPH(const Titration& titration, double added)
{
    const double total = titration.volume + added;
    const double beaker = titration.concentration * titration.volume / total;
    const double burette = titration.titrant * added / total;
    Solution solution;
    switch (titration.titrated) {
    case Titrated::StrongAcid:
        solution.strongBase = -beaker;
        break;
    case Titrated::StrongBase:
        solution.strongBase = beaker;
        break;
    case Titrated::Weak:
        solution.pKa = titration.pKa;
        solution.total = beaker;
        // A base is its acid with one strong base per acidity.
        if (titration.kind == TitrationKind::BaseByStrongAcid)
            solution.strongBase = double(titration.pKa.size()) * beaker;
        break;
    }
    solution.strongBase += titration.kind == TitrationKind::AcidByStrongBase ? burette : -burette;
    return solveEquilibrium(solution).pH;
}

std::vector<double> equivalenceVolumes(const Titration& titration)
{
    const std::size_t count
        = titration.titrated == Titrated::Weak ? std::max<std::size_t>(1, titration.pKa.size()) : 1;
    const double first = titration.concentration * titration.volume / titration.titrant;
    std::vector<double> volumes;
    for (std::size_t k = 1; k <= count; ++k)
        volumes.push_back(double(k) * first);
    return volumes;
}

std::vector<CurvePoint> titrationCurve(const Titration& titration, double maxVolume, int points)
{
    points = std::max(points, 2);
    std::vector<CurvePoint> curve;
    curve.reserve(std::size_t(points));
    for (int i = 0; i < points; ++i) {
        const double volume = maxVolume * double(i) / double(points - 1);
        curve.push_back({ volume, titrationPH(titration, volume) });
    }
    return curve;
}

std::optional<MeasuredEquivalence> derivativeEquivalence(std::span<const CurvePoint> points)
{
    std::vector<CurvePoint> sorted(points.begin(), points.end());
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const CurvePoint& a, const CurvePoint& b) { return a.volume < b.volume; });
    // One point per volume: a reading taken twice counts as its mean.
    std::vector<CurvePoint> distinct;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        double sum = 0.0;
        while (j < sorted.size() && sorted[j].volume == sorted[i].volume)
            sum += sorted[j++].pH;
        distinct.push_back({ sorted[i].volume, sum / double(j - i) });
        i = j;
    }
    if (distinct.size() < 3)
        return std::nullopt;

    std::vector<CurvePoint> slopes; // (middle of the interval, |dpH/dV|)
    for (std::size_t i = 0; i + 1 < distinct.size(); ++i) {
        const CurvePoint& a = distinct[i];
        const CurvePoint& b = distinct[i + 1];
        slopes.push_back(
            { 0.5 * (a.volume + b.volume), std::abs((b.pH - a.pH) / (b.volume - a.volume)) });
    }
    const auto steepest = std::max_element(slopes.begin(), slopes.end(),
        [](const CurvePoint& a, const CurvePoint& b) { return a.pH < b.pH; });
    if (steepest->pH == 0.0)
        return std::nullopt;
    double volume = steepest->volume;
    if (steepest != slopes.begin() && steepest + 1 != slopes.end()) {
        // The vertex of the parabola through three points of unequal spacing.
        const double x0 = (steepest - 1)->volume, y0 = (steepest - 1)->pH;
        const double x1 = steepest->volume, y1 = steepest->pH;
        const double x2 = (steepest + 1)->volume, y2 = (steepest + 1)->pH;
        const double d01 = (y1 - y0) / (x1 - x0);
        const double d12 = (y2 - y1) / (x2 - x1);
        const double curvature = (d12 - d01) / (x2 - x0);
        if (curvature < 0.0) {
            const double vertex = 0.5 * (x0 + x1) - 0.5 * d01 / curvature;
            volume = std::clamp(vertex, x0, x2);
        }
    }

    MeasuredEquivalence result;
    result.volume = volume;
    const double half = volume / 2.0;
    for (std::size_t i = 0; i + 1 < distinct.size(); ++i) {
        const CurvePoint& a = distinct[i];
        const CurvePoint& b = distinct[i + 1];
        if (half >= a.volume && half <= b.volume) {
            result.halfwayPH = a.pH + (b.pH - a.pH) * (half - a.volume) / (b.volume - a.volume);
            break;
        }
    }
    return result;
}

} // namespace velmora::equilibria
