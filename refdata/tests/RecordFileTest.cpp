// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/RecordFile.h"

#include "refdata/tests/KilledDeletion.h"
#include "refdata/tests/StopAtStep.h"
#include "refdata/tests/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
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
    // The scratch files a deletion leaves when it stops: none once it has returned.
    std::vector<std::string> scratchFilesLeft() const
    {
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".velmora-") != std::string::npos || name == "temp.rec")
                left.push_back(name);
        }
        return left;
    }

    fs::path m_dir;
};

std::string fiveConst()
{
    return constRecord("one", "1") + constRecord("two", "2") + constRecord("three", "3")
        + constRecord("four", "4") + constRecord("five", "5");
}

// The layouts are what the users' files hold: typed here from the file format, field by
// field, so that a layout whose offsets or length drift is caught.
TEST(RecordLayoutTest, LayoutsAreTheStoredFormat)
{
    struct Expected
    {
        const char* fileName;
        std::size_t length;
        std::vector<FieldLayout> fields;
    };
    const Expected expected[] = {
        { "const.rec", 93, { { "Nomconst", 0, 52 }, { "Valconst", 52, 41 } } },
        { "pkcst.rec", 42, { { "Acide", 0, 14 }, { "Base", 14, 14 }, { "pka", 28, 14 } } },
        { "redox.rec", 76, { { "Oxyd", 0, 35 }, { "Reduc", 35, 35 }, { "NRJ", 70, 6 } } },
    };
    ASSERT_EQ(std::size(kRecordLayouts), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const RecordLayout& layout = *kRecordLayouts[i];
        SCOPED_TRACE(expected[i].fileName);
        EXPECT_EQ(layout.fileName, expected[i].fileName);
        EXPECT_EQ(layoutNamed(expected[i].fileName), &layout);
        EXPECT_EQ(layout.recordLength, expected[i].length);
        ASSERT_EQ(layout.fields.size(), expected[i].fields.size());
        for (std::size_t f = 0; f < layout.fields.size(); ++f) {
            EXPECT_EQ(layout.fields[f].name, expected[i].fields[f].name);
            EXPECT_EQ(layout.fields[f].offset, expected[i].fields[f].offset);
            EXPECT_EQ(layout.fields[f].width, expected[i].fields[f].width);
        }
    }
    EXPECT_EQ(layoutNamed("temp.rec"), nullptr);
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

TEST_F(RecordFileTest, AppendGoesAfterTheLastRecordAndRewriteStaysInPlace)
{
    writeBytes(path("pkcst.rec"), pkRecord("A", "B", "1"));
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

// A file cut short, or caught half way through another program's append, ends with part
// of a record: nothing lands on those bytes nor drops them, until they are made a whole
// record (padded with blanks) or moved aside, byte for byte.
TEST_F(RecordFileTest, PartialLastRecordIsNeverWrittenOverNorDropped)
{
    const std::string five = fiveConst();
    const std::string part = five.substr(4 * 93, 92); // record 5 less its last byte
    const std::string cut = five.substr(0, 4 * 93) + part;
    ConstRecord record;
    record.setField(0, "mine");
    record.setField(1, "7");
    writeBytes(path("const.rec"), cut);
    RecordFile file(kConstLayout, path("const.rec"));
    ASSERT_EQ(file.open(), FileError::None);
    EXPECT_EQ(file.count(), 4u);
    EXPECT_EQ(file.tailSize(), 92u);
    EXPECT_EQ(file.append(record), FileError::PartialTail);
    EXPECT_EQ(file.write(5, record, Expected { cut.size(), {} }), FileError::PartialTail);
    EXPECT_EQ(file.remove(2), FileError::PartialTail);
    EXPECT_EQ(readBytes(path("const.rec")), cut);
    EXPECT_TRUE(scratchFilesLeft().empty());
    // A whole record before it can still be changed in place.
    ASSERT_EQ(file.write(1, record), FileError::None);
    EXPECT_EQ(readBytes(path("const.rec")), record.bytes() + cut.substr(93));
    writeBytes(path("const.rec"), cut);

    // Kept: the part becomes record 5, padded with a blank.
    EXPECT_EQ(file.completeTail(cut.size() + 1), FileError::Changed);
    EXPECT_EQ(readBytes(path("const.rec")), cut);
    ASSERT_EQ(file.completeTail(cut.size()), FileError::None);
    EXPECT_EQ(readBytes(path("const.rec")), cut + " ");
    EXPECT_EQ(file.count(), 5u);
    ASSERT_EQ(file.append(record), FileError::None);
    EXPECT_EQ(readBytes(path("const.rec")), cut + " " + record.bytes());

    // Moved aside: into a file named after the record file, a new one each time.
    for (const std::string aside : { "const.rec.incomplet", "const.rec.incomplet-2" }) {
        SCOPED_TRACE(aside);
        writeBytes(path("const.rec"), cut);
        EXPECT_EQ(file.tailAsidePath(), path(aside.c_str()));
        std::string moved;
        EXPECT_EQ(file.moveTailAside(cut.size() - 1, moved), FileError::Changed);
        EXPECT_FALSE(fs::exists(path(aside.c_str())));
        ASSERT_EQ(file.moveTailAside(cut.size(), moved), FileError::None);
        EXPECT_EQ(moved, path(aside.c_str()));
        EXPECT_EQ(readBytes(moved), part);
        EXPECT_EQ(readBytes(path("const.rec")), five.substr(0, 4 * 93));
        EXPECT_EQ(file.tailSize(), 0u);
    }
    EXPECT_EQ(readBytes(path("const.rec.incomplet")), part);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        writeBytes(path("const.rec"), c.before);
        RecordFile file(kConstLayout, path("const.rec"));
        ASSERT_EQ(file.open(), FileError::None);
        ASSERT_EQ(file.remove(c.removed), FileError::None);
        EXPECT_EQ(readBytes(path("const.rec")), c.after);
        EXPECT_TRUE(scratchFilesLeft().empty());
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
    // Leftovers of a killed run, named after the file; "temp.rec" of former versions is
    // nobody's to take.
    writeBytes(path("const.rec.velmora-temp"), fiveConst() + fiveConst());
    writeBytes(path("const.rec.velmora-done"), fiveConst());
    writeBytes(path("temp.rec"), fiveConst());
    writeBytes(path("const.rec"), fiveConst());
    RecordFile file(kConstLayout, path("const.rec"));
    ASSERT_EQ(file.open(), FileError::None);
    ASSERT_EQ(file.remove(5), FileError::None);
    EXPECT_EQ(readBytes(path("const.rec")), fiveConst().substr(0, 4 * 93));
    EXPECT_EQ(scratchFilesLeft(), std::vector<std::string> { "temp.rec" });
    EXPECT_EQ(readBytes(path("temp.rec")), fiveConst());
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
        EXPECT_TRUE(scratchFilesLeft().empty());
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
        EXPECT_TRUE(scratchFilesLeft().empty());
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

// Another program wrote the file between the moment the user saw it and the change: the
// change is refused and the file keeps every byte of the other program's.
TEST_F(RecordFileTest, ChangeExpectingOtherContentsWritesNothing)
{
    const std::string five = fiveConst();
    const std::string rec5 = five.substr(4 * 93, 93);
    const std::string withoutFirst = five.substr(93) + constRecord("six", "6");
    struct Case
    {
        const char* what;
        std::string onDisk; // after the other program
        char operation; // 'a' append, 'w' rewrite record k, 'd' delete record k
        std::uint64_t k;
        Expected expected;
        FileError result;
    };
    const Case cases[] = {
        { "append after another append", five + constRecord("six", "6"), 'a', 6,
            { five.size(), {} }, FileError::Changed },
        { "append after a partial record", five + "partial", 'a', 6, { five.size(), {} },
            FileError::Changed },
        { "append after a truncation", five.substr(0, 3 * 93), 'a', 6, { five.size(), {} },
            FileError::Changed },
        { "rewrite of a record that moved", withoutFirst, 'w', 5, { {}, rec5 },
            FileError::Changed },
        { "rewrite past the end", five.substr(0, 3 * 93), 'w', 5, { {}, rec5 },
            FileError::Changed },
        { "delete of a record that moved", withoutFirst, 'd', 5, { {}, rec5 }, FileError::Changed },
        { "delete past the end", five.substr(0, 3 * 93), 'd', 5, { {}, rec5 }, FileError::Changed },
        { "rewrite of a record changed in place", five.substr(0, 4 * 93) + constRecord("5", "5"),
            'w', 5, { {}, rec5 }, FileError::Changed },
        { "append to the file as seen", five, 'a', 6, { five.size(), {} }, FileError::None },
        { "rewrite with another append after it", five + constRecord("six", "6"), 'w', 5,
            { {}, rec5 }, FileError::None },
        { "delete with another append after it", five + constRecord("six", "6"), 'd', 5,
            { {}, rec5 }, FileError::None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path("const.rec"), five);
        RecordFile file(kConstLayout, path("const.rec"));
        ASSERT_EQ(file.open(), FileError::None);
        writeBytes(path("const.rec"), c.onDisk); // same file, rewritten in place
        ConstRecord record;
        record.setField(0, "mine");
        record.setField(1, "7");
        const FileError result = c.operation == 'd' ? file.remove(c.k, c.expected)
                                                    : file.write(c.k, record, c.expected);
        EXPECT_EQ(result, c.result);
        if (c.result == FileError::Changed)
            EXPECT_EQ(readBytes(path("const.rec")), c.onDisk);
        else if (c.operation == 'd')
            EXPECT_EQ(
                readBytes(path("const.rec")), c.onDisk.substr(0, 4 * 93) + c.onDisk.substr(5 * 93));
        else
            EXPECT_EQ(readBytes(path("const.rec")).substr((c.k - 1) * 93, 93), record.bytes());
        EXPECT_TRUE(scratchFilesLeft().empty());
    }
}

TEST_F(RecordFileTest, FindsARecordThatMoved)
{
    const std::string five = fiveConst();
    writeBytes(path("const.rec"), five.substr(93) + five.substr(0, 93));
    RecordFile file(kConstLayout, path("const.rec"));
    ASSERT_EQ(file.open(), FileError::None);
    EXPECT_EQ(file.find(five.substr(4 * 93, 93)), 4u);
    EXPECT_EQ(file.find(five.substr(0, 93)), 5u);
    EXPECT_EQ(file.find(constRecord("nowhere", "0")), 0u);
    EXPECT_EQ(file.find("too short"), 0u);
}

#ifndef _WIN32
// Through a link to another folder, the scratch file is a name of the program's own made
// there; a user's "temp.rec" beside the target, or a leftover of ours, is never touched.
TEST_F(RecordFileTest, ScratchBesideALinkTargetIsNeverAUsersFile)
{
    fs::create_directory(m_dir / "data");
    fs::create_directory(m_dir / "mine");
    writeBytes(path("mine/constantes.rec"), fiveConst());
    writeBytes(path("mine/temp.rec"), "the user's own notes");
    writeBytes(path("mine/constantes.rec.velmora-temp"), "a leftover of a killed run");
    fs::create_symlink(m_dir / "mine" / "constantes.rec", m_dir / "data" / "const.rec");
    struct Watch : FileSystem
    {
        std::vector<std::string> created;
        int createExclusive(const std::string& path, unsigned mode) override
        {
            created.push_back(path);
            return FileSystem::createExclusive(path, mode);
        }
        int createFresh(const std::string& path, unsigned mode) override
        {
            created.push_back("fresh " + path);
            return FileSystem::createFresh(path, mode);
        }
    } watch;
    RecordFile file(kConstLayout, path("data/const.rec"), watch);
    ASSERT_EQ(file.open(), FileError::None);
    ASSERT_EQ(file.remove(2), FileError::None);
    EXPECT_EQ(readBytes(path("mine/constantes.rec")),
        fiveConst().substr(0, 93) + fiveConst().substr(186));
    EXPECT_EQ(readBytes(path("mine/temp.rec")), "the user's own notes");
    EXPECT_EQ(readBytes(path("mine/constantes.rec.velmora-temp")), "a leftover of a killed run");
    const std::string target = fs::canonical(m_dir / "mine" / "constantes.rec").string();
    EXPECT_EQ(watch.created,
        (std::vector<std::string> { target + ".velmora-temp", target + ".velmora-temp-2" }));
    EXPECT_FALSE(fs::exists(path("mine/constantes.rec.velmora-temp-2")));
    EXPECT_FALSE(fs::exists(path("data/temp.rec")));
    EXPECT_TRUE(fs::is_symlink(path("data/const.rec")));
}
#endif

// What a deletion stopped half way leaves is dealt with at the next start, by its name
// alone: a copy being made is never whole and goes; a finished copy goes when its record
// file is there, and takes its name back when that file lost it.
TEST_F(RecordFileTest, TidiesScratchFilesOfInterruptedDeletions)
{
    const std::string five = fiveConst();
    const std::string pk = pkRecord("HF", "F-", "3.2");
    const auto tidy = [&] {
        const std::vector<RecordFileAt> files { { &kConstLayout, path("const.rec") },
            { &kPKLayout, path("pkcst.rec") }, { &kRedoxLayout, path("redox.rec") } };
        return tidyScratchFiles(files, systemFileSystem()).size();
    };
    struct Case
    {
        const char* what;
        bool constThere;
        std::vector<std::pair<const char*, std::string>> leftovers;
        std::size_t tidied;
        std::string constAfter; // "-" when const.rec stays missing
        std::vector<std::string> left;
    };
    const Case cases[] = {
        { "copy being made, record file there", true, { { "const.rec.velmora-temp", five } }, 1,
            five, {} },
        { "finished copy, record file there", true,
            { { "const.rec.velmora-done", five.substr(93) } }, 1, five, {} },
        { "finished copy, record file lost its name", false,
            { { "const.rec.velmora-done", five.substr(93) } }, 1, five.substr(93), {} },
        // A copy stopped half way is never taken for the file, even when it is missing (the
        // user deleted it to start again from the starter records).
        { "copy being made, record file missing", false,
            { { "const.rec.velmora-temp", five.substr(0, 2 * 93) } }, 1, "-", {} },
        // Another file's leftover is never taken for the missing one, whatever its size.
        { "another file's copy, record file missing", false,
            { { "pkcst.rec.velmora-done", five.substr(0, 3 * 93) } }, 1, "-", {} },
        { "finished copy of part of a record", false, { { "const.rec.velmora-done", "xyz" } }, 0,
            "-", { "const.rec.velmora-done" } },
        // Former versions' name says nobody's: it goes only when no file can need it.
        { "temp.rec, every file there", true, { { "temp.rec", five } }, 1, five, {} },
        { "temp.rec, a file missing", false, { { "temp.rec", five } }, 0, "-", { "temp.rec" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(m_dir))
            fs::remove_all(entry.path());
        if (c.constThere)
            writeBytes(path("const.rec"), five);
        writeBytes(path("pkcst.rec"), pk);
        writeBytes(path("redox.rec"), "");
        for (const auto& [name, bytes] : c.leftovers)
            writeBytes(path(name), bytes);
        EXPECT_EQ(tidy(), c.tidied);
        if (c.constAfter == "-")
            EXPECT_FALSE(fs::exists(path("const.rec")));
        else
            EXPECT_EQ(readBytes(path("const.rec")), c.constAfter);
        EXPECT_EQ(readBytes(path("pkcst.rec")), pk);
        EXPECT_EQ(scratchFilesLeft(), c.left);
    }

#ifndef _WIN32
    // Beside a link's target in another folder: our own names only, and only when the
    // target is there.
    for (const auto& entry : fs::directory_iterator(m_dir))
        fs::remove_all(entry.path());
    writeBytes(path("pkcst.rec"), pk);
    writeBytes(path("redox.rec"), "");
    fs::create_directory(m_dir / "mine");
    writeBytes(path("mine/c.rec"), five);
    fs::create_symlink(m_dir / "mine" / "c.rec", m_dir / "const.rec");
    const std::string target = fs::canonical(m_dir / "mine" / "c.rec").string();
    writeBytes(target + ".velmora-temp", "left");
    writeBytes(target + ".velmora-temp-3", "left");
    writeBytes(target + ".velmora-done-2", "left");
    writeBytes(path("mine/temp.rec"), "the user's");
    EXPECT_EQ(tidy(), 3u);
    EXPECT_FALSE(fs::exists(target + ".velmora-temp"));
    EXPECT_FALSE(fs::exists(target + ".velmora-temp-3"));
    EXPECT_FALSE(fs::exists(target + ".velmora-done-2"));
    EXPECT_EQ(readBytes(path("mine/temp.rec")), "the user's");
    EXPECT_EQ(readBytes(path("const.rec")), five);
#endif
}

// Another program writes the file while a deletion copies it (a long copy of a large
// file): the check just before the swap sees it, nothing is replaced, the scratch file
// goes, and the file keeps every byte the other program wrote.
TEST_F(RecordFileTest, DeletionLosesNothingWrittenDuringItsCopy)
{
    const std::string five = fiveConst();
    const std::string six = constRecord("six", "6");
    struct Case
    {
        const char* what;
        std::function<void(const std::string& file)> other;
        std::string after; // the file as the other program left it
    };
    const std::string changed3
        = five.substr(0, 2 * 93) + constRecord("THREE", "3") + five.substr(3 * 93);
    const Case cases[] = {
        { "a record appended",
            [&](const std::string& file) {
                std::ofstream(file, std::ios::binary | std::ios::app) << six;
            },
            five + six },
        { "part of a record appended",
            [&](const std::string& file) {
                std::ofstream(file, std::ios::binary | std::ios::app) << six.substr(0, 40);
            },
            five + six.substr(0, 40) },
        { "a kept record changed in place",
            [&](const std::string& file) {
                std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
                out.seekp(2 * 93);
                out << constRecord("THREE", "3");
            },
            changed3 },
        { "the deleted record changed in place",
            [&](const std::string& file) {
                std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
                out.seekp(93);
                out << constRecord("TWO", "2");
            },
            five.substr(0, 93) + constRecord("TWO", "2") + five.substr(2 * 93) },
        { "a new file saved over it",
            [&](const std::string& file) {
                // As Windows programs do it too: over a file that others hold open.
                writeBytes(file + ".new", five + six);
                systemFileSystem().rename(file + ".new", file);
            },
            five + six },
    };
    // The other program's turn comes between the copy and the swap.
    struct OtherProgramDuringCopy : FileSystem
    {
        std::function<void()> turn;
        bool rename(const std::string& from, const std::string& to) override
        {
            if (turn && from.find(".velmora-temp") != std::string::npos)
                std::exchange(turn, nullptr)();
            return FileSystem::rename(from, to);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path("const.rec"), five);
        OtherProgramDuringCopy during;
        during.turn = [&] { c.other(path("const.rec")); };
        RecordFile file(kConstLayout, path("const.rec"), during);
        ASSERT_EQ(file.open(), FileError::None);
        EXPECT_EQ(file.remove(2, Expected { {}, five.substr(93, 93) }), FileError::Changed);
        EXPECT_EQ(readBytes(path("const.rec")), c.after);
        EXPECT_TRUE(scratchFilesLeft().empty());
    }
}

#ifndef _WIN32
// Under a file-size limit (ulimit -f) a write past it fails with EFBIG instead of killing
// the program with SIGXFSZ; the file keeps every byte and no scratch file is left. Run in
// a child, whose limit does not reach this process.
TEST_F(RecordFileTest, FileSizeLimitFailsTheWriteWithoutKillingTheProgram)
{
    const std::string five = fiveConst();
    writeBytes(path("const.rec"), five);
    const pid_t child = ::fork();
    if (child == 0) {
        // Smaller than the file: an append and the copy of a deletion both pass it.
        const rlimit limit { 2 * 93 + 10, 2 * 93 + 10 };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        RecordFile file(kConstLayout, path("const.rec"));
        if (file.open() != FileError::None)
            ::_exit(10);
        ConstRecord record;
        record.setField(0, "six");
        if (file.append(record) != FileError::Write || file.systemError() != EFBIG)
            ::_exit(11);
        if (file.remove(1) != FileError::Write || file.systemError() != EFBIG)
            ::_exit(12);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readBytes(path("const.rec")), five);
    EXPECT_TRUE(scratchFilesLeft().empty());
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
