// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/Equation.h"

#include "formula/FormulaScanner.h"
#include "numbers/Wide.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>

namespace velmora::labcalc
{

namespace
{

using Row = std::vector<std::int64_t>;
using Matrix = std::vector<Row>;

constexpr std::string_view kArrow = "\xE2\x86\x92"; // →

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct Species
{
    std::string shown;
    std::vector<std::pair<std::string, std::int64_t>> atoms; // symbol, count in 1/10000
    std::int64_t charge = 0;
};

// The charge after "^": "3+", "+3", "+", "2-", "-". nullopt when it is none of those.
std::optional<std::int64_t> readCharge(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    std::int64_t sign = 0;
    if (text.front() == '+' || text.front() == '-') {
        sign = text.front() == '+' ? 1 : -1;
        text.remove_prefix(1);
    } else if (text.back() == '+' || text.back() == '-') {
        sign = text.back() == '+' ? 1 : -1;
        text.remove_suffix(1);
    } else {
        return std::nullopt;
    }
    if (text.empty())
        return sign;
    if (text.size() > 3 || !std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    const std::int64_t magnitude = std::atoi(std::string(text).c_str());
    if (magnitude == 0)
        return std::nullopt;
    return sign * magnitude;
}

// Drops a state such as "(aq)" at the end of a species.
std::string_view withoutState(std::string_view text)
{
    for (std::string_view state : { "(aq)", "(s)", "(l)", "(g)" }) {
        if (text.size() > state.size() && text.substr(text.size() - state.size()) == state)
            return trimmed(text.substr(0, text.size() - state.size()));
    }
    return text;
}

// Splits one side into its species: "+" separates them, except inside a charge, which
// runs from "^" to its sign.
std::vector<std::string_view> splitSide(std::string_view side)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < side.size(); ++i) {
        if (side[i] == '^') {
            // The charge: a sign then digits, or digits then a sign.
            std::size_t j = i + 1;
            if (j < side.size() && (side[j] == '+' || side[j] == '-')) {
                ++j;
                while (j < side.size() && isDigit(side[j]))
                    ++j;
            } else {
                while (j < side.size() && isDigit(side[j]))
                    ++j;
                if (j < side.size() && (side[j] == '+' || side[j] == '-'))
                    ++j;
            }
            i = j - 1;
        } else if (side[i] == '+') {
            parts.push_back(side.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(side.substr(start));
    return parts;
}

// Reads one species; sets `error` and returns nothing when it cannot.
std::optional<Species> readSpecies(std::string_view text, EquationError& error)
{
    text = trimmed(text);
    // A coefficient the user typed: digits, points and blanks before the formula.
    std::size_t skip = 0;
    while (skip < text.size() && (isDigit(text[skip]) || text[skip] == '.' || isBlank(text[skip])))
        ++skip;
    Species species;
    species.shown = std::string(text.substr(skip));
    std::string_view formula = withoutState(text.substr(skip));
    if (const std::size_t caret = formula.find('^'); caret != std::string_view::npos) {
        const std::optional<std::int64_t> charge = readCharge(trimmed(formula.substr(caret + 1)));
        if (!charge) {
            error = EquationError::BadCharge;
            return std::nullopt;
        }
        species.charge = *charge;
        formula = trimmed(formula.substr(0, caret));
    }
    if (formula == "e") // the electron: a charge and no atom
        return species.charge != 0 ? std::optional(species) : std::nullopt;
    const std::optional<formula::Reading> reading
        = formula::readFormula(formula, formula::Calculator::Composition);
    if (!reading) {
        error = EquationError::Overflow;
        return std::nullopt;
    }
    if (!reading->ignored.empty() || reading->ignoredTruncated || reading->symbols.empty()) {
        error = EquationError::UnreadableSpecies;
        return std::nullopt;
    }
    for (const formula::ReadSymbol& symbol : reading->symbols)
        species.atoms.emplace_back(std::string(symbol.symbol), symbol.count.raw());
    return species;
}

std::int64_t gcd64(std::int64_t a, std::int64_t b)
{
    // std::gcd of INT64_MIN is undefined; such entries never survive the checked steps.
    return std::gcd(a, b);
}

bool isMinimum(std::int64_t value)
{
    return value == std::numeric_limits<std::int64_t>::min();
}

// Divides a row by the greatest common divisor of its entries, which keeps the numbers
// of the elimination as small as the exact result allows.
void reduce(Row& row)
{
    std::int64_t divisor = 0;
    for (std::int64_t value : row)
        divisor = gcd64(divisor, value);
    if (divisor > 1)
        for (std::int64_t& value : row)
            value /= divisor;
}

struct Echelon
{
    bool overflow = false;
    std::vector<std::size_t> pivots; // pivot column of each leading row
};

// Reduced row echelon form in whole numbers: each row combination is
// row * pivot - pivotRow * entry, all checked, then divided by the row's common divisor.
Echelon eliminate(Matrix& m, std::size_t columns)
{
    Echelon echelon;
    std::size_t rank = 0;
    for (std::size_t c = 0; c < columns && rank < m.size(); ++c) {
        std::size_t best = m.size();
        for (std::size_t r = rank; r < m.size(); ++r)
            if (m[r][c] != 0 && (best == m.size() || std::abs(m[r][c]) < std::abs(m[best][c])))
                best = r;
        if (best == m.size())
            continue;
        std::swap(m[rank], m[best]);
        const Row& pivot = m[rank];
        for (std::size_t r = 0; r < m.size(); ++r) {
            if (r == rank || m[r][c] == 0)
                continue;
            const std::int64_t g = gcd64(pivot[c], m[r][c]);
            const std::int64_t pivotFactor = pivot[c] / g, rowFactor = m[r][c] / g;
            for (std::size_t k = 0; k < columns; ++k) {
                const auto left = numbers::wide::multiply(m[r][k], pivotFactor);
                const auto right = numbers::wide::multiply(pivot[k], rowFactor);
                const auto difference
                    = left && right ? numbers::wide::subtract(*left, *right) : std::nullopt;
                if (!difference || isMinimum(*difference)) {
                    echelon.overflow = true;
                    return echelon;
                }
                m[r][k] = *difference;
            }
            reduce(m[r]);
        }
        echelon.pivots.push_back(c);
        ++rank;
    }
    return echelon;
}

std::size_t nullity(Matrix m, std::size_t columns, bool& overflow)
{
    const Echelon echelon = eliminate(m, columns);
    overflow = overflow || echelon.overflow;
    return columns - echelon.pivots.size();
}

} // namespace

Balance balanceEquation(std::string_view equation)
{
    Balance balance;
    auto fail = [&](EquationError error, std::string culprit = {}) {
        balance.error = error;
        balance.culprit = std::move(culprit);
        balance.coefficients.clear();
        return balance;
    };

    // The arrow: "->", "→" or "=", exactly once.
    std::size_t arrowAt = std::string_view::npos, arrowLength = 0, arrows = 0;
    for (std::size_t i = 0; i < equation.size(); ++i) {
        std::size_t length = 0;
        if (equation.substr(i, 2) == "->")
            length = 2;
        else if (equation.substr(i, kArrow.size()) == kArrow)
            length = kArrow.size();
        else if (equation[i] == '=')
            length = 1;
        // "^-" is a charge, not the start of an arrow, unless a ">" follows it.
        if (length == 2 && i > 0 && equation[i - 1] == '^')
            length = 0;
        if (length == 0)
            continue;
        ++arrows;
        arrowAt = i;
        arrowLength = length;
        balance.arrow = length == 1 ? "=" : std::string(kArrow);
        i += length - 1;
    }
    if (arrows == 0)
        return fail(EquationError::NoArrow);
    if (arrows > 1)
        return fail(EquationError::SeveralArrows);

    const std::string_view sides[2]
        = { equation.substr(0, arrowAt), equation.substr(arrowAt + arrowLength) };
    std::vector<Species> all;
    for (int side = 0; side < 2; ++side) {
        if (trimmed(sides[side]).empty())
            return fail(EquationError::EmptySide);
        for (std::string_view part : splitSide(sides[side])) {
            if (trimmed(part).empty())
                return fail(EquationError::EmptySpecies, std::string(trimmed(sides[side])));
            EquationError error = EquationError::UnreadableSpecies;
            std::optional<Species> species = readSpecies(part, error);
            if (!species)
                return fail(error, std::string(trimmed(part)));
            balance.species.push_back(species->shown);
            all.push_back(std::move(*species));
        }
        if (side == 0)
            balance.leftCount = all.size();
    }

    // One row per element, in the order met, and one for the charge when any species has
    // one; products count negatively.
    const std::size_t columns = all.size();
    std::vector<std::string> elements;
    for (const Species& species : all)
        for (const auto& [symbol, count] : species.atoms)
            if (std::find(elements.begin(), elements.end(), symbol) == elements.end())
                elements.push_back(symbol);
    const bool charged = std::any_of(
        all.begin(), all.end(), [](const Species& species) { return species.charge != 0; });
    Matrix m(elements.size() + (charged ? 1 : 0), Row(columns, 0));
    for (std::size_t c = 0; c < columns; ++c) {
        const std::int64_t sign = c < balance.leftCount ? 1 : -1;
        for (const auto& [symbol, count] : all[c].atoms) {
            const auto row = std::size_t(
                std::find(elements.begin(), elements.end(), symbol) - elements.begin());
            m[row][c] += sign * count;
        }
        if (charged)
            m.back()[c] = sign * all[c].charge;
    }
    for (Row& row : m)
        reduce(row);

    // An element on one side only can never balance.
    for (std::size_t r = 0; r < elements.size(); ++r) {
        bool left = false, right = false;
        for (std::size_t c = 0; c < columns; ++c) {
            left = left || (c < balance.leftCount && m[r][c] != 0);
            right = right || (c >= balance.leftCount && m[r][c] != 0);
        }
        if (left != right)
            return fail(EquationError::ElementOnOneSide, elements[r]);
    }

    Matrix reduced = m;
    const Echelon echelon = eliminate(reduced, columns);
    if (echelon.overflow)
        return fail(EquationError::Overflow);
    const std::size_t freedom = columns - echelon.pivots.size();
    if (freedom == 0) {
        // Which row stands in the way: the charge first, then each element in turn.
        bool overflow = false;
        std::vector<std::size_t> order;
        if (charged)
            order.push_back(m.size() - 1);
        for (std::size_t r = 0; r < elements.size(); ++r)
            order.push_back(r);
        for (std::size_t r : order) {
            Matrix without = m;
            without.erase(without.begin() + std::ptrdiff_t(r));
            if (nullity(without, columns, overflow) > 0) {
                if (r == elements.size())
                    return fail(EquationError::ChargeUnbalanced);
                return fail(EquationError::ElementsUnbalanced, elements[r]);
            }
        }
        if (overflow)
            return fail(EquationError::Overflow);
        return fail(EquationError::ElementsUnbalanced);
    }
    if (freedom > 1) {
        balance.freedom = freedom;
        return fail(EquationError::SeveralBalances);
    }

    // One free column f: x_f = the least common multiple of the pivots, and each pivot
    // column x_p = -entry_f * (lcm / pivot).
    std::size_t free = 0;
    while (free < echelon.pivots.size() && echelon.pivots[free] == free)
        ++free;
    std::int64_t lcm = 1;
    for (std::size_t i = 0; i < echelon.pivots.size(); ++i) {
        const std::int64_t pivot = std::abs(reduced[i][echelon.pivots[i]]);
        const auto product = numbers::wide::multiply(lcm / std::gcd(lcm, pivot), pivot);
        if (!product)
            return fail(EquationError::Overflow);
        lcm = *product;
    }
    std::vector<std::int64_t> x(columns, 0);
    x[free] = lcm;
    for (std::size_t i = 0; i < echelon.pivots.size(); ++i) {
        const std::int64_t pivot = reduced[i][echelon.pivots[i]];
        const auto value = numbers::wide::multiply(-reduced[i][free], lcm / pivot);
        if (!value || isMinimum(*value))
            return fail(EquationError::Overflow);
        x[echelon.pivots[i]] = *value;
    }
    std::int64_t divisor = 0;
    for (std::int64_t value : x)
        divisor = std::gcd(divisor, value);
    for (std::int64_t& value : x)
        value /= divisor;
    if (std::count_if(x.begin(), x.end(), [](std::int64_t v) { return v < 0; }) * 2
        > std::ptrdiff_t(columns))
        for (std::int64_t& value : x)
            value = -value;
    for (std::size_t c = 0; c < columns; ++c)
        if (x[c] <= 0)
            return fail(EquationError::NotPositive, balance.species[c]);
    balance.coefficients = std::move(x);
    return balance;
}

std::string balancedText(const Balance& balance)
{
    if (balance.error != EquationError::None
        || balance.coefficients.size() != balance.species.size())
        return {};
    std::string text;
    for (std::size_t i = 0; i < balance.species.size(); ++i) {
        if (i == balance.leftCount)
            text += " " + balance.arrow + " ";
        else if (i > 0)
            text += " + ";
        if (balance.coefficients[i] != 1)
            text += std::to_string(balance.coefficients[i]) + " ";
        text += balance.species[i];
    }
    return text;
}

} // namespace velmora::labcalc
