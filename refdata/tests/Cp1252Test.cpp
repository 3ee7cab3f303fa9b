// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/Cp1252.h"

#include <gtest/gtest.h>

using velmora::refdata::codePointToCp1252;
using velmora::refdata::Cp1252;

TEST(Cp1252, EveryByteValueRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const std::string text = Cp1252::decode(all);
    const auto back = Cp1252::encode(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(Cp1252, DecodesFrenchAndSymbols)
{
    struct Case
    {
        const char* bytes;
        const char* utf8;
    };
    const Case cases[] = {
        { "R\xE9"
          "ducteur",
            "Réducteur" },
        { "E\xB0 (V)", "E° (V)" },
        { "\x80", "€" },
        { "\x9C"
          "uf",
            "œuf" },
        { "\x96", "–" },
        { "\xC7"
          "a",
            "Ça" },
        // The bytes the code page leaves undefined keep their value as C1 controls.
        { "\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Cp1252::decode(c.bytes), c.utf8);
        EXPECT_EQ(Cp1252::encode(c.utf8), std::string(c.bytes));
    }
}

TEST(Cp1252, RefusesWhatItCannotStore)
{
    for (const char* text :
        { "α", "→", "日本", "😀", "\u0080", "\u009F", "a\xFF", "\xC3", "\xC0\x80" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Cp1252::encode(text).has_value());
    }
    EXPECT_FALSE(codePointToCp1252(0x0100).has_value());
    EXPECT_EQ(codePointToCp1252(0x20AC), 0x80);
}
