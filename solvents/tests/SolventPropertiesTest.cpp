// SPDX-License-Identifier: GPL-3.0-or-later
#include "solvents/SolventProperties.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using namespace velmora::solvents;

TEST(SolventProperties, LookupKeepsInsideTheTable)
{
    for (int index : { -1, kSolventPropertyRows, 1000 }) {
        SCOPED_TRACE(index);
        EXPECT_EQ(solventPropertiesAt(index), nullptr);
    }
    ASSERT_NE(solventPropertiesAt(0), nullptr);
    EXPECT_EQ(solventPropertiesAt(0)->name, "Et2O");
    ASSERT_NE(solventPropertiesAt(kSolventPropertyRows - 1), nullptr);
    EXPECT_EQ(solventPropertiesAt(kSolventPropertyRows - 1)->name, "HMPT");
}

// Every row fills its five value columns; only the solubility may be left blank.
TEST(SolventProperties, EveryRowHasItsValues)
{
    for (int i = 0; i < kSolventPropertyRows; ++i) {
        const SolventProperties& row = *solventPropertiesAt(i);
        SCOPED_TRACE(std::string(row.name));
        EXPECT_FALSE(row.name.empty());
        for (std::string_view value :
            { row.boilingPoint, row.meltingPoint, row.density, row.dipoleMoment, row.permittivity })
            EXPECT_FALSE(value.empty());
        EXPECT_TRUE(row.waterSolubility.empty() || row.waterSolubility == "S"
            || row.waterSolubility == "-");
    }
}

} // namespace
