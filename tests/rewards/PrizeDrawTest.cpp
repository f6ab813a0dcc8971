// The prize draw's game side without a screen: the table's order and default
// entry, the wait after a failure, what reaches the wheel, and the report.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "engine/io/Prefs.h"
#include "engine/platform/Device.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/JsonManager.h"
#include "puzzle/PrizeDrawController.h"
#include "rewards/PrizeDrawDataManager.h"
#include "services/CourseHttpRequestHelper.h"
#include "tests/support/SceneDriver.h"

namespace {

// Builds a table entry whose name follows from its id. A missing attr means neither a default
// entry nor a time.
TurnableItemStruct Entry(int id, int type, int count, std::optional<TurnableItemAttribute> attr) {
    return {id, type, "e" + std::to_string(id), count, 0, 1, attr};
}

// Each test starts with three entries, a connected controller and a delegate that notes the ids
// won. The driver supplies the scene and the clock that waits are measured against.
class PrizeDraw : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests speak through the server helper's signals, so both managers must be connected
        // before the first Notify.
        PrizeDrawDataManager::Connect();
        PrizeDrawController::Connect();
        // The ids arrive unsorted. In the attributes the first number marks the default entry,
        // here 3, and the second is the time reported as gift_time, 600 for entry 9.
        PrizeDrawDataManager::Instance().setData({Entry(3, 901, 30, TurnableItemAttribute{1, 0}),
                                                  Entry(9, 903, 40, TurnableItemAttribute{0, 600}),
                                                  Entry(5, 902, 2, std::nullopt)});
        draw().OnReceiveResultDelegate = [this](const TurnableItemStruct& won) {
            received.push_back(won.id);
        };
    }

    static PrizeDrawController& draw() { return PrizeDrawController::Instance(); }
    static CourseHttpRequestHelper& server() { return CourseHttpRequestHelper::Instance(); }
    std::chrono::seconds WaitLeft() {
        // Whole seconds between the stored end and the driver's clock, so the time a test takes to
        // run does not matter.
        return std::chrono::duration_cast<std::chrono::seconds>(PrizeDrawController::EndTime.Get() -
                                                                driver.Clock().Now());
    }

    engine::test::SceneDriver driver;
    std::vector<int> received;
};

}  // namespace

TEST_F(PrizeDraw, TheTableIsKeptByDescendingIdAndItsFirstDefaultIsTheFallback) {
    const auto& table = PrizeDrawDataManager::Instance().itemList;
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].id, 9);
    EXPECT_EQ(table[1].id, 5);
    EXPECT_EQ(table[2].id, 3);
    EXPECT_EQ(PrizeDrawDataManager::Instance().getDefaultItem()->id, 3);
    EXPECT_FALSE(PrizeDrawDataManager::Instance().getItem(4));

    // A server copy replaces it and is cached for the next start.
    server().onWheelTable.Notify(TurnableConfig{{Entry(1, 901, 10, std::nullopt)}});
    // The new table replaces the old one and is not merged with it: three entries become one.
    EXPECT_EQ(PrizeDrawDataManager::Instance().itemList.size(), 1u);
    EXPECT_NE(engine::Prefs().GetString(JsonManager::PrefKey_TurnableConfig, "").find("\"id\":1"),
              std::string::npos);
}

