// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For the kill tests: the real file system, but the process kills itself just before the
// file operation numbered `stopAt` (from 1), as a power cut or a crash would stop it there.

#include "refdata/FileSystem.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace velmora::refdata::testdata
{

class StopAtStep : public FileSystem
{
public:
    /// What a process stopped this way exits with on Windows, where there is no signal.
    static constexpr unsigned kStoppedExitCode = 250;
    long stopAt = 0; ///< 0: never
    bool counting = false;
    long steps = 0; ///< operations counted so far

    int openReadWrite(const std::string& path, bool create) override
    {
        step();
        return FileSystem::openReadWrite(path, create);
    }
    int openReadOnly(const std::string& path) override
    {
        step();
        return FileSystem::openReadOnly(path);
    }
    int createFresh(const std::string& path, unsigned mode) override
    {
        step();
        return FileSystem::createFresh(path, mode);
    }
    int createExclusive(const std::string& path, unsigned mode) override
    {
        step();
        return FileSystem::createExclusive(path, mode);
    }
    bool readAt(int fd, char* data, std::size_t size, std::uint64_t offset) override
    {
        step();
        return FileSystem::readAt(fd, data, size, offset);
    }
    bool writeAt(int fd, const char* data, std::size_t size, std::uint64_t offset) override
    {
        step();
        return FileSystem::writeAt(fd, data, size, offset);
    }
    bool sync(int fd) override
    {
        step();
        return FileSystem::sync(fd);
    }
    bool truncate(int fd, std::uint64_t size) override
    {
        step();
        return FileSystem::truncate(fd, size);
    }
    void close(int fd) override
    {
        step();
        FileSystem::close(fd);
    }
    bool rename(const std::string& from, const std::string& to) override
    {
        step();
        return FileSystem::rename(from, to);
    }
    bool renameNoReplace(const std::string& from, const std::string& to) override
    {
        step();
        return FileSystem::renameNoReplace(from, to);
    }
    void remove(const std::string& path) override
    {
        step();
        FileSystem::remove(path);
    }
    void syncDirectory(const std::string& directory) override
    {
        step();
        FileSystem::syncDirectory(directory);
    }

private:
    void step()
    {
        if (counting && ++steps == stopAt) {
#ifdef _WIN32
            ::TerminateProcess(::GetCurrentProcess(), kStoppedExitCode);
#else
            ::kill(::getpid(), SIGKILL);
#endif
        }
    }
};

} // namespace velmora::refdata::testdata
