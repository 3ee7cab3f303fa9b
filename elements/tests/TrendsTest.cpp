// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/Trends.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace
{

using namespace velmora::elements;

// How the texts of the data sheet read as numbers.
TEST(Trends, SheetNumbers)
{
    struct Case
    {
        const char* text;
        bool found;
        double value;
        bool qualified;
    };
    const Case cases[] = {
        { "1.008", true, 1.008, false },
        { "3,98", true, 3.98, false },
        { "-", false, 0, false },
        { "", false, 0, false },
        { "  ", false, 0, false },
        { "(97)", true, 97, true },
        { "(145)", true, 145, true },
        { "c. 1800", true, 1800, true },
        { "~1500", true, 1500, true },
        { "\xE2\x89\x88 12", true, 12, true },
        { "0.08988 \xC3\xA0 273 K", true, 0.08988, false },
        { "19300", true, 19300, false },
        { "c. 5500 \xC3\xA0 298 K", true, 5500, true },
        { "11500 (est.) \xC3\xA0 298 K", true, 11500, true },
        { "1820 (blanc); 2340 (rouge) \xC3\xA0 298 K", true, 1820, true },
        { "93 (blanc); 115 (rouge)", true, 93, true },
        { "1.62 (Tl I); 2.04 (Tl III)", true, 1.62, true },
        { "0.95 ss pression", true, 0.95, true },
        { "5100 subl.", true, 5100, true },
        { "1833 \xC2\xB1 5", true, 1833, true },
        { "-0.07", true, -0.07, false },
        { "gazeux", false, 0, false },
        { ".5", true, 0.5, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TrendValue> read = readSheetNumber(c.text);
        ASSERT_EQ(bool(read), c.found);
        if (!read)
            continue;
        EXPECT_NEAR(read->value, c.value, 1e-12);
        EXPECT_EQ(read->qualified, c.qualified);
    }
}

TEST(Trends, DiscoveryYears)
{
    struct Case
    {
        const char* text;
        int year; // 0: none
        bool qualified;
    };
    const Case cases[] = {
        { "D\xC3\xA9"
          "couvert en 1766 par Henry Cavendish\r[Grec]",
            1766, false },
        { "Isol\xC3\xA9 en 1808 par Sir Humphry Davy", 1808, false },
        { "Connu des civilisations anciennes ; isol\xC3\xA9 vers 1250 par Albert le Grand", 1250,
            true },
        { "Connu des civilisations anciennes\r[Latin, en 1234]", 0, false },
        { "Connu d\xC3\xA8s le XVe si\xC3\xA8"
          "cle, d\xC3\xA9"
          "couvreur inconnu",
            0, false },
        { "", 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TrendValue> read = readDiscoveryYear(c.text);
        ASSERT_EQ(bool(read), c.year != 0);
        if (!read)
            continue;
        EXPECT_EQ(read->value, c.year);
        EXPECT_EQ(read->qualified, c.qualified);
    }
}

TEST(Trends, SourcesAndRanges)
{
    EXPECT_EQ(sourceOf(Property::AtomicMass), ValueSource::DataSheet);
    EXPECT_EQ(sourceOf(Property::IonisationEnergy), ValueSource::Bodr);
    EXPECT_EQ(sourceOf(Property::ElectronAffinity), ValueSource::Bodr);
    EXPECT_EQ(sourceOf(Property::VanDerWaalsRadius), ValueSource::Bodr);
    EXPECT_EQ(trendSourceName().substr(0, 28), "Blue Obelisk Data Repository");
    for (int p = 0; p < kPropertyCount; ++p) {
        EXPECT_FALSE(trendValue(static_cast<Property>(p), 0));
        EXPECT_FALSE(trendValue(static_cast<Property>(p), 119));
    }
    EXPECT_NEAR(trendValue(Property::IonisationEnergy, 2)->value, 24.5874, 1e-12);
    EXPECT_NEAR(trendValue(Property::VanDerWaalsRadius, 1)->value, 120.0, 1e-12);
    // Astatine: the file's 0 eV stands for a missing value.
    EXPECT_FALSE(trendValue(Property::IonisationEnergy, 85));
    EXPECT_NEAR(trendValue(Property::ElectronAffinity, 2)->value, 0.0, 1e-12);
}

TEST(Trends, Phases)
{
    // Mercury: melts at 234.28 K, boils at 629.73 K.
    EXPECT_EQ(phaseAt(80, 234.27), Phase::Solid);
    EXPECT_EQ(phaseAt(80, 234.28), Phase::Liquid);
    EXPECT_EQ(phaseAt(80, 629.72), Phase::Liquid);
    EXPECT_EQ(phaseAt(80, 629.73), Phase::Gas);
    // Arsenic sublimes (876 K) below its melting point (1090 K, under pressure).
    EXPECT_EQ(phaseAt(33, 875.0), Phase::Solid);
    EXPECT_EQ(phaseAt(33, 876.0), Phase::Gas);
    // Fermium: a melting point and no boiling point.
    EXPECT_EQ(phaseAt(100, 1000.0), Phase::Solid);
    EXPECT_EQ(phaseAt(100, 1800.0), Phase::Unknown);
    EXPECT_EQ(phaseAt(110, 300.0), Phase::Unknown);
}

TEST(Trends, Scales)
{
    const ScaleRange linear { 10.0, 20.0, false };
    EXPECT_DOUBLE_EQ(scalePosition(linear, 15.0), 0.5);
    EXPECT_DOUBLE_EQ(scalePosition(linear, 5.0), 0.0);
    EXPECT_DOUBLE_EQ(scalePosition(linear, 25.0), 1.0);
    EXPECT_DOUBLE_EQ(scaleValue(linear, 0.25), 12.5);
    const ScaleRange logarithmic { 1.0, 100.0, true };
    EXPECT_NEAR(scalePosition(logarithmic, 10.0), 0.5, 1e-12);
    EXPECT_NEAR(scaleValue(logarithmic, 0.5), 10.0, 1e-12);
    EXPECT_DOUBLE_EQ(scalePosition(logarithmic, -1.0), 0.5);
    EXPECT_DOUBLE_EQ(scalePosition({ 3.0, 3.0, false }, 3.0), 0.5);
}

TEST(Trends, PaletteRunsFromVioletToYellowGettingLighter)
{
    const Rgb first = paletteColour(0.0);
    const Rgb last = paletteColour(1.0);
    EXPECT_EQ(first.red, 68);
    EXPECT_EQ(first.green, 1);
    EXPECT_EQ(first.blue, 84);
    EXPECT_EQ(last.red, 253);
    EXPECT_EQ(last.green, 231);
    EXPECT_EQ(last.blue, 37);
    EXPECT_EQ(paletteColour(-1.0).red, first.red);
    EXPECT_EQ(paletteColour(2.0).green, last.green);
    // Lightness rises all along: a reader without colour vision still sees the order.
    double previous = -1.0;
    for (int i = 0; i <= 100; ++i) {
        const Rgb c = paletteColour(i / 100.0);
        const double luminance = 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue;
        EXPECT_GT(luminance, previous) << i;
        previous = luminance;
    }
}

} // namespace
