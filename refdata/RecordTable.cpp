// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/RecordTable.h"

#include "refdata/Record.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>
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
    int decimals = 0;
    std::uint64_t mantissa = 0;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++digits;
            decimals += separator ? 1 : 0;
            mantissa = mantissa * 10 + std::uint64_t(c - '0');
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
    // Most cells are short decimals: at most 15 digits make an exact double, and so does a
    // power of ten up to 22, so their quotient is the correctly rounded value, the one
    // from_chars gives, at a fraction of the cost.
    constexpr double kPowersOfTen[]
        = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    if (plain.size() == std::size_t(digits + (separator ? 1 : 0) + (plain.front() == '-' ? 1 : 0))
        && digits <= 15) {
        const double value = double(mantissa) / kPowersOfTen[decimals];
        return plain.front() == '-' ? -value : value;
    }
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

namespace
{

// A double as an unsigned number in the same order (negative ones reversed).
std::uint64_t orderedBits(double value)
{
    if (value == 0)
        value = 0; // -0 and +0 are the same number
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & (std::uint64_t(1) << 63)) ? ~bits : bits | (std::uint64_t(1) << 63);
}

// What a sort entry holds of its record's first key cell, ordered like the cells
// themselves wherever they differ: numbers before text, a number by its value then its
// first 7 folded letters, a text by its first 15 folded letters. Equal entries hold equal
// numbers or texts that begin alike, and are told apart by the text of their cells; a
// number whose entry holds its whole cell (short, no letter that folds) is known to equal
// another such cell without reading either: a column of numbers is mostly ties, and
// reading the records for each of them would cost more than the sort itself.
struct SortEntry
{
    std::uint64_t primary;
    std::uint64_t secondary;
    std::uint32_t record;
};
static_assert(sizeof(SortEntry) == 24);

SortEntry makeEntry(std::string_view cell, std::uint32_t record)
{
    const auto letter = [&](std::size_t i) -> std::uint64_t {
        return i < cell.size() ? kFold[std::uint8_t(cell[i])] : 0u;
    };
    if (const auto number = cellNumber(cell)) {
        const std::uint64_t bits = orderedBits(*number);
        // The value's last bit, the first 7 letters, and whether they are the whole cell.
        std::uint64_t secondary = (bits & 1) << 63;
        bool whole = true;
        for (std::size_t i = 0; i < cell.size(); ++i) {
            const auto byte = std::uint8_t(cell[i]);
            if (i < 7) {
                secondary |= letter(i) << (8 * (6 - i) + 7);
                whole = whole && kFold[byte] == byte;
            } else {
                whole = whole && byte == ' ';
            }
        }
        return { bits >> 1, secondary | (whole ? 1u : 0u), record };
    }
    std::uint64_t primary = std::uint64_t(1) << 63;
    for (std::size_t i = 0; i < 7; ++i)
        primary |= letter(i) << (8 * (6 - i));
    std::uint64_t secondary = 0;
    for (std::size_t i = 7; i < 15; ++i)
        secondary = (secondary << 8) | letter(i);
    return { primary, secondary, record };
}

// How two entries compare: -1 or 1 where they decide, 0 where the text of the cells must,
// kSameCells where the cells are the same bytes.
constexpr int kSameCells = 2;
int compareEntries(const SortEntry& x, const SortEntry& y)
{
    if (x.primary != y.primary)
        return x.primary < y.primary ? -1 : 1;
    if (x.primary >> 63) // texts
        return x.secondary == y.secondary ? 0 : (x.secondary < y.secondary ? -1 : 1);
    const std::uint64_t a = x.secondary >> 1;
    const std::uint64_t b = y.secondary >> 1;
    if (a != b)
        return a < b ? -1 : 1;
    return (x.secondary & y.secondary & 1) ? kSameCells : 0;
}

} // namespace

namespace
{

// Counts the work done and tells `progress` about it every kReportEvery steps, so that a
// window asked every few milliseconds can stay live, and a stop comes quickly.
class Steps
{
public:
    static constexpr std::size_t kReportEvery = 16384;

    Steps(const Progress& progress, std::size_t total)
        : m_progress(progress)
        , m_total(total)
    { }

