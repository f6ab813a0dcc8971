/*
 * Tests the lists of extra words a player has found, which are kept in the preferences under a key
 * for each level. Regular levels are told apart by the session's current level number and daily
 * ones by the clock's date, so the fixture's helpers set up that state along with the level.
 */
#include "puzzle/ExtraWordStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Prefs.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/ProtectedPrefs.h"
#include "tests/support/SceneDriver.h"

namespace {

using Words = std::vector<std::string>;

class ExtraWordStoreTest : public ::testing::Test {
protected:
    // Also makes the number the session's current level, because the key is taken from there and
    // not from level.level. Build the level right before using it: after Regular(6), a level kept
    // from Regular(5) would be looked up under 6.
    static GameLevel Regular(std::int32_t number) {
        GameLevelController::saveCurLevel(false, number);
        GameLevel level;
        level.level = number;
        return level;
    }

    static GameLevel Daily() {
        GameLevel level;
        level.bDailyPuzzle = true;
        return level;
    }

    // The simulated clock stands on 2026-03-10.
    engine::test::SceneDriver driver;
};

}  // namespace

TEST_F(ExtraWordStoreTest, RegularAndDailyKeysFollowLevelDateAndLanguage) {
    EXPECT_EQ(ExtraWordStore::Key(false, 12), "PrefKey_ExtraWord_12_22");
    // The level number 3 does not appear in a daily key; the date takes its place.
    EXPECT_EQ(ExtraWordStore::Key(true, 3), "PrefKey_DailyExtraWord_2026-03-10_22");
    // A level's key takes the session's current level number.
    EXPECT_EQ(ExtraWordStore::KeyOf(Regular(7)), "PrefKey_ExtraWord_7_22");
    EXPECT_EQ(ExtraWordStore::KeyOf(Daily()), "PrefKey_DailyExtraWord_2026-03-10_22");
}

TEST_F(ExtraWordStoreTest, EachLevelKeepsItsOwnListUntilItIsCleared) {
    ExtraWordStore::Store(Regular(5), {"TEAL", "EAST"});
    ExtraWordStore::Store(Daily(), {"SEAT"});

    EXPECT_EQ(ExtraWordStore::Load(Regular(5)), (Words{"TEAL", "EAST"}));
    EXPECT_TRUE(ExtraWordStore::Load(Regular(6)).empty());
    EXPECT_EQ(ExtraWordStore::Load(Daily()), Words{"SEAT"});

    ExtraWordStore::Clear(Regular(5));
    EXPECT_TRUE(ExtraWordStore::Load(Regular(5)).empty());
    // Clearing the regular level must leave the daily list alone, as the two are stored under
    // different keys.
    EXPECT_EQ(ExtraWordStore::Load(Daily()), Words{"SEAT"});
}

TEST_F(ExtraWordStoreTest, AnUnreadableStoredListReadsAsNoneFound) {
    const GameLevel level = Regular(4);
    // Writes plain text straight to the preferences, past Store, so that Load meets a value it
    // cannot decipher.
    engine::Prefs().SetString(ExtraWordStore::KeyOf(level), "not an enciphered list");
    EXPECT_TRUE(ExtraWordStore::Load(level).empty());
}

TEST_F(ExtraWordStoreTest, AWordIsAddedOnceInTheOrderFound) {
    Words found;
    EXPECT_TRUE(ExtraWordStore::Add(found, "TEAL"));
    EXPECT_TRUE(ExtraWordStore::Add(found, "EAST"));
    // A repeated word returns false and leaves the list as it was, so the caller can tell a new
    // find from an old one.
    EXPECT_FALSE(ExtraWordStore::Add(found, "TEAL"));
    EXPECT_EQ(found, (Words{"TEAL", "EAST"}));
    EXPECT_TRUE(ExtraWordStore::IsFound(found, "EAST"));
    EXPECT_FALSE(ExtraWordStore::IsFound(found, "SEAT"));
}

TEST_F(ExtraWordStoreTest, OnlyANewLevelPaysForItsWords) {
    struct Case {
        Words found;
        bool oldLevel;
        std::size_t paid;
    };
    for (const Case& c : {Case{{"TEAL", "EAST", "SEAT"}, false, 3},
                          Case{{"TEAL", "EAST", "SEAT"}, true, 0}, Case{{}, false, 0}}) {
        // A new level pays for each word found, here 3, and an old level for none, however many
        // are in the list.
        EXPECT_EQ(ExtraWordStore::PaidCount(c.found, c.oldLevel), c.paid);
    }
}
