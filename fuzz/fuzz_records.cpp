// SPDX-License-Identifier: GPL-3.0-or-later
// Record files of any content: counting, reading, sorting and deleting never crash, every
// record decodes and encodes back to its own bytes, the sorted table is in order, and a
// deletion yields exactly the other whole records, or is refused, changing nothing, when
// the file ends with part of a record.
#include "refdata/Cp1252.h"
#include "refdata/RecordFile.h"
#include "refdata/RecordTable.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace velmora::refdata;

namespace
{

const std::string& directory()
{
    static const std::string dir = [] {
        char pattern[] = "/tmp/velmora-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made)
            std::abort();
        return std::string(made);
    }();
    return dir;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static const RecordLayout* const layouts[] = { &kConstLayout, &kPKLayout, &kRedoxLayout };
    const RecordLayout& layout = *layouts[data[0] % 3];
    const std::uint8_t pick = data[1];
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    // Text of any bytes: decoding is total and encoding gives the bytes back.
    check(Cp1252::encode(Cp1252::decode(bytes)) == bytes);
    if (const auto encoded = Cp1252::encode(bytes))
        check(Cp1252::decode(*encoded) == bytes);

    const std::string path = directory() + "/" + std::string(layout.fileName);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    RecordFile file(layout, path);
    check(file.open() == FileError::None);
    const std::uint64_t n = file.count();
    check(n == bytes.size() / layout.recordLength);

    std::string all;
    check(file.readRecords(1, n, all) == FileError::None);
    check(all == bytes.substr(0, n * layout.recordLength));

    const std::size_t keys[] = { 0, 1, 2 };
    const RecordTable table(layout, all, std::span(keys, layout.fields.size()));
    for (std::size_t row = 1; row < table.rowCount(); ++row) {
        for (std::size_t c = 0; c < table.columnCount(); ++c) {
            const int order = compareCells(table.cell(row - 1, c), table.cell(row, c));
            check(order <= 0);
            if (order < 0)
                break;
        }
    }

    if (n > 0) {
        const std::uint64_t k = 1 + pick % n;
        const std::size_t length = layout.recordLength;
        // A file that ends with part of a record is never changed: the deletion is refused
        // and every byte, the fragment's included, stays.
        const bool partialTail = bytes.size() % length != 0;
        check(file.remove(k) == (partialTail ? FileError::PartialTail : FileError::None));
        std::ifstream in(path, std::ios::binary);
        const std::string after(
            (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        check(after
            == (partialTail ? bytes : all.substr(0, (k - 1) * length) + all.substr(k * length)));
    }
    return 0;
}
