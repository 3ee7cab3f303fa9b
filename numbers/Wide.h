// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// 64-bit arithmetic that must not overflow unnoticed, and the 128-bit products behind
// Fixed4. Compilers with a 128-bit integer (GCC, Clang) use it; the portable versions,
// on 32-bit halves, let any C++20 compiler build the same results (MSVC has no
// __int128). Both are tested against each other.

#include <cstdint>
#include <optional>

#if defined(__SIZEOF_INT128__)
#define VELMORA_HAS_INT128 1
#else
#define VELMORA_HAS_INT128 0
#endif

namespace velmora::numbers::wide
{

/// The same on 64-bit integers only, whatever the compiler.
namespace portable
{
std::optional<std::int64_t> add(std::int64_t a, std::int64_t b);
std::optional<std::int64_t> subtract(std::int64_t a, std::int64_t b);
std::optional<std::int64_t> multiply(std::int64_t a, std::int64_t b);
} // namespace portable

/// a + b, a - b and a * b; nothing when the result leaves the 64-bit range. Inline, with
/// the compiler's overflow checks where it has them: the formula scanner runs these
/// once per symbol.
inline std::optional<std::int64_t> add(std::int64_t a, std::int64_t b)
{
#if defined(__GNUC__) || defined(__clang__)
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return std::nullopt;
    return sum;
#else
    return portable::add(a, b);
#endif
}

inline std::optional<std::int64_t> subtract(std::int64_t a, std::int64_t b)
{
#if defined(__GNUC__) || defined(__clang__)
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        return std::nullopt;
    return difference;
#else
    return portable::subtract(a, b);
#endif
}

inline std::optional<std::int64_t> multiply(std::int64_t a, std::int64_t b)
{
#if defined(__GNUC__) || defined(__clang__)
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return std::nullopt;
    return product;
#else
    return portable::multiply(a, b);
#endif
}

/// a * b / divisor of the exact product, halves rounded away from zero; nothing when the
/// result leaves the 64-bit range. 0 < divisor < 2^32.
std::optional<std::int64_t> mulDivRounded(std::int64_t a, std::int64_t b, std::uint32_t divisor);

/// The double nearest to the exact product a * b (one rounding, to even on a tie).
double productToDouble(std::int64_t a, std::int64_t b);

namespace portable
{
std::optional<std::int64_t> mulDivRounded(std::int64_t a, std::int64_t b, std::uint32_t divisor);
double productToDouble(std::int64_t a, std::int64_t b);
} // namespace portable

#if VELMORA_HAS_INT128
/// The same with the compiler's 128-bit integer.
namespace native
{
std::optional<std::int64_t> mulDivRounded(std::int64_t a, std::int64_t b, std::uint32_t divisor);
double productToDouble(std::int64_t a, std::int64_t b);
} // namespace native
#endif

} // namespace velmora::numbers::wide
