// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/RecordTable.h"

#include "refdata/Record.h"
#include "refdata/tests/TestFiles.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

using namespace velmora::refdata;
using namespace velmora::refdata::testdata;

TEST(CellNumber, ReadsTheNumbersOfTheRule)
{
    struct Case
    {
        const char* text;
        double value;
    };
    const Case numbers[] = {
        { "-0.44", -0.44 },
        { "1.38E-23", 1.38e-23 },
        { "6,022", 6.022 },
        { "  +1.5   ", 1.5 },
        { ".5", 0.5 },
        { "5.", 5.0 },
        { "12", 12.0 },
        { "6.02e23", 6.02e23 },
        { "-2,87E+1", -28.7 },
        { "0", 0.0 },
    };
    for (const Case& c : numbers) {
        SCOPED_TRACE(c.text);
        const auto value = cellNumber(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_NEAR(*value, c.value, std::abs(c.value) * 1e-12);
    }
    for (const char* text : { "", "   ", "-", "+", ".", "1,234.5", "6.022 10^23", "1e", "E5", "inf",
             "nan", "1e+", "0x10", "12a", "a12", "1 2", "--1", "1.2.3" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(cellNumber(text).has_value());
    }
}

TEST(CompareCells, NumbersByValueBeforeTextWithoutCaseOrAccents)
{
    // Each cell sorts strictly before the next one.
    const char* ordered[] = { "-2.87", "-0,44", "-0.3", "0", "1.38E-23", "1.5", "2", "10", "1e3",
        "abc", "\xC5ngstr\xF6m",
        "\xC9"
        "cole",
        "ecole2", "Fe", "fer", "z\xE9ro" };
    const std::size_t n = std::size(ordered);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            SCOPED_TRACE(std::string(ordered[i]) + " vs " + ordered[j]);
            const int order = compareCells(ordered[i], ordered[j]);
            EXPECT_EQ(order < 0, i < j);
            EXPECT_EQ(order == 0, i == j);
        }
    }
    // Equal values written differently still have a fixed order, and padding is ignored
    // when a cell reads as a number.
    EXPECT_NE(compareCells("6,022", "6.022"), 0);
    EXPECT_EQ(compareCells("2  ", "2  "), 0);
    EXPECT_LT(compareCells("9   ", "10  "), 0);
}

std::string trimmed(std::string_view cell)
{
    return std::string(trimSpaces(cell));
}

std::vector<std::string> column(const RecordTable& table, std::size_t c)
{
    std::vector<std::string> out;
    for (std::size_t r = 0; r < table.rowCount(); ++r)
        out.emplace_back(trimmed(table.cell(r, c)));
    return out;
}

TEST(RecordTable, SortsOnItsKeyColumnsAndKeepsThePadding)
{
    const std::string redox = redoxRecord("Cu2+", "Cu", "0.34") + redoxRecord("Zn2+", "Zn", "-0,76")
        + redoxRecord("Ag+", "Ag", "0.8") + redoxRecord("Li+", "Li", "-3.04")
        + redoxRecord("H+", "H2", "0") + redoxRecord("X", "Y", "?");
    const std::size_t keys[] = { 2 };
    const RecordTable table(kRedoxLayout, redox, keys);
    EXPECT_EQ(
        column(table, 2), (std::vector<std::string> { "-3.04", "-0,76", "0", "0.34", "0.8", "?" }));
    EXPECT_EQ(
        column(table, 0), (std::vector<std::string> { "Li+", "Zn2+", "H+", "Cu2+", "Ag+", "X" }));
    EXPECT_EQ(table.cell(0, 0).size(), 35u);
    EXPECT_EQ(table.recordNumber(0), 4u);
}

TEST(RecordTable, LaterKeysBreakTiesAndEqualRowsKeepFileOrder)
{
    const std::string pk = pkRecord("HF", "F-", "3.2") + pkRecord("acide", "b", "2")
        + pkRecord("Acide", "a", "10") + pkRecord("acide", "a", "9") + pkRecord("HF", "F-", "3.2");
    const std::size_t keys[] = { 0, 1, 2 };
    const RecordTable table(kPKLayout, pk, keys);
    // Acids differing only in case sort together, upper case first; then by base.
    EXPECT_EQ(column(table, 2), (std::vector<std::string> { "10", "9", "2", "3.2", "3.2" }));
    EXPECT_EQ(table.recordNumber(3), 1u);
    EXPECT_EQ(table.recordNumber(4), 5u);
}

TEST(RecordTable, EmptyFileHasNoRow)
{
    const std::size_t keys[] = { 0, 1 };
    const RecordTable table(kConstLayout, "", keys);
    EXPECT_EQ(table.rowCount(), 0u);
    EXPECT_EQ(table.columnCount(), 2u);
}

} // namespace
