/*
 * Checks which gift of the seven-day login cycle is due on a given day, under a simulated clock.
 * The fixture starts the controller on day 0, moves the clock from day to day and claims what is
 * due, so an expected index depends on the claims made before it. The tests cover runs of days
 * with gaps and a clock set back, stored dates and indexes that make no sense, and the record that
 * reports a gift.
 */
#include "puzzle/DailyLoginController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Prefs.h"
#include "engine/platform/Device.h"
#include "puzzle/JsonManager.h"
#include "tests/support/SceneDriver.h"

namespace {

// First start on 2026-03-10 (the driver's day); days count from it.
class DailyLoginCycleTest : public ::testing::Test {
protected:
    // The driver member is built before SetUp runs, so init() sees the simulated clock and takes
    // 2026-03-10 as the day of the first start.
    void SetUp() override { DailyLoginController::init(); }

    void StandOn(int day, int hour = 12) { driver.Clock().SetLocal(2026, 3, 10 + day, hour, 0, 0); }
    // The index due on `day`, claimed when one is due.
    int VisitAndClaim(int day) {
        StandOn(day);
        const int index = DailyLoginController::getTodayIndex();
        if (index >= 0) {
            // A negative index means nothing is due; no claim is recorded then, so the next visit
            // still counts from the last real one.
            DailyLoginController::onFinishPop(index);
        }
        return index;
    }

    engine::test::SceneDriver driver;
};

}  // namespace

TEST_F(DailyLoginCycleTest, ClaimsOnVisitedDaysFollowTheCycle) {
    struct Case {
        const char* name;
        std::vector<int> days;
        std::vector<int> due;
    };
    for (const Case& c : {
             Case{"eight days in a row wrap after day 7",
                  {0, 1, 2, 3, 4, 5, 6, 7},
                  {0, 1, 2, 3, 4, 5, 6, 0}},
             Case{"a skipped day starts again at day 1", {0, 1, 2, 4, 5}, {0, 1, 2, 0, 1}},
             Case{"a second visit on a claimed day pays nothing", {0, 0, 1, 1}, {0, -1, 1, -1}},
             // Set back a day after claiming day 3: nothing until the day
             // after the claim, which then brings day 4.
             Case{"a clock set back neither pays twice nor loses the cycle",
                  {0, 1, 2, 1, 0, 2, 3},
                  {0, 1, 2, -1, -1, -1, 3}},
         }) {
        SCOPED_TRACE(c.name);
        // Forgets the last claim but keeps the first start, so each case begins with index 0 due
        // on day 0.
        engine::Prefs().DeleteKey(DailyLoginController::PrefKey_LastPopupDate);
        engine::Prefs().DeleteKey(DailyLoginController::PrefKey_LastPopupIndex);
        std::vector<int> due;
        for (const int day : c.days) {
            due.push_back(VisitAndClaim(day));
        }
        EXPECT_EQ(due, c.due);
    }
}

TEST_F(DailyLoginCycleTest, TheFirstDayAndDamagedRecords) {
    EXPECT_TRUE(DailyLoginController::isFirstDay());
    EXPECT_EQ(DailyLoginController::getTodayIndex(), 0);
    StandOn(-1);
    EXPECT_FALSE(DailyLoginController::isFirstDay());
    EXPECT_EQ(DailyLoginController::getTodayIndex(), -1) << "before the first start";

    struct Case {
        const char* key;
        const char* value;
        int due;
    };
    StandOn(3);
    // The cases build on each other, because a value stays stored for the ones after it: the last
    // two still run with the first date 10/03/2026. Day 3 is 13 March, so a claim of index 5 dated
    // 12 March was yesterday's and 6 is due, while an unreadable last date drops back to 0.
    for (const Case& c :
         {Case{DailyLoginController::PrefKey_FirstLoginDate, "", -1},
          Case{DailyLoginController::PrefKey_FirstLoginDate, "10/03/2026", 0},
          Case{DailyLoginController::PrefKey_LastPopupDate, "yesterday", 0},
          Case{DailyLoginController::PrefKey_LastPopupDate, "2026-03-12 00:00:00", 6}}) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        engine::Prefs().SetString(c.key, c.value);
        engine::Prefs().SetInt(DailyLoginController::PrefKey_LastPopupIndex, 5);
        EXPECT_EQ(DailyLoginController::getTodayIndex(), c.due);
    }
    // An index outside the cycle starts it again rather than never paying.
    engine::Prefs().SetInt(DailyLoginController::PrefKey_LastPopupIndex, -9);
    EXPECT_EQ(DailyLoginController::getTodayIndex(), 0);
}

TEST_F(DailyLoginCycleTest, TheClaimReportNamesTheClaimedDayAndGift) {
    AdsConfigure config;
    config.dailyLoginConfig = {{1, 901, 50, 0}, {2, 903, 50, 3600}};
    JsonManager::Instance().adsConfigure = config;
    engine::Prefs().SetString("country", "de");
    VisitAndClaim(0);
    StandOn(1, 23);
    ASSERT_EQ(DailyLoginController::getTodayGift(), (DailyGiftStruct{2, 903, 50, 3600}));
    // The argument is the zero-based index: 1 picks the second configured gift, which is reported
    // as reward_day 2.
    const DailyRewardStruct record = DailyLoginController::BuildDailyRewardRecord(1);
    EXPECT_EQ(record.reward_date, "2026-03-11");
    EXPECT_EQ(record.reward_day, 2);
    EXPECT_EQ(record.country, "de");
    EXPECT_EQ(record.platform, "android");
    EXPECT_EQ(record.device_id, engine::platform::DeviceUniqueIdentifier());
    EXPECT_FALSE(record.device_id.empty());
    EXPECT_EQ(record.ads_plan, -1);
    EXPECT_EQ((std::vector<int>{record.gift_id, record.gift_type, record.gift_num, record.gift_time,
                                record.claim}),
              (std::vector<int>{2, 903, 50, 3600, 1}));
    // Past the end of a short list nothing is there to give.
    DailyLoginController::onFinishPop(1);
    StandOn(2);
    // The cycle moves on to index 2 although the list only has entries for 0 and 1, so the gift is
    // an empty optional.
    EXPECT_EQ(DailyLoginController::getTodayIndex(), 2);
    EXPECT_FALSE(DailyLoginController::getTodayGift().has_value());
}
