// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/ElementTable.h"

#include "elements/ElementData.h"

namespace velmora::elements
{

namespace
{

constexpr bool atomicNumbersInOrder()
{
    for (std::size_t i = 0; i < data::kElements.size(); ++i) {
        const std::string_view number = data::kElements[i][Field::AtomicNumber];
        int value = 0;
        for (char c : number)
            value = value * 10 + (c - '0');
        if (value != static_cast<int>(i) + 1)
            return false;
    }
    return true;
}
static_assert(atomicNumbersInOrder(), "row i must hold atomic number i + 1");

// Only the discovery text may be empty (elements 104 to 118); every other field
// shows at least "-".
constexpr bool fieldsPresent()
{
    for (const ElementRecord& record : data::kElements)
        for (std::size_t i = 0; i + 1 < record.fields.size(); ++i)
            if (record.fields[i].empty())
                return false;
    return true;
}
static_assert(fieldsPresent(), "a field other than the discovery text is empty");

// findBySymbol returns the first match, so a repeated symbol would hide a row.
constexpr bool symbolsUnique()
{
    for (std::size_t i = 0; i < data::kElements.size(); ++i)
        for (std::size_t j = i + 1; j < data::kElements.size(); ++j)
            if (data::kElements[i][Field::Symbol] == data::kElements[j][Field::Symbol])
                return false;
    return true;
}
static_assert(symbolsUnique(), "two rows share a symbol");

} // namespace

const ElementRecord* findByAtomicNumber(int z)
{
    if (z < 1 || z > kElementCount)
        return nullptr;
    return &data::kElements[static_cast<std::size_t>(z - 1)];
}

const ElementRecord* findBySymbol(std::string_view symbol)
{
    for (const ElementRecord& record : data::kElements)
        if (record[Field::Symbol] == symbol)
            return &record;
    return nullptr;
}

} // namespace velmora::elements
