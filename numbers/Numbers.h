// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::numbers
{

/// Lenient reading of a decimal number, independent of the regional settings.
/// Blanks, tabs and line feeds are skipped wherever they stand; the longest leading
/// number (optional sign, digits, "." and digits, optional exponent E/e/D/d with sign)
/// is read and the rest ignored. Text with no leading number gives 0. A number too
/// large for a double gives +/-infinity, a number too small gives 0. Never fails.
double Val(std::string_view text);

/// Text of a double as the program shows it: at most 15 significant digits, rounded,
/// no trailing zeros and no thousands separator; fixed notation for decimal exponents
/// -4 to 14, otherwise mantissa, "E", sign and at least two exponent digits ("1E-05",
/// "1.5E+15"). `decimalSeparator` replaces the ".". Infinity and NaN give an empty
/// string: callers test `std::isfinite` first.
std::string doubleToText(double value, char decimalSeparator = '.');

/// Signed fixed-point number with four decimals: a 64-bit count of ten-thousandths.
/// Every operation that could leave the 64-bit range is checked and returns nullopt
/// instead of wrapping.
class Fixed4
{
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Fixed4() = default;
    static constexpr Fixed4 fromRaw(std::int64_t tenThousandths)
    {
        Fixed4 f;
        f.m_raw = tenThousandths;
        return f;
    }
    /// A whole number, nullopt when it does not fit.
    static std::optional<Fixed4> fromInteger(std::int64_t value);
    /// The ten-thousandth nearest to the exact value of `value` (halves away from
    /// zero); nullopt for infinity, NaN or a value out of range.
    static std::optional<Fixed4> fromDouble(double value);
    /// Exact reading of a plain decimal text such as "-107.8682"; more than four
    /// decimals are rounded half away from zero. nullopt when the text is not a plain
    /// decimal or does not fit.
    static std::optional<Fixed4> fromText(std::string_view text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / kScale; }

    /// Exact sum, nullopt on overflow.
    std::optional<Fixed4> checkedAdd(Fixed4 other) const;
    /// Exact difference, nullopt on overflow.
    std::optional<Fixed4> checkedSub(Fixed4 other) const;
    /// Product computed exactly in 128 bits, then rounded once to four decimals
    /// (halves away from zero); nullopt when the rounded product does not fit.
    std::optional<Fixed4> checkedMul(Fixed4 other) const;

    // Spelled out rather than a defaulted <=>: <compare> drags <concepts> into every
    // window header, and Qt's moc cannot parse it.
    constexpr bool operator==(const Fixed4&) const = default;
    constexpr bool operator<(Fixed4 other) const { return m_raw < other.m_raw; }
    constexpr bool operator>(Fixed4 other) const { return other < *this; }
    constexpr bool operator<=(Fixed4 other) const { return !(other < *this); }
    constexpr bool operator>=(Fixed4 other) const { return !(*this < other); }

private:
    std::int64_t m_raw = 0;
};

/// Plain decimal text of a fixed-point number: no trailing zeros, no separator for a
/// whole value, "0" before the separator below 1 ("0.5", "-0.25", "12").
std::string fixedToText(Fixed4 value, char decimalSeparator = '.');

} // namespace velmora::numbers
