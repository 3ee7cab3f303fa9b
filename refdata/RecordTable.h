// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/RecordLayout.h"

#include <cstdint>
#include <functional>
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

/// Told how far a long piece of work has gone (`done` of `total` steps, `done` never going
/// back); returns false to stop the work, which then changes nothing. Called often enough
/// (every few milliseconds of work) for a window to stay live and for a stop to be quick.
using Progress = std::function<bool(std::size_t done, std::size_t total)>;

/// The records of one file, loaded once and listed in the order of its key columns.
class RecordTable
{
public:
    /// A listing of the rows, as orderByColumn makes it for setOrder.
    class Order
    {
    public:
        std::size_t size() const { return m_records.size(); }

    private:
        friend class RecordTable;
        std::vector<std::uint32_t> m_records;
    };

    /// `bytes` holds whole records one after the other (its length is a multiple of L),
    /// at most kMaxTableRecords of them.
    RecordTable(
        const RecordLayout& layout, std::string bytes, std::span<const std::size_t> keyColumns);
    /// The same, reporting to `progress`; nothing when it stops the work.
    static std::optional<RecordTable> build(const RecordLayout& layout, std::string bytes,
        std::span<const std::size_t> keyColumns, const Progress& progress);

    std::size_t rowCount() const { return m_order.size(); }
    std::size_t columnCount() const { return m_layout->fields.size(); }
    /// The stored bytes of one cell, padding included; `row` counts in sorted order.
    std::string_view cell(std::size_t row, std::size_t column) const;
    /// The same by record number (from 1), in the order of the file.
    std::string_view recordCell(std::size_t record, std::size_t column) const;
    /// Record number (from 1) in the file of the row `row`.
    std::size_t recordNumber(std::size_t row) const { return m_order[row] + 1; }

    /// Lists the rows by the cells of `column` alone, compared as compareCells does (numbers
    /// by value before text); rows with equal cells keep their order in the key listing.
    /// `descending` lists the exact reverse. Out-of-range columns change nothing.
    void sortByColumn(std::size_t column, bool descending);
    /// The listing sortByColumn would make, worked out beside the current one, which stays
    /// until setOrder: nothing when `progress` stops the work or `column` is out of range.
    std::optional<Order> orderByColumn(
        std::size_t column, bool descending, const Progress& progress = {}) const;
    /// Lists the rows as `order`, made by orderByColumn of this table.
    void setOrder(Order order);

private:
    RecordTable(const RecordLayout& layout, std::string bytes);
    bool listByKeys(std::span<const std::size_t> keyColumns, const Progress& progress);

    const RecordLayout* m_layout;
    std::string m_bytes;
    std::vector<std::uint32_t> m_order;
    std::vector<std::uint32_t> m_keyOrder; // the listing by the key columns
};

} // namespace velmora::refdata
