// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/RecordLayout.h"

#include <string>
#include <string_view>

namespace velmora::refdata
{

/// One record buffer: exactly L bytes laid out as `layout` says. A fresh buffer holds
/// spaces only.
class Record
{
public:
    explicit Record(const RecordLayout& layout);

    const RecordLayout& layout() const { return *m_layout; }
    std::size_t fieldCount() const { return m_layout->fields.size(); }

    /// The stored bytes of field `index`, all w of them (padding included).
    std::string_view fieldBytes(std::size_t index) const;
    /// The field as UTF-8 text, all w characters, trailing padding included.
    std::string field(std::size_t index) const;
    /// Stores the UTF-8 `text` in field `index`, padded with spaces or cut to the width.
    /// Returns false, leaving the field unchanged, when `text` holds a character that
    /// Windows-1252 cannot store.
    bool setField(std::size_t index, std::string_view text);
    /// Stores raw bytes in field `index`, padded or cut.
    void setFieldBytes(std::size_t index, std::string_view bytes);

    /// The whole record, L bytes.
    const std::string& bytes() const { return m_bytes; }
    /// Replaces the whole record; `bytes` must be L bytes long.
    void setBytes(std::string_view bytes);

private:
    const RecordLayout* m_layout;
    std::string m_bytes;
};

/// The record buffers of the three files, with their fields by name.
class ConstRecord : public Record
{
public:
    ConstRecord()
        : Record(kConstLayout)
    { }
    std::string Nomconst() const { return field(0); }
    std::string Valconst() const { return field(1); }
};

class PKRecord : public Record
{
public:
    PKRecord()
        : Record(kPKLayout)
    { }
    std::string Acide() const { return field(0); }
    std::string Base() const { return field(1); }
    std::string pka() const { return field(2); }
};

class RedoxRecord : public Record
{
public:
    RedoxRecord()
        : Record(kRedoxLayout)
    { }
    std::string Oxyd() const { return field(0); }
    std::string Reduc() const { return field(1); }
    std::string NRJ() const { return field(2); }
};

/// Removes leading and trailing spaces (0x20 only), as the editors do before storing.
std::string_view trimSpaces(std::string_view text);

} // namespace velmora::refdata
