// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Windows-1252, the single-byte code page of the record files, decoded losslessly.
///
/// Every byte 0..255 decodes to one Unicode character and encodes back to the same byte.
/// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to
/// the C1 control characters of the same value (U+0081 ...), so a file holding them is
/// written back unchanged.
namespace velmora::refdata
{

/// The character that byte `byte` stands for.
char32_t cp1252ToCodePoint(std::uint8_t byte);

/// The byte that stores `codePoint`, or nothing when the code page cannot hold it.
std::optional<std::uint8_t> codePointToCp1252(char32_t codePoint);

/// Converts between Windows-1252 bytes and UTF-8 text.
struct Cp1252
{
    /// UTF-8 text of `bytes`; never fails.
    static std::string decode(std::string_view bytes);
    /// Bytes of the UTF-8 text `text`, or nothing when `text` is not valid UTF-8 or holds a
    /// character the code page cannot store.
    static std::optional<std::string> encode(std::string_view text);
};

} // namespace velmora::refdata
