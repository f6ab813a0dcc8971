/*
 * Plays daily levels against a clock the tests move by hand, and checks which level starts, where
 * its progress is kept and when the day counts as finished. A test asks for the daily level by
 * setting mIsDaily before the start, and the start clears the flag again when today's level is
 * done or does not exist. Progress is keyed by date and language, so neither another day nor
 * another language picks it up. The regular level counters stay apart from all this.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "puzzle/DailyController.h"
#include "puzzle/DictionaryManager.h"
#include "puzzle/JsonManager.h"
#include "puzzle/LevelText.h"
#include "puzzle/ProtectedPrefs.h"
#include "tests/board/session/SessionFixture.h"

using sessiontest::SessionFixture;

namespace {

// The driver's clock starts on 2026-03-10 at noon.
class DailyLevelTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        // Only the 10th and the 11th have a level, so the 12th serves as the day without one.
        UseDailyLevels(sessiontest::StaleDailySet({"2026-03-10", "2026-03-11"}));
    }
    // The flag is only a request: after StartLevel it tells whether the daily level is really
    // being played, so tests read it again.
    void StartDaily() {
        Session().mIsDaily = true;
        StartLevel();
    }
    bool Has(const std::string& key) const { return ProtectedPrefs::Instance().HasKey(key); }
};

}  // namespace

TEST_F(DailyLevelTest, TodaysLevelIsKeyedByDateAndFinishesTheDay) {
    StartDaily();
    ASSERT_TRUE(Session().mIsDaily);
    EXPECT_EQ(Session().curGameLevel->date, "2026-03-10");
    EXPECT_FALSE(GameLevelController::isOldLevel(&*Session().curGameLevel));
    // The key joins the date and the language number, 22 for English, instead of a level number.
    EXPECT_TRUE(Has("PrefKey_ShownProgress_2026-03-10_22_info"));

    for (const char* word : {"late", "tea", "seat", "least", "salt"}) {
        Swipe(word);
        Settle(2.0);
    }
    Settle();
    EXPECT_FALSE(Has("PrefKey_ShownProgress_2026-03-10_22_info"));
    EXPECT_TRUE(DailyController::isDateFinished(DailyController::Today()));
    EXPECT_EQ(Pref("PrefKey_CurrentDailyLevel22"), 0);  // from -1
    // The regular counters are not touched.
    EXPECT_FALSE(engine::Prefs().HasKey("MaxLevel22"));
    // Neither key exists at all, which shows that the daily level did not even store a default.
    EXPECT_FALSE(engine::Prefs().HasKey("CurrLevel22"));

    // Today is done: asking for the daily level plays the regular one.
    StartDaily();
    // The request was turned down, so the flag is false and the level loaded is a regular one.
    EXPECT_FALSE(Session().mIsDaily);
    EXPECT_FALSE(Session().curGameLevel->bDailyPuzzle);
}

TEST_F(DailyLevelTest, AfterMidnightTheNextDaysLevelStartsFresh) {
    // One minute before midnight, so the two-minute advance below lands at 00:01 on the 11th.
    driver->Clock().SetLocal(2026, 3, 10, 23, 59, 0);
    StartDaily();
    Swipe("late");
    Settle();
    EXPECT_TRUE(Has("PrefKey_ShownProgress_2026-03-10_22"));

    driver->Clock().Advance(std::chrono::minutes(2));
    StartDaily();
    EXPECT_EQ(Session().curGameLevel->date, "2026-03-11");
    // LATE was solved on the 10th, but the new date has its own key and the line starts hidden.
    EXPECT_FALSE(Line(0).isShown());
    // Yesterday's record stays in the store.
    EXPECT_TRUE(Has("PrefKey_ShownProgress_2026-03-10_22"));
    EXPECT_TRUE(Has("PrefKey_ShownProgress_2026-03-10_22_info"));

    // The day after has no level: it is neither offered nor played.
    driver->Clock().SetLocal(2026, 3, 11, 23, 59, 0);
    StartDaily();
    driver->Clock().Advance(std::chrono::minutes(2));
    // Level 6 is the default start level for daily play, so the missing level is the only reason
    // left for not offering it.
    GameLevelController::saveMaxLevel(6);
    EXPECT_FALSE(DailyController::isDailyEnable());
    StartDaily();
    EXPECT_FALSE(Session().mIsDaily);
    EXPECT_FALSE(Session().curGameLevel->bDailyPuzzle);
}

TEST_F(DailyLevelTest, ADailyLevelInProgressComesBackAfterARestart) {
    StartDaily();
    Swipe("late");
    Settle();
    // The restart drops the running session, so the solved line can only come back from the stored
    // progress.
    Restart();
    StartDaily();
    ASSERT_TRUE(Session().mIsDaily);
    EXPECT_EQ(Session().curGameLevel->date, "2026-03-10");
    EXPECT_TRUE(Line(0).isShown());
    EXPECT_FALSE(Line(1).isShown());
}

// The daily level is offered once the highest level reaches the start level. With no
// configuration, or a configured 0, the start level is 6, so 5 is too low and 6 is enough. A
// configured 10 moves the limit, so 9 is refused and 10 accepted.
TEST_F(DailyLevelTest, OfferedFromTheStartLevelOnWhenTodayHasALevel) {
    struct Case {
        std::optional<int> configured;
        int maxLevel;
        int startLevel;
        bool offered;
    };
    for (const Case& c : {Case{std::nullopt, 5, 6, false}, Case{std::nullopt, 6, 6, true},
                          Case{0, 6, 6, true}, Case{10, 9, 10, false}, Case{10, 10, 10, true}}) {
        // A missing configuration appears as -1 in the trace, which keeps it apart from a
        // configured 0.
        SCOPED_TRACE(std::to_string(c.configured.value_or(-1)) + " at " +
                     std::to_string(c.maxLevel));
        auto& config = JsonManager::Instance().adsConfigure;
        // The configuration belongs to a shared instance, so it is cleared first; otherwise a case
        // without one would see the value of the case before.
        config.reset();
        if (c.configured) {
            config.emplace().dailyConfig.startLevel = *c.configured;
        }
        GameLevelController::saveMaxLevel(c.maxLevel);
        EXPECT_EQ(DailyController::getStartLevel(), c.startLevel);
        EXPECT_EQ(DailyController::isDailyEnable(), c.offered);
    }
    // Offered but finished: still offered, no longer available.
    DailyController::setFinishDate(DailyController::Today());
    EXPECT_TRUE(DailyController::isDailyEnable());
    EXPECT_FALSE(DailyController::isTodayAvailable());
    // The last case left the start level and the highest level both at 10, so only the missing
    // level for the 12th can turn the offer off.
    driver->Clock().SetLocal(2026, 3, 12, 8, 0, 0);
    EXPECT_FALSE(DailyController::isDailyEnable()) << "no level on this day";
}

TEST_F(DailyLevelTest, FinishingTodayInEnglishLeavesGermanOpen) {
    DailyController::setFinishDate(DailyController::Today());
    // The finish mark ends in the language number, so this one holds for English alone.
    EXPECT_EQ(Pref("03/10/2026 00:00:00_finished22"), 1);
    EXPECT_FALSE(DailyController::isTodayAvailable());

    JsonManager::Instance().dailyDic_Germany =
        LevelText::Parse(sessiontest::StaleDailySet({"2026-03-10"}));
    // Both the language preference and the loaded daily levels change. The mark stored under 22
    // does not count for German, whose progress goes under 33.
    engine::Prefs().SetString(JsonManager::PrefKeyLan, "German");
    DictionaryManager::Instance().ReadDailyFile("German");
    EXPECT_TRUE(DailyController::isTodayAvailable());
    StartDaily();
    EXPECT_TRUE(Session().mIsDaily);
    EXPECT_TRUE(Has("PrefKey_ShownProgress_2026-03-10_33_info"));

    // Back in English the earlier mark is found again, so playing in German has not reopened the
    // day.
    engine::Prefs().SetString(JsonManager::PrefKeyLan, "English");
    DictionaryManager::Instance().ReadDailyFile("English");
    EXPECT_FALSE(DailyController::isTodayAvailable());
}
