// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula/MassTable.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using velmora::formula::Calculator;
using velmora::formula::findBySymbol;
using velmora::formula::Fixed4;
using velmora::formula::massByAtomicNumber;
using velmora::formula::recognizeSymbol;
using velmora::formula::symbolByAtomicNumber;
using velmora::formula::tableMasses;

namespace
{

Fixed4 mass(const char* text)
{
    return *Fixed4::fromText(text);
}

TEST(MassTable, KeysAreOrderedUniqueAndRoundTrip)
{
    std::set<std::string_view> symbols;
    for (const auto& entry : tableMasses())
        EXPECT_TRUE(symbols.insert(entry.symbol).second) << entry.symbol;
    for (int z = 1; z <= 103; ++z) {
        const auto* entry = findBySymbol(symbolByAtomicNumber(z));
        ASSERT_NE(entry, nullptr) << z;
        EXPECT_EQ(entry->atomicNumber, z);
        EXPECT_EQ(entry->mass, massByAtomicNumber(z));
    }
    EXPECT_EQ(symbolByAtomicNumber(0), "");
    EXPECT_EQ(symbolByAtomicNumber(104), "");
    EXPECT_EQ(massByAtomicNumber(104), Fixed4());
    EXPECT_EQ(findBySymbol("Xx"), nullptr);
}

// Masses that are easy to mistype, and the ones the notes single out.
TEST(MassTable, SelectedMassesAreExact)
{
    struct Case
    {
        int z;
        const char* mass;
    };
    const Case cases[] = {
        { 1, "1.0079" },
        { 6, "12.011" },
        { 8, "15.9994" },
        { 17, "35.4527" },
        { 43, "98.9062" },
        { 52, "127.6" },
        { 53, "126.9045" },
        { 61, "145" },
        { 84, "209" },
        { 85, "210" },
        { 86, "222" },
        { 87, "223" },
        { 89, "227.03" },
        { 94, "244" },
        { 95, "243" },
        { 96, "247" },
        { 97, "247" },
        { 98, "251" },
        { 99, "252" },
        { 100, "257" },
        { 101, "258" },
        { 102, "259" },
        { 103, "260" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(massByAtomicNumber(c.z), mass(c.mass)) << c.z;
    EXPECT_EQ(findBySymbol("Me")->mass, mass("15.0348"));
    EXPECT_EQ(findBySymbol("Et")->mass, mass("29.0617"));
    EXPECT_EQ(findBySymbol("Ph")->mass, mass("77.1057"));
    EXPECT_EQ(findBySymbol("Ph")->atomicNumber, 0);
}

struct RecognitionCase
{
    const char* text; // symbol starts at the first character
    Calculator calculator;
    std::size_t length; // 0: no symbol here
    const char* symbol; // nullptr: nothing recognised
};

constexpr auto MA = Calculator::MolarMass;
constexpr auto CM = Calculator::Composition;

// clang-format off
const RecognitionCase kRecognitionCases[] = {
    { "Co",  MA, 2, "Co" },
    { "CO",  MA, 1, "C" },
    { "co",  MA, 0, nullptr },
    { "Cx",  MA, 1, "C" },
    { "C",   MA, 1, "C" },
    { "Ax",  MA, 2, nullptr },     // unknown pair swallows the x
    { "A",   MA, 1, nullptr },
    { "A(",  MA, 2, nullptr },
    { "Ph",  MA, 2, "Ph" },
    { "Ph",  CM, 1, "P" },
    { "Me",  MA, 2, "Me" },
    { "Me",  CM, 2, nullptr },
    { "Et",  MA, 2, "Et" },
    { "Et",  CM, 2, nullptr },
    { "Eu",  CM, 2, "Eu" },
    { "Mg",  CM, 2, "Mg" },
    { "J",   MA, 0, nullptr },
    { "Qa",  MA, 0, nullptr },
    { "Uu",  MA, 1, "U" },
    { "Va",  CM, 1, "V" },
    { "W",   MA, 1, "W" },
    { "Dy",  MA, 2, "Dy" },
    { "Db",  MA, 2, nullptr },
    { "Xe",  CM, 2, "Xe" },
    { "Yb",  CM, 2, "Yb" },
    { "Zr",  CM, 2, "Zr" },
    { "Hf",  MA, 2, "Hf" },
    { "Hx",  MA, 1, "H" },
    { "Xé",  MA, 3, nullptr },     // a UTF-8 character is swallowed whole
    { "(",   MA, 0, nullptr },
};
// clang-format on

TEST(MassTable, RecognisesSymbolsFromTwoCharacters)
{
    for (const RecognitionCase& c : kRecognitionCases) {
        SCOPED_TRACE(c.text);
        const auto result = recognizeSymbol(c.text, 0, c.calculator);
        EXPECT_EQ(result.length, c.length);
        if (c.symbol) {
            ASSERT_GE(result.entry, 0);
            EXPECT_EQ(tableMasses()[static_cast<std::size_t>(result.entry)].symbol, c.symbol);
        } else {
            EXPECT_EQ(result.entry, -1);
        }
    }
}

// Every symbol of the table is reached by typing it, in the calculator that knows it.
TEST(MassTable, EverySymbolIsRecognisedWhenTyped)
{
    for (const auto& entry : tableMasses()) {
        const std::string typed(entry.symbol);
        for (Calculator calculator : { MA, CM }) {
            const auto result = recognizeSymbol(typed, 0, calculator);
            const bool known = entry.atomicNumber != 0 || calculator == MA;
            if (known) {
                ASSERT_GE(result.entry, 0) << typed;
                EXPECT_EQ(tableMasses()[static_cast<std::size_t>(result.entry)].symbol, typed);
                EXPECT_EQ(result.length, typed.size());
            }
        }
    }
}

} // namespace
