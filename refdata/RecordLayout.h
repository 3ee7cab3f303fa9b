// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

/// Byte layout of the three reference record files.
///
/// A file is a plain sequence of fixed-length records: no header, no separator, no
/// terminator, no checksum. Record k (from 1) occupies bytes (k - 1) * L to k * L - 1; the
/// number of records is the file length div L, and a trailing fragment shorter than L is
/// never read or counted. A record is its text fields one after the other with no gap.
/// A field of width w holds w Windows-1252 bytes (one byte per character), left-aligned
/// and padded on the right with spaces (0x20); longer text is cut to its first w
/// characters. No length prefix, no terminating zero, no byte order to care about.
namespace velmora::refdata
{

struct FieldLayout
{
    std::string_view name;
    std::size_t offset;
    std::size_t width;
};

struct RecordLayout
{
    std::string_view fileName;
    std::size_t recordLength;
    std::span<const FieldLayout> fields;
};

// clang-format off
/// "const.rec", 93 bytes: one physical constant.
inline constexpr std::array<FieldLayout, 2> kConstFields = { {
    { "Nomconst",  0, 52 },   // name of the constant
    { "Valconst", 52, 41 },   // its value, as typed
} };
/// "pkcst.rec", 42 bytes: one acid-base pair.
inline constexpr std::array<FieldLayout, 3> kPKFields = { {
    { "Acide",  0, 14 },
    { "Base",  14, 14 },
    { "pka",   28, 14 },      // pKa, as typed
} };
/// "redox.rec", 76 bytes: one redox couple.
inline constexpr std::array<FieldLayout, 3> kRedoxFields = { {
    { "Oxyd",   0, 35 },
    { "Reduc", 35, 35 },
    { "NRJ",   70,  6 },      // standard potential in volts, as typed
} };
// clang-format on

inline constexpr RecordLayout kConstLayout { "const.rec", 93, kConstFields };
inline constexpr RecordLayout kPKLayout { "pkcst.rec", 42, kPKFields };
inline constexpr RecordLayout kRedoxLayout { "redox.rec", 76, kRedoxFields };

/// Scratch file of a deletion, beside the data file.
inline constexpr std::string_view kScratchFileName = "temp.rec";

constexpr bool fieldsTileRecord(const RecordLayout& layout)
{
    std::size_t offset = 0;
    for (const FieldLayout& field : layout.fields) {
        if (field.offset != offset || field.width == 0)
            return false;
        offset += field.width;
    }
    return offset == layout.recordLength;
}

static_assert(fieldsTileRecord(kConstLayout));
static_assert(fieldsTileRecord(kPKLayout));
static_assert(fieldsTileRecord(kRedoxLayout));

} // namespace velmora::refdata
