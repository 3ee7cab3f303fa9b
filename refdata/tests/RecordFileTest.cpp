// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/RecordFile.h"

#include "refdata/tests/KilledDeletion.h"
#include "refdata/tests/StopAtStep.h"
#include "refdata/tests/TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

#ifdef _WIN32
#include <process.h>
#else
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace
{

using namespace velmora::refdata;
using namespace velmora::refdata::testdata;
namespace fs = std::filesystem;

int processId()
{
#ifdef _WIN32
    return ::_getpid();
#else
    return int(::getpid());
#endif
}

class RecordFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path()
            / ("velmora-rec-" + std::to_string(processId()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_dir);
    }
    std::string path(const char* name) const { return (m_dir / name).string(); }

    fs::path m_dir;
};

std::string fiveConst()
{
    return constRecord("one", "1") + constRecord("two", "2") + constRecord("three", "3")
        + constRecord("four", "4") + constRecord("five", "5");
}

TEST_F(RecordFileTest, CountsWholeRecordsOnly)
{
    struct Case
    {
        std::size_t bytes;
        std::uint64_t records;
    };
    for (const Case c :
        { Case { 0, 0 }, { 92, 0 }, { 93, 1 }, { 185, 1 }, { 186, 2 }, { 187, 2 } }) {
        SCOPED_TRACE(c.bytes);
        writeBytes(path("const.rec"), std::string(c.bytes, 'x'));
        EXPECT_EQ(
            RecordFile::countAt(kConstLayout, path("const.rec"), systemFileSystem()), c.records);
        RecordFile file(kConstLayout, path("const.rec"));
        ASSERT_EQ(file.open(), FileError::None);
        EXPECT_EQ(file.count(), c.records);
    }
    EXPECT_EQ(RecordFile::countAt(kConstLayout, path("missing.rec"), systemFileSystem()), 0u);
}

TEST_F(RecordFileTest, ReadsFieldsWithTheirPadding)
{
    writeBytes(path("redox.rec"), redoxRecord("Fe\xB3+", "Fe\xB2+", "0.77") + "frag");
    RecordFile file(kRedoxLayout, path("redox.rec"));
    ASSERT_EQ(file.open(), FileError::None);
    ASSERT_EQ(file.count(), 1u);
    RedoxRecord record;
    ASSERT_EQ(file.read(1, record), FileError::None);
    EXPECT_EQ(record.Oxyd(), "Fe³+" + std::string(31, ' '));
    EXPECT_EQ(record.Reduc().size(), 35u + 1u); // "²" is two UTF-8 bytes, one in the file
    EXPECT_EQ(record.NRJ(), "0.77  ");
    EXPECT_EQ(file.read(2, record), FileError::OutOfRange);
    EXPECT_EQ(file.read(0, record), FileError::OutOfRange);
}

TEST_F(RecordFileTest, FieldsArePaddedAndCut)
{
    RedoxRecord record;
    ASSERT_TRUE(record.setField(2, "1.23456"));
    EXPECT_EQ(record.fieldBytes(2), "1.2345");
    ASSERT_TRUE(record.setField(0, "Réducteur"));
    EXPECT_EQ(record.fieldBytes(0),
        "R\xE9"
        "ducteur"
            + std::string(26, ' '));
    ConstRecord name;
    ASSERT_TRUE(name.setField(0, "abc"));
    EXPECT_EQ(name.Nomconst(), "abc" + std::string(49, ' '));
    EXPECT_FALSE(name.setField(0, "α"));
    EXPECT_EQ(name.Nomconst(), "abc" + std::string(49, ' '));
    EXPECT_EQ(trimSpaces("  Planck  "), "Planck");
    EXPECT_EQ(trimSpaces("    "), "");
}

TEST_F(RecordFileTest, AppendsToAnEmptyFile)
{
    writeBytes(path("pkcst.rec"), "");
    RecordFile file(kPKLayout, path("pkcst.rec"));
    ASSERT_EQ(file.open(), FileError::None);
    PKRecord record;
    record.setField(0, "CH3COOH");
    record.setField(1, "CH3COO-");
    record.setField(2, "4.76");
    ASSERT_EQ(file.append(record), FileError::None);
    EXPECT_EQ(readBytes(path("pkcst.rec")), pkRecord("CH3COOH", "CH3COO-", "4.76"));
}

