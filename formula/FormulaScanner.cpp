// SPDX-License-Identifier: GPL-3.0-or-later
//
// One left-to-right pass reads a formula; nothing is ever rejected.
//
//   formula = { "(" | ")" count | symbol count | any other character } ;
//   symbol  = capital [ second letter ]       (see recognizeSymbol)
//   count   = { digit | "." }                 (its leading decimal number; empty = 1)
//
// Each nesting level has its own accumulator. ")" multiplies the innermost open level
// by its count and adds it to the level outside; a ")" with no open level multiplies the
// outermost level itself; levels still open at the end count once.
//
//   Ca(OH)2      40.078 + 2 x (15.9994 + 1.0079)
//   CuSO4.5H2O   the count of the first O is 4.5, not a hydrate
//   H)2          2 x 1.0079
//
// The two calculators share this scanner and differ only in what they accumulate per
// level: a mass, or a count of atoms per symbol. The molar mass keeps one number per
// open level; the counts keep per level only the symbols met inside it, so memory
// grows with the nesting depth, not with depth x 103.
#include "formula/FormulaScanner.h"

#include "numbers/Wide.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velmora::formula
{

namespace
{

constexpr std::int64_t kScale = Fixed4::kScale;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Adds `value` to `sum` in place; false when the sum does not fit.
bool addTo(Fixed4& sum, Fixed4 value)
{
    const std::optional<Fixed4> result = sum.checkedAdd(value);
    if (result)
        sum = *result;
    return result.has_value();
}

// The scanning loop shared by every calculator. The sink receives the symbols with
// their counts and the parentheses, by nesting depth (0 = outside every parenthesis).
template <class Sink> bool scan(std::string_view formula, Calculator calculator, Sink& sink)
{
    std::size_t depth = 0;
    std::size_t i = 0;
    const std::size_t length = formula.size();
    while (i < length) {
        const char c = formula[i];
        if (c == '(') {
            ++depth;
            sink.open(depth);
            ++i;
            continue;
        }
        if (c == ')') {
            ++i;
            const std::optional<Fixed4> count = Test_Chiffre(formula, i);
            if (!count)
                return false;
            if (depth >= 1) {
                if (!sink.close(depth, *count))
                    return false;
                --depth;
            } else if (!sink.multiplyOutermost(*count)) {
                return false;
            }
            continue;
        }
        const Recognition symbol = recognizeSymbol(formula, i, calculator);
        if (symbol.length == 0) {
            sink.skip(formula, i);
            ++i;
            continue;
        }
        const std::size_t start = i;
        i += symbol.length;
        const std::optional<Fixed4> count = Test_Chiffre(formula, i);
        if (!count)
            return false;
        if (symbol.entry >= 0) {
            if (!sink.add(depth, symbol.entry, *count))
                return false;
        } else {
            sink.unknownPair(formula.substr(start, i - start));
        }
    }
    return sink.finish(depth);
}

// Per-level storage that keeps the first levels inside the object: most formulas nest
// a level or two, and a calculation then allocates nothing.
template <class Level, std::size_t kInline> class LevelStack
{
public:
    Level& operator[](std::size_t depth)
    {
        return depth < kInline ? m_inline[depth] : m_spilled[depth - kInline];
    }
    // Makes `depth` addressable; levels are entered one at a time.
    void reach(std::size_t depth)
    {
        if (depth >= kInline && depth - kInline == m_spilled.size())
            m_spilled.emplace_back();
    }

private:
    std::array<Level, kInline> m_inline {};
    std::vector<Level> m_spilled;
};

class MassSink
{
public:
    bool add(std::size_t depth, int entry, Fixed4 count)
    {
        const std::optional<Fixed4> product
            = m_table[static_cast<std::size_t>(entry)].mass.checkedMul(count);
        return product && addTo(m_levels[depth], *product);
    }
    // A level deeper than the current one is always back at 0.
    void open(std::size_t depth) { m_levels.reach(depth); }
    bool close(std::size_t depth, Fixed4 count)
    {
        const Fixed4 group = m_levels[depth];
        m_levels[depth] = Fixed4();
        const std::optional<Fixed4> product = group.checkedMul(count);
        return product && addTo(m_levels[depth - 1], *product);
    }
    bool multiplyOutermost(Fixed4 count)
    {
        const std::optional<Fixed4> product = m_levels[0].checkedMul(count);
        if (!product)
            return false;
        m_levels[0] = *product;
        return true;
    }
    void skip(std::string_view, std::size_t) { }
    void unknownPair(std::string_view) { }
    bool finish(std::size_t depth)
    {
        for (std::size_t level = 0; level <= depth; ++level) {
            if (!addTo(m_total, m_levels[level]))
                return false;
        }
        return true;
    }
    Fixed4 total() const { return m_total; }

private:
    std::span<const MassEntry, kTableMassesSize> m_table = tableMasses();
    LevelStack<Fixed4, 16> m_levels;
    Fixed4 m_total;
};

// Counts per symbol. Only the levels 0 to the current depth can hold anything, and
// symbols are only ever added to the innermost one, so all levels live in one stack of
// terms: level d is the segment that starts at m_levelStart[d]. Each level holds only
// the symbols met inside it.
class CountSink
{
public:
    explicit CountSink(Reading* reading = nullptr)
        : m_reading(reading)
    {
        m_terms.reserve(16);
    }

    bool add(std::size_t, int entry, Fixed4 count)
    {
        for (std::size_t i = innermostStart(); i < m_terms.size(); ++i) {
            if (m_terms[i].entry == entry)
                return addTo(m_terms[i].count, count);
        }
        m_terms.push_back({ entry, count });
        return true;
    }
    void open(std::size_t) { m_levelStart.push_back(m_terms.size()); }
    bool close(std::size_t, Fixed4 count)
    {
        const std::size_t inner = m_levelStart.back();
        m_levelStart.pop_back();
        const std::size_t outer = innermostStart();
        // Terms of the closed level either join the same symbol one level out or stay
        // where they are, which makes them part of that level.
        std::size_t kept = inner;
        for (std::size_t i = inner; i < m_terms.size(); ++i) {
            const std::optional<Fixed4> product = m_terms[i].count.checkedMul(count);
            if (!product)
                return false;
            Term* same = nullptr;
            for (std::size_t j = outer; j < inner; ++j) {
                if (m_terms[j].entry == m_terms[i].entry) {
                    same = &m_terms[j];
                    break;
                }
            }
            if (same) {
                if (!addTo(same->count, *product))
                    return false;
            } else {
                m_terms[kept++] = { m_terms[i].entry, *product };
            }
        }
        m_terms.resize(kept);
        return true;
    }
    bool multiplyOutermost(Fixed4 count)
    {
        const std::size_t end = m_levelStart.empty() ? m_terms.size() : m_levelStart.front();
        for (std::size_t i = 0; i < end; ++i) {
            const std::optional<Fixed4> product = m_terms[i].count.checkedMul(count);
            if (!product)
                return false;
            m_terms[i].count = *product;
        }
        return true;
    }
    void skip(std::string_view formula, std::size_t position)
    {
        if (!m_reading)
            return;
        const char c = formula[position];
        const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        if (continuation && m_lastSkipEnd == position) {
            if (m_lastSkipKept)
                m_reading->ignored.back().push_back(c);
            m_lastSkipEnd = position + 1;
            return;
        }
        m_lastSkipEnd = position + 1;
        m_lastSkipKept = false;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            return;
        m_lastSkipKept = keepIgnored(std::string_view(&formula[position], 1));
    }
    void unknownPair(std::string_view text)
    {
        if (m_reading)
            keepIgnored(text);
    }
    // Levels still open count once: every term adds to its symbol's total.
    bool finish(std::size_t)
    {
        for (const Term& term : m_terms) {
            const auto entry = static_cast<std::size_t>(term.entry);
            m_seen.set(entry);
            if (!addTo(m_totals[entry], term.count))
                return false;
        }
        return true;
    }

    const std::array<Fixed4, kTableMassesSize>& totals() const { return m_totals; }
    bool seen(int entry) const { return m_seen.test(static_cast<std::size_t>(entry)); }

private:
    struct Term
    {
        int entry;
        Fixed4 count;
    };

    std::size_t innermostStart() const { return m_levelStart.empty() ? 0 : m_levelStart.back(); }

    bool keepIgnored(std::string_view text)
    {
        if (m_reading->ignored.size() >= kMaxIgnoredItems) {
            m_reading->ignoredTruncated = true;
            return false;
        }
        m_reading->ignored.emplace_back(text);
        return true;
    }

    Reading* m_reading;
    std::vector<Term> m_terms;
    std::vector<std::size_t> m_levelStart; // start of levels 1, 2, ... in m_terms
    std::array<Fixed4, kTableMassesSize> m_totals {};
    std::bitset<kTableMassesSize> m_seen;
    std::size_t m_lastSkipEnd = std::numeric_limits<std::size_t>::max();
    bool m_lastSkipKept = false;
};

} // namespace

std::size_t Calcul_par(std::string_view formula)
{
    return static_cast<std::size_t>(std::count(formula.begin(), formula.end(), '('));
}

std::optional<Fixed4> Test_Chiffre(std::string_view formula, std::size_t& position)
{
    const numbers::DecimalReading reading
        = numbers::readDecimal(formula.substr(std::min(position, formula.size())));
    std::size_t p = position + reading.length;
    // The rest of the run (a second point and whatever follows) is read past, unused.
    while (p < formula.size() && (isDigit(formula[p]) || formula[p] == '.'))
        ++p;
    const bool empty = p == position;
    position = p;
    if (empty)
        return Fixed4::fromRaw(kScale);
    if (reading.tooLarge
        || reading.tenThousandths > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return Fixed4::fromRaw(static_cast<std::int64_t>(reading.tenThousandths));
}

std::optional<Fixed4> molarMass(std::string_view formula)
{
    MassSink sink;
    if (!scan(formula, Calculator::MolarMass, sink))
        return std::nullopt;
    return sink.total();
}

std::optional<Composition> massComposition(std::string_view formula)
{
    CountSink sink;
    if (!scan(formula, Calculator::Composition, sink))
        return std::nullopt;
    Composition result;
    for (int z = 1; z <= kCalculatorElements; ++z) {
        const auto index = static_cast<std::size_t>(z - 1);
        result.atoms[index] = sink.totals()[index];
        if (result.atoms[index].raw() == 0)
            continue;
        const std::optional<Fixed4> mass = result.atoms[index].checkedMul(massByAtomicNumber(z));
        if (!mass || !addTo(result.totalMass, *mass))
            return std::nullopt;
        result.masses[index] = *mass;
    }
    return result;
}

std::array<Fixed4, kCalculatorElements> massPercentages(const Composition& composition)
{
    std::array<Fixed4, kCalculatorElements> percentages {};
    if (composition.totalMass.raw() == 0)
        return percentages;
    const double total = composition.totalMass.toDouble();
    for (std::size_t i = 0; i < percentages.size(); ++i) {
        // The mass times 100 is exact before it becomes a double; only the division and
        // that one conversion round.
        const double hundredTimes
            = numbers::wide::productToDouble(composition.masses[i].raw(), 100);
        const double share = hundredTimes / static_cast<double>(kScale);
        percentages[i] = Fixed4::fromDouble(share / total).value_or(Fixed4());
    }
    return percentages;
}

std::optional<Reading> readFormula(std::string_view formula, Calculator calculator)
{
    Reading reading;
    CountSink sink(&reading);
    if (!scan(formula, calculator, sink))
        return std::nullopt;
    const auto table = tableMasses();
    auto symbolOf = [&](int entry) { return table[static_cast<std::size_t>(entry)].symbol; };
    constexpr int kCarbon = 5;
    constexpr int kHydrogen = 0;
    const bool hasCarbon = sink.seen(kCarbon) && sink.totals()[kCarbon].raw() != 0;

    std::vector<int> elements;
    std::vector<int> groups;
    for (int entry = 0; entry < kTableMassesSize; ++entry) {
        if (!sink.seen(entry))
            continue;
        if (table[static_cast<std::size_t>(entry)].atomicNumber == 0)
            groups.push_back(entry);
        else if (!hasCarbon || (entry != kCarbon && entry != kHydrogen))
            elements.push_back(entry);
    }
    auto bySymbol = [&](int a, int b) { return symbolOf(a) < symbolOf(b); };
    std::sort(elements.begin(), elements.end(), bySymbol);
    std::sort(groups.begin(), groups.end(), bySymbol);
    if (hasCarbon) {
        std::vector<int> first { kCarbon };
        if (sink.seen(kHydrogen))
            first.push_back(kHydrogen);
        elements.insert(elements.begin(), first.begin(), first.end());
    }
    for (const std::vector<int>* list : { &elements, &groups }) {
        for (int entry : *list)
            reading.symbols.push_back(
                { symbolOf(entry), sink.totals()[static_cast<std::size_t>(entry)] });
    }
    return reading;
}

} // namespace velmora::formula
