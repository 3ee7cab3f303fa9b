// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer on Windows: UTF-8 paths become UTF-16 for the wide API, and every file
// is opened with all three sharing flags so that a data file held open by a table or an
// editor can still be replaced by its compacted copy.
#include "refdata/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <vector>
#include <windows.h>

namespace velmora::refdata
{

namespace
{

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The largest piece handed to one ReadFile or WriteFile call.
constexpr std::size_t kMaxChunk = 1u << 30;

// FileRenameInfoEx and the flags of its FILE_RENAME_INFO (Windows 10 1607 and later),
// spelled here because older headers, and mingw-w64's unless told to target that
// version, do not declare them.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kRenameReplaceIfExists = 0x1;
constexpr DWORD kRenamePosixSemantics = 0x2;

/// Leaves the reason for the last failed call in errno, as the POSIX error number the
/// record files report (the interface speaks errno on every system).
void setErrnoFromLastError()
{
    switch (::GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        errno = ENOENT;
        break;
    case ERROR_ACCESS_DENIED:
        errno = EACCES;
        break;
    case ERROR_SHARING_VIOLATION:
        errno = EBUSY;
        break;
    case ERROR_LOCK_VIOLATION:
        errno = EWOULDBLOCK;
        break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        errno = ENOSPC;
        break;
    case ERROR_WRITE_PROTECT:
        errno = EROFS;
        break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        errno = EEXIST;
        break;
    case ERROR_INVALID_NAME:
    case ERROR_NO_UNICODE_TRANSLATION:
        errno = EINVAL;
        break;
    default:
        errno = EIO;
        break;
    }
}

/// The UTF-8 form of a UTF-16 path.
std::string narrowPath(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int length = ::WideCharToMultiByte(
        CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string narrow(std::size_t(length), '\0');
    ::WideCharToMultiByte(
        CP_UTF8, 0, wide.data(), int(wide.size()), narrow.data(), length, nullptr, nullptr);
    return narrow;
}

/// The UTF-16 form of a UTF-8 path; empty when the bytes are not valid UTF-8.
std::wstring widePath(const std::string& path)
{
    if (path.empty())
        return {};
    const int length = ::MultiByteToWideChar(
        CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), int(path.size()), nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(std::size_t(length), L'\0');
    ::MultiByteToWideChar(
        CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), int(path.size()), wide.data(), length);
    return wide;
}

/// Wraps a handle in a C runtime descriptor, which the rest of the program passes around;
/// closing the descriptor closes the handle.
int descriptorFor(HANDLE handle, bool writable)
{
    if (handle == INVALID_HANDLE_VALUE) {
        setErrnoFromLastError();
        return -1;
    }
    const int fd = ::_open_osfhandle(
        reinterpret_cast<intptr_t>(handle), (writable ? _O_RDWR : _O_RDONLY) | _O_BINARY);
    if (fd < 0)
        ::CloseHandle(handle);
    return fd;
}

HANDLE handleOf(int fd)
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

HANDLE openHandle(const std::string& path, DWORD access, DWORD disposition, DWORD attributes)
{
    const std::wstring wide = widePath(path);
    if (wide.empty()) {
        ::SetLastError(ERROR_INVALID_NAME);
        return INVALID_HANDLE_VALUE;
    }
    // A null security descriptor keeps the handle out of child processes.
    return ::CreateFileW(
        wide.c_str(), access, kShareAll, nullptr, disposition, attributes, nullptr);
}

std::optional<FileIdentity> identityOfHandle(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info {};
    if (handle == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(handle, &info)) {
        setErrnoFromLastError();
        return std::nullopt;
    }
    FileIdentity id;
    id.device = info.dwVolumeSerialNumber;
    id.inode = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    // Windows has one permission that matters here: the read-only attribute.
    id.mode = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 0444u : 0666u;
    id.size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    id.kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Directory
        : ::GetFileType(handle) == FILE_TYPE_DISK                ? FileKind::Regular
                                                                 : FileKind::Other;
    return id;
}

OVERLAPPED at(std::uint64_t offset)
{
    OVERLAPPED position {};
    position.Offset = DWORD(offset & 0xFFFFFFFFu);
    position.OffsetHigh = DWORD(offset >> 32);
    return position;
}

bool isSharingRefusal(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

/// Renames with the semantics of a POSIX rename: the name switches in one step even when
/// the replaced file is open elsewhere (with delete sharing). Windows 10 1607 and later,
/// on file systems that support it; elsewhere it fails with ERROR_INVALID_PARAMETER or
/// ERROR_NOT_SUPPORTED and the caller falls back.
bool renameLikePosix(const std::wstring& from, const std::wstring& to)
{
    const HANDLE source = ::CreateFileW(from.c_str(), DELETE | SYNCHRONIZE, kShareAll, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (source == INVALID_HANDLE_VALUE)
        return false;
    const std::size_t nameBytes = to.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    // The flags take the place of the old ReplaceIfExists byte, in the same padded slot.
    const DWORD flags = kRenameReplaceIfExists | kRenamePosixSemantics;
    std::memcpy(buffer.data(), &flags, sizeof flags);
    info->RootDirectory = nullptr;
    info->FileNameLength = DWORD(nameBytes);
    std::memcpy(info->FileName, to.c_str(), nameBytes);
    const bool renamed
        = ::SetFileInformationByHandle(source, kFileRenameInfoEx, info, DWORD(buffer.size()));
    const DWORD error = ::GetLastError();
    ::CloseHandle(source);
    ::SetLastError(error);
    return renamed;
}

} // namespace

int FileSystem::openReadWrite(const std::string& path, bool create)
{
    return descriptorFor(openHandle(path, GENERIC_READ | GENERIC_WRITE,
                             create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL),
        true);
}

int FileSystem::openReadOnly(const std::string& path)
{
    return descriptorFor(
        openHandle(path, GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL), false);
}

int FileSystem::createFresh(const std::string& path, unsigned mode)
{
    // A scratch file left by an interrupted run must not lend its old records. It is
    // removed rather than truncated, so that whatever else that name pointed at is left
    // alone; a read-only one is removable on POSIX systems, so it is here too.
    const std::wstring wide = widePath(path);
    if (wide.empty()) {
        errno = EINVAL;
        return -1;
    }
    // Only a plain file is removed: a folder or a link of that name belongs to someone.
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            errno = EISDIR;
            return -1;
        }
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            errno = EEXIST;
            return -1;
        }
        if (attributes & FILE_ATTRIBUTE_READONLY)
            ::SetFileAttributesW(wide.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
        if (!::DeleteFileW(wide.c_str())) {
            setErrnoFromLastError();
            return -1;
        }
    } else if (::GetLastError() != ERROR_FILE_NOT_FOUND) {
        setErrnoFromLastError();
        return -1;
    }
    const DWORD created = (mode & 0222) == 0 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
    return descriptorFor(openHandle(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, created), true);
}

int FileSystem::createExclusive(const std::string& path, unsigned mode)
{
    const DWORD created = (mode & 0222) == 0 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
    return descriptorFor(openHandle(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, created), true);
}

bool FileSystem::readAt(int fd, char* data, std::size_t size, std::uint64_t offset)
{
    const HANDLE handle = handleOf(fd);
    while (size > 0) {
        // Each call says where to read; the handle's own position is never used.
        OVERLAPPED position = at(offset);
        DWORD got = 0;
        if (!::ReadFile(handle, data, DWORD(std::min(size, kMaxChunk)), &got, &position)) {
            setErrnoFromLastError();
            return false;
        }
        if (got == 0) {
            errno = EIO; // the file ends before the bytes asked for
            return false;
        }
        data += got;
        size -= got;
        offset += got;
    }
    return true;
}

bool FileSystem::writeAt(int fd, const char* data, std::size_t size, std::uint64_t offset)
{
    const HANDLE handle = handleOf(fd);
    while (size > 0) {
        OVERLAPPED position = at(offset);
        DWORD put = 0;
        if (!::WriteFile(handle, data, DWORD(std::min(size, kMaxChunk)), &put, &position)) {
            setErrnoFromLastError();
            return false;
        }
        if (put == 0) {
            errno = ENOSPC;
            return false;
        }
        data += put;
        size -= put;
        offset += put;
    }
    return true;
}

bool FileSystem::sync(int fd)
{
    if (::FlushFileBuffers(handleOf(fd)))
        return true;
    setErrnoFromLastError();
    return false;
}

bool FileSystem::truncate(int fd, std::uint64_t size)
{
    FILE_END_OF_FILE_INFO end {};
    end.EndOfFile.QuadPart = LONGLONG(size);
    if (::SetFileInformationByHandle(handleOf(fd), FileEndOfFileInfo, &end, sizeof end))
        return true;
    setErrnoFromLastError();
    return false;
}

std::optional<FileIdentity> FileSystem::identity(int fd)
{
    return identityOfHandle(handleOf(fd));
}

std::optional<FileIdentity> FileSystem::identityOfPath(const std::string& path)
{
    // No access asked: attributes can be read whatever sharing the file's other users
    // chose.
    const HANDLE handle = openHandle(path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == INVALID_HANDLE_VALUE) {
        setErrnoFromLastError();
        return std::nullopt;
    }
    const auto id = identityOfHandle(handle);
    ::CloseHandle(handle);
    return id;
}

std::string FileSystem::resolvedPath(const std::string& path)
{
    // Only a link (a reparse point) is followed; any other path stays as given.
    const std::wstring wide = widePath(path);
    if (wide.empty())
        return path;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return path;
    const HANDLE handle = openHandle(path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == INVALID_HANDLE_VALUE)
        return path;
    std::wstring resolved(32768, L'\0');
    const DWORD length = ::GetFinalPathNameByHandleW(
        handle, resolved.data(), DWORD(resolved.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    ::CloseHandle(handle);
    if (length == 0 || length >= resolved.size())
        return path;
    resolved.resize(length);
    // The answer carries the \\?\ prefix of long paths; the plain form is what the
    // rest of the program joins names to.
    if (resolved.rfind(L"\\\\?\\UNC\\", 0) == 0)
        resolved.replace(0, 8, L"\\\\");
    else if (resolved.rfind(L"\\\\?\\", 0) == 0)
        resolved.erase(0, 4);
    const std::string narrow = narrowPath(resolved);
    return narrow.empty() ? path : narrow;
}

void FileSystem::close(int fd)
{
    ::_close(fd);
}

bool FileSystem::rename(const std::string& from, const std::string& to)
{
    const std::wstring source = widePath(from);
    const std::wstring target = widePath(to);
    if (source.empty() || target.empty())
        return false;

    // One step, even over a file that is open: Windows 10 on NTFS.
    if (renameLikePosix(source, target))
        return true;
    // One step when nobody holds the replaced file open (or it does not exist).
    if (::MoveFileExW(
            source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    if (!isSharingRefusal(::GetLastError())) {
        setErrnoFromLastError();
        return false;
    }
    // The replaced file is held open, which a plain rename does not allow. ReplaceFileW
    // gives its name to the replacement as long as every holder shares deletion; when a
    // holder does not, it fails before touching either file.
    if (::ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
            nullptr, nullptr))
        return true;
    if (::GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
        // The old file has lost its name but the new one kept its own: with the name now
        // free, a plain rename puts the whole new file in place.
        if (::MoveFileExW(
                source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
    }
    setErrnoFromLastError();
    return false;
}

bool FileSystem::renameNoReplace(const std::string& from, const std::string& to)
{
    const std::wstring source = widePath(from);
    const std::wstring target = widePath(to);
    if (source.empty() || target.empty()) {
        errno = EINVAL;
        return false;
    }
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
    if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
        return true;
    setErrnoFromLastError();
    return false;
}

bool FileSystem::renamesOverOpenFiles() const
{
    // Whether the POSIX rename is there is only known by trying; a plain rename over a
    // file that any handle holds open is refused.
    return false;
}

void FileSystem::remove(const std::string& path)
{
    const std::wstring wide = widePath(path);
    if (!wide.empty())
        ::DeleteFileW(wide.c_str());
}

void FileSystem::syncDirectory(const std::string&)
{
    // A rename on Windows is made durable by the file system's own journal
    // (MOVEFILE_WRITE_THROUGH above); directories cannot be flushed by a plain user.
}

int FileSystem::lockExclusive(const std::string& path)
{
    // A byte-range lock over the whole file belongs to this handle: Windows drops it when
    // the handle is closed or the process ends, however it ends.
    HANDLE handle
        = openHandle(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED)
        handle = openHandle(path, GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (handle == INVALID_HANDLE_VALUE) {
        setErrnoFromLastError();
        return -1;
    }
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        errno = EEXIST;
        return -1;
    }
    OVERLAPPED whole {};
    if (!::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
            MAXDWORD, &whole)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(handle);
        if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
            errno = EWOULDBLOCK;
        } else {
            ::SetLastError(error);
            setErrnoFromLastError();
        }
        return -1;
    }
    return descriptorFor(handle, true);
}

FileSystem& systemFileSystem()
{
    static FileSystem fileSystem;
    return fileSystem;
}

} // namespace velmora::refdata
