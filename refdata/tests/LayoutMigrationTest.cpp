// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/LayoutMigration.h"

#include "refdata/Cp1252.h"
#include "refdata/tests/StopAtStep.h"
#include "refdata/tests/TestFiles.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace
{

using namespace velmora::refdata;
using namespace velmora::refdata::testdata;
namespace fs = std::filesystem;

// A file of this test only, whose layout changes twice: version 2 adds a field with a
// default, version 3 widens a field. Its records are 20, 30 then 32 bytes long, so that a
// 60-byte file is three records of version 1 or two of version 2: only the note tells.
// clang-format off
constexpr auto kSampleV1Fields = tileFields({
    { "Nom",    12 },
    { "Valeur",  8 },
});
constexpr auto kSampleV2Fields = tileFields({
    { "Nom",    12 },
    { "Valeur",  8 },
    { "Source", 10, "inconnue" },
});
constexpr auto kSampleV3Fields = tileFields({
    { "Nom",    12 },
    { "Valeur", 10 },
    { "Source", 10, "inconnue" },
});
// clang-format on
constexpr RecordLayout kSampleV1 = layoutOf("essai.rec", kSampleV1Fields);
constexpr LayoutStep kToV2[] = { { &kSampleV1 } };
constexpr RecordLayout kSampleV2 = layoutOf("essai.rec", kSampleV2Fields, 2, kToV2);
constexpr LayoutStep kToV3[] = { { &kSampleV1 }, { &kSampleV2 } };
constexpr RecordLayout kSampleV3 = layoutOf("essai.rec", kSampleV3Fields, 3, kToV3);

std::string v1Record(std::string_view name, std::string_view value)
{
    return padded(name, 12) + padded(value, 8);
}
std::string v2Record(std::string_view name, std::string_view value, std::string_view source)
{
    return v1Record(name, value) + padded(source, 10);
}
// Three records, one with a byte of the code page above 127 ("é").
std::string threeV1()
{
    return v1Record("sel", "58.44") + v1Record("sucre", "342.3") + v1Record("caf\xE9ine", "194.19");
}
std::string threeV2()
{
    return v2Record("sel", "58.44", "inconnue") + v2Record("sucre", "342.3", "inconnue")
        + v2Record("caf\xE9ine", "194.19", "inconnue");
}

int processId()
{
#ifdef _WIN32
    return ::_getpid();
#else
    return int(::getpid());
#endif
}

class LayoutMigrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path()
            / ("velmora-layouts-" + std::to_string(processId()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(std::string_view name) const { return (m_dir / name).string(); }
    std::string notePath() const { return path(kLayoutNoteName); }
    // Every file of the folder and its bytes: what a start-up may have changed.
    std::map<std::string, std::string> folder() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(m_dir))
            files[entry.path().filename().string()]
                = entry.is_directory() ? "<folder>" : readBytes(entry.path().string());
        return files;
    }
    std::vector<LayoutCheck> start(
        const RecordLayout& layout, FileSystem& fileSystem, bool locked = true)
    {
        const RecordFileAt files[] = { { &layout, path(layout.fileName) } };
        return bringToCurrentLayouts(files, notePath(), fileSystem, locked);
    }
    std::vector<LayoutCheck> start(const RecordLayout& layout, bool locked = true)
    {
        return start(layout, systemFileSystem(), locked);
    }

    fs::path m_dir;
};

TEST(RecordLayoutTest, VersionsListTheirEarlierLayouts)
{
    for (const RecordLayout* layout : kRecordLayouts) {
        SCOPED_TRACE(layout->fileName);
        EXPECT_EQ(layout->version, 1u);
        EXPECT_TRUE(layout->earlier.empty());
    }
    EXPECT_EQ(kSampleV2.recordLength, 30u);
    EXPECT_EQ(kSampleV3.earlier[1].layout, &kSampleV2);
    EXPECT_EQ(kSampleV3.earlier[0].migrate, &copyFieldsByName);
}

// A default text the code page cannot store, or longer than its field, would be lost or cut
// in every converted record.
TEST(RecordLayoutTest, DefaultTextsFitTheirFields)
{
    for (const RecordLayout* layout : kRecordLayouts) {
        std::vector<const RecordLayout*> versions { layout };
        for (const LayoutStep& step : layout->earlier)
            versions.push_back(step.layout);
        for (const RecordLayout* version : versions) {
            for (const FieldLayout& field : version->fields) {
                SCOPED_TRACE(std::string(layout->fileName) + " " + std::string(field.name));
                const auto bytes = Cp1252::encode(field.defaultText);
                ASSERT_TRUE(bytes.has_value());
                EXPECT_LE(bytes->size(), field.width);
            }
        }
    }
}

