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

/// A field as written in a layout: its name and width; offsets follow from the order.
struct FieldSpec
{
    std::string_view name;
    std::size_t width;
};

/// The fields one after the other from offset 0, as the file stores them.
template <std::size_t N>
consteval std::array<FieldLayout, N> tileFields(const FieldSpec (&specs)[N])
{
    std::array<FieldLayout, N> fields {};
    std::size_t offset = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (specs[i].width == 0)
            throw "a field holds at least one character";
        fields[i] = { specs[i].name, offset, specs[i].width };
        offset += specs[i].width;
    }
    return fields;
}

/// The layout of `fileName`: its record is its fields and nothing else.
consteval RecordLayout layoutOf(std::string_view fileName, std::span<const FieldLayout> fields)
{
    std::size_t length = 0;
    for (const FieldLayout& field : fields)
        length += field.width;
    return { fileName, length, fields };
}

// A field added to a layout lengthens its record: the user's existing files would no longer
// be read record for record, so the file name changes with it.
// clang-format off
/// "const.rec", 93 bytes: one physical constant.
inline constexpr auto kConstFields = tileFields({
    { "Nomconst", 52 },   // name of the constant
    { "Valconst", 41 },   // its value, as typed
});
/// "pkcst.rec", 42 bytes: one acid-base pair.
inline constexpr auto kPKFields = tileFields({
    { "Acide", 14 },
    { "Base",  14 },
    { "pka",   14 },      // pKa, as typed
});
/// "redox.rec", 76 bytes: one redox couple.
inline constexpr auto kRedoxFields = tileFields({
    { "Oxyd",  35 },
    { "Reduc", 35 },
    { "NRJ",    6 },      // standard potential in volts, as typed
});
// clang-format on

inline constexpr RecordLayout kConstLayout = layoutOf("const.rec", kConstFields);
inline constexpr RecordLayout kPKLayout = layoutOf("pkcst.rec", kPKFields);
inline constexpr RecordLayout kRedoxLayout = layoutOf("redox.rec", kRedoxFields);

/// Every record file of the program, in the order start-up makes sure of them. Their
/// starter files are built from the table of the same name (redox.tsv for redox.rec).
inline constexpr const RecordLayout* kRecordLayouts[]
    = { &kConstLayout, &kPKLayout, &kRedoxLayout };

/// The layout of the file `fileName`, or nullptr.
constexpr const RecordLayout* layoutNamed(std::string_view fileName)
{
    for (const RecordLayout* layout : kRecordLayouts)
        if (layout->fileName == fileName)
            return layout;
    return nullptr;
}

/// Scratch file of a deletion by former versions, beside the data file. Its name does not say
/// whose it is: start-up removes a leftover only when every record file is there.
inline constexpr std::string_view kScratchFileName = "temp.rec";

/// Marks of the scratch files of a deletion, after the name of the file they replace
/// ("const.rec.velmora-temp"): the copy being made, then the finished copy waiting for
/// the swap.
inline constexpr std::string_view kCopyingMark = ".velmora-temp";
inline constexpr std::string_view kFinishedMark = ".velmora-done";
/// Mark of the file that holds a partial last record moved aside ("const.rec.incomplet").
inline constexpr std::string_view kTailAsideMark = ".incomplet";

} // namespace velmora::refdata
