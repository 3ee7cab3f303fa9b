// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace velmora::numbers
{

namespace
{

bool isSkippedBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr std::uint64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

std::optional<Fixed4> fixedFrom(std::optional<std::int64_t> raw)
{
    if (!raw)
        return std::nullopt;
    return Fixed4::fromRaw(*raw);
}

// For a number that from_chars found out of range: true when it is too large, false
// when it is too small. `number` is sign, digits with at most one ".", then
// optionally "e", a sign and digits.
bool tooLarge(const std::string& number)
{
    const auto ePos = number.find('e');
    const std::string_view mantissa = std::string_view(number).substr(0, ePos);
    // Position of the first significant digit relative to the decimal point: 0 for
    // the units, 1 for the tens, -1 for the tenths.
    const auto point = mantissa.find('.');
    const auto integerEnd = point == std::string_view::npos ? mantissa.size() : point;
    long long position = 0;
    bool found = false;
    for (std::size_t k = 0; k < mantissa.size() && !found; ++k) {
        const char c = mantissa[k];
        if (c >= '1' && c <= '9') {
            found = true;
            position = k < integerEnd ? static_cast<long long>(integerEnd - k) - 1
                                      : -static_cast<long long>(k - integerEnd);
        }
    }
    if (!found)
        return false; // zero is never out of range; be safe anyway
    // The written exponent, saturated: a billion is far beyond any double either way.
    constexpr long long kSaturation = 1000000000;
    long long exponent = 0;
    bool negativeExponent = false;
    if (ePos != std::string::npos) {
        std::size_t k = ePos + 1;
        if (k < number.size() && (number[k] == '+' || number[k] == '-')) {
            negativeExponent = number[k] == '-';
            ++k;
        }
        for (; k < number.size(); ++k)
            exponent = std::min(kSaturation, exponent * 10 + (number[k] - '0'));
    }
    return position + (negativeExponent ? -exponent : exponent) >= 0;
}

} // namespace

double Val(std::string_view text)
{
    // Gather the characters of the leading number with the blanks taken out, then
    // let from_chars (locale-free) convert it.
    std::string number;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && isSkippedBlank(text[i]))
            ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            number.push_back('-');
        ++i;
    }
    bool mantissaDigits = false;
    bool seenPoint = false;
    for (;; ++i) {
        skipBlanks();
        if (i >= text.size())
            break;
        char c = text[i];
        if (isDigit(c)) {
            number.push_back(c);
            mantissaDigits = true;
        } else if (c == '.' && !seenPoint) {
            number.push_back('.');
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!mantissaDigits)
        return 0.0;
    skipBlanks();
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        auto skip = [&] {
            while (j < text.size() && isSkippedBlank(text[j]))
                ++j;
        };
        skip();
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            exponent.push_back(text[j]);
            ++j;
        }
        bool exponentDigits = false;
        for (;; ++j) {
            skip();
            if (j >= text.size() || !isDigit(text[j]))
                break;
            exponent.push_back(text[j]);
            exponentDigits = true;
        }
        if (exponentDigits)
            number += exponent;
    }
    double value = 0.0;
    const char* first = number.data();
    const char* last = number.data() + number.size();
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value untouched. The number is either beyond the
        // largest double or below the smallest one; which of the two follows from the
        // decimal exponent of its first significant digit, not from the written
        // exponent alone ("1000...0e-5" with 400 zeros is huge, "0.000...1e+10" tiny).
        const bool negative = number.front() == '-';
        return tooLarge(number) ? (negative ? -std::numeric_limits<double>::infinity()
                                            : std::numeric_limits<double>::infinity())
                                : (negative ? -0.0 : 0.0);
    }
    if (ec != std::errc())
        return 0.0;
    (void)ptr;
    return value;
}

