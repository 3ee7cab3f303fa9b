// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/Record.h"

#include "refdata/Cp1252.h"

#include <cassert>

namespace velmora::refdata
{

// The layout is kept by pointer, so it must outlive this record; the buffer starts as recordLength
// spaces.
Record::Record(const RecordLayout& layout)
    : m_layout(&layout)
    , m_bytes(layout.recordLength, ' ')
{ }

std::string_view Record::fieldBytes(std::size_t index) const
{
    const FieldLayout& f = m_layout->fields[index];
    return std::string_view(m_bytes).substr(f.offset, f.width);
}

std::string Record::field(std::size_t index) const
{
    return Cp1252::decode(fieldBytes(index));
}

bool Record::setField(std::size_t index, std::string_view text)
{
    // On an unencodable character setFieldBytes is never reached, so the field keeps its old
    // bytes.
    const auto bytes = Cp1252::encode(text);
    if (!bytes)
        return false;
    setFieldBytes(index, *bytes);
    return true;
}

void Record::setFieldBytes(std::size_t index, std::string_view bytes)
{
    const FieldLayout& f = m_layout->fields[index];
    // Each replace puts back as many bytes as it removes, so the buffer stays L long: width 5 with
    // "abcdefg" stores "abcde", and with "ab" it stores "ab   ".
    const std::string_view kept = bytes.substr(0, f.width);
    m_bytes.replace(f.offset, kept.size(), kept);
    m_bytes.replace(f.offset + kept.size(), f.width - kept.size(), f.width - kept.size(), ' ');
}

void Record::setBytes(std::string_view bytes)
{
    assert(bytes.size() == m_layout->recordLength);
    m_bytes.assign(bytes);
}

std::string_view trimSpaces(std::string_view text)
{
    // Empty or all-space text returns an empty view; "  ab " gives first 2, last 3, so "ab".
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace velmora::refdata
