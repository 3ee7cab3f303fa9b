// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/RecordTable.h"

#include "refdata/Record.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>

namespace velmora::refdata
{

namespace
{

// The normalised copy of a number's text, kept off the heap.
class SmallText
{
public:
    void operator+=(char c) { m_data[m_size++] = c; }
    const char* data() const { return m_data.data(); }
    std::size_t size() const { return m_size; }
    char front() const { return m_data[0]; }
    std::string_view view() const { return { m_data.data(), m_size }; }

private:
    std::array<char, 72> m_data {};
    std::size_t m_size = 0;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Letters of Windows-1252 folded to lower case without accents; other bytes stay.
constexpr std::array<std::uint8_t, 256> makeFolding()
{
    std::array<std::uint8_t, 256> fold {};
    for (int i = 0; i < 256; ++i)
        fold[i] = std::uint8_t(i);
    for (int c = 'A'; c <= 'Z'; ++c)
        fold[c] = std::uint8_t(c - 'A' + 'a');
    const auto set = [&](std::string_view bytes, char base) {
        for (const char b : bytes)
            fold[std::uint8_t(b)] = std::uint8_t(base);
    };
    set("\xC0\xC1\xC2\xC3\xC4\xC5\xE0\xE1\xE2\xE3\xE4\xE5", 'a');
    set("\xC7\xE7", 'c');
    set("\xC8\xC9\xCA\xCB\xE8\xE9\xEA\xEB", 'e');
    set("\xCC\xCD\xCE\xCF\xEC\xED\xEE\xEF", 'i');
    set("\xD1\xF1", 'n');
    set("\xD2\xD3\xD4\xD5\xD6\xD8\xF2\xF3\xF4\xF5\xF6\xF8", 'o');
    set("\xD9\xDA\xDB\xDC\xF9\xFA\xFB\xFC", 'u');
    set("\xDD\xFD\xFF\x9F", 'y');
    set("\x8A\x9A", 's');
    set("\x8E\x9E", 'z');
    return fold;
}

constexpr std::array<std::uint8_t, 256> kFold = makeFolding();

int compareText(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int fa = kFold[std::uint8_t(a[i])];
        const int fb = kFold[std::uint8_t(b[i])];
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int raw = a.compare(b);
    return raw < 0 ? -1 : (raw > 0 ? 1 : 0);
}

} // namespace

std::optional<double> cellNumber(std::string_view bytes)
{
    const std::string_view text = trimSpaces(bytes);
    // Longer than any field: such a text is not read as a number.
    if (text.size() > 64)
        return std::nullopt;
    std::size_t i = 0;
    SmallText plain;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            plain += '-';
        ++i;
    }
    int digits = 0;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++digits;
            plain += c;
        } else if ((c == '.' || c == ',') && !separator) {
            separator = true;
            plain += '.';
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            plain += text[i++];
        int exponentDigits = 0;
        for (; i < text.size() && isDigit(text[i]); ++i, ++exponentDigits)
            plain += text[i];
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Beyond the range of a double: still a number, on the side its sign says.
        const bool negativeExponent = plain.view().find("e-") != std::string_view::npos;
        const double magnitude = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
        return plain.front() == '-' ? -magnitude : magnitude;
    }
    if (error != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

int compareCells(std::string_view a, std::string_view b)
{
    const auto na = cellNumber(a);
    const auto nb = cellNumber(b);
    if (na && nb) {
        if (*na != *nb)
            return *na < *nb ? -1 : 1;
        return compareText(a, b);
    }
    if (na || nb)
        return na ? -1 : 1;
    return compareText(a, b);
}

RecordTable::RecordTable(
    const RecordLayout& layout, std::string bytes, std::span<const std::size_t> keyColumns)
    : m_layout(&layout)
    , m_bytes(std::move(bytes))
{
    const std::size_t length = layout.recordLength;
    assert(m_bytes.size() % length == 0);
    const std::size_t n = m_bytes.size() / length;
    m_order.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        m_order[i] = std::uint32_t(i);

    // Each key cell is classified once: its number if it reads as one, else the first
    // folded letters of its text, so that most comparisons need not reach the records.
    struct Key
    {
        double number;
        std::uint64_t prefix[2];
        bool isNumber;
    };
    const std::size_t columns = keyColumns.size();
    const auto makeKey = [&](std::size_t record, std::size_t c) {
        const FieldLayout& f = layout.fields[keyColumns[c]];
        const std::string_view text
            = std::string_view(m_bytes).substr(record * length + f.offset, f.width);
        const auto number = cellNumber(text);
        Key key { number.value_or(0.0), { 0, 0 }, number.has_value() };
        // Equal numbers written differently are ordered by their text, as other text.
        for (std::size_t i = 0; i < 16; ++i) {
            std::uint64_t& word = key.prefix[i / 8];
            word = (word << 8) | (i < text.size() ? kFold[std::uint8_t(text[i])] : 0u);
        }
        return key;
    };
    // The first key travels with the record number; the others are looked up on ties.
    struct Entry
    {
        Key first;
        std::uint32_t record;
    };
    std::vector<Entry> entries(n);
    std::vector<Key> later(n * (columns > 0 ? columns - 1 : 0));
    for (std::size_t i = 0; i < n; ++i) {
        if (columns > 0)
            entries[i] = { makeKey(i, 0), std::uint32_t(i) };
        else
            entries[i] = { Key {}, std::uint32_t(i) };
        for (std::size_t c = 1; c < columns; ++c)
            later[i * (columns - 1) + c - 1] = makeKey(i, c);
    }
    const auto compareKeys
        = [&](const Key& kx, const Key& ky, std::uint32_t x, std::uint32_t y, std::size_t c) {
              if (kx.isNumber != ky.isNumber)
                  return kx.isNumber ? -1 : 1;
              if (kx.isNumber && kx.number != ky.number)
                  return kx.number < ky.number ? -1 : 1;
              for (int w = 0; w < 2; ++w) {
                  if (kx.prefix[w] != ky.prefix[w])
                      return kx.prefix[w] < ky.prefix[w] ? -1 : 1;
              }
              const FieldLayout& f = layout.fields[keyColumns[c]];
              return compareText(std::string_view(m_bytes).substr(x * length + f.offset, f.width),
                  std::string_view(m_bytes).substr(y * length + f.offset, f.width));
          };
    const auto less = [&](const Entry& ex, const Entry& ey) {
        if (columns == 0)
            return false;
        if (const int order = compareKeys(ex.first, ey.first, ex.record, ey.record, 0); order != 0)
            return order < 0;
        for (std::size_t c = 1; c < columns; ++c) {
            const Key& kx = later[ex.record * (columns - 1) + c - 1];
            const Key& ky = later[ey.record * (columns - 1) + c - 1];
            if (const int order = compareKeys(kx, ky, ex.record, ey.record, c); order != 0)
                return order < 0;
        }
        return false;
    };
    // Equal keys keep the order of the file.
    std::stable_sort(entries.begin(), entries.end(), less);
    for (std::size_t i = 0; i < n; ++i)
        m_order[i] = entries[i].record;
    m_keyOrder = m_order;
}

void RecordTable::sortByColumn(std::size_t column, bool descending)
{
    if (column >= m_layout->fields.size())
        return;
    const FieldLayout& f = m_layout->fields[column];
    const std::size_t length = m_layout->recordLength;
    const auto cellOf = [&](std::uint32_t record) {
        return std::string_view(m_bytes).substr(record * length + f.offset, f.width);
    };
    // Each cell is read as a number once, by record.
    std::vector<std::optional<double>> numbers(m_keyOrder.size());
    for (std::uint32_t record : m_keyOrder)
        numbers[record] = cellNumber(cellOf(record));

    m_order = m_keyOrder;
    std::stable_sort(m_order.begin(), m_order.end(), [&](std::uint32_t x, std::uint32_t y) {
        const auto& nx = numbers[x];
        const auto& ny = numbers[y];
        if (nx.has_value() != ny.has_value())
            return nx.has_value();
        if (nx && *nx != *ny)
            return *nx < *ny;
        return compareText(cellOf(x), cellOf(y)) < 0;
    });
    if (descending)
        std::reverse(m_order.begin(), m_order.end());
}

std::string_view RecordTable::cell(std::size_t row, std::size_t column) const
{
    const FieldLayout& f = m_layout->fields[column];
    return std::string_view(m_bytes).substr(
        std::size_t(m_order[row]) * m_layout->recordLength + f.offset, f.width);
}

} // namespace velmora::refdata
