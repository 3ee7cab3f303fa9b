// SPDX-License-Identifier: GPL-3.0-or-later
// Converters: any typed text and any unit numbers give either no result or a number
// text followed by exactly the target's unit text, and the same unit gives back the
// value read.
#include "numbers/Numbers.h"
#include "units/Converters.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora::units;
    if (size < 2)
        return 0;
    const auto quantity = (data[0] & 1) ? Quantity::Energy : Quantity::Pressure;
    const std::size_t from = (data[0] >> 1) % 8; // beyond the unit count on purpose
    const std::size_t to = data[1] % 8;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const auto shown = conversionText(quantity, text, from, to, ',');
    const std::size_t count = unitCount(quantity);
    if (from >= count || to >= count) {
        if (shown)
            std::abort();
        return 0;
    }
    const double x = velmora::numbers::Val(text);
    if (!shown) {
        if (std::isfinite(x) && std::isfinite(convert(quantity, x, from, to)))
            std::abort();
        return 0;
    }
    const std::string_view unit = unitText(quantity, to);
    if (shown->size() <= unit.size() || !std::string_view(*shown).ends_with(unit))
        std::abort();
    if (shown->find('.') < shown->size() - unit.size())
        std::abort(); // the decimal separator asked for is the comma
    if (from == to && convert(quantity, x, from, to) != x)
        std::abort();
    (void)isAcceptedText(text);
    return 0;
}
