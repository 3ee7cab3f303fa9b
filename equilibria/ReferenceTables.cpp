// SPDX-License-Identifier: GPL-3.0-or-later
#include "equilibria/ReferenceTables.h"

#include "refdata/LayoutMigration.h"
#include "refdata/Record.h"
#include "refdata/RecordLayout.h"
#include "refdata/RecordTable.h"

#include <algorithm>
#include <cmath>

namespace velmora::equilibria
{

namespace
{

// Whole records of the file, at most kMaxListedRecords, read without opening it for
// writing: an editor of the same file may be open, and a file this window only reads
// must not be created.
std::vector<refdata::Record> readRecords(
    const refdata::RecordLayout& layout, const std::string& path, refdata::FileSystem& fs)
{
    std::vector<refdata::Record> records;
    // A file left in an earlier layout (start-up refused to convert it) would list
    // shifted text.
    if (!refdata::isInLayout(path, layout, fs))
        return records;
    const int fd = fs.openReadOnly(path);
    if (fd < 0)
        return records;
    const std::optional<refdata::FileIdentity> identity = fs.identity(fd);
    if (identity && identity->kind == refdata::FileKind::Regular) {
        const std::size_t count
            = std::min<std::uint64_t>(identity->size / layout.recordLength, kMaxListedRecords);
        std::string bytes(count * layout.recordLength, ' ');
        if (count > 0 && fs.readAt(fd, bytes.data(), bytes.size(), 0)) {
            for (std::size_t i = 0; i < count; ++i) {
                refdata::Record record(layout);
                record.setBytes(
                    std::string_view(bytes).substr(i * layout.recordLength, layout.recordLength));
                records.push_back(std::move(record));
            }
        }
    }
    fs.close(fd);
    return records;
}

std::string fieldText(const refdata::Record& record, std::size_t field)
{
    return std::string(refdata::trimSpaces(record.field(field)));
}

std::optional<double> numberOf(const std::string& text)
{
    const std::optional<double> value = refdata::cellNumber(text);
    if (value && std::isfinite(*value))
        return value;
    return std::nullopt;
}

} // namespace

std::vector<AcidPair> readAcidPairs(const std::string& path, refdata::FileSystem& fileSystem)
{
    std::vector<AcidPair> pairs;
    for (const refdata::Record& record : readRecords(refdata::kPKLayout, path, fileSystem)) {
        AcidPair pair { fieldText(record, 0), fieldText(record, 1), fieldText(record, 2), {} };
        pair.pKa = numberOf(pair.pKaText);
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

std::vector<RedoxCouple> readRedoxCouples(const std::string& path, refdata::FileSystem& fileSystem)
{
    std::vector<RedoxCouple> couples;
    for (const refdata::Record& record : readRecords(refdata::kRedoxLayout, path, fileSystem)) {
        RedoxCouple couple { fieldText(record, 0), fieldText(record, 1), fieldText(record, 2), {} };
        couple.potential = numberOf(couple.potentialText);
        couples.push_back(std::move(couple));
    }
    return couples;
}

namespace
{

// The pairs of the same acid after `index`, following base to acid.
std::vector<std::size_t> chainFrom(const std::vector<AcidPair>& pairs, std::size_t index)
{
    std::vector<std::size_t> chain { index };
    while (chain.size() < 3) {
        const std::string& base = pairs[chain.back()].base;
        const auto next = std::find_if(pairs.begin(), pairs.end(),
            [&](const AcidPair& pair) { return !base.empty() && pair.acid == base; });
        if (next == pairs.end() || !next->pKa)
            break;
        chain.push_back(std::size_t(next - pairs.begin()));
    }
    return chain;
}

} // namespace

std::vector<double> aciditiesFrom(const std::vector<AcidPair>& pairs, std::size_t index)
{
    std::vector<double> pKa;
    if (index >= pairs.size() || !pairs[index].pKa)
        return pKa;
    for (std::size_t i : chainFrom(pairs, index))
        pKa.push_back(*pairs[i].pKa);
    return pKa;
}

std::vector<std::string> formsFrom(
    const std::vector<AcidPair>& pairs, std::size_t index, std::size_t count)
{
    std::vector<std::string> forms;
    if (index >= pairs.size())
        return forms;
    const std::vector<std::size_t> chain = chainFrom(pairs, index);
    forms.push_back(pairs[index].acid);
    for (std::size_t i = 0; i < count && i < chain.size(); ++i)
        forms.push_back(pairs[chain[i]].base);
    return forms;
}

} // namespace velmora::equilibria
