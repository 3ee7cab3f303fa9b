// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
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
    /// UTF-8 text that a record of an earlier layout gets in this field when it had no
    /// field of this name (see copyFieldsByName); blanks when empty.
    std::string_view defaultText = {};
};

struct RecordLayout;

/// Turns one record of layout `from` (its `from.recordLength` bytes) into one record of
/// layout `to` (exactly `to.recordLength` bytes).
using RecordMigration
    = std::string (*)(std::string_view record, const RecordLayout& from, const RecordLayout& to);

/// The usual migration: each field of `to` takes the bytes of the field of the same name
/// in `from`, padded with blanks or cut to its width, and a field that `from` lacks takes
/// its default text. A step that renames, splits or converts a field gives its own.
std::string copyFieldsByName(
    std::string_view record, const RecordLayout& from, const RecordLayout& to);

/// An earlier layout of a file, and how one of its records becomes a record of the layout
/// that followed it.
struct LayoutStep
{
    const RecordLayout* layout;
    RecordMigration migrate = copyFieldsByName;
};

/// A record file's layout. The files carry no version of their own (they have no header):
/// the data folder's note of versions says which layout each file is in (LayoutMigration.h),
/// and start-up converts a file of an earlier layout once, through `earlier`.
struct RecordLayout
{
    std::string_view fileName;
    std::size_t recordLength;
    std::span<const FieldLayout> fields;
    /// 1 for the designed layout, one more for each change of the fields.
    unsigned version = 1;
    /// The layouts of versions 1 to version - 1, oldest first.
    std::span<const LayoutStep> earlier = {};
};

/// A field as written in a layout: its name and width; offsets follow from the order.
struct FieldSpec
{
    std::string_view name;
    std::size_t width;
    std::string_view defaultText = {};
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
        for (std::size_t j = 0; j < i; ++j)
            if (specs[j].name == specs[i].name)
                throw "two fields of a layout have one name";
        fields[i] = { specs[i].name, offset, specs[i].width, specs[i].defaultText };
        offset += specs[i].width;
    }
    return fields;
}

/// The layout of `fileName`: its record is its fields and nothing else. A layout of
/// version n > 1 lists its n - 1 earlier layouts, oldest first, each of the same file.
consteval RecordLayout layoutOf(std::string_view fileName, std::span<const FieldLayout> fields,
    unsigned version = 1, std::span<const LayoutStep> earlier = {})
{
    std::size_t length = 0;
    for (const FieldLayout& field : fields)
        length += field.width;
    if (version < 1 || earlier.size() != version - 1)
        throw "a layout of version n lists its n - 1 earlier layouts, oldest first";
    for (std::size_t i = 0; i < earlier.size(); ++i) {
        const RecordLayout* before = earlier[i].layout;
        if (!before || before->version != i + 1 || before->fileName != fileName)
            throw "earlier layout i (from 0) is version i + 1 of the same file";
        if (!earlier[i].migrate)
            throw "each earlier layout says how its records become the next layout's";
    }
    return { fileName, length, fields, version, earlier };
}

// The users' files hold these layouts byte for byte. A field added, widened or removed makes
// a new version of the layout under the same file name: the layout written here becomes
// the first of its `earlier` list, and start-up converts each existing file once
// (LayoutMigration.h; the recipe is in docs/ARCHITECTURE.md).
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