TEST_F(RecordFileTest, AppendOverwritesATrailingFragmentAndRewriteStaysInPlace)
{
    writeBytes(path("pkcst.rec"), pkRecord("A", "B", "1") + "garbage");
    RecordFile file(kPKLayout, path("pkcst.rec"));
    ASSERT_EQ(file.open(), FileError::None);
    PKRecord record;
    record.setField(0, "HF");
    record.setField(1, "F-");
    record.setField(2, "3,2");
    ASSERT_EQ(file.append(record), FileError::None);
    EXPECT_EQ(readBytes(path("pkcst.rec")), pkRecord("A", "B", "1") + pkRecord("HF", "F-", "3,2"));
    record.setField(2, "3.17");
    ASSERT_EQ(file.write(1, record), FileError::None);
    EXPECT_EQ(
        readBytes(path("pkcst.rec")), pkRecord("HF", "F-", "3.17") + pkRecord("HF", "F-", "3,2"));
    EXPECT_EQ(file.write(4, record), FileError::OutOfRange);
}

TEST_F(RecordFileTest, DeletesAnyRecordKeepingTheOthersByteForByte)
{
    // Records holding every byte value, so that the copy must be exact.
    std::string odd;
    for (int b = 0; b < 93; ++b)
        odd += char(b * 3 % 256);
    const std::string r[] = { constRecord("one", "1"), odd,
        constRecord("thr\xE9"
                    "e",
            "\x81\x8D\x90"),
        constRecord("four", "4") };
    struct Case
    {
        std::uint64_t removed;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        { 1, r[0] + r[1] + r[2], r[1] + r[2] },
        { 2, r[0] + r[1] + r[2], r[0] + r[2] },
        { 3, r[0] + r[1] + r[2], r[0] + r[1] },
        { 1, r[3], "" },
        { 2, r[0] + r[1] + r[3] + "frag", r[0] + r[3] },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        writeBytes(path("const.rec"), c.before);
        RecordFile file(kConstLayout, path("const.rec"));
        ASSERT_EQ(file.open(), FileError::None);
        ASSERT_EQ(file.remove(c.removed), FileError::None);
        EXPECT_EQ(readBytes(path("const.rec")), c.after);
        EXPECT_FALSE(fs::exists(path("temp.rec")));
        EXPECT_EQ(file.count(), c.after.size() / 93);
        // The file is open on the new contents.
        ConstRecord record;
        record.setField(0, "new");
        ASSERT_EQ(file.append(record), FileError::None);
        EXPECT_EQ(readBytes(path("const.rec")), c.after + record.bytes());
    }
}

TEST_F(RecordFileTest, StaleScratchFileLendsNothing)
{
    writeBytes(path("temp.rec"), fiveConst() + fiveConst());
    writeBytes(path("const.rec"), fiveConst());
    RecordFile file(kConstLayout, path("const.rec"));
    ASSERT_EQ(file.open(), FileError::None);
    ASSERT_EQ(file.remove(5), FileError::None);
    EXPECT_EQ(readBytes(path("const.rec")), fiveConst().substr(0, 4 * 93));
    EXPECT_FALSE(fs::exists(path("temp.rec")));
}

TEST_F(RecordFileTest, DeletionRefusedOutsideTheRecords)
{
    writeBytes(path("const.rec"), "");
    RecordFile file(kConstLayout, path("const.rec"));
    ASSERT_EQ(file.open(), FileError::None);
    EXPECT_EQ(file.remove(1), FileError::OutOfRange);
    EXPECT_EQ(file.remove(0), FileError::OutOfRange);
    EXPECT_EQ(readBytes(path("const.rec")), "");
    RecordFile closed(kConstLayout, path("const.rec"));
    EXPECT_EQ(closed.remove(1), FileError::NotOpen);
}

