// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Spectrum.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using namespace velmora::units;

TEST(Spectrum, LookupKeepsInsideTheTable)
{
    for (int index : { -1, kSpectrumRegionCount, 1000 }) {
        SCOPED_TRACE(index);
        EXPECT_EQ(spectrumRegionAt(index), nullptr);
    }
    ASSERT_NE(spectrumRegionAt(0), nullptr);
    EXPECT_EQ(spectrumRegionAt(0)->region, "Rayons X");
    ASSERT_NE(spectrumRegionAt(kSpectrumRegionCount - 1), nullptr);
    EXPECT_EQ(spectrumRegionAt(kSpectrumRegionCount - 1)->region, "Radio fréquences");
}

// The sheet has one "≈" control: exactly one region's energy is approximate.
TEST(Spectrum, OneApproximateEnergy)
{
    int approximate = 0;
    for (int i = 0; i < kSpectrumRegionCount; ++i) {
        const SpectrumRegion& region = *spectrumRegionAt(i);
        SCOPED_TRACE(std::string(region.region));
        EXPECT_FALSE(region.wavelength.empty());
        EXPECT_FALSE(region.frequency.empty());
        EXPECT_FALSE(region.energy.empty());
        approximate += region.approximate ? 1 : 0;
    }
    EXPECT_EQ(approximate, 1);
}

} // namespace
