// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/Trends.h"

#include "elements/ElementTable.h"
#include "elements/TrendData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace velmora::elements
{

namespace
{

constexpr std::string_view kBlanks = " \t";

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// " à 298 K", " à 273 K": the temperature of a density, part of the value's statement.
bool isMeasureTemperature(std::string_view rest)
{
    rest = trimmed(rest);
    constexpr std::string_view at = "\xC3\xA0 "; // "à "
    if (!startsWith(rest, at))
        return false;
    rest.remove_prefix(at.size());
    std::size_t digits = 0;
    while (digits < rest.size() && isDigit(rest[digits]))
        ++digits;
    return digits > 0 && rest.substr(digits) == " K";
}

} // namespace

std::optional<Field> sheetFieldOf(Property property)
{
    switch (property) {
    case Property::AtomicMass:
        return Field::AtomicMass;
    case Property::Electronegativity:
        return Field::Electronegativity;
    case Property::CovalentRadius:
        return Field::CovalentRadius;
    case Property::Density:
        return Field::Density;
    case Property::MeltingPoint:
        return Field::MeltingPoint;
    case Property::BoilingPoint:
        return Field::BoilingPoint;
    case Property::DiscoveryYear:
        return Field::Discovery;
    default:
        return std::nullopt;
    }
}

namespace
{

constexpr double clamp01(double x)
{
    return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x);
}

// The published viridis map at 0, 1/8, ..., 1 (sRGB, 0 to 255).
// clang-format off
constexpr std::array<Rgb, 9> kViridisAnchors = { {
    {  68,   1,  84 },
    {  72,  40, 120 },
    {  62,  73, 137 },
    {  49, 104, 142 },
    {  38, 130, 142 },
    {  31, 158, 137 },
    {  53, 183, 121 },
    { 109, 205,  89 },
    { 253, 231,  37 },
} };
// clang-format on

} // namespace

std::optional<TrendValue> readSheetNumber(std::string_view text)
{
    text = trimmed(text);
    bool qualified = false;
    for (std::string_view mark : { std::string_view("c."), std::string_view("~"),
             std::string_view("\xE2\x89\x88") /* ≈ */ }) {
        if (startsWith(text, mark)) {
            text = trimmed(text.substr(mark.size()));
            qualified = true;
            break;
        }
    }
    bool bracketed = false;
    if (startsWith(text, "(")) {
        text = trimmed(text.substr(1));
        bracketed = true;
    }
    // The number: sign, digits, one decimal separator (point or comma), digits.
    std::size_t end = 0;
    if (end < text.size() && (text[end] == '-' || text[end] == '+'))
        ++end;
    const std::size_t digitsStart = end;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    std::size_t digitCount = end - digitsStart;
    if (end + 1 < text.size() && (text[end] == '.' || text[end] == ',') && isDigit(text[end + 1])) {
        ++end;
        while (end < text.size() && isDigit(text[end])) {
            ++end;
            ++digitCount;
        }
    }
    if (digitCount == 0)
        return std::nullopt;
    std::string number(text.substr(0, end));
    std::replace(number.begin(), number.end(), ',', '.');
    if (number.front() == '+')
        number.erase(0, 1);
    double value = 0.0;
    const auto [last, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || last != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;

    std::string_view rest = text.substr(end);
    if (bracketed) {
        rest = trimmed(rest);
        if (startsWith(rest, ")"))
            rest.remove_prefix(1);
        qualified = true;
    }
    if (!trimmed(rest).empty() && !isMeasureTemperature(rest))
        qualified = true;
    return TrendValue { value, qualified };
}

std::optional<TrendValue> readDiscoveryYear(std::string_view text)
{
    // The first sentence only: the name's origin follows a carriage return.
    text = text.substr(0, text.find('\r'));
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (std::string_view word : { std::string_view("en "), std::string_view("vers ") }) {
            if (text.substr(at, word.size()) != word || (at > 0 && text[at - 1] != ' '))
                continue;
            const std::size_t start = at + word.size();
            std::size_t end = start;
            while (end < text.size() && isDigit(text[end]))
                ++end;
            if (end - start < 3 || end - start > 4 || (end < text.size() && isDigit(text[end])))
                continue;
            int year = 0;
            std::from_chars(text.data() + start, text.data() + end, year);
            return TrendValue { double(year), word == "vers " };
        }
    }
    return std::nullopt;
}

std::optional<TrendValue> trendValue(Property property, int z)
{
    const ElementRecord* record = findByAtomicNumber(z);
    if (!record)
        return std::nullopt;
    if (const std::optional<Field> field = sheetFieldOf(property)) {
        const std::string_view text = (*record)[*field];
        return property == Property::DiscoveryYear ? readDiscoveryYear(text)
                                                   : readSheetNumber(text);
    }
    const data::BodrRow& row = data::kBodrRows[std::size_t(z - 1)];
    std::optional<double> value;
    switch (property) {
    case Property::IonisationEnergy:
        value = row.ionisationEnergy;
        break;
    case Property::ElectronAffinity:
        value = row.electronAffinity;
        break;
    case Property::VanDerWaalsRadius:
        value = row.vanDerWaalsRadius;
        break;
    default:
        break;
    }
    if (!value)
        return std::nullopt;
    return TrendValue { *value, false };
}

ValueSource sourceOf(Property property)
{
    return sheetFieldOf(property) ? ValueSource::DataSheet : ValueSource::Bodr;
}

std::string_view trendSourceName()
{
    return data::kTrendSource;
}

Phase phaseAt(int z, double kelvin)
{
    const std::optional<TrendValue> melting = trendValue(Property::MeltingPoint, z);
    const std::optional<TrendValue> boiling = trendValue(Property::BoilingPoint, z);
    if (boiling && kelvin >= boiling->value)
        return Phase::Gas;
    if (melting && kelvin >= melting->value)
        return boiling ? Phase::Liquid : Phase::Unknown;
    if (melting)
        return Phase::Solid;
    return Phase::Unknown;
}

double scalePosition(const ScaleRange& range, double value)
{
    if (range.logarithmic) {
        if (range.lowest <= 0.0 || value <= 0.0 || range.highest <= range.lowest)
            return 0.5;
        return clamp01(std::log(value / range.lowest) / std::log(range.highest / range.lowest));
    }
    if (range.highest <= range.lowest)
        return 0.5;
    return clamp01((value - range.lowest) / (range.highest - range.lowest));
}

double scaleValue(const ScaleRange& range, double position)
{
    position = clamp01(position);
    if (range.logarithmic && range.lowest > 0.0 && range.highest > 0.0)
        return range.lowest * std::pow(range.highest / range.lowest, position);
    return range.lowest + (range.highest - range.lowest) * position;
}

Rgb paletteColour(double position)
{
    const double scaled = clamp01(position) * double(kViridisAnchors.size() - 1);
    const auto below = std::min(std::size_t(scaled), kViridisAnchors.size() - 2);
    const double t = scaled - double(below);
    const Rgb& a = kViridisAnchors[below];
    const Rgb& b = kViridisAnchors[below + 1];
    const auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return { mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue) };
}

} // namespace velmora::elements
