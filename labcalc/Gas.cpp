// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/Gas.h"

#include "units/Converters.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmora::labcalc
{

namespace
{

struct PressureUnitRow
{
    GasPressureUnit unit;
    std::string_view name;
    units::PressureUnit converterUnit; // the converter's unit the factor comes from
    double multiple; // of that unit
};

// One table of pressure units, each a multiple of one of the converter's units.
// clang-format off
constexpr std::array<PressureUnitRow, kGasPressureUnitCount> kPressureUnits { {
    { GasPressureUnit::Pa,   "Pa",   units::PressureUnit::Pa,   1 },
    { GasPressureUnit::hPa,  "hPa",  units::PressureUnit::Pa,   100 },
    { GasPressureUnit::kPa,  "kPa",  units::PressureUnit::Pa,   1000 },
    { GasPressureUnit::bar,  "bar",  units::PressureUnit::Bar,  1 },
    { GasPressureUnit::atm,  "atm",  units::PressureUnit::Atm,  1 },
    { GasPressureUnit::mmHg, "mmHg", units::PressureUnit::Torr, 1 },
} };
// clang-format on

constexpr bool rowsInOrder()
{
    for (std::size_t i = 0; i < kPressureUnits.size(); ++i)
        if (std::size_t(kPressureUnits[i].unit) != i)
            return false;
    return true;
}
static_assert(rowsInOrder());

const PressureUnitRow& row(GasPressureUnit unit)
{
    return kPressureUnits[std::min(std::size_t(unit), kGasPressureUnitCount - 1)];
}

// a in L².bar/mol² to Pa.m⁶/mol², b in L/mol to m³/mol.
constexpr double kAToSI = 1e-6 * 1e5;
constexpr double kBToSI = 1e-3;

struct Cubic
{
    double c3, c2, c1, c0;
    double operator()(double x) const { return ((c3 * x + c2) * x + c1) * x + c0; }
};

// The real roots of `f` in the open interval (lo, hi), increasing. The interval is cut at
// the turning points, where the cubic changes direction, so that each piece holds at most
// one root, found by bisection down to the last bit.
std::vector<double> rootsBetween(const Cubic& f, double lo, double hi)
{
    std::vector<double> cuts { lo };
    // f' = 3 c3 x² + 2 c2 x + c1
    const double qa = 3 * f.c3, qb = 2 * f.c2, qc = f.c1;
    if (qa != 0) {
        const double discriminant = qb * qb - 4 * qa * qc;
        if (discriminant >= 0) {
            const double root = std::sqrt(discriminant);
            // The stable form of the two roots of a quadratic.
            const double q = -0.5 * (qb + std::copysign(root, qb));
            for (double x : { q / qa, q != 0 ? qc / q : 0.0 })
                if (x > lo && x < hi)
                    cuts.push_back(x);
        }
    } else if (qb != 0) {
        const double x = -qc / qb;
        if (x > lo && x < hi)
            cuts.push_back(x);
    }
    std::sort(cuts.begin() + 1, cuts.end());
    cuts.push_back(hi);

    std::vector<double> roots;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        double left = cuts[i], right = cuts[i + 1];
        double fl = f(left), fr = f(right);
        if (fl == 0 && i > 0)
            roots.push_back(left);
        if ((fl < 0) == (fr < 0) || fl == 0 || fr == 0)
            continue;
        for (int step = 0; step < 2000; ++step) {
            const double middle = left + (right - left) / 2;
            if (middle <= left || middle >= right)
                break;
            const double fm = f(middle);
            if (fm == 0) {
                left = right = middle;
                break;
            }
            if ((fm < 0) == (fl < 0)) {
                left = middle;
                fl = fm;
            } else {
                right = middle;
            }
        }
        roots.push_back(left + (right - left) / 2);
    }
    // A root found twice, at a turning point, counts once.
    roots.erase(std::unique(roots.begin(), roots.end(),
                    [](double x, double y) { return std::abs(x - y) <= 1e-12 * std::abs(y); }),
        roots.end());
    return roots;
}

GasSolution fromRoots(std::vector<double> roots, bool largestIsGas)
{
    GasSolution solution;
    if (roots.empty()) {
        solution.error = GasError::NoPhysicalRoot;
        return solution;
    }
    if (!largestIsGas)
        std::reverse(roots.begin(), roots.end());
    solution.value = roots.back();
    if (roots.size() == 3)
        solution.roots = std::move(roots);
    return solution;
}

} // namespace