TEST_F(RecordFileTest, RefusesToWriteAFileRemovedOrMadeReadOnly)
{
    writeBytes(path("const.rec"), fiveConst());
    RecordFile file(kConstLayout, path("const.rec"));
    ASSERT_EQ(file.open(), FileError::None);
    ConstRecord record;
    record.setField(0, "x");
    record.setField(1, "y");

    const auto writeBits
        = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(path("const.rec"), writeBits, fs::perm_options::remove);
    EXPECT_EQ(file.append(record), FileError::ReadOnly);
    EXPECT_EQ(file.remove(1), FileError::ReadOnly);
    EXPECT_EQ(readBytes(path("const.rec")), fiveConst());
    fs::permissions(path("const.rec"), fs::perms::owner_write, fs::perm_options::add);

    fs::rename(path("const.rec"), path("moved.rec"));
    EXPECT_EQ(file.write(1, record), FileError::Moved);
    EXPECT_EQ(file.remove(1), FileError::Moved);
    EXPECT_FALSE(fs::exists(path("const.rec")));
    EXPECT_EQ(readBytes(path("moved.rec")), fiveConst());
}

// Fails one chosen step of the file operations; everything else goes to the disk.
class FailingFileSystem : public FileSystem
{
public:
    enum class Step {
        None,
        CreateScratch,
        WriteScratch,
        SyncScratch,
        Rename,
        Reopen,
        WriteData,
        SyncData,
    };
    Step failing = Step::None;
    int scratchFd = -1;
    std::string scratchPath;

    int createFresh(const std::string& path, unsigned mode) override
    {
        if (failing == Step::CreateScratch)
            return -1;
        scratchPath = path;
        scratchFd = FileSystem::createFresh(path, mode);
        return scratchFd;
    }
    bool writeAt(int fd, const char* data, std::size_t size, std::uint64_t offset) override
    {
        if (fd == scratchFd && failing == Step::WriteScratch) {
            // A disk that fills up half way: part of the data gets through.
            FileSystem::writeAt(fd, data, size / 2, offset);
            return false;
        }
        if (fd != scratchFd && failing == Step::WriteData) {
            failing = Step::None; // only the first write fails; putting back gets through
            FileSystem::writeAt(fd, data, size / 2, offset);
            return false;
        }
        return FileSystem::writeAt(fd, data, size, offset);
    }
    bool sync(int fd) override
    {
        if (fd == scratchFd && failing == Step::SyncScratch)
            return false;
        if (fd != scratchFd && failing == Step::SyncData) {
            failing = Step::None;
            return false;
        }
        return FileSystem::sync(fd);
    }
    bool rename(const std::string& from, const std::string& to) override
    {
        if (failing == Step::Rename)
            return false;
        return FileSystem::rename(from, to);
    }
    int openReadWrite(const std::string& path, bool create) override
    {
        if (failing == Step::Reopen && !create)
            return -1;
        return FileSystem::openReadWrite(path, create);
    }
};

TEST_F(RecordFileTest, FailedDeletionStepLeavesTheWholeOldFile)
{
    using Step = FailingFileSystem::Step;
    struct Case
    {
        Step step;
        FileError error;
    };
    const Case cases[] = {
        { Step::CreateScratch, FileError::Open },
        { Step::WriteScratch, FileError::Write },
        { Step::SyncScratch, FileError::Flush },
        { Step::Rename, FileError::Rename },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.step));
        writeBytes(path("const.rec"), fiveConst());
        FailingFileSystem failing;
        failing.failing = c.step;
        RecordFile file(kConstLayout, path("const.rec"), failing);
        ASSERT_EQ(file.open(), FileError::None);
        EXPECT_EQ(file.remove(2), c.error);
        EXPECT_EQ(readBytes(path("const.rec")), fiveConst());
        EXPECT_FALSE(fs::exists(path("temp.rec")));
        // The file stays usable: the same deletion goes through once the fault is gone.
        failing.failing = Step::None;
        EXPECT_EQ(file.count(), 5u);
        ASSERT_EQ(file.remove(2), FileError::None);
        EXPECT_EQ(
            readBytes(path("const.rec")), fiveConst().substr(0, 93) + fiveConst().substr(186));
    }
}

