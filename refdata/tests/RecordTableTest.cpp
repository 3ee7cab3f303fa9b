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

// A click on a column title lists the rows by that column alone: pKa values as numbers
// ("15.7" after "9.25"), text after the numbers, names without regard to case; the second
// click gives the exact reverse, and equal cells keep the key order.
TEST(RecordTable, SortsByOneColumnBothWays)
{
    const std::string pk = pkRecord("NH4+", "NH3", "9.25") + pkRecord("HCl", "Cl-", "-7")
        + pkRecord("H2O", "OH-", "15.7") + pkRecord("hcn", "CN-", "-")
        + pkRecord("CH3COOH", "CH3COO-", "4.76") + pkRecord("HF", "F-", "3.2")
        + pkRecord("H3O+", "H2O", "-1.74") + pkRecord("HF2-", "F-", "3.2");
    const std::size_t keys[] = { 0, 1, 2 };
    RecordTable table(kPKLayout, pk, keys);
    const std::vector<std::string> byAcid { "CH3COOH", "H2O", "H3O+", "HCl", "hcn", "HF", "HF2-",
        "NH4+" };
    ASSERT_EQ(column(table, 0), byAcid);

    struct Case
    {
        std::size_t column;
        bool descending;
        std::vector<std::string> acids;
    };
    const Case cases[] = {
        { 2, false, { "HCl", "H3O+", "HF", "HF2-", "CH3COOH", "NH4+", "H2O", "hcn" } },
        { 2, true, { "hcn", "H2O", "NH4+", "CH3COOH", "HF2-", "HF", "H3O+", "HCl" } },
        // Equal bases (F-) keep the key order: HF before HF2-.
        { 1, false, { "CH3COOH", "HCl", "hcn", "HF", "HF2-", "H3O+", "NH4+", "H2O" } },
        { 0, true, { "NH4+", "HF2-", "HF", "hcn", "HCl", "H3O+", "H2O", "CH3COOH" } },
        { 0, false, byAcid },
        // A column the file does not have leaves the listing as it is.
        { 3, false, byAcid },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            ::testing::Message() << "column " << c.column << (c.descending ? " desc" : ""));
        table.sortByColumn(c.column, c.descending);
        EXPECT_EQ(column(table, 0), c.acids);
    }
    table.sortByColumn(2, false);
    EXPECT_EQ(table.recordNumber(0), 2u);
    EXPECT_EQ(table.cell(0, 2).size(), 14u);
}

TEST(RecordTable, EmptyFileHasNoRow)
{
    const std::size_t keys[] = { 0, 1 };
    const RecordTable table(kConstLayout, "", keys);
    EXPECT_EQ(table.rowCount(), 0u);
    EXPECT_EQ(table.columnCount(), 2u);
    RecordTable sorted(kConstLayout, "", keys);
    sorted.sortByColumn(1, true);
    EXPECT_EQ(sorted.rowCount(), 0u);
}

} // namespace