std::string doubleToText(double value, char decimalSeparator)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0.0)
        return "0";

    // Round to 15 significant digits once; the decimal exponent is the rounded one.
    char buffer[64];
    auto [end, ec]
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    if (ec != std::errc())
        return {};
    std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
    const bool negative = scientific.front() == '-';
    if (negative)
        scientific.remove_prefix(1);
    const auto ePos = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, ePos))
        if (isDigit(c))
            digits.push_back(c);
    int exponent = 0;
    std::from_chars(scientific.data() + ePos + 1 + (scientific[ePos + 1] == '+' ? 1 : 0),
        scientific.data() + scientific.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text;
    if (negative)
        text.push_back('-');
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) {
            text += '0';
            text += decimalSeparator;
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        } else {
            const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= wholeDigits) {
                text += digits;
                text.append(wholeDigits - digits.size(), '0');
            } else {
                text += digits.substr(0, wholeDigits);
                text += decimalSeparator;
                text += digits.substr(wholeDigits);
            }
        }
        return text;
    }
    text += digits.front();
    if (digits.size() > 1) {
        text += decimalSeparator;
        text += digits.substr(1);
    }
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10)
        text += '0';
    text += std::to_string(magnitude);
    return text;
}

std::optional<Fixed4> Fixed4::fromInteger(std::int64_t value)
{
    return fixedFrom(wide::multiply(value, kScale));
}

std::optional<Fixed4> Fixed4::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Scaling by 10000 in double precision would round the scaled value first, and a
    // value just below a half, such as 0.12 / 32 = 0.0037499999..., would then round
    // up. The exact scaled value is hi + lo (fma gives the rounding error of the
    // product exactly); the comparisons below are done on exact quantities.
    const double magnitude = std::fabs(value);
    const double hi = magnitude * static_cast<double>(kScale);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (hi >= 9223372036854775808.0)
        return std::nullopt;
    const double lo = std::fma(magnitude, static_cast<double>(kScale), -hi);
    double whole = std::floor(hi);
    const double fraction = hi - whole; // exact
    if (fraction - 0.5 >= -lo)
        whole += 1; // at or above the half: away from zero
    else if (fraction == 0.0 && lo < -0.5)
        whole -= 1; // hi is whole and far above the exact value (only for huge values)
    if (whole >= 9223372036854775808.0)
        return std::nullopt;
    const auto raw = static_cast<std::int64_t>(whole);
    return fromRaw(value < 0 ? -raw : raw);
}

std::optional<Fixed4> Fixed4::fromText(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const DecimalReading reading = readDecimal(text);
    if (!reading.anyDigit || reading.length != text.size() || reading.tooLarge)
        return std::nullopt;
    // The reading stops at 2^63 ten-thousandths, which fits only with a minus sign.
    const std::uint64_t magnitude = reading.tenThousandths;
    if (magnitude > (negative ? kInt64Max + 1 : kInt64Max))
        return std::nullopt;
    return fromRaw(
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude));
}

std::optional<Fixed4> Fixed4::wideMul(Fixed4 other) const
{
    return fixedFrom(wide::mulDivRounded(m_raw, other.m_raw, kScale));
}

std::string fixedToText(Fixed4 value, char decimalSeparator)
{
    const std::int64_t raw = value.raw();
    // Work on the magnitude as unsigned so that the most negative value is safe.
    const std::uint64_t magnitude = raw < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(raw)
                                            : static_cast<std::uint64_t>(raw);
    const std::uint64_t whole = magnitude / Fixed4::kScale;
    std::uint64_t fraction = magnitude % Fixed4::kScale;
    std::string text;
    if (raw < 0)
        text.push_back('-');
    text += std::to_string(whole);
    if (fraction != 0) {
        std::string decimals = std::to_string(fraction);
        decimals.insert(0, 4 - decimals.size(), '0');
        while (decimals.back() == '0')
            decimals.pop_back();
        text += decimalSeparator;
        text += decimals;
    }
    return text;
}

} // namespace velmora::numbers
