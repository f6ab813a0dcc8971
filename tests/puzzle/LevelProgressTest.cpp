#include "puzzle/LevelProgress.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(LevelProgress, BaseKeys) {
    // The date is ignored for a regular level, just as the level number is for a daily one.
    EXPECT_EQ(LevelProgress::BaseKey(false, 12, "2018-03-05", 22), "level_progress_12_22");
    EXPECT_EQ(LevelProgress::BaseKey(true, 12, "2018-03-05", 22),
              "PrefKey_ShownProgress_2018-03-05_22");
}

TEST(LevelProgress, LineEntriesRoundTrip) {
    EXPECT_EQ(LevelProgress::EncodeLine({true, false, true, false}, false), "1010_0");
    EXPECT_EQ(LevelProgress::EncodeLine({true, true, true}, true), "111_1");

    const auto entry = LevelProgress::DecodeLine("1010_0", 4);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->cellShown, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(entry->lineShown);
    EXPECT_TRUE(LevelProgress::DecodeLine("111_1", 3)->lineShown);
}

TEST(LevelProgress, EntryOfTheWrongLengthDoesNotFit) {
    EXPECT_FALSE(LevelProgress::DecodeLine("101_0", 4).has_value());
    EXPECT_FALSE(LevelProgress::DecodeLine("10100_0", 4).has_value());
    EXPECT_FALSE(LevelProgress::DecodeLine("", 0).has_value());
    // A cell count that wraps when two is added (found by fuzzing: it asked
    // for a vector of that size).
    EXPECT_FALSE(LevelProgress::DecodeLine("", SIZE_MAX - 1).has_value());
    EXPECT_FALSE(LevelProgress::DecodeLine("1", SIZE_MAX).has_value());
}

TEST(LevelProgress, EntryLengthCountsCharacters) {
    // Four characters, six bytes: fits a line of two cells.
    const auto entry = LevelProgress::DecodeLine("1Æ_1", 2);
    ASSERT_TRUE(entry.has_value());
    // A character other than 1 reads as a hidden cell.
    EXPECT_EQ(entry->cellShown, (std::vector<bool>{true, false}));
    EXPECT_TRUE(entry->lineShown);
}
