// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "numbers/Wide.h"

#include <cstddef>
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

/// The plain decimal at the start of `text` (digits, then optionally "." and digits; no
/// sign, no exponent, no blank) read exactly as a count of ten-thousandths. A fifth
/// decimal rounds the last one half away from zero; later decimals are read past.
/// Usable at compile time, so data tables can keep numbers as they are published.
struct DecimalReading
{
    std::size_t length = 0; ///< characters read; 0 when `text` starts with no digit or "."
    bool anyDigit = false; ///< false for a lone "." (which reads as 0)
    int decimals = 0; ///< decimals written, all of them
    bool tooLarge = false; ///< the magnitude exceeds 2^63 ten-thousandths
    std::uint64_t tenThousandths = 0; ///< the magnitude, when not tooLarge
};

constexpr DecimalReading readDecimal(std::string_view text)
{
    // 2^63: the largest magnitude a signed 64-bit count can hold (negative only).
    constexpr std::uint64_t kLimit = std::uint64_t(1) << 63;
    constexpr std::uint64_t kScale = 10000;
    auto digitAt
        = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    DecimalReading reading;
    std::uint64_t whole = 0;
    std::size_t i = 0;
    for (; digitAt(i); ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        reading.anyDigit = true;
        if (whole < kLimit / 10 - 1)
            whole = whole * 10 + digit; // cannot pass the limit
        else if (reading.tooLarge || whole > (kLimit - digit) / 10)
            reading.tooLarge = true;
        else
            whole = whole * 10 + digit;
    }
    std::uint64_t fraction = 0;
    bool roundUp = false;
    if (i < text.size() && text[i] == '.') {
        for (++i; digitAt(i); ++i) {
            reading.anyDigit = true;
            if (reading.decimals < 4)
                fraction = fraction * 10 + static_cast<std::uint64_t>(text[i] - '0');
            else if (reading.decimals == 4)
                roundUp = text[i] >= '5';
            ++reading.decimals;
        }
    }
    reading.length = i;
    for (int d = reading.decimals; d < 4; ++d)
        fraction *= 10;
    const std::uint64_t rest = fraction + (roundUp ? 1 : 0);
    if (whole >= kLimit / kScale && whole > (kLimit - rest) / kScale)
        reading.tooLarge = true;
    if (!reading.tooLarge)
        reading.tenThousandths = whole * kScale + rest;
    return reading;
}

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

    // The checked operations are inline: the formula scanner runs them once per symbol.

    /// Exact sum, nullopt on overflow.
    std::optional<Fixed4> checkedAdd(Fixed4 other) const
    {
        const std::optional<std::int64_t> sum = wide::add(m_raw, other.m_raw);
        if (!sum)
            return std::nullopt;
        return fromRaw(*sum);
    }
    /// Exact difference, nullopt on overflow.
    std::optional<Fixed4> checkedSub(Fixed4 other) const
    {
        const std::optional<std::int64_t> difference = wide::subtract(m_raw, other.m_raw);
        if (!difference)
            return std::nullopt;
        return fromRaw(*difference);
    }
    /// Product computed exactly, then rounded once to four decimals (halves away from
    /// zero); nullopt when the rounded product does not fit.
    std::optional<Fixed4> checkedMul(Fixed4 other) const
    {
        // Most products fit in 64 bits and are rounded there; the others take 128 bits.
        const std::optional<std::int64_t> exact = wide::multiply(m_raw, other.m_raw);
        if (!exact)
            return wideMul(other);
        std::int64_t quotient = *exact / kScale;
        const std::int64_t remainder = *exact % kScale;
        if (remainder >= kScale / 2)
            ++quotient;
        else if (remainder <= -kScale / 2)
            --quotient;
        return fromRaw(quotient);
    }

    // Spelled out rather than a defaulted <=>: <compare> drags <concepts> into every
    // window header, and Qt's moc cannot parse it.
    constexpr bool operator==(const Fixed4&) const = default;
    constexpr bool operator<(Fixed4 other) const { return m_raw < other.m_raw; }
    constexpr bool operator>(Fixed4 other) const { return other < *this; }
    constexpr bool operator<=(Fixed4 other) const { return !(other < *this); }
    constexpr bool operator>=(Fixed4 other) const { return !(*this < other); }

private:
    std::optional<Fixed4> wideMul(Fixed4 other) const;

    std::int64_t m_raw = 0;
};

/// Plain decimal text of a fixed-point number: no trailing zeros, no separator for a
/// whole value, "0" before the separator below 1 ("0.5", "-0.25", "12").
std::string fixedToText(Fixed4 value, char decimalSeparator = '.');

} // namespace velmora::numbers
