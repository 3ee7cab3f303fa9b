// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::refdata
{

namespace
{

constexpr int kCloseOnExec = O_CLOEXEC;

FileIdentity identityFromStat(const struct stat& st)
{
    return { std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), unsigned(st.st_mode & 07777),
        std::uint64_t(st.st_size) };
}

} // namespace

int FileSystem::openReadWrite(const std::string& path, bool create)
{
    return ::open(path.c_str(), O_RDWR | kCloseOnExec | (create ? O_CREAT : 0), 0666);
}

int FileSystem::openReadOnly(const std::string& path)
{
    return ::open(path.c_str(), O_RDONLY | kCloseOnExec);
}

int FileSystem::createFresh(const std::string& path, unsigned mode)
{
    // A scratch file left by an interrupted run must not lend its old records.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return -1;
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kCloseOnExec, mode_t(mode));
}

bool FileSystem::readAt(int fd, char* data, std::size_t size, std::uint64_t offset)
{
    while (size > 0) {
        const ssize_t got = ::pread(fd, data, size, off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= std::size_t(got);
        offset += std::uint64_t(got);
    }
    return true;
}

bool FileSystem::writeAt(int fd, const char* data, std::size_t size, std::uint64_t offset)
{
    while (size > 0) {
        const ssize_t put = ::pwrite(fd, data, size, off_t(offset));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= std::size_t(put);
        offset += std::uint64_t(put);
    }
    return true;
}

bool FileSystem::sync(int fd)
{
    return ::fsync(fd) == 0;
}

bool FileSystem::truncate(int fd, std::uint64_t size)
{
    return ::ftruncate(fd, off_t(size)) == 0;
}

std::optional<FileIdentity> FileSystem::identity(int fd)
{
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return identityFromStat(st);
}

std::optional<FileIdentity> FileSystem::identityOfPath(const std::string& path)
{
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return identityFromStat(st);
}

void FileSystem::close(int fd)
{
    ::close(fd);
}

bool FileSystem::rename(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void FileSystem::remove(const std::string& path)
{
    ::unlink(path.c_str());
}

void FileSystem::syncDirectory(const std::string& directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | kCloseOnExec);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

FileSystem& systemFileSystem()
{
    static FileSystem fileSystem;
    return fileSystem;
}

} // namespace velmora::refdata
