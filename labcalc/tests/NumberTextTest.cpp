// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/NumberText.h"

#include <gtest/gtest.h>

namespace
{

using velmora::labcalc::readNumber;
using velmora::labcalc::significantText;

TEST(NumberText, ReadsAPointOrACommaAndNothingElse)
{
    struct Case
    {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        { "1.5", 1.5 },
        { "1,5", 1.5 },
        { "  -2,5e3 ", -2500 },
        { "+.5", 0.5 },
        { "7.", 7 },
        { "6.022E23", 6.022e23 },
        { "", std::nullopt },
        { "   ", std::nullopt },
        { "abc", std::nullopt },
        { "1,2,3", std::nullopt },
        { "1.2.3", std::nullopt },
        { "1 000", std::nullopt },
        { "2e", std::nullopt },
        { ".", std::nullopt },
        { "-", std::nullopt },
        { "12 g", std::nullopt },
        { "1e999", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = readNumber(c.text);
        ASSERT_EQ(read.has_value(), c.value.has_value());
        if (read) {
            EXPECT_DOUBLE_EQ(*read, *c.value);
        }
    }
}

TEST(NumberText, FourSignificantFiguresWithTheirZeros)
{
    struct Case
    {
        double value;
        char separator;
        const char* shown;
    };
    const Case cases[] = {
        { 1.46106, ',', "1,461" },
        { 22.4139, '.', "22.41" },
        { 0.1, ',', "0,1000" },
        { 250, ',', "250,0" },
        { 9.99996, '.', "10.00" },
        { 12346, '.', "12350" },
        { 101325, ',', "1,013E+05" },
        { 6.02214076e23, ',', "6,022E+23" },
        { 0.001234, '.', "0.001234" },
        { 0.0001234, '.', "1.234E-04" },
        { -8.2809, ',', "-8,281" },
        { 0, ',', "0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(significantText(c.value, c.separator), c.shown);
    }
    EXPECT_EQ(significantText(1.0 / 0.0, '.'), "");
}

} // namespace
