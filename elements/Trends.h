// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "elements/ElementTable.h"

#include <array>
#include <optional>
#include <string_view>

namespace velmora::elements
{

/// The properties the periodic trends are drawn for, in the order the window lists them.
enum class Property : int {
    AtomicMass = 0,
    Electronegativity,
    CovalentRadius,
    VanDerWaalsRadius,
    IonisationEnergy,
    ElectronAffinity,
    Density,
    MeltingPoint,
    BoilingPoint,
    DiscoveryYear,
    Count
};

inline constexpr int kPropertyCount = static_cast<int>(Property::Count);

/// Where a value comes from: the text the data sheet shows, or the Blue Obelisk table
/// compiled in at build time (trendSourceName()).
enum class ValueSource { DataSheet, Bodr };

/// One element's value of a property. Units: g/mol, Pauling, pm, pm, eV, eV, kg/m3, K, K,
/// year.
struct TrendValue
{
    double value = 0.0;
    /// The sheet's text says more than the number: an estimate ("c. 1800", "(est.)", a
    /// value in parentheses), a range or a second form ("1820 (blanc); 2340 (rouge)"), a
    /// condition ("ss pression", "subl."); the value is the first number of the text.
    bool qualified = false;
};

/// A number read from a data-sheet text, or nothing for "-", an empty text or a text that
/// starts with no number. The rule: leading blanks and an approximation mark ("c.", "~",
/// "≈") are skipped, as is an opening parenthesis ("(97)" gives 97); then the first number
/// is read, with a point or a comma as its decimal separator. Anything else in the text
/// (other than a trailing " à 298 K" of a density) makes the value `qualified`.
std::optional<TrendValue> readSheetNumber(std::string_view text);

/// The year of a discovery text: the year after "en " or "vers " in its first sentence
/// (qualified after "vers"); nothing for the elements known since antiquity.
std::optional<TrendValue> readDiscoveryYear(std::string_view text);

/// The value of `property` for element `z` (1 to 118), or nothing when the data have none
/// or `z` is out of range.
std::optional<TrendValue> trendValue(Property property, int z);

/// The data-sheet field `property` is read from, or nothing for the Blue Obelisk ones.
std::optional<Field> sheetFieldOf(Property property);

/// Where trendValue() takes `property` from.
ValueSource sourceOf(Property property);

/// Name and release of the Blue Obelisk data compiled in ("Blue Obelisk Data Repository 10").
std::string_view trendSourceName();

enum class Phase { Solid, Liquid, Gas, Unknown };

/// The state of element `z` at `kelvin` from its melting and boiling points (of the data
/// sheet): gas from the boiling point up, liquid from the melting point up, solid below
/// the melting point; at exactly one of the two points, the warmer state. A sublimation
/// point stands for the boiling point (arsenic sublimes below its melting point under
/// pressure, so it is a gas from there). Unknown where the points needed are missing.
Phase phaseAt(int z, double kelvin);

/// Lowest and highest value of a series; a logarithmic scale needs lowest > 0.
struct ScaleRange
{
    double lowest = 0.0;
    double highest = 0.0;
    bool logarithmic = false;
};

/// Position of `value` on the scale, clamped to 0 to 1; 0.5 when the range is empty (or a
/// logarithmic scale gets a value that is not positive).
double scalePosition(const ScaleRange& range, double value);

/// The value at `position` (0 to 1) of the scale: the inverse of scalePosition().
double scaleValue(const ScaleRange& range, double position);

struct Rgb
{
    int red = 0;
    int green = 0;
    int blue = 0;
};

/// The colour at `position` (0 to 1, clamped) of a viridis-like sequential palette, dark
/// violet to yellow, linear in sRGB between nine anchors of the published viridis map
/// (van der Walt and Smith, matplotlib 2015). Its lightness rises steadily, so it reads
/// in grey and for the common forms of colour blindness.
Rgb paletteColour(double position);

} // namespace velmora::elements