TEST(RecordLayoutTest, CopyFieldsByNameKeepsFieldsAndFillsTheNewOne)
{
    EXPECT_EQ(copyFieldsByName(v1Record("caf\xE9ine", "194.19"), kSampleV1, kSampleV2),
        v2Record("caf\xE9ine", "194.19", "inconnue"));
    // A wider field keeps its bytes and gains blanks.
    EXPECT_EQ(copyFieldsByName(v2Record("sel", "12345678", "CRC"), kSampleV2, kSampleV3),
        padded("sel", 12) + padded("12345678", 10) + padded("CRC", 10));
    // A default text is stored in the code page, accents as one byte each.
    static constexpr auto accented = tileFields({ { "Nom", 12 }, { "Note", 6, "été" } });
    static constexpr RecordLayout withAccent = layoutOf("essai.rec", accented);
    EXPECT_EQ(copyFieldsByName(v1Record("sel", "1"), kSampleV1, withAccent),
        padded("sel", 12) + padded("\xE9t\xE9", 6));
}

TEST_F(LayoutMigrationTest, FileOfAnEarlierLayoutIsConvertedOnce)
{
    const std::string old = threeV1();
    writeBytes(path("essai.rec"), old);
    const auto checks = start(kSampleV2);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].status, LayoutStatus::Converted);
    EXPECT_EQ(checks[0].fileVersion, 1u);
    EXPECT_EQ(checks[0].records, 3u);
    EXPECT_EQ(checks[0].formerPath, path("essai.rec.v1-ancien"));
    EXPECT_FALSE(checks[0].refused());

    const auto after = folder();
    const std::map<std::string, std::string> expected = {
        { "essai.rec", threeV2() },
        { "essai.rec.v1-ancien", old },
        { std::string(kLayoutNoteName),
            after.count(std::string(kLayoutNoteName)) != 0 ? after.at(std::string(kLayoutNoteName))
                                                           : "<missing>" },
    };
    EXPECT_EQ(after, expected);
    const std::string note = after.at(std::string(kLayoutNoteName));
    EXPECT_NE(note.find("\nessai.rec=2\n"), std::string::npos) << note;

    // The next start finds the file in its layout and changes nothing.
    const auto again = start(kSampleV2);
    EXPECT_EQ(again[0].status, LayoutStatus::Current);
    EXPECT_EQ(again[0].fileVersion, 2u);
    EXPECT_EQ(folder(), after);
}

// Each step in turn, whether the file skips a version or not.
TEST_F(LayoutMigrationTest, ConversionGoesThroughEveryLaterStep)
{
    const std::string v3 = padded("sel", 12) + padded("58.44", 10) + padded("inconnue", 10);
    writeBytes(path("essai.rec"), v1Record("sel", "58.44"));
    EXPECT_EQ(start(kSampleV3)[0].status, LayoutStatus::Converted);
    EXPECT_EQ(readBytes(path("essai.rec")), v3);
    EXPECT_EQ(readBytes(path("essai.rec.v1-ancien")), v1Record("sel", "58.44"));

    // A second old file of version 1 (the first one is still kept) is kept under a new name.
    fs::remove(notePath());
    writeBytes(path("essai.rec"), v1Record("sel", "58.44"));
    const auto checks = start(kSampleV3);
    EXPECT_EQ(checks[0].formerPath, path("essai.rec.v1-ancien-2"));
    EXPECT_EQ(readBytes(path("essai.rec")), v3);

    // From version 2, noted so: the 60 bytes are two records, not three.
    writeBytes(notePath(), "essai.rec=2\n");
    writeBytes(path("essai.rec"), v2Record("a", "1", "x") + v2Record("b", "2", "y"));
    const auto fromV2 = start(kSampleV3);
    EXPECT_EQ(fromV2[0].fileVersion, 2u);
    EXPECT_EQ(fromV2[0].records, 2u);
    EXPECT_EQ(fromV2[0].formerPath, path("essai.rec.v2-ancien"));
    EXPECT_EQ(readBytes(path("essai.rec")),
        padded("a", 12) + padded("1", 10) + padded("x", 10) + padded("b", 12) + padded("2", 10)
            + padded("y", 10));
}

