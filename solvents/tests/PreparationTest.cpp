// SPDX-License-Identifier: GPL-3.0-or-later
#include "solvents/Preparation.h"

#include "solvents/tests/PreparationCases.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>

using namespace velmora::solvents;
using namespace velmora::solvents::testdata;

namespace
{

std::string joined(const Lines& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\r';
        text += lines[i];
    }
    return text;
}

Lines splitLines(std::string_view text)
{
    Lines lines(1);
    for (char c : text) {
        if (c == '\r')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

} // namespace

TEST(Preparation, ListsInDesignedOrder)
{
    ASSERT_EQ(compoundFamilies().size(), kCompoundList.size());
    for (std::size_t i = 0; i < kCompoundList.size(); ++i)
        EXPECT_EQ(compoundFamilies()[i], kCompoundList[i]);
    ASSERT_EQ(startingFamilies().size(), kStartingList.size());
    for (std::size_t i = 0; i < kStartingList.size(); ++i)
        EXPECT_EQ(startingFamilies()[i], kStartingList[i]);
}

TEST(Preparation, EveryDesignedPairShowsItsTextLineByLine)
{
    ASSERT_EQ(kPairCases.size(), 27u);
    for (const PairCase& pair : kPairCases) {
        SCOPED_TRACE(std::string(pair.compound) + " <- " + pair.startingMaterial);
        const std::string_view text = preparationMethod(pair.compound, pair.startingMaterial);
        EXPECT_EQ(splitLines(text), pair.lines);
        EXPECT_EQ(text, joined(pair.lines));
        EXPECT_EQ(text.find('\n'), std::string_view::npos);
        EXPECT_NE(text.front(), '\r');
        EXPECT_NE(text.back(), '\r');
    }
}

TEST(Preparation, EveryOtherPairOfTheListsHasNoMethod)
{
    std::set<std::pair<std::string, std::string>> designed;
    for (const PairCase& pair : kPairCases)
        designed.emplace(pair.compound, pair.startingMaterial);
    int withoutMethod = 0;
    for (const std::string& compound : kCompoundList) {
        for (const std::string& starting : kStartingList) {
            if (designed.count({ compound, starting }))
                continue;
            SCOPED_TRACE(compound + " <- " + starting);
            EXPECT_EQ(preparationMethod(compound, starting), kNoMethod);
            ++withoutMethod;
        }
    }
    EXPECT_EQ(withoutMethod, 4 * 19 - 27);
    EXPECT_EQ(kNoMethod, "Pas de méthode disponible");
}

TEST(Preparation, HalfChosenAndMisspelledPairsHaveNoMethod)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Alcanes", "" },
        { "", "Alcènes" },
        { "", "" },
        { "Alcynes", "Alcynes" },
        { "Alcanes", "Esters" },
        { "Thiocétals", "Alcools" },
        { "alcanes", "Alcènes" },
        { "Alcanes", "Alcenes" },
        { "Alcanes ", "Alcènes" },
        { "Alcènes", "Alcanes" },
    };
    for (const auto& [compound, starting] : cases) {
        SCOPED_TRACE(std::string(compound) + " <- " + starting);
        EXPECT_EQ(preparationMethod(compound, starting), kNoMethod);
    }
}

TEST(Preparation, TrailingBlankAndEmptyLinesAreKept)
{
    const Lines k = splitLines(preparationMethod("Alcynes", "Alcynes vrais"));
    ASSERT_EQ(k.size(), 7u);
    EXPECT_EQ(k[0], "a) R-CC-H + NH2- -> R-CC- ");
    EXPECT_EQ(k[2], "");
    EXPECT_EQ(k[4], "");

    const Lines a = splitLines(preparationMethod("Alcanes", "Alcènes"));
    ASSERT_EQ(a.size(), 8u);
    EXPECT_EQ(a[2], "");
    EXPECT_EQ(a[4], "");
}
