// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Wide.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace
{

using namespace velmora::numbers;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct MulDivCase
{
    std::int64_t a;
    std::int64_t b;
    std::uint32_t divisor;
    std::optional<std::int64_t> expected;
};

// Halves on both sides of zero, products far beyond 64 bits that come back in range,
// and the edges of the range, where one step more no longer fits.
const MulDivCase kMulDiv[] = {
    { 0, kMin, 10000, 0 },
    { 15000, 10000, 10000, 15000 },
    { 5, 1, 10, 1 },
    { -5, 1, 10, -1 },
    { 4, 1, 10, 0 },
    { -4, 1, 10, 0 },
    { 14999, 1, 10000, 1 },
    { 15000, 1, 10000, 2 },
    { -15000, 1, 10000, -2 },
    { kMax, 10000, 10000, kMax },
    { kMin, 10000, 10000, kMin },
    { kMin, -10000, 10000, std::nullopt },
    { kMax, kMax, 10000, std::nullopt },
    { kMax, 2, 2, kMax },
    { kMax, 3, 3, kMax },
    { kMax, 3, 2, std::nullopt },
    { kMin, 1, 1, kMin },
    { kMin, -1, 1, std::nullopt },
    { kMin + 1, -1, 1, kMax },
    { 3037000499, 3037000499, 1, 9223372030926249001 },
    { 3037000500, 3037000500, 1, std::nullopt },
    { 922337203685477580, 10000, 10000, 922337203685477580 },
    { 123456789012345678, 98765, 10000, 1219320976680432089 },
    { -123456789012345678, 98765, 10000, -1219320976680432089 },
    { 999999999999, 999999999999, 4294967295, 232830643707614 },
    { 1, 1, 4294967295, 0 },
    { 2147483648, 1, 4294967295, 1 },
    { 2147483647, 1, 4294967295, 0 },
};

TEST(Wide, MulDivRoundsHalvesAwayFromZeroOnEveryPath)
{
    for (const MulDivCase& c : kMulDiv) {
        SCOPED_TRACE(
            std::to_string(c.a) + " * " + std::to_string(c.b) + " / " + std::to_string(c.divisor));
        EXPECT_EQ(wide::portable::mulDivRounded(c.a, c.b, c.divisor), c.expected);
#if VELMORA_HAS_INT128
        EXPECT_EQ(wide::native::mulDivRounded(c.a, c.b, c.divisor), c.expected);
#endif
        EXPECT_EQ(wide::mulDivRounded(c.a, c.b, c.divisor), c.expected);
    }
}

TEST(Wide, ProductToDoubleRoundsOnceOnEveryPath)
{
    struct Case
    {
        std::int64_t a;
        std::int64_t b;
        double expected;
    };
    const Case cases[] = {
        { 0, 100, 0.0 },
        { 123456789, 100, 12345678900.0 },
        { -7, 100, -700.0 },
        // 2^53 + 1 is a tie between two doubles: to even.
        { 9007199254740993, 1, 9007199254740992.0 },
        { 9007199254740995, 1, 9007199254740996.0 },
        // Beyond 64 bits, where the spacing of doubles is 4096: 2^62 * 2^3, the range's
        // ends times 100, and 2^64 + 10241, just above a half-way point.
        { std::int64_t(1) << 62, 8, 36893488147419103232.0 },
        { kMax, 100, 922337203685477580700.0 },
        { kMin, 100, -922337203685477580800.0 },
        { 6148914691236520619, 3, 18446744073709563904.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " * " + std::to_string(c.b));
        EXPECT_EQ(wide::portable::productToDouble(c.a, c.b), c.expected);
#if VELMORA_HAS_INT128
        EXPECT_EQ(wide::native::productToDouble(c.a, c.b), c.expected);
#endif
    }
}

TEST(Wide, CheckedAddSubtractMultiplyStopAtTheRangeOnEveryPath)
{
    enum Op { Add, Subtract, Multiply };
    struct Case
    {
        Op op;
        std::int64_t a;
        std::int64_t b;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        { Add, kMax, 0, kMax },
        { Add, kMax, 1, std::nullopt },
        { Add, kMin, -1, std::nullopt },
        { Add, kMin, kMax, -1 },
        { Subtract, kMin, 1, std::nullopt },
        { Subtract, -1, kMax, kMin },
        { Subtract, 0, kMin, std::nullopt },
        { Subtract, kMax, -1, std::nullopt },
        { Subtract, -1, kMin, kMax },
        { Multiply, kMin, 1, kMin },
        { Multiply, kMin, -1, std::nullopt },
        { Multiply, -4611686018427387904, 2, kMin },
        { Multiply, 4611686018427387904, 2, std::nullopt },
        { Multiply, 922337203685477, 10000, 9223372036854770000 },
        { Multiply, 922337203685478, 10000, std::nullopt },
        { Multiply, -3037000499, 3037000499, -9223372030926249001 },
        { Multiply, 3037000500, -3037000500, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            std::to_string(int(c.op)) + ": " + std::to_string(c.a) + ", " + std::to_string(c.b));
        switch (c.op) {
        case Add:
            EXPECT_EQ(wide::portable::add(c.a, c.b), c.expected);
            EXPECT_EQ(wide::add(c.a, c.b), c.expected);
            break;
        case Subtract:
            EXPECT_EQ(wide::portable::subtract(c.a, c.b), c.expected);
            EXPECT_EQ(wide::subtract(c.a, c.b), c.expected);
            break;
        case Multiply:
            EXPECT_EQ(wide::portable::multiply(c.a, c.b), c.expected);
            EXPECT_EQ(wide::multiply(c.a, c.b), c.expected);
            break;
        }
    }
}

#if VELMORA_HAS_INT128
TEST(Wide, PortablePathsAgreeWithTheCompilersIntegers)
{
    // Random operands of every size, signs mixed: the two paths must never differ.
    std::mt19937_64 random(15);
    for (int i = 0; i < 200000; ++i) {
        const int bitsA = int(random() % 64);
        const int bitsB = int(random() % 64);
        auto operand = [&](int bits) {
            const auto value = std::int64_t(random() >> (63 - bits) >> 1);
            return (random() & 1) != 0 ? -value : value;
        };
        const std::int64_t a = i == 0 ? kMin : operand(bitsA);
        const std::int64_t b = operand(bitsB);
        const auto divisor = std::uint32_t(random() % 4294967295u) + 1;
        ASSERT_EQ(wide::portable::mulDivRounded(a, b, divisor),
            wide::native::mulDivRounded(a, b, divisor))
            << a << " * " << b << " / " << divisor;
        ASSERT_EQ(
            wide::portable::mulDivRounded(a, b, 10000), wide::native::mulDivRounded(a, b, 10000))
            << a << " * " << b;
        ASSERT_EQ(wide::portable::productToDouble(a, b), wide::native::productToDouble(a, b))
            << a << " * " << b;
        ASSERT_EQ(wide::portable::multiply(a, b), wide::multiply(a, b)) << a << " * " << b;
        ASSERT_EQ(wide::portable::add(a, b), wide::add(a, b)) << a << " + " << b;
        ASSERT_EQ(wide::portable::subtract(a, b), wide::subtract(a, b)) << a << " - " << b;
    }
}
#endif

} // namespace
