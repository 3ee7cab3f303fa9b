// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula/MassTable.h"

#include "formula/MassData.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velmora::formula
{

namespace
{

using data::kLetterGroups;
using data::kTableMasses;

constexpr bool tableIsInAtomicNumberOrder()
{
    for (int i = 0; i < data::kElementRows; ++i) {
        if (kTableMasses[static_cast<std::size_t>(i)].atomicNumber != i + 1)
            return false;
    }
    for (std::size_t i = data::kElementRows; i < kTableMasses.size(); ++i) {
        if (kTableMasses[i].atomicNumber != 0)
            return false;
    }
    return true;
}
static_assert(kTableMasses.size() == kTableMassesSize,
    "kTableMassesSize (formula/MassTable.h) must count the rows of the mass table");
static_assert(tableIsInAtomicNumberOrder(),
    "the mass table lists the elements by atomic number, then the group abbreviations");

constexpr int rowOf(std::string_view symbol)
{
    for (std::size_t i = 0; i < kTableMasses.size(); ++i) {
        if (kTableMasses[i].symbol == symbol)
            return static_cast<int>(i);
    }
    return -1;
}

// Recognition looks at two characters only, so the letter groups are unfolded at compile
// time into a table indexed by capital and second letter; no search at run time.
struct RecognitionIndex
{
    std::array<std::int8_t, 26> single {}; // row of the one-letter element, or -1
    std::array<bool, 26> startsSymbol {}; // has a letter group
    // [calculator][capital][lower-case second letter]: row of the pair, or -1
    std::array<std::array<std::array<std::int8_t, 26>, 26>, 2> pair {};
};

constexpr RecognitionIndex buildIndex()
{
    RecognitionIndex index;
    for (auto& row : index.single)
        row = -1;
    for (auto& calculator : index.pair)
        for (auto& capital : calculator)
            for (auto& second : capital)
                second = -1;
    for (const data::LetterGroup& group : kLetterGroups) {
        const auto capital = static_cast<std::size_t>(group.initial - 'A');
        index.startsSymbol[capital] = true;
        const char one[] = { group.initial, '\0' };
        const int single = rowOf(std::string_view(one, 1));
        if (group.initialIsElement != (single >= 0))
            throw "letter group disagrees with the mass table";
        index.single[capital] = static_cast<std::int8_t>(single);
        auto addPairs = [&](std::string_view letters, std::size_t calculator) {
            for (char second : letters) {
                const char symbol[] = { group.initial, second };
                const int row = rowOf(std::string_view(symbol, 2));
                if (row < 0)
                    throw "second letter without a mass";
                index.pair[calculator][capital][static_cast<std::size_t>(second - 'a')]
                    = static_cast<std::int8_t>(row);
            }
        };
        addPairs(group.secondLetters, 0);
        addPairs(group.secondLetters, 1);
        addPairs(group.groupSecondLetters, 0);
    }
    return index;
}

constexpr RecognitionIndex kIndex = buildIndex();

// Every row of the table can be typed, and the group abbreviations only in the
// molar-mass calculator.
constexpr bool everyRowIsReachable()
{
    for (std::size_t i = 0; i < kTableMasses.size(); ++i) {
        const std::string_view symbol = kTableMasses[i].symbol;
        const auto capital = static_cast<std::size_t>(symbol[0] - 'A');
        const bool isGroup = kTableMasses[i].atomicNumber == 0;
        if (symbol.size() == 1) {
            if (kIndex.single[capital] != static_cast<int>(i))
                return false;
            continue;
        }
        const auto second = static_cast<std::size_t>(symbol[1] - 'a');
        if (kIndex.pair[0][capital][second] != static_cast<int>(i))
            return false;
        if (kIndex.pair[1][capital][second] != (isGroup ? -1 : static_cast<int>(i)))
            return false;
    }
    return true;
}
static_assert(everyRowIsReachable(),
    "every symbol of the mass table needs its letter group (initial and second letter) "
    "in kLetterGroups");

std::array<MassEntry, kTableMassesSize> makeEntries()
{
    std::array<MassEntry, kTableMassesSize> entries {};
    for (std::size_t i = 0; i < kTableMasses.size(); ++i) {
        entries[i] = { kTableMasses[i].symbol, kTableMasses[i].atomicNumber,
            Fixed4::fromRaw(kTableMasses[i].mass) };
    }
    return entries;
}

const std::array<MassEntry, kTableMassesSize> kEntries = makeEntries();

// Length in bytes of the UTF-8 character that starts with `lead` (1 for anything
// malformed, so that scanning always moves on).
std::size_t utf8Length(unsigned char lead)
{
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

const MassEntry* tableMassesEntry(int index)
{
    if (index < 0 || index >= kTableMassesSize)
        return nullptr;
    return &kEntries[static_cast<std::size_t>(index)];
}

std::span<const MassEntry, kTableMassesSize> tableMasses()
{
    return kEntries;
}

const MassEntry* findBySymbol(std::string_view symbol)
{
    for (const MassEntry& entry : kEntries) {
        if (entry.symbol == symbol)
            return &entry;
    }
    return nullptr;
}

Fixed4 massByAtomicNumber(int z)
{
    if (z < 1 || z > kCalculatorElements)
        return {};
    return kEntries[static_cast<std::size_t>(z - 1)].mass;
}

std::string_view symbolByAtomicNumber(int z)
{
    if (z < 1 || z > kCalculatorElements)
        return {};
    return kEntries[static_cast<std::size_t>(z - 1)].symbol;
}

Recognition recognizeSymbol(std::string_view formula, std::size_t position, Calculator calculator)
{
    const char capitalChar = formula[position];
    if (capitalChar < 'A' || capitalChar > 'Z')
        return {};
    const auto capital = static_cast<std::size_t>(capitalChar - 'A');
    if (!kIndex.startsSymbol[capital])
        return {};
    const std::size_t next = position + 1;
    if (next < formula.size()) {
        const char second = formula[next];
        if (second >= 'a' && second <= 'z') {
            const std::int8_t row = kIndex.pair[calculator == Calculator::MolarMass ? 0 : 1]
                                               [capital][static_cast<std::size_t>(second - 'a')];
            if (row >= 0)
                return { 2, row };
        }
    }
    if (kIndex.single[capital] >= 0)
        return { 1, kIndex.single[capital] };
    // A capital that is no element on its own takes the next character, whatever it is,
    // as the second letter of a symbol nobody knows.
    if (next >= formula.size())
        return { 1, -1 };
    const std::size_t width = utf8Length(static_cast<unsigned char>(formula[next]));
    return { 1 + std::min(width, formula.size() - next), -1 };
}

} // namespace velmora::formula
