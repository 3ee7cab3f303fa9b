// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Numbers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using velmora::numbers::doubleToText;
using velmora::numbers::Fixed4;
using velmora::numbers::fixedToText;
using velmora::numbers::Val;

namespace
{

struct ValCase
{
    const char* text;
    double expected;
};

// clang-format off
constexpr ValCase kValCases[] = {
    { "",               0.0 },
    { "abc",            0.0 },
    { "12",             12.0 },
    { "  12",           12.0 },
    { "1 2 3",          123.0 },      // blanks are skipped anywhere
    { "1\t2\n3",        123.0 },
    { "1\r2",           1.0 },        // a carriage return is not a blank
    { "-3.5",           -3.5 },
    { "+7",             7.0 },
    { ".5",             0.5 },
    { "5.",             5.0 },
    { "1.5.3",          1.5 },        // the second point ends the number
    { "2,5",            2.0 },        // the comma is not a separator: never regional
    { "1e3",            1000.0 },
    { "1E-3",           0.001 },
    { "1.5E+2xyz",      150.0 },
    { "1 e 2",          100.0 },
    { "2D2",            200.0 },
    { "1e",             1.0 },        // an exponent without digits is ignored
    { "1e+",            1.0 },
    { "-",              0.0 },
    { ".",              0.0 },
    { "12abc34",        12.0 },
    { "0.000001",       1e-6 },
    { "1e-400",         0.0 },
};
// clang-format on

TEST(Val, ReadsTheLongestLeadingNumber)
{
    for (const ValCase& c : kValCases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(Val(c.text), c.expected);
    }
}

TEST(Val, OverflowGivesInfinityNotGarbage)
{
    EXPECT_TRUE(std::isinf(Val("1e400")));
    EXPECT_GT(Val("1e400"), 0.0);
    EXPECT_LT(Val("-1e400"), 0.0);
}

TEST(Val, OutOfRangeIsJudgedByTheWholeNumberNotTheExponentAlone)
{
    const std::string zeros(400, '0');
    // 1 followed by 400 zeros, times 1e-5: 1e395, beyond any double.
    EXPECT_EQ(Val("1" + zeros + "e-5"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Val("-1" + zeros + "e-5"), -std::numeric_limits<double>::infinity());
    // 0.000...1 with 400 zeros, times 1e10: 1e-391, below any double.
    EXPECT_EQ(Val("0." + zeros + "1e+10"), 0.0);
    EXPECT_EQ(Val("0." + zeros + "1"), 0.0);
    EXPECT_EQ(Val("1" + zeros), std::numeric_limits<double>::infinity());
    // Long digit strings whose value is in range are read exactly.
    EXPECT_EQ(Val("1" + zeros + "e-300"), 1e100);
    EXPECT_EQ(Val("0." + zeros + "1e+300"), 1e-101);
    // Exponents with more digits than any integer holds.
    EXPECT_EQ(Val("1e99999999999999999999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Val("1e-99999999999999999999"), 0.0);
    EXPECT_EQ(Val("0e99999999999999999999"), 0.0);
}

struct DoubleCase
{
    double value;
    const char* point;
    const char* comma;
};

// clang-format off
const DoubleCase kDoubleCases[] = {
    { 0.0,                   "0",                  "0" },
    { -0.0,                  "0",                  "0" },
    { 1.0,                   "1",                  "1" },
    { -2.5,                  "-2.5",               "-2,5" },
    { 0.1,                   "0.1",                "0,1" },
    { 1.0 / 3.0,             "0.333333333333333",  "0,333333333333333" },
    { 2.0 / 3.0,             "0.666666666666667",  "0,666666666666667" },
    { 101325.0,              "101325",             "101325" },
    { 0.0001,                "0.0001",             "0,0001" },
    { 0.00012345,            "0.00012345",         "0,00012345" },
    { 0.00001,               "1E-05",              "1E-05" },
    { 0.000015,              "1.5E-05",            "1,5E-05" },
    { 123456789012345.0,     "123456789012345",    "123456789012345" },
    { 1e15,                  "1E+15",              "1E+15" },
    { 1.5e15,                "1.5E+15",            "1,5E+15" },
    { 999999999999999.9,     "1E+15",              "1E+15" },   // rounding moves the exponent
    { 1.23456789012345678,   "1.23456789012346",   "1,23456789012346" },
    { 6.02214076e23,         "6.02214076E+23",     "6,02214076E+23" },
    { 1.380649e-23,          "1.380649E-23",       "1,380649E-23" },
    { 1e100,                 "1E+100",             "1E+100" },
    { -1e-100,               "-1E-100",            "-1E-100" },
    { 100.0,                 "100",                "100" },
    // Worked out from the exact binary values with decimal arithmetic.
    // Rounding that carries into a new digit, and so into the exponent.
    { 9.99999999999999951,   "10",                 "10" },
    { 9.9999999999999947,    "9.99999999999999",   "9,99999999999999" },
    { 0.999999999999999944,  "1",                  "1" },
    { 99999999999999.99,     "100000000000000",    "100000000000000" },
    { 999999999999999.5,     "1E+15",              "1E+15" },
    { 999999999999999.4,     "999999999999999",    "999999999999999" },
    { -999999999999999.9,    "-1E+15",             "-1E+15" },
    { 0.1 + 0.2,             "0.3",                "0,3" },
    // The limits of the fixed notation.
    { 1e14,                  "100000000000000",    "100000000000000" },
    { -1e15,                 "-1E+15",             "-1E+15" },
    { -0.0001,               "-0.0001",            "-0,0001" },
    { 9.99999999999999e-5,   "9.99999999999999E-05", "9,99999999999999E-05" },
    { 9.999999999999995e-5,  "0.0001",             "0,0001" },  // rounds up to 1E-04
    { 0.000123456789012345678, "0.000123456789012346", "0,000123456789012346" },
    { 9007199254740992.0,    "9.00719925474099E+15", "9,00719925474099E+15" },
    { 1.2345678901234568e17, "1.23456789012346E+17", "1,23456789012346E+17" },
    { 1e22,                  "1E+22",              "1E+22" },
    { 1.0 / 3.0 * 1e-5,      "3.33333333333333E-06", "3,33333333333333E-06" },
    // Three-digit exponents, the smallest and largest doubles.
    { 1.23e-100,             "1.23E-100",          "1,23E-100" },
    { 5e-324,                "4.94065645841247E-324", "4,94065645841247E-324" },
    { -5e-324,               "-4.94065645841247E-324", "-4,94065645841247E-324" },
    { std::numeric_limits<double>::min(), "2.2250738585072E-308", "2,2250738585072E-308" },
    { std::numeric_limits<double>::max(), "1.79769313486232E+308", "1,79769313486232E+308" },
    { -std::numeric_limits<double>::max(), "-1.79769313486232E+308", "-1,79769313486232E+308" },
};
// clang-format on

TEST(DoubleToText, FifteenDigitsAndExponentForms)
{
    for (const DoubleCase& c : kDoubleCases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(doubleToText(c.value, '.'), c.point);
        EXPECT_EQ(doubleToText(c.value, ','), c.comma);
    }
}

TEST(DoubleToText, NonFiniteGivesEmptyText)
{
    EXPECT_EQ(doubleToText(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(doubleToText(std::numeric_limits<double>::quiet_NaN()), "");
}

struct FixedCase
{
    std::int64_t raw;
    const char* point;
    const char* comma;
};

// clang-format off
constexpr FixedCase kFixedCases[] = {
    { 0,          "0",          "0" },
    { 10000,      "1",          "1" },
    { 5000,       "0.5",        "0,5" },
    { -2500,      "-0.25",      "-0,25" },
    { 1,          "0.0001",     "0,0001" },
    { 1078682,    "107.8682",   "107,8682" },
    { 740930,     "74.093",     "74,093" },
    { 1200000,    "120",        "120" },
    { std::numeric_limits<std::int64_t>::max(), "922337203685477.5807", "922337203685477,5807" },
    { std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808", "-922337203685477,5808" },
};
// clang-format on

TEST(FixedToText, PlainDecimalWithoutTrailingZeros)
{
    for (const FixedCase& c : kFixedCases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(fixedToText(Fixed4::fromRaw(c.raw), '.'), c.point);
        EXPECT_EQ(fixedToText(Fixed4::fromRaw(c.raw), ','), c.comma);
    }
}

TEST(Fixed4, ProductIsRoundedOnceHalfAwayFromZero)
{
    // 1.0079 * 1.5 = 1.51185 -> 1.5119 ; -1.0079 * 1.5 -> -1.5119
    const auto h = Fixed4::fromRaw(10079);
    const auto oneAndHalf = Fixed4::fromRaw(15000);
    EXPECT_EQ(h.checkedMul(oneAndHalf)->raw(), 15119);
    EXPECT_EQ(Fixed4::fromRaw(-10079).checkedMul(oneAndHalf)->raw(), -15119);
    // 0.0001 * 0.5 = 0.00005 -> 0.0001 ; 0.0001 * 0.4999 -> 0
    EXPECT_EQ(Fixed4::fromRaw(1).checkedMul(Fixed4::fromRaw(5000))->raw(), 1);
    EXPECT_EQ(Fixed4::fromRaw(1).checkedMul(Fixed4::fromRaw(4999))->raw(), 0);
}

TEST(Fixed4, OverflowIsReportedNeverWrapped)
{
    const auto max = Fixed4::fromRaw(std::numeric_limits<std::int64_t>::max());
    const auto min = Fixed4::fromRaw(std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(max.checkedAdd(Fixed4::fromRaw(1)).has_value());
    EXPECT_FALSE(min.checkedSub(Fixed4::fromRaw(1)).has_value());
    EXPECT_FALSE(max.checkedMul(Fixed4::fromRaw(20000)).has_value());
    EXPECT_FALSE(min.checkedMul(Fixed4::fromRaw(-10000)).has_value());
    EXPECT_EQ(max.checkedMul(Fixed4::fromRaw(10000))->raw(), max.raw());
    EXPECT_FALSE(Fixed4::fromInteger(std::numeric_limits<std::int64_t>::max() / 10).has_value());
    EXPECT_EQ(Fixed4::fromInteger(3)->raw(), 30000);
}

TEST(Fixed4, TextAtTheEdgesOfTheRange)
{
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(Fixed4::fromText("922337203685477.5807")->raw(), max);
    EXPECT_EQ(Fixed4::fromText("-922337203685477.5808")->raw(), min);
    EXPECT_FALSE(Fixed4::fromText("922337203685477.5808").has_value());
    // The fifth decimal rounds the value past the largest one.
    EXPECT_FALSE(Fixed4::fromText("922337203685477.58075").has_value());
    EXPECT_FALSE(Fixed4::fromText("-922337203685477.58085").has_value());
    EXPECT_FALSE(Fixed4::fromText(".").has_value());
    EXPECT_EQ(Fixed4::fromText(".5")->raw(), 5000);
    EXPECT_EQ(Fixed4::fromText("+3.")->raw(), 30000);
}

TEST(Fixed4, ProductJustBeyondSixtyFourBitsIsStillExact)
{
    // 3037000500^2 passes 2^63: such a product is rounded in 128 bits, with the same rule.
    const auto a = Fixed4::fromRaw(3037000500);
    EXPECT_EQ(a.checkedMul(a)->raw(), 922337203700025); // 9223372037000250000 / 10000
    EXPECT_EQ(a.checkedMul(Fixed4::fromRaw(-3037000500))->raw(), -922337203700025);
    // The rounding of such products: ...5021 goes up, ...4007 down, both signs alike.
    const auto c = Fixed4::fromRaw(3037000507);
    EXPECT_EQ(Fixed4::fromRaw(3037000503).checkedMul(c)->raw(), 922337206737026);
    EXPECT_EQ(Fixed4::fromRaw(-3037000503).checkedMul(c)->raw(), -922337206737026);
    EXPECT_EQ(Fixed4::fromRaw(3037000501).checkedMul(c)->raw(), 922337206129625);
}

TEST(Fixed4, FromTextAndDouble)
{
    EXPECT_EQ(Fixed4::fromText("107.8682")->raw(), 1078682);
    EXPECT_EQ(Fixed4::fromText("-0.5")->raw(), -5000);
    EXPECT_EQ(Fixed4::fromText("12")->raw(), 120000);
    EXPECT_EQ(Fixed4::fromText("1.00005")->raw(), 10001);
    EXPECT_EQ(Fixed4::fromText("1.00004")->raw(), 10000);
    EXPECT_FALSE(Fixed4::fromText("").has_value());
    EXPECT_FALSE(Fixed4::fromText("1.2.3").has_value());
    EXPECT_FALSE(Fixed4::fromText("99999999999999999999").has_value());
    EXPECT_EQ(Fixed4::fromDouble(2.5)->raw(), 25000);
    EXPECT_EQ(Fixed4::fromDouble(1.23456)->raw(), 12346);
    EXPECT_FALSE(Fixed4::fromDouble(1e300).has_value());
    // Rounded from the exact binary value, not from a product already rounded:
    // 0.12 / 32 is 0.00374999999999999986..., so it rounds down.
    EXPECT_EQ(Fixed4::fromDouble(0.12 / 32)->raw(), 37);
    EXPECT_EQ(Fixed4::fromDouble(-0.12 / 32)->raw(), -37);
    // 0.03125 is exactly a half ten-thousandth above 0.0312: away from zero.
    EXPECT_EQ(Fixed4::fromDouble(0.03125)->raw(), 313);
    EXPECT_EQ(Fixed4::fromDouble(-0.03125)->raw(), -313);
    EXPECT_EQ(Fixed4::fromDouble(0.00005)->raw(), 1); // 0.0000500000000000000024
    EXPECT_EQ(Fixed4::fromDouble(123456789012.34567)->raw(), 1234567890123457);
    EXPECT_FALSE(Fixed4::fromDouble(std::nan("")).has_value());
}

} // namespace