TEST_F(LayoutMigrationTest, FilesItCannotReadAsRecordsAreLeftUntouched)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        std::string note; // empty: no note
        LayoutStatus status;
        unsigned fileVersion;
    };
    const Case cases[] = {
        { "version 1 cut short", threeV1().substr(0, 45), "", LayoutStatus::Torn, 1 },
        { "another program's file", "\x89PNG\r\n\x1a\n", "", LayoutStatus::Torn, 1 },
        { "version 1 noted, cut short", threeV1() + "x", "essai.rec=1\n", LayoutStatus::Torn, 1 },
        { "from a newer Velmora", threeV2(), "essai.rec=3\n", LayoutStatus::Newer, 3 },
        { "version not a number", threeV2(), "essai.rec=deux\n", LayoutStatus::Unknown, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        writeBytes(path("essai.rec"), c.bytes);
        if (!c.note.empty())
            writeBytes(notePath(), c.note);
        const auto before = folder();
        const auto checks = start(kSampleV2);
        EXPECT_EQ(checks[0].status, c.status);
        EXPECT_EQ(checks[0].fileVersion, c.fileVersion);
        EXPECT_TRUE(checks[0].refused());
        if (c.status == LayoutStatus::Torn) {
            EXPECT_EQ(checks[0].size, c.bytes.size());
        }
        EXPECT_EQ(folder(), before);
    }
}

// Without the note no file's version is known, even one of version 1: none is read.
TEST_F(LayoutMigrationTest, NoteThatCannotBeReadKeepsEveryFileClosed)
{
    writeBytes(path("essai.rec"), threeV2());
    fs::create_directory(notePath());
    const auto before = folder();
    const auto checks = start(kSampleV2);
    EXPECT_EQ(checks[0].status, LayoutStatus::NoteUnreadable);
    EXPECT_EQ(checks[0].failedPath, notePath());
    EXPECT_EQ(checks[0].systemError, EISDIR);
    EXPECT_TRUE(checks[0].refused());
    EXPECT_EQ(folder(), before);
    EXPECT_TRUE(fs::is_directory(notePath()));
}

TEST_F(LayoutMigrationTest, DesignedLayoutsWriteNothing)
{
    const std::string constBytes = constRecord("c", "299792458");
    const std::string redoxBytes = redoxRecord("Ag+", "Ag", "0.80") + "partial";
    writeBytes(path("const.rec"), constBytes);
    writeBytes(path("redox.rec"), redoxBytes);
    std::vector<RecordFileAt> files;
    for (const RecordLayout* layout : kRecordLayouts)
        files.push_back({ layout, path(layout->fileName) });
    const auto checks = bringToCurrentLayouts(files, notePath(), systemFileSystem());
    for (const LayoutCheck& check : checks)
        EXPECT_EQ(check.status, LayoutStatus::Current) << check.layout->fileName;
    // pkcst.rec is missing: made later in version 1, which needs no note.
    const std::map<std::string, std::string> expected
        = { { "const.rec", constBytes }, { "redox.rec", redoxBytes } };
    EXPECT_EQ(folder(), expected);
}

TEST_F(LayoutMigrationTest, MissingOrEmptyFileIsNotedInItsLayout)
{
    // Missing: noted before start-up makes it, so that it is never taken for version 1.
    auto checks = start(kSampleV2);
    EXPECT_EQ(checks[0].status, LayoutStatus::Current);
    EXPECT_FALSE(fs::exists(path("essai.rec")));
    EXPECT_NE(readBytes(notePath()).find("\nessai.rec=2\n"), std::string::npos);

    // Empty, of version 1: nothing to convert nor to keep.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    writeBytes(path("essai.rec"), "");
    checks = start(kSampleV2);
    EXPECT_EQ(checks[0].status, LayoutStatus::Current);
    const auto after = folder();
    EXPECT_EQ(after.size(), 2u);
    EXPECT_EQ(after.at("essai.rec"), "");
    EXPECT_NE(after.at(std::string(kLayoutNoteName)).find("\nessai.rec=2\n"), std::string::npos);
}

TEST_F(LayoutMigrationTest, NoteKeepsWhatItDoesNotKnow)
{
    writeBytes(notePath(), "; notes\nautre.rec=4\n");
    writeBytes(path("essai.rec"), threeV1());
    EXPECT_EQ(start(kSampleV2)[0].status, LayoutStatus::Converted);
    const std::string note = readBytes(notePath());
    EXPECT_NE(note.find("\nautre.rec=4\n"), std::string::npos) << note;
    EXPECT_NE(note.find("\nessai.rec=2\n"), std::string::npos) << note;
}

