// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/RecordLayout.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::refdata
{

/// The number a cell reads as, if any. After removing the spaces around it, the text must
/// be: an optional sign (+ or -), digits with at most one decimal separator (a point or a
/// comma, whatever the regional settings) and at least one digit, then optionally an
/// exponent: E or e, an optional sign and at least one digit.
/// So "-0.44", "1.38E-23", "6,022", ".5" and "12" are numbers; "6.022 10^23", "1,234.5",
/// "1e", "E5", "-", "inf" and an empty cell are text.
std::optional<double> cellNumber(std::string_view bytes);

/// Ascending order of two cells (Windows-1252 bytes): negative, 0 or positive.
/// Numbers come before text and compare by value; text compares letter by letter without
/// regard to case or accents ("é" sorts with "e"), and ties are broken by the bytes
/// themselves so that the order is total.
int compareCells(std::string_view a, std::string_view b);

/// The most records a table lists: its record numbers are kept in 32 bits, and a file
/// beyond this (about 1.9 GB of constants) would take longer to read and sort than anyone
/// waits for a window.
inline constexpr std::uint64_t kMaxTableRecords = 20'000'000;

/// The records of one file, loaded once and listed in the order of its key columns.
class RecordTable
{
public:
    /// `bytes` holds whole records one after the other (its length is a multiple of L),
    /// at most kMaxTableRecords of them.
    RecordTable(
        const RecordLayout& layout, std::string bytes, std::span<const std::size_t> keyColumns);

    std::size_t rowCount() const { return m_order.size(); }
    std::size_t columnCount() const { return m_layout->fields.size(); }
    /// The stored bytes of one cell, padding included; `row` counts in sorted order.
    std::string_view cell(std::size_t row, std::size_t column) const;
    /// Record number (from 1) in the file of the row `row`.
    std::size_t recordNumber(std::size_t row) const { return m_order[row] + 1; }

    /// Lists the rows by the cells of `column` alone, compared as compareCells does (numbers
    /// by value before text); rows with equal cells keep their order in the key listing.
    /// `descending` lists the exact reverse. Out-of-range columns change nothing.
    void sortByColumn(std::size_t column, bool descending);

private:
    const RecordLayout* m_layout;
    std::string m_bytes;
    std::vector<std::uint32_t> m_order;
    std::vector<std::uint32_t> m_keyOrder; // the listing by the key columns
};

} // namespace velmora::refdata
