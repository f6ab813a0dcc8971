#include <gtest/gtest.h>

#include <chrono>

#include "puzzle/DailyController.h"
#include "puzzle/ProtectedPrefs.h"
#include "tests/board/session/SessionFixture.h"

using sessiontest::SessionFixture;

namespace {

// The driver's clock starts on 2026-03-10 at noon.
class DailyLevelTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        UseDailyLevels(sessiontest::StaleDailySet({"2026-03-10", "2026-03-11"}));
    }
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
    EXPECT_FALSE(engine::Prefs().HasKey("CurrLevel22"));

    // Today is done: asking for the daily level plays the regular one.
    StartDaily();
    EXPECT_FALSE(Session().mIsDaily);
    EXPECT_FALSE(Session().curGameLevel->bDailyPuzzle);
}

TEST_F(DailyLevelTest, AfterMidnightTheNextDaysLevelStartsFresh) {
    driver->Clock().SetLocal(2026, 3, 10, 23, 59, 0);
    StartDaily();
    Swipe("late");
    Settle();
    EXPECT_TRUE(Has("PrefKey_ShownProgress_2026-03-10_22"));

    driver->Clock().Advance(std::chrono::minutes(2));
    StartDaily();
    EXPECT_EQ(Session().curGameLevel->date, "2026-03-11");
    EXPECT_FALSE(Line(0).isShown());
    // Yesterday's record stays in the store.
    EXPECT_TRUE(Has("PrefKey_ShownProgress_2026-03-10_22"));
    EXPECT_TRUE(Has("PrefKey_ShownProgress_2026-03-10_22_info"));
}
