// SPDX-License-Identifier: GPL-3.0-or-later
#include "equilibria/ReferenceTables.h"

#include "refdata/Record.h"
#include "refdata/tests/TestFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace
{

using namespace velmora::equilibria;

class ReferenceTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = (std::filesystem::temp_directory_path()
            / ("velmora_equilibria_"
                + std::to_string(::testing::UnitTest::GetInstance()->random_seed())
                + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".rec"))
                     .string();
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    void writePairs(std::initializer_list<std::array<const char*, 3>> rows, std::string tail = {})
    {
        std::ofstream out(m_path, std::ios::binary);
        for (const auto& row : rows) {
            velmora::refdata::PKRecord record;
            for (std::size_t i = 0; i < 3; ++i)
                ASSERT_TRUE(record.setField(i, row[i]));
            out << record.bytes();
        }
        out << tail;
    }

    std::string m_path;
};

TEST_F(ReferenceTables, PolyacidsFollowBaseToAcid)
{
    // Out of order, with a pair of another acid between, as a user's file may be.
    writePairs({ { "HPO4²-", "PO4³-", "12.38" }, { "H3PO4", "H2PO4-", "2.12" },
                   { "CH3CO2H", "CH3CO2-", "4,76" }, { "H2PO4-", "HPO4²-", "7.21" },
                   { "HX", "X-", "à voir" }, { "H2Y", "HY-", "3" }, { "HY-", "Y²-", "?" } },
        "H2O  ");
    const std::vector<AcidPair> pairs = readAcidPairs(m_path);
    ASSERT_EQ(pairs.size(), 7u); // the trailing fragment is no record
    EXPECT_EQ(pairs[0].acid, "HPO4²-");
    EXPECT_EQ(pairs[0].base, "PO4³-");
    EXPECT_EQ(pairs[2].pKaText, "4,76");
    EXPECT_EQ(pairs[2].pKa, 4.76);
    EXPECT_FALSE(pairs[4].pKa);

    EXPECT_EQ(aciditiesFrom(pairs, 1), (std::vector<double> { 2.12, 7.21, 12.38 }));
    EXPECT_EQ(formsFrom(pairs, 1, 3),
        (std::vector<std::string> { "H3PO4", "H2PO4-", "HPO4²-", "PO4³-" }));
    EXPECT_EQ(aciditiesFrom(pairs, 3), (std::vector<double> { 7.21, 12.38 }));
    EXPECT_EQ(aciditiesFrom(pairs, 2), (std::vector<double> { 4.76 }));
    EXPECT_EQ(formsFrom(pairs, 2, 1), (std::vector<std::string> { "CH3CO2H", "CH3CO2-" }));
    // A pair whose pKa is text gives nothing; a next pair whose pKa is text ends the chain.
    EXPECT_TRUE(aciditiesFrom(pairs, 4).empty());
    EXPECT_EQ(aciditiesFrom(pairs, 5), (std::vector<double> { 3.0 }));
    EXPECT_TRUE(aciditiesFrom(pairs, 99).empty());
}

TEST_F(ReferenceTables, AMissingFileIsEmptyAndStaysMissing)
{
    EXPECT_TRUE(readAcidPairs(m_path).empty());
    EXPECT_TRUE(readRedoxCouples(m_path).empty());
    EXPECT_FALSE(std::filesystem::exists(m_path));
    std::filesystem::create_directory(m_path);
    EXPECT_TRUE(readAcidPairs(m_path).empty());
    std::filesystem::remove(m_path);
    // A pipe in the file's place is no table, and reading it does not wait for a writer.
    if (velmora::refdata::testdata::makeFifo(m_path.c_str())) {
        EXPECT_TRUE(readRedoxCouples(m_path).empty());
        std::filesystem::remove(m_path);
    }
}

TEST_F(ReferenceTables, RedoxCouples)
{
    {
        std::ofstream out(m_path, std::ios::binary);
        for (const auto& row : { std::array { "Cu²+", "Cu", "+0.34" },
                 std::array { "MnO4- + 8 H+", "Mn²+ + 4 H2O", "+1.507" },
                 std::array { "X", "Y", "" } }) {
            velmora::refdata::RedoxRecord record;
            for (std::size_t i = 0; i < 3; ++i)
                ASSERT_TRUE(record.setField(i, row[i]));
            out << record.bytes();
        }
    }
    const std::vector<RedoxCouple> couples = readRedoxCouples(m_path);
    ASSERT_EQ(couples.size(), 3u);
    EXPECT_EQ(couples[0].oxidant, "Cu²+");
    EXPECT_EQ(couples[0].potential, 0.34);
    EXPECT_EQ(couples[1].reducer, "Mn²+ + 4 H2O");
    EXPECT_EQ(couples[1].potential, 1.507);
    EXPECT_FALSE(couples[2].potential);
}

TEST(ReferenceTablesLayout, AFileTheNoteGivesAnotherLayoutIsNotListed)
{
    // Start-up leaves a file it could not convert as it was: the pick list must not read
    // it as records of the program's layout.
    const std::filesystem::path folder = std::filesystem::temp_directory_path()
        / ("velmora_equilibria_note_"
            + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "redox.rec").string();
    {
        std::ofstream out(path, std::ios::binary);
        velmora::refdata::RedoxRecord record;
        ASSERT_TRUE(record.setField(0, "Cu²+"));
        ASSERT_TRUE(record.setField(1, "Cu"));
        ASSERT_TRUE(record.setField(2, "+0.34"));
        out << record.bytes();
    }
    EXPECT_EQ(readRedoxCouples(path).size(), 1u);
    for (const char* note : { "redox.rec=2\n", "redox.rec=deux\n" }) {
        std::ofstream(folder / "velmora-formats.ini", std::ios::binary) << note;
        EXPECT_TRUE(readRedoxCouples(path).empty()) << note;
    }
    // A note that names other files only keeps this one in the designed layout.
    std::ofstream(folder / "velmora-formats.ini", std::ios::binary) << "const.rec=3\n";
    EXPECT_EQ(readRedoxCouples(path).size(), 1u);
    std::filesystem::remove_all(folder);
}

} // namespace
