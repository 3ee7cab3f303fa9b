// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/FileSystem.h"
#include "refdata/RecordFile.h"
#include "refdata/RecordLayout.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Record files of an earlier layout, converted once at start-up.
///
/// The files have no header, and a size can be a whole number of records of two layouts,
/// so the layout version of each file is written in a note beside them in the data
/// folder, "velmora-formats.ini": plain UTF-8 lines "redox.rec=2" (lines starting with ';'
/// are comments). A file the note does not name is of version 1, the designed layout: as
/// long as every file is of version 1 the note is never written, and the folder holds the
/// three record files only.
namespace velmora::refdata
{

/// The note of layout versions, in the data folder.
inline constexpr std::string_view kLayoutNoteName = "velmora-formats.ini";
/// Marks of the converted copy of a file X: "X.velmora-converting" while it is written,
/// then "X.velmora-converted-from-v1" once it is whole, until it takes the name X.
inline constexpr std::string_view kConvertingMark = ".velmora-converting";
inline constexpr std::string_view kConvertedMark = ".velmora-converted-from-v";

/// What start-up found of one record file's layout.
enum class LayoutStatus {
    Current, ///< in the program's layout, or missing (it will be made in that layout)
    Converted, ///< was of an earlier layout and has been converted now
    Torn, ///< of an earlier layout, but not a whole number of its records: left untouched
    Newer, ///< noted with a version newer than the program knows: left untouched
    Unknown, ///< the note gives it a version that is not a number: left untouched
    Failed, ///< its conversion, or the note, could not be written or read: left as it was
    Waiting, ///< of an earlier layout, but converting needs the data folder's lock
    NoteUnreadable, ///< the note is there but cannot be read (failedPath, systemError)
};

struct LayoutCheck
{
    const RecordLayout* layout = nullptr;
    LayoutStatus status = LayoutStatus::Current;
    /// The version the note gave the file (1 when it names none); 0 when unreadable.
    unsigned fileVersion = 1;
    /// The file's length in bytes (Torn), or the number of records converted (Converted).
    std::uint64_t size = 0;
    std::uint64_t records = 0;
    /// Converted: where the file of the earlier layout is kept, byte for byte.
    std::string formerPath {};
    /// Failed: the POSIX error number and the file it concerned.
    int systemError = 0;
    std::string failedPath {};

    /// Whether the file must stay closed: not in the program's layout.
    bool refused() const
    {
        return status != LayoutStatus::Current && status != LayoutStatus::Converted;
    }
};

/// The names the file `path`, of layout version `version`, is kept under once converted,
/// in the order they are tried: "redox.rec.v1-ancien", then "redox.rec.v1-ancien-2", …
std::vector<std::string> formerNames(const std::string& path, unsigned version);

/// Brings the record files `files` (all in the folder of `notePath`, the note of versions)
/// to their layouts, at start-up, after tidyScratchFiles and before any file is created
/// or read:
/// - a missing file is noted in its layout's version first, so that the file made next is
///   never taken for one of an earlier layout (nothing is written for version 1);
/// - a file of an earlier layout whose length is a whole number of that layout's records
///   is converted record by record through each later layout's step: the new file is
///   written beside it and flushed, the note then says the new version (the moment the
///   change is made), the old file takes the first free name of formerNames, and the new
///   one its name. A conversion stopped at any point (killed, a power cut) is finished or
///   undone by the next start: the copy not yet noted is removed, the one noted takes the
///   file's place. An empty file is only noted.
/// - a file of an earlier layout whose length fits no whole number of its records, or
///   noted with a version the program does not know, is neither read nor written.
/// - a file the note does not name that is byte for byte its starter file `starterPaths[i]`
///   (made in the program's layout; the build copies them into its tree) is noted in the
///   program's layout, not converted.
/// Without `locked` (the folder's lock could not be taken), nothing is converted, finished
/// or undone: files of an earlier layout are Waiting.
/// Returns one check per file, in the order of `files`.
std::vector<LayoutCheck> bringToCurrentLayouts(std::span<const RecordFileAt> files,
    const std::string& notePath, FileSystem& fileSystem, bool locked = true,
    std::span<const std::string> starterPaths = {});

} // namespace velmora::refdata
