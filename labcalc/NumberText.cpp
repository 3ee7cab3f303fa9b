// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace velmora::labcalc
{

namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<double> readNumber(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // Checked by hand, then read by from_chars in the C locale's form.
    std::string plain(text);
    std::size_t i = 0;
    if (i < plain.size() && (plain[i] == '+' || plain[i] == '-'))
        ++i;
    bool digits = false;
    while (i < plain.size() && isDigit(plain[i])) {
        digits = true;
        ++i;
    }
    if (i < plain.size() && (plain[i] == '.' || plain[i] == ',')) {
        plain[i] = '.';
        ++i;
        while (i < plain.size() && isDigit(plain[i])) {
            digits = true;
            ++i;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < plain.size() && (plain[i] == 'e' || plain[i] == 'E')) {
        ++i;
        if (i < plain.size() && (plain[i] == '+' || plain[i] == '-'))
            ++i;
        const std::size_t start = i;
        while (i < plain.size() && isDigit(plain[i]))
            ++i;
        if (i == start)
            return std::nullopt;
    }
    if (i != plain.size())
        return std::nullopt;
    const char* begin = plain.c_str() + (plain[0] == '+' ? 1 : 0);
    double value = 0;
    const auto [end, error] = std::from_chars(begin, plain.c_str() + plain.size(), value);
    if (error != std::errc() || end != plain.c_str() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string significantText(double value, char decimalSeparator, int digits)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return "0";
    digits = digits < 1 ? 1 : (digits > 17 ? 17 : digits);
    // The exponent after rounding to `digits` figures (9.9996 becomes 1.000e+01).
    // std::to_chars, unlike printf, ignores the C library's locale, which Qt sets from the
    // user's settings.
    char buffer[64];
    const auto scientific = std::to_chars(
        buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
    const std::string_view written(buffer, std::size_t(scientific.ptr - buffer));
    const std::size_t e = written.find('e');
    int exponent = 0;
    const char* exponentStart = written.data() + e + 1 + (written[e + 1] == '+' ? 1 : 0);
    std::from_chars(exponentStart, written.data() + written.size(), exponent);
    std::string text;
    if (exponent >= -3 && exponent <= 4) {
        const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
        double rounded = 0;
        std::from_chars(written.data(), written.data() + written.size(), rounded);
        const auto fixed = std::to_chars(
            buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
        text.assign(buffer, fixed.ptr);
    } else {
        text = std::string(written.substr(0, e)) + (exponent < 0 ? "E-" : "E+");
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            text += '0';
        text += std::to_string(magnitude);
    }
    for (char& c : text)
        if (c == '.')
            c = decimalSeparator;
    return text;
}

} // namespace velmora::labcalc
