// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/RecordFile.h"

#include <algorithm>
#include <cassert>
#include <cerrno>

namespace velmora::refdata
{

namespace
{

// Deletions copy the kept records in blocks of about this size.
constexpr std::uint64_t kCopyBlock = 1u << 20;

// Whether the file that `path` leads to is in the folder of `path` itself: then its
// scratch file is the program's own "temp.rec" there.
bool targetInOwnFolder(FileSystem& fs, const std::string& path, const std::string& target)
{
    return fs.resolvedPath(directoryOf(path)) == fs.resolvedPath(directoryOf(target));
}

// FNV-1a, 64 bits: tells whether the bytes a deletion copied are still those of the file.
constexpr std::uint64_t kHashStart = 14695981039346656037ull;
std::uint64_t hashed(std::uint64_t hash, std::string_view bytes)
{
    for (const char c : bytes) {
        hash ^= std::uint8_t(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

std::string directoryOf(const std::string& path)
{
#ifdef _WIN32
    const auto slash = path.find_last_of("/\\");
#else
    const auto slash = path.find_last_of('/');
#endif
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string joined(const std::string& directory, std::string_view name)
{
    return (directory == "/" ? directory : directory + "/") + std::string(name);
}

RecordFile::RecordFile(const RecordLayout& layout, std::string path, FileSystem& fileSystem)
    : m_layout(&layout)
    , m_path(std::move(path))
    , m_fs(&fileSystem)
{ }

RecordFile::~RecordFile()
{
    close();
}

std::uint64_t RecordFile::countAt(
    const RecordLayout& layout, const std::string& path, FileSystem& fileSystem)
{
    const auto id = fileSystem.identityOfPath(path);
    return id ? id->size / layout.recordLength : 0;
}

std::vector<std::string> scratchCandidates(const std::string& target)
{
    // Named after the file it will replace, with a mark of this program, so that nobody
    // else's file has such a name and a leftover is never taken for another file's;
    // numbered in case a killed run left one.
    const std::string base = target + std::string(kCopyingMark);
    std::vector<std::string> names { base };
    for (int i = 2; i <= 9; ++i)
        names.push_back(base + "-" + std::to_string(i));
    return names;
}

std::string finishedName(const std::string& scratch)
{
    std::string name = scratch;
    const auto mark = name.rfind(kCopyingMark);
    if (mark != std::string::npos)
        name.replace(mark, kCopyingMark.size(), kFinishedMark);
    return name;
}

std::vector<std::string> tailAsideCandidates(const std::string& target)
{
    const std::string base = target + std::string(kTailAsideMark);
    std::vector<std::string> names { base };
    for (int i = 2; i <= 99; ++i)
        names.push_back(base + "-" + std::to_string(i));
    return names;
}

int RecordFile::createScratch(const std::string& target, std::string& scratch)
{
    const unsigned mode = [&] {
        const auto id = m_fs->identity(m_fd);
        return id ? id->mode & 0777 : 0644u;
    }();
    if (targetInOwnFolder(*m_fs, m_path, target)) {
        // In the data folder, which the program's lock keeps to this copy, the name is
        // ours: one left by a killed run is replaced.
        scratch = scratchCandidates(target).front();
        return m_fs->createFresh(scratch, mode);
    }
    // Beside a file the user keeps elsewhere, nothing that is already there is ours.
    int reason = EEXIST;
    for (const std::string& name : scratchCandidates(target)) {
        scratch = name;
        const int fd = m_fs->createExclusive(name, mode);
        if (fd >= 0 || errno != EEXIST) {
            reason = errno;
            if (fd >= 0)
                return fd;
            break;
        }
    }
    errno = reason;
    return -1;
}

FileError RecordFile::fail(FileError error, const std::string& path, int systemError)
{
    m_systemError = systemError;
    m_failedPath = path;
    return error;
}

FileError RecordFile::open()
{
    close();
    m_fd = m_fs->openReadWrite(m_path, true);
    int refused = errno;
    m_writable = m_fd >= 0;
    if (m_fd < 0)
        m_fd = m_fs->openReadOnly(m_path);
    if (m_fd < 0)
        return fail(FileError::Open, m_path, refused);
    const auto id = m_fs->identity(m_fd);
    if (!id || id->kind != FileKind::Regular) {
        refused = id && id->kind == FileKind::Directory ? EISDIR : ESPIPE;
        close();
        return fail(FileError::NotRegular, m_path, refused);
    }
    return FileError::None;
}

void RecordFile::close()
{
    if (m_fd >= 0)
        m_fs->close(m_fd);
    m_fd = -1;
    m_writable = false;
}

std::uint64_t RecordFile::count() const
{
    return size() / m_layout->recordLength;
}

std::uint64_t RecordFile::size() const
{
    if (m_fd < 0)
        return 0;
    const auto id = m_fs->identity(m_fd);
    return id ? id->size : 0;
}

std::uint64_t RecordFile::find(std::string_view bytes, std::uint64_t first) const
{
    const std::uint64_t length = m_layout->recordLength;
    if (m_fd < 0 || bytes.size() != length || first < 1)
        return 0;
    const std::uint64_t n = count();
    const std::uint64_t perBlock = std::max<std::uint64_t>(1, kCopyBlock / length);
    std::string block;
    for (std::uint64_t i = first; i <= n; i += perBlock) {
        const std::uint64_t number = std::min(perBlock, n - i + 1);
        if (readRecords(i, number, block) != FileError::None)
            return 0;
        for (std::uint64_t j = 0; j < number; ++j)
            if (std::string_view(block).substr(j * length, length) == bytes)
                return i + j;
    }
    return 0;
}

FileError RecordFile::read(std::uint64_t k, Record& record) const
{
    assert(&record.layout() == m_layout || record.layout().recordLength == m_layout->recordLength);
    std::string bytes;
    if (const FileError error = readRecords(k, 1, bytes); error != FileError::None)
        return error;
    record.setBytes(bytes);
    return FileError::None;
}

FileError RecordFile::readRecords(
    std::uint64_t first, std::uint64_t number, std::string& bytes) const
{
    if (m_fd < 0)
        return FileError::NotOpen;
    const std::uint64_t n = count();
    if (number == 0) {
        bytes.clear();
        return FileError::None;
    }
    if (first < 1 || first > n || number > n - first + 1)
        return FileError::OutOfRange;
    const std::uint64_t length = m_layout->recordLength;
    bytes.resize(number * length);
    if (!m_fs->readAt(m_fd, bytes.data(), bytes.size(), (first - 1) * length))
        return FileError::Read;
    return FileError::None;
}

FileError RecordFile::checkWritable()
{
    m_systemError = 0;
    m_failedPath = m_path;
    if (m_fd < 0)
        return FileError::NotOpen;
    if (!m_writable)
        return FileError::ReadOnly;
    // Writing to a file that was deleted or replaced behind our back would look like
    // success while the data went nowhere the user can find.
    const auto mine = m_fs->identity(m_fd);
    const auto onDisk = m_fs->identityOfPath(m_path);
    if (!mine || !onDisk || !mine->sameFileAs(*onDisk))
        return FileError::Moved;
    if ((onDisk->mode & 0222) == 0)
        return FileError::ReadOnly;
    return FileError::None;
}

FileError RecordFile::write(std::uint64_t k, const Record& record, const Expected& expected)
{
    if (const FileError error = checkWritable(); error != FileError::None)
        return error;
    const std::uint64_t length = m_layout->recordLength;
    assert(record.bytes().size() == length);
    const auto id = m_fs->identity(m_fd);
    if (!id)
        return fail(FileError::Read, m_path, errno);
    const std::uint64_t size = id->size;
    const std::uint64_t n = size / length;
    if (expected.fileSize && *expected.fileSize != size)
        return FileError::Changed;
    if (expected.recordBytes && (k < 1 || k > n))
        return FileError::Changed;
    if (k < 1 || k > n + 1)
        return FileError::OutOfRange;
    // An append would land on the bytes of a record that the user never saw whole.
    if (k == n + 1 && size % length != 0)
        return FileError::PartialTail;

    // Keep what the write covers, to put it back if the write does not get through.
    const std::uint64_t offset = (k - 1) * length;
    std::string before(std::min<std::uint64_t>(length, size - offset), '\0');
    if (!before.empty() && !m_fs->readAt(m_fd, before.data(), before.size(), offset))
        return fail(FileError::Read, m_path, errno);
    if (expected.recordBytes && before != *expected.recordBytes)
        return FileError::Changed;

    const bool written = m_fs->writeAt(m_fd, record.bytes().data(), length, offset);
    const bool synced = written && m_fs->sync(m_fd);
    if (synced)
        return FileError::None;
    m_systemError = errno;
    if (!before.empty())
        m_fs->writeAt(m_fd, before.data(), before.size(), offset);
    m_fs->truncate(m_fd, size);
    m_fs->sync(m_fd);
    return written ? FileError::Flush : FileError::Write;
}

FileError RecordFile::remove(std::uint64_t k, const Expected& expected)
{
    if (const FileError error = checkWritable(); error != FileError::None)
        return error;
    const auto id = m_fs->identity(m_fd);
    if (!id)
        return fail(FileError::Read, m_path, errno);
    const std::uint64_t length = m_layout->recordLength;
    const std::uint64_t size = id->size;
    const std::uint64_t n = size / length;
    if (expected.fileSize && *expected.fileSize != size)
        return FileError::Changed;
    if (expected.recordBytes && (k < 1 || k > n))
        return FileError::Changed;
    if (k < 1 || k > n)
        return FileError::OutOfRange;
    // The copy would drop the partial record at the end.
    if (size % length != 0)
        return FileError::PartialTail;
    std::string shown;
    if (const FileError error = readRecords(k, 1, shown); error != FileError::None)
        return fail(error, m_path, errno);
    if (expected.recordBytes && shown != *expected.recordBytes)
        return FileError::Changed;

    // Through a symbolic link, the new file replaces the file the link leads to, and the
    // link stays a link.
    const std::string target = m_fs->resolvedPath(m_path);
    const std::string dir = directoryOf(target);
    std::string scratch;
    const int out = createScratch(target, scratch);
    if (out < 0)
        return fail(FileError::Open, scratch, errno);
    const auto abandon = [&](FileError error, const std::string& path) {
        const int reason = errno;
        m_fs->close(out);
        m_fs->remove(scratch);
        return fail(error, path, reason);
    };

    // Kept records: 1..k-1, then k+1..n, each range copied byte for byte. The range
    // reader also serves the check before the swap.
    const std::uint64_t perBlock = std::max<std::uint64_t>(1, kCopyBlock / length);
    const std::pair<std::uint64_t, std::uint64_t> ranges[] = { { 1, k - 1 }, { k + 1, n } };
    std::string block;
    const auto forEachBlock = [&](const auto& use) {
        for (const auto& [first, last] : ranges) {
            for (std::uint64_t i = first; i <= last; i += perBlock) {
                const std::uint64_t number = std::min(perBlock, last - i + 1);
                block.resize(number * length);
                if (!m_fs->readAt(m_fd, block.data(), block.size(), (i - 1) * length))
                    return false;
                if (!use())
                    return false;
            }
        }
        return true;
    };
    std::uint64_t written = 0;
    std::uint64_t copiedHash = kHashStart;
    bool writeFailed = false;
    const bool copied = forEachBlock([&] {
        if (!m_fs->writeAt(out, block.data(), block.size(), written)) {
            writeFailed = true;
            return false;
        }
        copiedHash = hashed(copiedHash, block);
        written += block.size();
        return true;
    });
    if (!copied)
        return abandon(writeFailed ? FileError::Write : FileError::Read, m_path);
    if (!m_fs->sync(out))
        return abandon(FileError::Flush, m_path);
    // The copy is whole: its name now says so, for start-up after a crash.
    const std::string finished = finishedName(scratch);
    if (!m_fs->rename(scratch, finished))
        return abandon(FileError::Rename, m_path);
    scratch = finished;

    // Another program may have written the file while it was copied (an append, a change
    // in place, a new file saved over it): the copy would lose that. Checked as late as
    // possible: same file, same size, same bytes where the copy took them.
    const auto unchanged = [&] {
        const auto now = m_fs->identity(m_fd);
        const auto onDisk = m_fs->identityOfPath(m_path);
        if (!now || !onDisk || !now->sameFileAs(*onDisk) || now->size != size)
            return false;
        std::string record;
        if (readRecords(k, 1, record) != FileError::None || record != shown)
            return false;
        std::uint64_t hash = kHashStart;
        if (!forEachBlock([&] {
                hash = hashed(hash, block);
                return true;
            }))
            return false;
        const auto after = m_fs->identity(m_fd);
        return hash == copiedHash && after && after->size == size;
    };
    if (!unchanged()) {
        errno = 0;
        return abandon(FileError::Changed, m_path);
    }
    if (!m_fs->renamesOverOpenFiles())
        return swapClosed(scratch, target, out);
    if (!m_fs->rename(scratch, target)) {
        // A swap that failed half way may have taken the data file's name away; the
        // scratch file then holds the only whole copy and stays.
        if (!m_fs->identityOfPath(target)) {
            const int reason = errno;
            m_fs->close(out);
            return fail(FileError::Rename, m_path, reason);
        }
        return abandon(FileError::Rename, m_path);
    }
    m_fs->syncDirectory(dir);

    // The scratch file now is the data file: if opening it by name fails, go on with the
    // handle we already hold on it.
    int reopened = m_fs->openReadWrite(m_path, false);
    if (reopened >= 0) {
        m_fs->close(out);
    } else {
        reopened = out;
    }
    m_fs->close(m_fd);
    m_fd = reopened;
    m_writable = true;
    return FileError::None;
}

std::uint64_t RecordFile::tailSize() const
{
    return size() % m_layout->recordLength;
}

FileError RecordFile::completeTail(std::uint64_t expectedSize)
{
    if (const FileError error = checkWritable(); error != FileError::None)
        return error;
    const auto id = m_fs->identity(m_fd);
    if (!id)
        return fail(FileError::Read, m_path, errno);
    if (id->size != expectedSize)
        return FileError::Changed;
    const std::uint64_t tail = id->size % m_layout->recordLength;
    if (tail == 0)
        return FileError::None;
    // Blanks are what a field holds past its text: the record reads as its bytes, then
    // padding.
    const std::string blanks(m_layout->recordLength - tail, ' ');
    const bool written = m_fs->writeAt(m_fd, blanks.data(), blanks.size(), id->size);
    if (written && m_fs->sync(m_fd))
        return FileError::None;
    const int reason = errno;
    m_fs->truncate(m_fd, id->size);
    m_fs->sync(m_fd);
    return fail(written ? FileError::Flush : FileError::Write, m_path, reason);
}

std::string RecordFile::tailAsidePath() const
{
    const std::vector<std::string> names = tailAsideCandidates(m_fs->resolvedPath(m_path));
    for (const std::string& name : names)
        if (!m_fs->identityOfPath(name))
            return name;
    return names.back();
}

FileError RecordFile::moveTailAside(std::uint64_t expectedSize, std::string& aside)
{
    if (const FileError error = checkWritable(); error != FileError::None)
        return error;
    const auto id = m_fs->identity(m_fd);
    if (!id)
        return fail(FileError::Read, m_path, errno);
    if (id->size != expectedSize)
        return FileError::Changed;
    const std::uint64_t whole = id->size - id->size % m_layout->recordLength;
    if (whole == id->size)
        return FileError::None;
    std::string tail(id->size - whole, '\0');
    if (!m_fs->readAt(m_fd, tail.data(), tail.size(), whole))
        return fail(FileError::Read, m_path, errno);

    // A new file, never one that is there: it may be a part moved aside before.
    int fd = -1;
    for (const std::string& name : tailAsideCandidates(m_fs->resolvedPath(m_path))) {
        aside = name;
        fd = m_fs->createExclusive(name, id->mode & 0777);
        if (fd >= 0 || errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(FileError::Open, aside, errno);
    const bool written = m_fs->writeAt(fd, tail.data(), tail.size(), 0);
    const bool synced = written && m_fs->sync(fd);
    int reason = errno;
    m_fs->close(fd);
    if (synced) {
        m_fs->syncDirectory(directoryOf(aside));
        // Kept elsewhere whole: only now is it cut from the record file.
        if (m_fs->truncate(m_fd, whole) && m_fs->sync(m_fd))
            return FileError::None;
        reason = errno;
        m_fs->remove(aside);
        return fail(FileError::Write, m_path, reason);
    }
    m_fs->remove(aside);
    return fail(written ? FileError::Flush : FileError::Write, aside, reason);
}

bool RecordFile::isReplaced() const
{
    if (m_fd < 0)
        return false;
    const auto mine = m_fs->identity(m_fd);
    const auto onDisk = m_fs->identityOfPath(m_path);
    return mine && onDisk && onDisk->kind == FileKind::Regular && !mine->sameFileAs(*onDisk);
}

FileError RecordFile::swapClosed(const std::string& scratch, const std::string& target, int out)
{
    // Where an open file cannot be renamed over, both files are closed first; a failed
    // swap reopens the data file, which is still the whole old one.
    m_fs->close(out);
    m_fs->close(m_fd);
    m_fd = -1;
    m_writable = false;
    const bool swapped = m_fs->rename(scratch, target);
    const int reason = errno;
    if (swapped)
        m_fs->syncDirectory(directoryOf(target));
    else if (m_fs->identityOfPath(target))
        m_fs->remove(scratch);
    m_fd = m_fs->openReadWrite(m_path, false);
    m_writable = m_fd >= 0;
    if (!swapped)
        return fail(FileError::Rename, m_path, reason);
    return m_fd >= 0 ? FileError::None : fail(FileError::Open, m_path, errno);
}

std::vector<std::string> tidyScratchFiles(std::span<const RecordFileAt> files, FileSystem& fs)
{
    std::vector<std::string> done;
    if (files.empty())
        return done;
    const auto isRegular = [&fs](const std::string& path) {
        const auto id = fs.identityOfPath(path);
        return id && id->kind == FileKind::Regular;
    };

    bool everyFileThere = true;
    for (const RecordFileAt& file : files) {
        const bool there = fs.identityOfPath(file.path).has_value();
        everyFileThere = everyFileThere && there;
        const std::string target = fs.resolvedPath(file.path);
        const bool ownFolder = targetInOwnFolder(fs, file.path, target);
        // Beside a file kept in another folder, only while that file is there.
        if (!ownFolder && !isRegular(target))
            continue;
        std::vector<std::string> names = scratchCandidates(target);
        if (ownFolder)
            names.resize(1);
        for (const std::string& name : names) {
            if (isRegular(name)) {
                // A copy stopped before it was finished.
                fs.remove(name);
                done.push_back(name);
            }
            const std::string finished = finishedName(name);
            const auto id = fs.identityOfPath(finished);
            if (!id || id->kind != FileKind::Regular)
                continue;
            if (there) {
                fs.remove(finished);
                done.push_back(finished);
            } else if (ownFolder && id->size % file.layout->recordLength == 0
                && fs.renameNoReplace(finished, target)) {
                fs.syncDirectory(directoryOf(target));
                done.push_back(finished);
            }
        }
    }

    // Former versions' "temp.rec" does not say whose it is: it goes only when no record
    // file can need it.
    const std::string legacy = joined(directoryOf(files.front().path), kScratchFileName);
    if (everyFileThere && isRegular(legacy)) {
        fs.remove(legacy);
        done.push_back(legacy);
    }
    return done;
}

} // namespace velmora::refdata
