// SPDX-License-Identifier: GPL-3.0-or-later
#include "solvents/Miscibility.h"

#include "solvents/tests/MiscibilityCases.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace velmora::solvents;
using velmora::solvents::testdata::kSolventCases;

TEST(Miscibility, TableMatchesTheDesignedSolvents)
{
    for (int i = 0; i < kSolventCount; ++i) {
        SCOPED_TRACE(i);
        const Solvent* solvent = solventAt(i);
        ASSERT_NE(solvent, nullptr);
        const auto& expected = kSolventCases[static_cast<std::size_t>(i)];
        EXPECT_EQ(solvent->comboText, expected.comboText);
        EXPECT_EQ(solvent->labelName, expected.labelName);
        EXPECT_EQ(solvent->caption, expected.caption);
        EXPECT_EQ(solvent->miscibility, expected.row);
    }
    EXPECT_EQ(solventAt(-1), nullptr);
    EXPECT_EQ(solventAt(kSolventCount), nullptr);
}

// The rows' length, their 0/1 characters, the diagonal and the symmetry of the data are
// proved when the table compiles; this checks that the look-up reads them that way.
TEST(Miscibility, SymmetricWithEverySolventMixingWithItself)
{
    std::set<std::string_view> distinctRows;
    for (int a = 0; a < kSolventCount; ++a) {
        const std::string_view row = solventAt(a)->miscibility;
        distinctRows.insert(row);
        EXPECT_TRUE(mixesWith(row, a)) << solventAt(a)->comboText;
        for (int b = 0; b < kSolventCount; ++b) {
            EXPECT_EQ(mixesWith(row, b), mixesWith(solventAt(b)->miscibility, a))
                << solventAt(a)->comboText << " / " << solventAt(b)->comboText;
        }
    }
    // Methanol shares its row with acetonitrile and DMF; hexane with heptane, isooctane,
    // pentane and the two cycloalkanes (every alkane separates from DMF, DMSO, methanol,
    // acetonitrile and water); xylene with benzene and toluene; dipropyl ether with diethyl
    // ether (both separate from DMSO); 1,4-dioxane mixes with everything, like acetone.
    EXPECT_EQ(distinctRows.size(), 7u);
}

TEST(Miscibility, NamesAreUniqueSoEachPickHasOneRow)
{
    std::set<std::string_view> combos;
    std::set<std::string_view> labels;
    for (int i = 0; i < kSolventCount; ++i) {
        combos.insert(solventAt(i)->comboText);
        labels.insert(solventAt(i)->labelName);
    }
    EXPECT_EQ(combos.size(), static_cast<std::size_t>(kSolventCount));
    EXPECT_EQ(labels.size(), static_cast<std::size_t>(kSolventCount));
}

TEST(Miscibility, LookupIsExact)
{
    EXPECT_EQ(findMiscibilityRow("Eau"), "1110000000011101000100010010010");
    EXPECT_EQ(findMiscibilityRow("Xylène"), "1111111111111111111111111111101");
    // The list text, not the caption; case, accents and blanks count.
    for (const char* name : { "", "eau", "EAU", "Eau ", " Eau", "Xylene", "Acide acétique",
             "Acétone :", "Diéthyle oxyde" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(findMiscibilityRow(name), std::string_view());
    }
    EXPECT_EQ(findMiscibilityRow("Diéthyle Oxyde"), solventAt(16)->miscibility);
}

TEST(Miscibility, ShortRowsReadAsNotMixing)
{
    EXPECT_TRUE(mixesWith("01", 1));
    EXPECT_FALSE(mixesWith("01", 0));
    EXPECT_FALSE(mixesWith("01", 2));
    EXPECT_FALSE(mixesWith("", 0));
    EXPECT_FALSE(mixesWith("1", -1));
}
