// SPDX-License-Identifier: GPL-3.0-or-later
// Number reading and writing: no crash, no undefined behaviour, and a finite value
// written as text reads back within the 15 significant digits it was written with.
#include "numbers/Numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = velmora::numbers::Val(text);
    if (std::isfinite(value)) {
        const std::string written = velmora::numbers::doubleToText(value, '.');
        const double back = velmora::numbers::Val(written);
        if (value != 0.0 && std::fabs(back - value) > std::fabs(value) * 1e-14)
            std::abort();
    }
    if (auto fixed = velmora::numbers::Fixed4::fromText(text)) {
        const std::string written = velmora::numbers::fixedToText(*fixed, '.');
        if (velmora::numbers::Fixed4::fromText(written) != fixed)
            std::abort();
        (void)fixed->checkedMul(*fixed);
        (void)fixed->checkedAdd(*fixed);
    }
    return 0;
}