TEST_F(PrizeDraw, AnswersReachTheWheelOnceAndFailuresFallBackOnTheDefault) {
    // Before the first prize is won the default wait is zero.
    EXPECT_EQ(draw().getDefaultPrizeDrawDuration(), 0);
    server().onPrizeDrawResult.Notify(9);
    server().onPrizeDrawTime.Notify(3600);
    EXPECT_EQ(received, std::vector<int>{9});
    // The wait sent by the server holds, not the default one.
    EXPECT_EQ(WaitLeft(), std::chrono::seconds(3600));
    EXPECT_FALSE(PrizeDrawController::isFirstTime());
    // Without configuration the default wait is 8 hours once a prize was won.
    EXPECT_EQ(draw().getDefaultPrizeDrawDuration(), PrizeDrawController::DEFAULT_DRAW_DURATION);

    // Nobody waits any more: a second answer or a failure changes nothing.
    server().onPrizeDrawResult.Notify(5);
    server().onPrizeDrawFailed.Notify();
    // The delegate is used up by the first answer, which is why it has to be set again before the
    // next draw below.
    EXPECT_EQ(received, std::vector<int>{9});
    EXPECT_EQ(WaitLeft(), std::chrono::seconds(3600));

    // An id the table lacks is a failure: the default entry and wait.
    draw().OnReceiveResultDelegate = [this](const TurnableItemStruct& won) {
        received.push_back(won.id);
    };
    // No entry has id 77, so default entry 3 is paid and the wait is 8 hours, 8 * 3600 = 28800
    // seconds.
    server().onPrizeDrawResult.Notify(77);
    EXPECT_EQ(received, (std::vector<int>{9, 3}));
    EXPECT_EQ(WaitLeft(), std::chrono::seconds(28800));
}

TEST_F(PrizeDraw, WithoutADefaultEntryAFailureTellsTheWheelThereIsNothingToPayAndStartsNoWait) {
    PrizeDrawDataManager::Instance().setData({Entry(5, 902, 2, std::nullopt)});
    // Puts the first draw in the past. Otherwise the default wait would be zero and the last check
    // could not show that none was started.
    PrizeDrawController::onCompleteFirstTime();
    // Sets the end of the wait to now, so that any wait started later would show up in WaitLeft().
    PrizeDrawController::EndTime = driver.Clock().Now();
    int refunds = 0;
    draw().OnNoPrizeDelegate = [&refunds] { ++refunds; };
    server().onPrizeDrawFailed.Notify();
    server().onPrizeDrawFailed.Notify();
    // The second failure finds no delegate waiting, so a draw is refunded once.
    EXPECT_EQ(refunds, 1);
    EXPECT_TRUE(received.empty());
    // Nothing was won, so no wait starts.
    EXPECT_EQ(WaitLeft(), std::chrono::seconds(0));
}

TEST_F(PrizeDraw, TheReportNamesTheWonEntryTheWalletAndTheWait) {
    BackpackManager::Instance().AddItem(BackpackManager::ItemType::GoldFlower, 7);
    engine::Prefs().SetString("country", "de");
    // The start is kept as game time in seconds, so stepping 1.5 seconds gives a reported duration
    // of about 1500 milliseconds.
    draw().drawPrizeStartTime = static_cast<float>(driver.GetScene().GetTime().GameTime());
    driver.StepSeconds(1.5);
    const PrizeDrawBlogStruct report =
        draw().formatBlogStruct(*PrizeDrawDataManager::Instance().getItem(9));
    // The report adds the flowers of one draw to the 7 in the wallet.
    EXPECT_EQ(report.flower, 7 + PrizeDrawController::FLOWER_EACH_PRIZE_DRAW);
    EXPECT_EQ(report.coin,
              BackpackManager::Instance().GetItemNum(BackpackManager::ItemType::Coins));
    EXPECT_EQ(report.gift_id, 9);
    EXPECT_EQ(report.gift_type, 903);
    EXPECT_EQ(report.gift_num, 40);
    EXPECT_EQ(report.gift_time, 600);
    EXPECT_EQ(report.claim, 1);
    EXPECT_EQ(report.country, "de");
    EXPECT_EQ(report.platform, "android");
    EXPECT_EQ(report.device_id, engine::platform::DeviceUniqueIdentifier());
    EXPECT_FALSE(report.model_type.empty());
    // The tolerance leaves room for the driver's steps and the float start time.
    EXPECT_NEAR(report.duration_msec, 1500, 30);
    // An entry without attributes reports a time of 0.
    EXPECT_EQ(draw().formatBlogStruct(*PrizeDrawDataManager::Instance().getItem(5)).gift_time, 0);
}
