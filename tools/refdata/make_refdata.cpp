// SPDX-License-Identifier: GPL-3.0-or-later
// Turns one of the readable source tables of tools/refdata/ into the record file the
// program opens, written through the program's own record layer so that the bytes are
// exactly what its editors would store.
//
// Usage: velmora_make_refdata NAME TABLE.tsv OUTPUT.rec, where NAME.rec is one of the record
// files of refdata/RecordLayout.h; velmora_make_refdata --list prints their names, one a
// line, as the build reads them into record-files.txt.
//
// A table is UTF-8 text, one record per line, fields separated by tabs; lines starting
// with '#' (source, edition, conventions) and empty lines are skipped. Any value that does
// not fit its field, or that Windows-1252 cannot store, stops the tool with a message
// naming the line: a starter file is never cut silently.

#include "refdata/Cp1252.h"
#include "refdata/Record.h"
#include "refdata/RecordFile.h"
#include "refdata/RecordLayout.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using velmora::refdata::kPKLayout;
using velmora::refdata::kRedoxLayout;
using velmora::refdata::Record;
using velmora::refdata::RecordLayout;

std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

std::optional<double> readNumber(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string formatted(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// pKa with two decimals, from the constant the book prints: Ka of the acid, or Kb of the
// base (pKa = pKw - pKb with Kw = 1.0E-14 at 25 °C).
std::optional<std::string> pkaText(std::string_view kind, std::string_view constant)
{
    const auto value = readNumber(constant);
    if (!value || *value <= 0)
        return std::nullopt;
    double pka = 0;
    if (kind == "Ka")
        pka = -std::log10(*value);
    else if (kind == "Kb")
        pka = 14.0 + std::log10(*value);
    else
        return std::nullopt;
    // Adding 0.0 turns -0 (Ka = 1) into 0, so the field never reads "-0.00".
    return formatted("%.2f", pka + 0.0);
}

// E° with its sign, in at most 6 characters: the book's digits when they fit, else
// rounded to three decimals.
std::optional<std::string> potentialText(std::string_view printed)
{
    const auto value = readNumber(printed);
    if (!value)
        return std::nullopt;
    const auto point = printed.find('.');
    const std::size_t decimals = point == std::string_view::npos ? 0 : printed.size() - point - 1;
    if (*value == 0)
        return std::string(
            printed.front() == '+' || printed.front() == '-' ? printed.substr(1) : printed);
    if (decimals > 3)
        return formatted("%+.3f", *value);
    std::string text(printed);
    if (text.front() != '+' && text.front() != '-')
        text.insert(0, 1, '+');
    return text;
}

struct Table
{
    const RecordLayout* layout;
    std::size_t sourceColumns; ///< at least this many columns per line
};

// The texts of the record's fields, in field order, from one line of the table: each
// field is its column as written, except the two numbers the tables give in a form of their
// own. A field added to a layout is thus one more column of its table.
std::optional<std::vector<std::string>> recordFields(
    const RecordLayout& layout, const std::vector<std::string>& columns, std::string& problem)
{
    std::vector<std::string> fields;
    std::size_t column = 0;
    for (const auto& field : layout.fields) {
        if (&layout == &kPKLayout && field.name == "pka") {
            // "Ka" or "Kb" and the constant, in two columns.
            const auto pka = pkaText(columns[column], columns[column + 1]);
            if (!pka) {
                problem = "the constant is not \"Ka\" or \"Kb\" followed by a positive number";
                return std::nullopt;
            }
            fields.push_back(*pka);
            column += 2;
        } else if (&layout == &kRedoxLayout && field.name == "NRJ") {
            const auto potential = potentialText(columns[column]);
            if (!potential) {
                problem = "the potential is not a number";
                return std::nullopt;
            }
            fields.push_back(*potential);
            column += 1;
        } else {
            fields.push_back(columns[column]);
            column += 1;
        }
    }
    return fields;
}

int fail(const std::string& where, const std::string& problem)
{
    std::cerr << where << ": " << problem << '\n';
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace velmora::refdata;
    if (argc == 2 && std::string_view(argv[1]) == "--list") {
        for (const RecordLayout* layout : kRecordLayouts)
            std::cout << layout->fileName << '\n';
        return 0;
    }
    if (argc != 4) {
        std::cerr
            << "usage: velmora_make_refdata NAME TABLE.tsv OUTPUT.rec (NAME.rec: a record file)\n";
        return 2;
    }
    const std::string_view kind = argv[1];
    // The table's name is the record file's: redox.tsv makes redox.rec.
    const RecordLayout* layout = layoutNamed(std::string(kind) + ".rec");
    if (!layout)
        return fail(argv[0], "no record file \"" + std::string(kind) + ".rec\"");
    // One column per field, and one more for the pKa's kind.
    const Table table { layout, layout->fields.size() + (layout == &kPKLayout ? 1 : 0) };

    std::ifstream in(argv[2], std::ios::binary);
    if (!in)
        return fail(argv[2], "cannot be read");
    std::vector<Record> records;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = std::string(argv[2]) + ":" + std::to_string(number);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<std::string> columns = splitTabs(line);
        if (columns.size() < table.sourceColumns)
            return fail(where, "expected " + std::to_string(table.sourceColumns) + " columns");
        std::string problem;
        const auto fields = recordFields(*table.layout, columns, problem);
        if (!fields)
            return fail(where, problem);
        Record record(*table.layout);
        for (std::size_t f = 0; f < fields->size(); ++f) {
            const FieldLayout& field = table.layout->fields[f];
            const auto bytes = Cp1252::encode((*fields)[f]);
            if (!bytes || bytes->empty())
                return fail(where, std::string(field.name) + " is empty or not Windows-1252");
            if (bytes->size() > field.width)
                return fail(where,
                    std::string(field.name) + " \"" + (*fields)[f] + "\" is longer than "
                        + std::to_string(field.width) + " characters");
            record.setFieldBytes(f, *bytes);
        }
        records.push_back(record);
    }

    // Built beside the output and renamed over it, so an interrupted run leaves no
    // half-written starter file.
    const std::string output = argv[3];
    const std::string partial = output + ".part";
    std::remove(partial.c_str());
    {
        RecordFile file(*table.layout, partial);
        if (file.open() != FileError::None || !file.isWritable())
            return fail(partial, "cannot be created");
        for (const Record& record : records)
            if (file.append(record) != FileError::None)
                return fail(partial, "cannot be written");
    }
    if (std::rename(partial.c_str(), output.c_str()) != 0)
        return fail(output, "cannot be replaced");
    return 0;
}
