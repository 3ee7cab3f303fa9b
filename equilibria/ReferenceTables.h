// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/FileSystem.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velmora::equilibria
{

/// One acid/base pair of the user's pkcst.rec, as UTF-8 text with the padding removed.
struct AcidPair
{
    std::string acid;
    std::string base;
    std::string pKaText; ///< as stored
    std::optional<double> pKa; ///< none when the stored text is no number
};

/// One couple of the user's redox.rec.
struct RedoxCouple
{
    std::string oxidant;
    std::string reducer;
    std::string potentialText;
    std::optional<double> potential; ///< E°, V
};

/// The most records a window lists from a file: a pick list longer than this is of no use.
inline constexpr std::size_t kMaxListedRecords = 5000;

/// The pairs of the pKa file at `path`, in the order of the file, at most
/// kMaxListedRecords; read only, never created. Empty when the file is missing or
/// unreadable.
std::vector<AcidPair> readAcidPairs(
    const std::string& path, refdata::FileSystem& fileSystem = refdata::systemFileSystem());
std::vector<RedoxCouple> readRedoxCouples(
    const std::string& path, refdata::FileSystem& fileSystem = refdata::systemFileSystem());

/// The acidities of the acid of pair `index`: its own pKa, then those of the pairs whose
/// acid is the previous pair's base (H3PO4/H2PO4⁻, then H2PO4⁻/HPO4²⁻, then HPO4²⁻/PO4³⁻),
/// at most three, stopping at the first pair whose pKa is no number. Empty when the pair's
/// own pKa is no number.
std::vector<double> aciditiesFrom(const std::vector<AcidPair>& pairs, std::size_t index);

/// The names of the forms of the acid of pair `index` for `count` acidities, most
/// protonated first: the acid, its base, then the next pairs' bases.
std::vector<std::string> formsFrom(
    const std::vector<AcidPair>& pairs, std::size_t index, std::size_t count);

} // namespace velmora::equilibria
