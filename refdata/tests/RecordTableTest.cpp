// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/RecordTable.h"

#include "refdata/Record.h"
#include "refdata/tests/TestFiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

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

// Numbers are sorted by their exact value: a short decimal read the quick way is the very
// double the general reading gives, to the last bit.
TEST(CellNumber, ShortDecimalsAreReadExactly)
{
    std::mt19937_64 random(31);
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + int(random() % 15);
        std::string text;
        for (int d = 0; d < digits; ++d)
            text += char('0' + random() % 10);
        const std::size_t point = random() % (text.size() + 1);
        text.insert(point, 1, i % 2 ? ',' : '.');
        if (random() % 3 == 0)
            text.insert(0, 1, '-');
        std::string plain = text;
        std::replace(plain.begin(), plain.end(), ',', '.');
        double expected = 0;
        std::from_chars(plain.data(), plain.data() + plain.size(), expected);
        const auto value = cellNumber(text);
        ASSERT_TRUE(value.has_value()) << text;
        ASSERT_EQ(*value, expected) << text;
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

// A table large enough for the sort to go through several slices and merges, with many
// equal cells, numbers written several ways, and text differing only by case or accents.
std::string manyPkRecords(std::size_t n)
{
    // Equal numbers short enough for their whole text to fit in a sort entry, and others
    // that do not ("1.0000000001", a capital E, a leading blank).
    const char* cells[] = { "1", "1.0", "-2", "3,5", "1e2", "abc", "ABC", "Abd",
        "\xE9"
        "cole",
        "ecole", "", "zz", "0", "-0", "10", "1E0", " 1", "1.0000000001", "1.00000000010",
        "100e-2" };
    std::mt19937 random(2024);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(cells) - 1);
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i)
        bytes += pkRecord(cells[pick(random)], cells[pick(random)], cells[pick(random)]);
    return bytes;
}

std::vector<std::size_t> recordsOf(const RecordTable& table)
{
    std::vector<std::size_t> out;
    for (std::size_t r = 0; r < table.rowCount(); ++r)
        out.push_back(table.recordNumber(r));
    return out;
}

std::string_view cellOf(const std::string& bytes, std::size_t record, std::size_t c)
{
    const FieldLayout& f = kPKLayout.fields[c];
    return std::string_view(bytes).substr(
        (record - 1) * kPKLayout.recordLength + f.offset, f.width);
}

// The sort that reports its progress and can stop gives the same listing as a plain
// comparison of the cells, key after key, equal rows in file order.
TEST(RecordTable, LargeTableListsLikeAPlainComparison)
{
    const std::size_t n = 70000;
    const std::string bytes = manyPkRecords(n);
    const std::size_t keys[] = { 0, 1, 2 };
    std::vector<std::size_t> records(n);
    std::iota(records.begin(), records.end(), 1);
    std::vector<std::size_t> expected = records;
    std::stable_sort(expected.begin(), expected.end(), [&](std::size_t x, std::size_t y) {
        for (std::size_t c = 0; c < 3; ++c)
            if (const int order = compareCells(cellOf(bytes, x, c), cellOf(bytes, y, c));
                order != 0)
                return order < 0;
        return false;
    });
    RecordTable table(kPKLayout, bytes, keys);
    ASSERT_EQ(recordsOf(table), expected);

    // By one column: equal cells keep the key order; descending is the exact reverse.
    const std::vector<std::size_t> keyOrder = expected;
    for (std::size_t column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        std::vector<std::size_t> byColumn = keyOrder;
        std::stable_sort(byColumn.begin(), byColumn.end(), [&](std::size_t x, std::size_t y) {
            return compareCells(cellOf(bytes, x, column), cellOf(bytes, y, column)) < 0;
        });
        table.sortByColumn(column, false);
        EXPECT_EQ(recordsOf(table), byColumn);
        std::reverse(byColumn.begin(), byColumn.end());
        table.sortByColumn(column, true);
        EXPECT_EQ(recordsOf(table), byColumn);
    }
}

// What a progress callback saw, and at which call it stops the work (0: never).
struct Recorder
{
    std::size_t stopAt = 0;
    std::vector<std::pair<std::size_t, std::size_t>> calls;

    Progress progress()
    {
        return [this](std::size_t done, std::size_t total) {
            calls.emplace_back(done, total);
            return calls.size() != stopAt;
        };
    }
};

void expectSteadyProgress(const Recorder& recorder, bool complete)
{
    ASSERT_GE(recorder.calls.size(), 5u) << "too few reports for a window to stay live";
    const std::size_t total = recorder.calls.front().second;
    for (std::size_t i = 0; i < recorder.calls.size(); ++i) {
        EXPECT_EQ(recorder.calls[i].second, total);
        EXPECT_LE(recorder.calls[i].first, total);
        if (i > 0) {
            EXPECT_GE(recorder.calls[i].first, recorder.calls[i - 1].first);
        }
    }
    if (complete) {
        EXPECT_EQ(recorder.calls.back().first, total);
    }
}

TEST(RecordTable, BuildingReportsAndStopsAtAnyStep)
{
    const std::size_t n = 70000;
    const std::string bytes = manyPkRecords(n);
    const std::size_t keys[] = { 0, 1, 2 };
    Recorder whole;
    const auto built = RecordTable::build(kPKLayout, bytes, keys, whole.progress());
    ASSERT_TRUE(built.has_value());
    expectSteadyProgress(whole, true);
    EXPECT_EQ(recordsOf(*built), recordsOf(RecordTable(kPKLayout, bytes, keys)));

    // Stopped while reading the cells, while sorting, at the very end: no table.
    for (const std::size_t stopAt :
        { std::size_t(1), whole.calls.size() / 2, whole.calls.size() }) {
        SCOPED_TRACE(stopAt);
        Recorder stopped { stopAt, {} };
        EXPECT_FALSE(RecordTable::build(kPKLayout, bytes, keys, stopped.progress()).has_value());
        EXPECT_EQ(stopped.calls.size(), stopAt);
    }
}

TEST(RecordTable, StoppedColumnSortLeavesTheListing)
{
    const std::size_t n = 70000;
    const std::string bytes = manyPkRecords(n);
    const std::size_t keys[] = { 0, 1, 2 };
    RecordTable table(kPKLayout, bytes, keys);
    table.sortByColumn(1, true);
    const std::vector<std::size_t> before = recordsOf(table);

    Recorder whole;
    auto order = table.orderByColumn(2, false, whole.progress());
    ASSERT_TRUE(order.has_value());
    expectSteadyProgress(whole, true);
    // Worked out beside the listing: nothing changes until it is set.
    EXPECT_EQ(recordsOf(table), before);

    for (const std::size_t stopAt :
        { std::size_t(1), whole.calls.size() / 2, whole.calls.size() }) {
        SCOPED_TRACE(stopAt);
        Recorder stopped { stopAt, {} };
        EXPECT_FALSE(table.orderByColumn(2, true, stopped.progress()).has_value());
        EXPECT_EQ(stopped.calls.size(), stopAt);
        EXPECT_EQ(recordsOf(table), before);
    }

    table.setOrder(std::move(*order));
    RecordTable plain(kPKLayout, bytes, keys);
    plain.sortByColumn(2, false);
    EXPECT_EQ(recordsOf(table), recordsOf(plain));
}

} // namespace
