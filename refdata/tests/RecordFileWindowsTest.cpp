// SPDX-License-Identifier: GPL-3.0-or-later
// What only Windows does to the record files: file names in UTF-16, files held open by
// another handle while a deletion replaces them, and a process stopped part way.
#include "refdata/RecordFile.h"
#include "refdata/tests/KilledDeletion.h"
#include "refdata/tests/StopAtStep.h"
#include "refdata/tests/TestFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <windows.h>

namespace
{

using namespace velmora::refdata;
using namespace velmora::refdata::testdata;
namespace fs = std::filesystem;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

/// A path as the program passes it around: UTF-8 bytes.
std::string utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path fromUtf8(const std::string& text)
{
    return fs::path(std::u8string(text.begin(), text.end()));
}

class RecordFileWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path()
            / ("velmora-win-" + std::to_string(::GetCurrentProcessId()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    std::string path(const char* name) const { return utf8(m_dir / name); }

    fs::path m_dir;
};

std::string records(int count)
{
    std::string bytes;
    for (int i = 1; i <= count; ++i)
        bytes += constRecord(std::string(1, 'c').append(std::to_string(i)), std::to_string(i));
    return bytes;
}

/// Another program's handle on a file, with the sharing it chose.
class Holder
{
public:
    Holder(const std::string& path, DWORD share)
        : m_handle(::CreateFileW(fromUtf8(path).wstring().c_str(), GENERIC_READ, share, nullptr,
            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    { }
    ~Holder() { release(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    void release()
    {
        if (isOpen())
            ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }
    /// Everything the handle sees, from the start.
    std::string contents() const
    {
        std::string bytes(1 << 16, '\0');
        OVERLAPPED start {};
        DWORD got = 0;
        if (!::ReadFile(m_handle, bytes.data(), DWORD(bytes.size()), &got, &start))
            got = 0;
        bytes.resize(got);
        return bytes;
    }

private:
    HANDLE m_handle;
};

TEST_F(RecordFileWindowsTest, DeletionReplacesAFileThatOtherHandlesHoldOpen)
{
    // The table window of a file and another program reading it, both sharing deletion:
    // the deletion goes through, and each holder keeps seeing a whole file.
    writeBytes(path("const.rec"), records(5));
    Holder reader(path("const.rec"), kShareAll);
    ASSERT_TRUE(reader.isOpen());
    RecordFile table(kConstLayout, path("const.rec"));
    ASSERT_EQ(table.open(), FileError::None);
    RecordFile editor(kConstLayout, path("const.rec"));
    ASSERT_EQ(editor.open(), FileError::None);

    ASSERT_EQ(editor.remove(2), FileError::None);
    const std::string four = records(5).substr(0, 93) + records(5).substr(2 * 93);
    EXPECT_EQ(readBytes(path("const.rec")), four);
    EXPECT_FALSE(fs::exists(path("const.rec.velmora-done")));
    EXPECT_EQ(reader.contents(), records(5));
    EXPECT_EQ(table.count(), 5u);

    // The editor goes on with the new file; the old one vanishes once its last holder
    // lets go, and a second deletion finds the names free again.
    ConstRecord record;
    record.setField(0, "ajouté");
    ASSERT_EQ(editor.append(record), FileError::None);
    EXPECT_EQ(readBytes(path("const.rec")), four + record.bytes());
    reader.release();
    table.close();
    ASSERT_EQ(editor.remove(1), FileError::None);
    EXPECT_EQ(readBytes(path("const.rec")), four.substr(93) + record.bytes());
}

TEST_F(RecordFileWindowsTest, HolderThatRefusesDeletionLeavesTheWholeOldFile)
{
    // A program that opened the file without delete sharing pins its name: the
    // deletion says the swap failed and changes nothing, then goes through once it is
    // closed.
    writeBytes(path("const.rec"), records(5));
    RecordFile editor(kConstLayout, path("const.rec"));
    ASSERT_EQ(editor.open(), FileError::None);
    Holder pinning(path("const.rec"), FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(pinning.isOpen());

    EXPECT_EQ(editor.remove(1), FileError::Rename);
    EXPECT_EQ(readBytes(path("const.rec")), records(5));
    EXPECT_FALSE(fs::exists(path("const.rec.velmora-done")));
    EXPECT_EQ(editor.count(), 5u);

    pinning.release();
    ASSERT_EQ(editor.remove(1), FileError::None);
    EXPECT_EQ(readBytes(path("const.rec")), records(5).substr(93));
}

TEST_F(RecordFileWindowsTest, RenameReplacesWhateverHoldsTheTarget)
{
    struct Case
    {
        const char* what;
        bool targetExists;
        DWORD holderShare; ///< 0: nobody holds the target
        bool replaced;
    };
    const Case cases[] = {
        { "no target", false, 0, true },
        { "target closed", true, 0, true },
        { "target held, delete shared", true, kShareAll, true },
        { "target held, delete not shared", true, FILE_SHARE_READ | FILE_SHARE_WRITE, false },
    };
    FileSystem& files = systemFileSystem();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(path("target.rec"));
        writeBytes(path("source.rec"), "new");
        if (c.targetExists)
            writeBytes(path("target.rec"), "old");
        std::optional<Holder> holder;
        if (c.holderShare != 0)
            holder.emplace(path("target.rec"), c.holderShare);
        EXPECT_EQ(files.rename(path("source.rec"), path("target.rec")), c.replaced);
        holder.reset();
        if (c.replaced) {
            EXPECT_EQ(readBytes(path("target.rec")), "new");
            EXPECT_FALSE(fs::exists(path("source.rec")));
        } else {
            EXPECT_EQ(readBytes(path("target.rec")), "old");
            EXPECT_EQ(readBytes(path("source.rec")), "new");
        }
    }
}

TEST_F(RecordFileWindowsTest, PathsAreUtf8WhateverTheCodePage)
{
    // A folder name outside Windows-1252 only reaches the disk intact through the wide
    // API.
    const fs::path folder = m_dir / fs::path(u8"Données Δ ±");
    fs::create_directories(folder);
    RecordFile file(kPKLayout, utf8(folder / "pkcst.rec"));
    ASSERT_EQ(file.open(), FileError::None);
    PKRecord record;
    record.setField(0, "HCOOH");
    record.setField(1, "HCOO-");
    record.setField(2, "3.75");
    ASSERT_EQ(file.append(record), FileError::None);
    ASSERT_EQ(file.append(record), FileError::None);
    ASSERT_EQ(file.remove(1), FileError::None);
    file.close();
    ASSERT_TRUE(fs::exists(folder / "pkcst.rec"));
    EXPECT_EQ(fs::file_size(folder / "pkcst.rec"), 42u);
    EXPECT_FALSE(fs::exists(folder / "pkcst.rec.velmora-done"));
    // Bytes that are not UTF-8 name no file.
    RecordFile broken(kPKLayout, utf8(m_dir) + "\\\xFF.rec");
    EXPECT_EQ(broken.open(), FileError::Open);
}

// The child side of the kill test: deletes record 2, stopping just before the file
// operation numbered VELMORA_STOP_AT (0: never), and exits with the number of operations
// the whole deletion took. Skipped unless the kill test started this process.
TEST(RecordFileChild, DeletesRecordTwo)
{
    const char* dataPath = std::getenv("VELMORA_DELETE_FILE");
    const char* stopAt = std::getenv("VELMORA_STOP_AT");
    if (dataPath == nullptr || stopAt == nullptr)
        GTEST_SKIP() << "run by the kill test only";
    testdata::StopAtStep stop;
    stop.stopAt = std::atol(stopAt);
    RecordFile file(kConstLayout, dataPath, stop);
    if (file.open() != FileError::None)
        std::_Exit(255);
    stop.counting = true;
    const bool done = file.remove(2) == FileError::None;
    std::_Exit(done ? int(std::min<long>(stop.steps, 200)) : 255);
}

TEST_F(RecordFileWindowsTest, KilledAtEveryStepOfADeletionLeavesAWholeFile)
{
    wchar_t self[MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    const std::wstring command
        = L"\"" + std::wstring(self) + L"\" --gtest_filter=RecordFileChild.DeletesRecordTwo";
    ASSERT_TRUE(::SetEnvironmentVariableW(
        L"VELMORA_DELETE_FILE", fromUtf8(path("const.rec")).wstring().c_str()));
    // The child's own test report would only clutter this one's.
    SECURITY_ATTRIBUTES inherited { sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE };
    const HANDLE nul = ::CreateFileW(L"NUL", GENERIC_WRITE, kShareAll, &inherited, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    checkDeletionStoppedAtEveryStep(path("const.rec"), [&](long stopAt) {
        ::SetEnvironmentVariableW(L"VELMORA_STOP_AT", std::to_wstring(stopAt).c_str());
        STARTUPINFOW startup {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = nul;
        startup.hStdError = nul;
        PROCESS_INFORMATION child {};
        std::wstring line = command;
        if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                nullptr, nullptr, &startup, &child))
            return ChildEnd {};
        ::WaitForSingleObject(child.hProcess, INFINITE);
        DWORD status = 255;
        ::GetExitCodeProcess(child.hProcess, &status);
        ::CloseHandle(child.hThread);
        ::CloseHandle(child.hProcess);
        return ChildEnd { status == testdata::StopAtStep::kStoppedExitCode, long(status) };
    });
    ::SetEnvironmentVariableW(L"VELMORA_DELETE_FILE", nullptr);
    ::SetEnvironmentVariableW(L"VELMORA_STOP_AT", nullptr);
    ::CloseHandle(nul);
}

} // namespace
