// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace velmora::elements
{

inline constexpr int kElementCount = 118;
inline constexpr int kFieldCount = 21;

/// Field positions in an ElementRecord, in the order the data sheet receives them.
enum class Field : int {
    Symbol = 0,
    Name,
    AtomicNumber,
    AtomicMass,
    IsotopicAbundance,
    Electronegativity,
    ElectronConfiguration,
    OxidationStates,
    AtomicRadius,
    CovalentRadius,
    IonicRadius1,
    IonicRadius2,
    State,
    HeatCapacity,
    Density,
    CrystalStructure,
    MeltingPoint,
    BoilingPoint,
    Potential1,
    Potential2,
    Discovery,
};

/// The 21 display texts of one element, UTF-8, shown exactly as stored: "-" for a
/// missing value; the discovery text separates its sentence from the name origin with
/// one carriage return ('\r').
struct ElementRecord
{
    std::array<std::string_view, kFieldCount> fields;

    constexpr std::string_view operator[](Field field) const
    {
        return fields[static_cast<std::size_t>(field)];
    }
};

/// The record of atomic number `z`, or nullptr outside 1 to 118.
const ElementRecord* findByAtomicNumber(int z);

/// The record whose symbol is exactly `symbol` ("Ag", "Unq"), or nullptr.
const ElementRecord* findBySymbol(std::string_view symbol);

} // namespace velmora::elements
