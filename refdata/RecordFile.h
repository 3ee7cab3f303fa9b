// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/FileSystem.h"
#include "refdata/Record.h"
#include "refdata/RecordLayout.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::refdata
{

enum class FileError {
    None,
    NotOpen,
    OutOfRange, ///< a record number outside 1..n (n + 1 for a write)
    Open, ///< the file (or the scratch file of a deletion) could not be opened
    Read,
    Write,
    Flush,
    Rename,
    Moved, ///< the data file was removed or replaced since it was opened
    ReadOnly, ///< opened read-only, or its permissions no longer allow writing
    NotRegular, ///< a directory, a FIFO, a device: not a file of records
    Changed, ///< the file no longer holds what the change expected (another program wrote it)
    PartialTail, ///< the file ends with part of a record, which the change would overwrite or drop
};

/// What a change expects to find in the file. Another program may write the file while it
/// is open here; a change made on what the user saw must not land on records they did not.
struct Expected
{
    /// The file's length in bytes, trailing fragment included (an append goes at its end).
    std::optional<std::uint64_t> fileSize;
    /// The bytes of the record being replaced or deleted, as they were shown.
    std::optional<std::string> recordBytes;
};

/// One record file, held open from `open` to `close` (or destruction).
///
/// Writes never leave a half-done change behind: a failed write puts back the bytes it
/// touched, and a deletion builds the new file beside the old one and swaps it in with a
/// single rename, so the file on disk is always either the whole old or the whole new one.
class RecordFile
{
public:
    RecordFile(
        const RecordLayout& layout, std::string path, FileSystem& fileSystem = systemFileSystem());
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    const RecordLayout& layout() const { return *m_layout; }
    const std::string& path() const { return m_path; }

    /// Number of whole records in the file at `path` (length div L), 0 when it is missing.
    static std::uint64_t countAt(
        const RecordLayout& layout, const std::string& path, FileSystem& fileSystem);

    /// Opens for reading and writing, creating a missing file empty; falls back to reading
    /// only when writing is refused. Anything but a plain file (through links) is refused.
    FileError open();
    void close();
    bool isOpen() const { return m_fd >= 0; }
    bool isWritable() const { return m_fd >= 0 && m_writable; }
    /// None when a write could go through now: open for writing, still the file at
    /// `path`, and its permissions allow writing.
    FileError checkWritable();

    /// After a failure: the POSIX error number the system gave (0 when it gave none, as
    /// for OutOfRange, Moved or ReadOnly), and the file it concerned (the data file, or
    /// the scratch file of a deletion).
    int systemError() const { return m_systemError; }
    const std::string& failedPath() const { return m_failedPath; }

    /// Number of whole records now in the open file; 0 when not open.
    std::uint64_t count() const;
    /// Length in bytes of the open file, trailing fragment included; 0 when not open.
    std::uint64_t size() const;

    /// Reads record k (1..n) into `record`, whose layout must be this file's.
    FileError read(std::uint64_t k, Record& record) const;
    /// Reads records first..first+number-1 into `bytes` in one go.
    FileError readRecords(std::uint64_t first, std::uint64_t number, std::string& bytes) const;
    /// Writes `record` as record k: in place for 1..n, appended for n + 1. Returns Changed,
    /// writing nothing, when the file is not as `expected` says, and PartialTail for an
    /// append to a file that ends with part of a record (it would land on those bytes).
    FileError write(std::uint64_t k, const Record& record, const Expected& expected = {});
    FileError append(const Record& record) { return write(count() + 1, record); }
    /// Deletes record k (1..n): the file becomes the other records, in order, copied byte
    /// for byte. Returns Changed, changing nothing, when record k is not the one `expected`
    /// says, or when another program wrote the file while it was being copied (checked
    /// just before the swap); PartialTail when the file ends with part of a record.
    FileError remove(std::uint64_t k, const Expected& expected = {});

    /// Bytes after the last whole record: part of a record, cut short or half written.
    std::uint64_t tailSize() const;
    /// Pads the partial last record with blanks into a whole record. Changed, writing
    /// nothing, when the file is no longer `expectedSize` bytes long.
    FileError completeTail(std::uint64_t expectedSize);
    /// The file that moveTailAside would create now: the first free name of
    /// tailAsideCandidates.
    std::string tailAsidePath() const;
    /// Copies the partial last record, byte for byte, into a new file beside the data
    /// file (`aside` receives its path), then cuts it from the data file. Changed, doing
    /// nothing, when the file is no longer `expectedSize` bytes long.
    FileError moveTailAside(std::uint64_t expectedSize, std::string& aside);

    /// Whether another file now has the name `path` (saved by another program that writes
    /// a new file and renames it over the old one).
    bool isReplaced() const;
    /// Opens the file now at `path` in place of the one held.
    FileError reopen() { return open(); }
    /// The first record numbered from `first` on whose bytes are `bytes`; 0 when none is.
    std::uint64_t find(std::string_view bytes, std::uint64_t first = 1) const;

private:
    int createScratch(const std::string& target, std::string& scratch);
    FileError fail(FileError error, const std::string& path, int systemError);
    FileError swapClosed(const std::string& scratch, const std::string& target, int out);

    const RecordLayout* m_layout;
    std::string m_path;
    FileSystem* m_fs;
    int m_fd = -1;
    bool m_writable = false;
    int m_systemError = 0;
    std::string m_failedPath;
};

/// A record file by its layout and path, for tidyScratchFiles.
struct RecordFileAt
{
    const RecordLayout* layout;
    std::string path;
};

/// The folder of `path` ("." when it names none).
std::string directoryOf(const std::string& path);
/// `name` in the folder `directory`.
std::string joined(const std::string& directory, std::string_view name);

/// The names a deletion may give its scratch file beside `target` when that is not in the
/// data folder, in the order it tries them; each is created only if it does not exist.
/// In the data folder it is the first one, and a leftover of that name is replaced.
std::vector<std::string> scratchCandidates(const std::string& target);
/// The name of scratch file `scratch` once its copy is finished and synced.
std::string finishedName(const std::string& scratch);
/// The names the partial last record of `target` may be moved aside to, in order.
std::vector<std::string> tailAsideCandidates(const std::string& target);

/// Deals, at start-up, with the scratch files that deletions stopped half way (killed, or
/// a power cut) left beside the record files `files` (all in one data folder); to be
/// called only under the data folder's lock, when no other copy can be deleting. Each
/// scratch file is named after its record file, so whose it is never depends on its size:
/// - a copy being made ("X.velmora-temp") is never whole: it is removed;
/// - a finished copy ("X.velmora-done") is removed when X is there (X is whole: the swap
///   did not happen, or happened and X is the new file); when X has lost its name (a
///   swap that failed half way on Windows), the finished copy is the only whole one and
///   takes the name X back;
/// - "temp.rec" of former versions is removed when every record file is there, else left.
/// Returns the scratch files removed or restored.
std::vector<std::string> tidyScratchFiles(std::span<const RecordFileAt> files, FileSystem& fs);

} // namespace velmora::refdata
