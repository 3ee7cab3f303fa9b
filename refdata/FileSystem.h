// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace velmora::refdata
{

/// What identifies a file on disk, and whether its permissions still allow writing.
struct FileIdentity
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    unsigned mode = 0; ///< permission bits
    std::uint64_t size = 0;

    bool sameFileAs(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode;
    }
};

/// The file operations the record files use, on file descriptors. Every operation
/// reports failure instead of throwing. Tests derive from it to make one step fail.
class FileSystem
{
public:
    virtual ~FileSystem() = default;

    /// Opens for reading and writing; with `create`, a missing file is created empty.
    /// Returns -1 on failure.
    virtual int openReadWrite(const std::string& path, bool create);
    virtual int openReadOnly(const std::string& path);
    /// Creates `path` empty for reading and writing, removing any file of that name
    /// first, with permission bits `mode`. Returns -1 on failure.
    virtual int createFresh(const std::string& path, unsigned mode);
    /// Reads or writes exactly `size` bytes at `offset`.
    virtual bool readAt(int fd, char* data, std::size_t size, std::uint64_t offset);
    virtual bool writeAt(int fd, const char* data, std::size_t size, std::uint64_t offset);
    /// Flushes the file's data to the disk.
    virtual bool sync(int fd);
    virtual bool truncate(int fd, std::uint64_t size);
    virtual std::optional<FileIdentity> identity(int fd);
    virtual std::optional<FileIdentity> identityOfPath(const std::string& path);
    virtual void close(int fd);
    /// Replaces `to` by `from` in one step.
    virtual bool rename(const std::string& from, const std::string& to);
    virtual void remove(const std::string& path);
    /// Makes a rename in `directory` durable; best effort.
    virtual void syncDirectory(const std::string& directory);
};

/// The real file system.
FileSystem& systemFileSystem();

} // namespace velmora::refdata