TEST_F(LayoutMigrationTest, WithoutTheLockNothingIsConverted)
{
    writeBytes(path("essai.rec"), threeV1());
    const auto before = folder();
    const auto checks = start(kSampleV2, false);
    EXPECT_EQ(checks[0].status, LayoutStatus::Waiting);
    EXPECT_TRUE(checks[0].refused());
    EXPECT_EQ(folder(), before);
}

// A full disk while the copy is written, or while the note is: the old file stays in use
// as it was, and nothing is left behind.
TEST_F(LayoutMigrationTest, FailedConversionLeavesTheOldFile)
{
    struct FullDisk : FileSystem
    {
        std::string failing;
        bool writeAt(int fd, const char* data, std::size_t size, std::uint64_t offset) override
        {
            const auto id = identity(fd);
            const auto target = identityOfPath(failing);
            if (id && target && id->sameFileAs(*target)) {
                errno = ENOSPC;
                return false;
            }
            return FileSystem::writeAt(fd, data, size, offset);
        }
    };
    const std::string copy = path("essai.rec") + std::string(kConvertingMark);
    const std::string noteScratch = notePath() + ".velmora-temp";
    for (const std::string& failing : { copy, noteScratch }) {
        SCOPED_TRACE(failing);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        writeBytes(path("essai.rec"), threeV1());
        const auto before = folder();
        FullDisk full;
        full.failing = failing;
        const auto checks = start(kSampleV2, full);
        EXPECT_EQ(checks[0].status, LayoutStatus::Failed);
        EXPECT_EQ(checks[0].systemError, ENOSPC);
        EXPECT_EQ(folder(), before);
    }
}

#ifndef _WIN32
// Killed before each file operation of a conversion in turn (a crash, a power cut): right
// after, a file named essai.rec is either what the note says it is, or the old file whose
// converted copy the note already counts on; the next start then always ends with the
// converted file, the old one kept byte for byte, and no scratch file.
TEST_F(LayoutMigrationTest, KilledAtEveryStepOfAConversionLeavesAUsableState)
{
    // Two copy blocks' worth of records, so that the copy takes several writes.
    std::string old, converted;
    for (int i = 0; i < 60000; ++i) {
        const std::string name = std::string(1, 'n').append(std::to_string(i));
        old += v1Record(name, std::to_string(i));
        converted += v2Record(name, std::to_string(i), "inconnue");
    }
    const std::string copy = path("essai.rec") + std::string(kConvertedMark) + "1";
    const auto runChild = [&](long stopAt) {
        const pid_t child = ::fork();
        if (child == 0) {
            StopAtStep stop;
            stop.stopAt = stopAt;
            stop.counting = true;
            start(kSampleV2, stop);
            ::_exit(int(std::min<long>(stop.steps, 250)));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return std::pair { WIFSIGNALED(status), WIFEXITED(status) ? WEXITSTATUS(status) : -1 };
    };
    const auto noted = [&] {
        const std::string note = readBytes(notePath());
        return note.find("\nessai.rec=2\n") != std::string::npos ? 2 : 1;
    };

    writeBytes(path("essai.rec"), old);
    const auto [killed, steps] = runChild(0);
    ASSERT_FALSE(killed);
    ASSERT_GT(steps, 8);
    ASSERT_LT(steps, 250);
    ASSERT_EQ(readBytes(path("essai.rec")), converted);

    int oldStates = 0, newStates = 0;
    for (long stopAt = 1; stopAt <= steps; ++stopAt) {
        SCOPED_TRACE(stopAt);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        writeBytes(path("essai.rec"), old);
        ASSERT_TRUE(runChild(stopAt).first);

        const bool there = fs::exists(path("essai.rec"));
        const std::string now = readBytes(path("essai.rec"));
        if (noted() == 1) {
            ASSERT_EQ(now, old);
            ++oldStates;
        } else {
            // The note counts on the converted file: it is in place, or waits whole beside.
            const bool inPlace = there && now == converted;
            ASSERT_TRUE(inPlace || readBytes(copy) == converted);
            ASSERT_TRUE(!there || inPlace || now == old);
            newStates += inPlace ? 1 : 0;
        }

        const auto checks = start(kSampleV2);
        ASSERT_FALSE(checks[0].refused());
        const std::map<std::string, std::string> expected
            = { { "essai.rec", converted }, { "essai.rec.v1-ancien", old },
                  { std::string(kLayoutNoteName), readBytes(notePath()) } };
        ASSERT_EQ(folder(), expected);
        ASSERT_EQ(noted(), 2);
    }
    EXPECT_GT(oldStates, 0);
    EXPECT_GT(newStates, 0);
}
#endif

} // namespace
