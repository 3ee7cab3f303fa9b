// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The kill test of a deletion, whatever way the platform starts and stops the child.

#include "refdata/RecordFile.h"
#include "refdata/RecordLayout.h"
#include "refdata/tests/TestFiles.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace velmora::refdata::testdata
{

/// How a child that deletes record 2 of the file ended.
struct ChildEnd
{
    bool stopped = false; ///< stopped before the chosen file operation
    long steps = -1; ///< when it ran to its end: how many file operations it made
};

/// A file of 20,000 constants (two copy blocks) has its record 2 deleted by a child
/// process, first in full to count its file operations, then stopped before each of them
/// in turn: the file must then be the whole old one or the whole new one.
/// `runChild(stopAt)` deletes with a testdata::StopAtStep stopping at `stopAt` (0: never).
inline void checkDeletionStoppedAtEveryStep(
    const std::string& dataPath, const std::function<ChildEnd(long stopAt)>& runChild)
{
    const std::size_t n = 20000;
    std::string original;
    original.reserve(n * 93);
    for (std::size_t i = 0; i < n; ++i)
        original += constRecord(std::string(1, 'c').append(std::to_string(i)), std::to_string(i));
    const std::string deleted = original.substr(0, 93) + original.substr(186);
    const std::string scratch = dataPath + ".velmora-temp";
    const std::string finished = dataPath + ".velmora-done";

    writeBytes(dataPath, original);
    const ChildEnd whole = runChild(0);
    ASSERT_FALSE(whole.stopped);
    const long steps = whole.steps;
    ASSERT_GT(steps, 5);
    ASSERT_LT(steps, 200);
    ASSERT_EQ(readBytes(dataPath), deleted);

    int oldFiles = 0, newFiles = 0;
    for (long stopAt = 1; stopAt <= steps; ++stopAt) {
        SCOPED_TRACE(stopAt);
        writeBytes(dataPath, original);
        ASSERT_TRUE(runChild(stopAt).stopped);
        const std::string after = readBytes(dataPath);
        ASSERT_TRUE(after == original || after == deleted) << "size " << after.size();
        (after == original ? oldFiles : newFiles) += 1;
        // A scratch file left behind lends nothing to the next deletion.
        if (stopAt == steps / 2) {
            RecordFile file(kConstLayout, dataPath);
            ASSERT_EQ(file.open(), FileError::None);
            ASSERT_EQ(file.remove(1), FileError::None);
            EXPECT_EQ(readBytes(dataPath), after.substr(93));
        }
        std::filesystem::remove(scratch);
        std::filesystem::remove(finished);
    }
    // Stopped before the swap the old file stays; after it, the new one is in place.
    EXPECT_GT(oldFiles, 0);
    EXPECT_GT(newFiles, 0);
}

} // namespace velmora::refdata::testdata