TEST_F(RecordFileTest, FailedReopenAfterTheSwapKeepsWorkingOnTheNewFile)
{
    writeBytes(path("const.rec"), fiveConst());
    FailingFileSystem failing;
    failing.failing = FailingFileSystem::Step::Reopen;
    RecordFile file(kConstLayout, path("const.rec"), failing);
    ASSERT_EQ(file.open(), FileError::None);
    const std::string four = fiveConst().substr(0, 4 * 93);
    if (!failing.renamesOverOpenFiles()) {
        // Both files were let go before the swap: the deletion is done, but nothing is
        // left to work on, and the failure says so.
        EXPECT_EQ(file.remove(5), FileError::Open);
        EXPECT_EQ(readBytes(path("const.rec")), four);
        EXPECT_FALSE(file.isOpen());
        EXPECT_FALSE(fs::exists(path("temp.rec")));
        return;
    }
    ASSERT_EQ(file.remove(5), FileError::None);
    EXPECT_EQ(readBytes(path("const.rec")), four);
    EXPECT_EQ(file.count(), 4u);
    ConstRecord record;
    record.setField(0, "après");
    ASSERT_EQ(file.append(record), FileError::None);
    EXPECT_EQ(readBytes(path("const.rec")), four + record.bytes());
}

TEST_F(RecordFileTest, FailedWritePutsBackWhatItTouched)
{
    using Step = FailingFileSystem::Step;
    const std::string before = fiveConst() + "fragment";
    for (const Step step : { Step::WriteData, Step::SyncData }) {
        SCOPED_TRACE(int(step));
        writeBytes(path("const.rec"), before);
        FailingFileSystem failing;
        failing.failing = step;
        RecordFile file(kConstLayout, path("const.rec"), failing);
        ASSERT_EQ(file.open(), FileError::None);
        ConstRecord record;
        record.setField(0, "changed");
        record.setField(1, "9");
        EXPECT_NE(file.write(3, record), FileError::None);
        EXPECT_EQ(readBytes(path("const.rec")), before);
        failing.failing = step;
        EXPECT_NE(file.append(record), FileError::None);
        EXPECT_EQ(readBytes(path("const.rec")), before);
    }
}

TEST_F(RecordFileTest, DeletionCopiesLargeFilesInBlocks)
{
    // More records than one copy block holds.
    std::string big;
    for (int i = 0; i < 30000; ++i) {
        const std::string number = std::to_string(i);
        big += pkRecord(std::string(1, 'A').append(number), "B", number.substr(0, 3));
    }
    writeBytes(path("pkcst.rec"), big);
    RecordFile file(kPKLayout, path("pkcst.rec"));
    ASSERT_EQ(file.open(), FileError::None);
    ASSERT_EQ(file.remove(2), FileError::None);
    EXPECT_EQ(readBytes(path("pkcst.rec")), big.substr(0, 42) + big.substr(84));
}

#ifndef _WIN32
// On Windows the same test starts a process instead (RecordFileWindowsTest.cpp).
TEST_F(RecordFileTest, KilledAtEveryStepOfADeletionLeavesAWholeFile)
{
    checkDeletionStoppedAtEveryStep(path("const.rec"), [&](long stopAt) {
        const pid_t child = ::fork();
        if (child == 0) {
            testdata::StopAtStep stop;
            stop.stopAt = stopAt;
            RecordFile file(kConstLayout, path("const.rec"), stop);
            if (file.open() != FileError::None)
                ::_exit(255);
            stop.counting = true;
            const bool done = file.remove(2) == FileError::None;
            // The number of operations a whole deletion takes, for the parent.
            ::_exit(done ? int(std::min<long>(stop.steps, 200)) : 255);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return ChildEnd { WIFSIGNALED(status), WIFEXITED(status) ? WEXITSTATUS(status) : -1L };
    });
}
#endif

TEST_F(RecordFileTest, OpensReadOnlyWhenWritingIsRefused)
{
    writeBytes(path("const.rec"), fiveConst());
    struct RefuseWrite : FileSystem
    {
        int openReadWrite(const std::string&, bool) override { return -1; }
    } refuse;
    RecordFile file(kConstLayout, path("const.rec"), refuse);
    ASSERT_EQ(file.open(), FileError::None);
    EXPECT_FALSE(file.isWritable());
    EXPECT_EQ(file.count(), 5u);
    EXPECT_EQ(file.remove(1), FileError::ReadOnly);
    EXPECT_EQ(readBytes(path("const.rec")), fiveConst());
}

} // namespace