    // False once the progress has asked to stop.
    bool advance(std::size_t steps)
    {
        m_done += steps;
        m_unreported += steps;
        if (!m_progress || m_unreported < kReportEvery)
            return true;
        m_unreported = 0;
        return m_progress(std::min(m_done, m_total), m_total);
    }

    bool finish() { return !m_progress || m_progress(m_total, m_total); }

private:
    const Progress& m_progress;
    std::size_t m_total;
    std::size_t m_done = 0;
    std::size_t m_unreported = 0;
};

// A stable merge sort that can stop between two slices of its work: runs of kRun items are
// sorted on their own, then merged two by two, kRun output items at a time. std::sort
// cannot be stopped half way; this takes the same time within a few percent.
constexpr std::size_t kRun = 16384;

std::size_t mergePasses(std::size_t n)
{
    std::size_t passes = 0;
    for (std::size_t width = kRun; width < n; width *= 2)
        ++passes;
    return passes;
}

// Steps a sort of n items counts: one per item for the runs, one per item and pass.
std::size_t sortSteps(std::size_t n)
{
    return n * (1 + mergePasses(n));
}

template <class T, class Less> bool stoppableSort(std::vector<T>& items, Less less, Steps& steps)
{
    const std::size_t n = items.size();
    for (std::size_t begin = 0; begin < n; begin += kRun) {
        const std::size_t end = std::min(n, begin + kRun);
        std::stable_sort(
            items.begin() + std::ptrdiff_t(begin), items.begin() + std::ptrdiff_t(end), less);
        if (!steps.advance(end - begin))
            return false;
    }
    if (n <= kRun)
        return true;
    std::vector<T> buffer(n);
    std::vector<T>* from = &items;
    std::vector<T>* to = &buffer;
    for (std::size_t width = kRun; width < n; width *= 2) {
        for (std::size_t begin = 0; begin < n; begin += 2 * width) {
            const std::size_t middle = std::min(n, begin + width);
            const std::size_t end = std::min(n, begin + 2 * width);
            std::size_t i = begin, j = middle, k = begin;
            const T* in = from->data();
            T* out = to->data();
            while (k < end) {
                const std::size_t stop = std::min(end, k + kRun);
                const std::size_t start = k;
                for (; k < stop; ++k) {
                    // On a tie the item of the first run goes first: the sort is stable.
                    if (j == end || (i < middle && !less(in[j], in[i])))
                        out[k] = in[i++];
                    else
                        out[k] = in[j++];
                }
                if (!steps.advance(stop - start))
                    return false;
            }
        }
        std::swap(from, to);
    }
    if (from != &items)
        items.swap(buffer);
    return true;
}

} // namespace

RecordTable::RecordTable(const RecordLayout& layout, std::string bytes)
    : m_layout(&layout)
    , m_bytes(std::move(bytes))
{
    assert(m_bytes.size() % layout.recordLength == 0);
    assert(m_bytes.size() / layout.recordLength <= kMaxTableRecords);
}

RecordTable::RecordTable(
    const RecordLayout& layout, std::string bytes, std::span<const std::size_t> keyColumns)
    : RecordTable(layout, std::move(bytes))
{
    listByKeys(keyColumns, {});
}

std::optional<RecordTable> RecordTable::build(const RecordLayout& layout, std::string bytes,
    std::span<const std::size_t> keyColumns, const Progress& progress)
{
    RecordTable table(layout, std::move(bytes));
    if (!table.listByKeys(keyColumns, progress))
        return std::nullopt;
    return table;
}

