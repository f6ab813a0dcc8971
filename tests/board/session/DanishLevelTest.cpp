/*
 * Plays a small board with Danish letters from start to completion, to show that words are
 * measured in characters and not in bytes. The level text is loaded as the Denmark set, and the
 * swipes go through the same checks as on an English board. Lower-case input has to match
 * upper-case answers for Æ, Ø and Å as well.
 */
#include <gtest/gtest.h>

#include "puzzle/ProtectedPrefs.h"
#include "tests/board/session/SessionFixture.h"

using sessiontest::SessionFixture;

namespace {

// ÆBLE across the top, BLÅ falling from its B, ÅL from BLÅ's Å, ØL alone.
const char* kDanishLevel =
    R"([{"width":5,"height":5,"letters":"æbleøå","level":1,"stage":1,"levelInStage":1,)"
    R"("isHardLevel":false,"maxConnection2Cnt":2,"maxConnection3Cnt":0,)"
    R"("connection2":[{"coins":10,"x":1,"y":0},{"coins":10,"x":2,"y":2}],"connection3":[],)"
    R"("words":[{"word":"æble","x":0,"y":0,"direction":0,"visible_list":[]},)"
    R"({"word":"blå","x":1,"y":0,"direction":5,"visible_list":[]},)"
    R"({"word":"ål","x":2,"y":2,"direction":0,"visible_list":[]},)"
    R"({"word":"øl","x":0,"y":4,"direction":0,"visible_list":[]}],)"
    R"("extraWords":["ble"],"date":"","bDailyPuzzle":false}])";

class DanishLevelTest : public SessionFixture {};

}  // namespace

TEST_F(DanishLevelTest, ALevelWithDanishLettersPlaysToTheEnd) {
    UseLevels("Denmark", kDanishLevel);
    StartLevel();
    // The letters take nine bytes in UTF-8, since æ, ø and å need two each, but the wheel must
    // hold six.
    EXPECT_EQ(wheel.pan->numLetters, 6);
    EXPECT_EQ(wheel.preview->word, "ÆBLEØÅ");
    EXPECT_EQ(Line(0).answer, "ÆBLE");
    // ÅL and ØL both have two letters, yet the length 2 is listed once.
    EXPECT_EQ(Session().wordLengths, (std::vector<int>{4, 3, 2}));

    Swipe("æble");
    EXPECT_TRUE(Line(0).isShown());
    Settle(2.0);
    // BLE has three letters and BLÅ is still unsolved, so the word passes as an extra word.
    Swipe("ble");
    EXPECT_TRUE(Session().IsExtraWord);
    Settle(1.0);
    // The progress entries count characters: ÆBLE is four cells.
    EXPECT_EQ(Session().GetLevelShownProgress(false, 1).at(0), "1111_1");

    for (const char* word : {"blå", "ål", "øl"}) {
        Swipe(word);
        Settle(2.0);
    }
    Settle();
    // Danish keeps its counters under 55, so completing level 1 moves this key to 2.
    EXPECT_EQ(Pref("CurrLevel55"), 2);
    EXPECT_EQ(Session().wordOrder.front(), "ÆBLE");
    EXPECT_FALSE(
        ProtectedPrefs::Instance().HasKey(Session().GetLevelShowProgressKey(1, "") + "_info"));
}
