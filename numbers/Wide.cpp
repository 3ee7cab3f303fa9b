// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Wide.h"

#include <bit>
#include <cmath>
#include <limits>

namespace velmora::numbers::wide
{

namespace
{

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::uint64_t kLow32 = 0xFFFFFFFFu;
constexpr std::uint64_t kTwoTo63 = std::uint64_t(1) << 63;

std::uint64_t magnitude(std::int64_t value)
{
    // Unsigned negation, so that the most negative value is safe.
    return value < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(value)
                     : static_cast<std::uint64_t>(value);
}

/// An unsigned 128-bit value as two halves.
struct Unsigned128
{
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

Unsigned128 productOf(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & kLow32, a1 = a >> 32;
    const std::uint64_t b0 = b & kLow32, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
    return { p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow32) };
}

/// The signed 64-bit value of a magnitude with a sign, if it fits.
std::optional<std::int64_t> signedValue(Unsigned128 value, bool negative)
{
    if (value.high != 0)
        return std::nullopt;
    if (negative) {
        if (value.low > kTwoTo63)
            return std::nullopt;
        return value.low == kTwoTo63 ? kMin : -static_cast<std::int64_t>(value.low);
    }
    if (value.low > std::uint64_t(kMax))
        return std::nullopt;
    return static_cast<std::int64_t>(value.low);
}

} // namespace

namespace portable
{

std::optional<std::int64_t> add(std::int64_t a, std::int64_t b)
{
    if ((b > 0 && a > kMax - b) || (b < 0 && a < kMin - b))
        return std::nullopt;
    return a + b;
}

std::optional<std::int64_t> subtract(std::int64_t a, std::int64_t b)
{
    if ((b < 0 && a > kMax + b) || (b > 0 && a < kMin + b))
        return std::nullopt;
    return a - b;
}

std::optional<std::int64_t> multiply(std::int64_t a, std::int64_t b)
{
    return signedValue(productOf(magnitude(a), magnitude(b)), (a < 0) != (b < 0));
}

std::optional<std::int64_t> mulDivRounded(std::int64_t a, std::int64_t b, std::uint32_t divisor)
{
    const Unsigned128 product = productOf(magnitude(a), magnitude(b));
    // Long division by 32-bit digits: each partial remainder is below the divisor, so
    // every step fits in 64 bits.
    const std::uint64_t digits[4]
        = { product.high >> 32, product.high & kLow32, product.low >> 32, product.low & kLow32 };
    std::uint64_t quotient[4] = {};
    std::uint64_t remainder = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t current = (remainder << 32) | digits[i];
        quotient[i] = current / divisor;
        remainder = current % divisor;
    }
    Unsigned128 result { (quotient[0] << 32) | quotient[1], (quotient[2] << 32) | quotient[3] };
    if (2 * remainder >= divisor) {
        ++result.low;
        if (result.low == 0)
            ++result.high;
    }
    return signedValue(result, (a < 0) != (b < 0));
}

double productToDouble(std::int64_t a, std::int64_t b)
{
    const Unsigned128 product = productOf(magnitude(a), magnitude(b));
    double value = 0;
    if (product.high == 0) {
        value = static_cast<double>(product.low);
    } else {
        // Keep the top 64 bits and fold every bit below them into the last one ("round
        // to odd"): 64 bits are enough for the conversion to 53 to round as the exact
        // value would.
        const int shift = 64 - std::countl_zero(product.high);
        std::uint64_t top = product.high;
        std::uint64_t below = product.low;
        if (shift < 64) {
            top = (product.high << (64 - shift)) | (product.low >> shift);
            below = product.low << (64 - shift);
        }
        value = std::ldexp(static_cast<double>(top | (below != 0 ? 1u : 0u)), shift);
    }
    return (a < 0) != (b < 0) ? -value : value;
}

} // namespace portable

#if VELMORA_HAS_INT128
namespace native
{

__extension__ typedef __int128 Int128;

std::optional<std::int64_t> mulDivRounded(std::int64_t a, std::int64_t b, std::uint32_t divisor)
{
    // |a*b| <= 2^126, so the exact product always fits.
    const Int128 product = static_cast<Int128>(a) * b;
    Int128 quotient = product / divisor;
    Int128 remainder = product % divisor;
    if (remainder < 0)
        remainder = -remainder;
    if (2 * remainder >= divisor)
        quotient += product < 0 ? -1 : 1;
    if (quotient > kMax || quotient < kMin)
        return std::nullopt;
    return static_cast<std::int64_t>(quotient);
}

double productToDouble(std::int64_t a, std::int64_t b)
{
    return static_cast<double>(static_cast<Int128>(a) * b);
}

} // namespace native
#endif

std::optional<std::int64_t> mulDivRounded(std::int64_t a, std::int64_t b, std::uint32_t divisor)
{
#if VELMORA_HAS_INT128
    return native::mulDivRounded(a, b, divisor);
#else
    return portable::mulDivRounded(a, b, divisor);
#endif
}

double productToDouble(std::int64_t a, std::int64_t b)
{
#if VELMORA_HAS_INT128
    return native::productToDouble(a, b);
#else
    return portable::productToDouble(a, b);
#endif
}

} // namespace velmora::numbers::wide