bool RecordTable::listByKeys(std::span<const std::size_t> keyColumns, const Progress& progress)
{
    const RecordLayout& layout = *m_layout;
    const std::size_t length = layout.recordLength;
    const std::size_t n = m_bytes.size() / length;
    const std::string_view all(m_bytes);
    const auto keyCell = [&](std::uint32_t record, std::size_t c) {
        const FieldLayout& f = layout.fields[keyColumns[c]];
        return all.substr(std::size_t(record) * length + f.offset, f.width);
    };
    Steps steps(progress, n + sortSteps(n) + n);

    // Beside the records themselves, sorting needs 48 bytes per record for a while (the
    // entries and the merge's buffer), and the table keeps 4: memory stays close to the
    // size of the file.
    std::vector<SortEntry> entries(n);
    for (std::size_t i = 0; i < n; ++i) {
        entries[i] = keyColumns.empty() ? SortEntry { 0, 0, std::uint32_t(i) }
                                        : makeEntry(keyCell(std::uint32_t(i), 0), std::uint32_t(i));
        if (!steps.advance(1))
            return false;
    }
    const auto less = [&](const SortEntry& x, const SortEntry& y) {
        const int entries = compareEntries(x, y);
        if (entries == -1 || entries == 1)
            return entries < 0;
        if (entries == 0 && !keyColumns.empty()) {
            if (const int order = compareText(keyCell(x.record, 0), keyCell(y.record, 0));
                order != 0)
                return order < 0;
        }
        for (std::size_t c = 1; c < keyColumns.size(); ++c) {
            if (const int order = compareCells(keyCell(x.record, c), keyCell(y.record, c));
                order != 0)
                return order < 0;
        }
        // Equal keys keep the order of the file.
        return x.record < y.record;
    };
    if (!stoppableSort(entries, less, steps))
        return false;
    std::vector<std::uint32_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = entries[i].record;
    if (!steps.finish())
        return false;
    m_order = order;
    m_keyOrder = std::move(order);
    return true;
}

void RecordTable::sortByColumn(std::size_t column, bool descending)
{
    if (auto order = orderByColumn(column, descending))
        setOrder(std::move(*order));
}

std::optional<RecordTable::Order> RecordTable::orderByColumn(
    std::size_t column, bool descending, const Progress& progress) const
{
    if (column >= m_layout->fields.size())
        return std::nullopt;
    const FieldLayout& f = m_layout->fields[column];
    const std::size_t length = m_layout->recordLength;
    const std::size_t n = m_keyOrder.size();
    const auto cellOf = [&](std::uint32_t record) {
        return std::string_view(m_bytes).substr(std::size_t(record) * length + f.offset, f.width);
    };
    Steps steps(progress, n + sortSteps(n) + n);
    // Each cell is read once, in the order of the file (memory read in one sweep), into an
    // entry that orders it the way compareCells does wherever the entries differ; it holds
    // the record's place in the key listing, which breaks ties so that equal cells keep
    // that order. Records are then read again only for cells that begin alike.
    std::vector<std::uint32_t> place(n);
    for (std::size_t i = 0; i < n; ++i)
        place[m_keyOrder[i]] = std::uint32_t(i);
    std::vector<SortEntry> entries(n);
    for (std::uint32_t record = 0; record < n; ++record) {
        entries[record] = makeEntry(cellOf(record), place[record]);
        if (!steps.advance(1))
            return std::nullopt;
    }
    place = {};
    const auto less = [&](const SortEntry& x, const SortEntry& y) {
        const int entries = compareEntries(x, y);
        if (entries == -1 || entries == 1)
            return entries < 0;
        if (entries == 0) {
            if (const int order
                = compareText(cellOf(m_keyOrder[x.record]), cellOf(m_keyOrder[y.record]));
                order != 0)
                return order < 0;
        }
        return x.record < y.record;
    };
    if (!stoppableSort(entries, less, steps))
        return std::nullopt;
    // The rows shown stay as they are until the new listing is whole (setOrder).
    Order order;
    order.m_records.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        order.m_records[i] = m_keyOrder[entries[i].record];
        if (!steps.advance(1))
            return std::nullopt;
    }
    if (descending)
        std::reverse(order.m_records.begin(), order.m_records.end());
    if (!steps.finish())
        return std::nullopt;
    return order;
}

void RecordTable::setOrder(Order order)
{
    assert(order.m_records.size() == m_order.size());
    m_order = std::move(order.m_records);
}

std::string_view RecordTable::cell(std::size_t row, std::size_t column) const
{
    const FieldLayout& f = m_layout->fields[column];
    return std::string_view(m_bytes).substr(
        std::size_t(m_order[row]) * m_layout->recordLength + f.offset, f.width);
}

std::string_view RecordTable::recordCell(std::size_t record, std::size_t column) const
{
    const FieldLayout& f = m_layout->fields[column];
    return std::string_view(m_bytes).substr(
        (record - 1) * m_layout->recordLength + f.offset, f.width);
}

} // namespace velmora::refdata