std::string_view pressureUnitName(GasPressureUnit unit)
{
    return row(unit).name;
}

double pascalsPer(GasPressureUnit unit)
{
    const PressureUnitRow& r = row(unit);
    return units::convertPressure(r.multiple, r.converterUnit, units::PressureUnit::Pa);
}

double toPascals(double value, GasPressureUnit unit)
{
    return value * pascalsPer(unit);
}

double fromPascals(double pascals, GasPressureUnit unit)
{
    return pascals / pascalsPer(unit);
}

double toCubicMetres(double value, GasVolumeUnit unit)
{
    switch (unit) {
    case GasVolumeUnit::mL:
        return value * 1e-6;
    case GasVolumeUnit::m3:
        return value;
    default:
        return value * 1e-3;
    }
}

double fromCubicMetres(double cubicMetres, GasVolumeUnit unit)
{
    switch (unit) {
    case GasVolumeUnit::mL:
        return cubicMetres * 1e6;
    case GasVolumeUnit::m3:
        return cubicMetres;
    default:
        return cubicMetres * 1e3;
    }
}

double toKelvin(double value, TemperatureUnit unit)
{
    return unit == TemperatureUnit::Celsius ? value + 273.15 : value;
}

double fromKelvin(double kelvin, TemperatureUnit unit)
{
    return unit == TemperatureUnit::Celsius ? kelvin - 273.15 : kelvin;
}

GasSolution solveGas(const GasState& state, GasUnknown unknown)
{
    GasSolution solution;
    auto fail = [&](GasError error) {
        solution.error = error;
        return solution;
    };
    if (state.a < 0 || state.b < 0 || !std::isfinite(state.a) || !std::isfinite(state.b))
        return fail(GasError::NegativeConstant);
    if (unknown != GasUnknown::P && !(state.pressure > 0))
        return fail(GasError::PressureNotPositive);
    if (unknown != GasUnknown::V && !(state.volume > 0))
        return fail(GasError::VolumeNotPositive);
    if (unknown != GasUnknown::N && !(state.amount > 0))
        return fail(GasError::AmountNotPositive);
    if (unknown != GasUnknown::T && !(state.temperature > 0))
        return fail(GasError::TemperatureNotPositive);

    const double a = state.a * kAToSI;
    const double b = state.b * kBToSI;
    const double P = state.pressure, V = state.volume, n = state.amount, T = state.temperature;
    const double R = kGasConstant;

    switch (unknown) {
    case GasUnknown::P:
        if (V <= n * b)
            return fail(GasError::CovolumeNotNegligible);
        solution.value = n * R * T / (V - n * b) - a * n * n / (V * V);
        if (!(solution.value > 0))
            return fail(GasError::NoPhysicalRoot);
        return solution;
    case GasUnknown::T:
        if (V <= n * b)
            return fail(GasError::CovolumeNotNegligible);
        solution.value = (P + a * n * n / (V * V)) * (V - n * b) / (n * R);
        return solution;
    case GasUnknown::V: {
        if (a == 0) {
            solution.value = n * R * T / P + n * b;
            return solution;
        }
        // P V³ - n (b P + R T) V² + a n² V - a b n³ = 0, for V > n b. The gas root lies
        // below n R T / P + n b, since a n²/V² only adds to P.
        const Cubic f { P, -n * (b * P + R * T), a * n * n, -a * b * n * n * n };
        const double hi = (n * R * T / P + n * b) * (1 + 1e-9);
        return fromRoots(rootsBetween(f, n * b, hi), true);
    }
    case GasUnknown::N: {
        if (a == 0) {
            solution.value = P * V / (R * T + P * b);
            return solution;
        }
        // a b n³ - a V n² + (P b + R T) V² n - P V³ = 0, for 0 < n < V / b; without b, the
        // attraction term a n²/V alone bounds n below R T V / a.
        const Cubic f { a * b, -a * V, (P * b + R * T) * V * V, -P * V * V * V };
        const double hi = b > 0 ? V / b : R * T * V / a * (1 + 1e-9);
        return fromRoots(rootsBetween(f, 0, hi), false);
    }
    }
    return solution;
}

} // namespace velmora::labcalc
