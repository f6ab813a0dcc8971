// Coin flights credit the wallet only after a count-up of small steps.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SortingLayers.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/JsonManager.h"
#include "screens/CoinsAniItem.h"
#include "screens/CoinsAniManager.h"
#include "screens/GoldFolwerAniItem.h"
#include "tests/puzzle/LogCapture.h"
#include "tests/support/SceneDriver.h"

namespace {

// Flies pooled icons towards a counter in a simulated scene and checks when, and in what steps,
// the coins they carry reach the wallet. The fixture gives a manager its pool of inactive icons,
// lends it a counter and records the size and game time of the balance increases. A credited
// amount first waits in the manager's CoinsAdd and then moves into CurrencyController in small
// steps, so a test that looks in mid count-up adds the two together. Time passes when a test steps
// the driver, so the step lengths form the timeline.
class CoinFlight : public ::testing::Test {
protected:
    void SetUp() override {
        manager = &driver.Root().CreateChild("CoinsAni").AddComponent<CoinsAniManager>();
        // The counter's parent stands for the screen that shows it: tests hide that parent to take
        // the counter off screen, and flying icons are expected to move under it.
        counter = &driver.Root().CreateChild("Counters").CreateChild("Coins");
        manager->CoinsIcon = counter;
        for (int i = 0; i < CoinsAniManager::kMaxStraightIcons; ++i) {
            engine::Object& icon = manager->GetObject().CreateChild("Icon");
            // Icons start inactive because the tests tell a flying icon from a resting one by
            // ActiveSelf.
            icon.SetActive(false);
            manager->CoinsTF.push_back(&icon);
        }
        CurrencyController::onBallanceIncreased().Add([this](std::int32_t n) {
            steps.push_back(n);
            // The game time moves on by whole frames, so these stamps are as coarse as a frame.
            times.push_back(driver.GetScene().GetTime().GameTime());
        });
    }

    engine::test::SceneDriver driver;
    CoinsAniManager* manager = nullptr;
    engine::Object* counter = nullptr;
    std::vector<int> steps;
    std::vector<double> times;
};

TEST_F(CoinFlight, CountUpTakesAtMostTwentySteps) {
    struct Case {
        int pending;
        std::vector<int> steps;
    };
    // The step is the whole-number share of twenty: 53 / 20 gives 2, twenty steps of 2 make 40,
    // and the remaining 13 arrive in one last step. Amounts up to twenty go coin by coin, as 7 and
    // 20 do.
    std::vector<int> fiftyThree(20, 2);
    fiftyThree.push_back(13);
    for (const Case& c : {Case{53, fiftyThree}, Case{7, std::vector<int>(7, 1)},
                          Case{20, std::vector<int>(20, 1)}}) {
        SCOPED_TRACE(c.pending);
        steps.clear();
        times.clear();
        const int before = CurrencyController::getCoins();
        manager->SetCoinsParameter(true, c.pending);
        // Two seconds is ample: the longest case has 21 steps about 0.04 s apart, which is under
        // one second even when each step waits for the next frame.
        driver.StepSeconds(2.0);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(CurrencyController::getCoins(), before + c.pending);
        EXPECT_EQ(manager->CoinsAdd, 0);
        // The gap check reads the first two stamps, so it must stop here if fewer were recorded.
        ASSERT_GE(times.size(), 2u);
        // A step due between two frames fires on the later one, so the gap may be off by one frame
        // at 45 frames per second.
        EXPECT_NEAR(times[1] - times[0], 0.04, 1.0 / 45 + 1e-6);
    }
}

TEST_F(CoinFlight, ABurstWaitsASecondAndZeroOnlyLogs) {
    LogCapture log;
    manager->PlayCoinsEct(0);
    EXPECT_TRUE(log.Contains("PlayCoinsEct 0"));
    EXPECT_FALSE(manager->PlayCoinsFlyInAnimate);
    driver.StepSeconds(0.5);
    manager->PlayCoinsEct(5);
    driver.StepSeconds(0.9);
    EXPECT_TRUE(steps.empty());
    // This reaches 1.4 s after the burst: one second of waiting plus five steps of 0.04 s ends
    // near 1.2 s.
    driver.StepSeconds(0.5);
    EXPECT_EQ(steps, std::vector<int>(5, 1));
}

TEST_F(CoinFlight, ADailyGiftCreditsWhenTheFirstOfFiveIconsLands) {
    engine::Object& tile = driver.Root().CreateChild("Tile");
    manager->PlayCoinsAni_Pos(&tile, {-4, 9, 0}, 0.8f, 300, 5);
    driver.Step();
    int flying = 0;
    for (engine::Object* icon : manager->CoinsTF) {
        flying += icon->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(flying, 1);
    // The five icons leave one after another. By now all of them are in the air, but the first
    // needs 0.8 s to land, so nothing is credited yet.
    driver.StepSeconds(0.45);
    flying = 0;
    for (engine::Object* icon : manager->CoinsTF) {
        flying += icon->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(flying, 5);
    EXPECT_EQ(manager->CoinsAdd, 0);
    driver.StepSeconds(0.4);
    // The wallet starts at 200. At about 0.85 s the full 300 is credited on the first landing,
    // part of it possibly still in CoinsAdd, so the sum is checked and not the balance alone.
    EXPECT_EQ(manager->CoinsAdd + CurrencyController::getCoins() - 200, 300);
    driver.StepSeconds(2.0);
    EXPECT_EQ(CurrencyController::getCoins(), 500);
}

// Icons fly under the counter's screen but keep drawing in the flights'
// layer, so a gift claimed on a popup flies over it all the way.
TEST_F(CoinFlight, IconsFlyInTheManagersLayerUnderTheCounter) {
    const int flights = engine::SortingLayers::Index("Overlay");
    // The layer and order set on the manager are what the icons must carry after they have moved
    // under the counter's parent.
    manager->GetObject().AddComponent<engine::SortingOverride>(flights, 3);
    engine::Object& tile = driver.Root().CreateChild("Tile");
    manager->PlayCoinsAni_Pos(&tile, {-4, 9, 0}, 0.8f, 50, 5);
    driver.StepSeconds(0.45);
    for (engine::Object* icon : manager->CoinsTF) {
        ASSERT_TRUE(icon->ActiveSelf());
        EXPECT_EQ(icon->Parent(), counter->Parent());
        const auto* sorting = icon->GetComponent<engine::SortingOverride>();
        ASSERT_NE(sorting, nullptr);
        EXPECT_TRUE(sorting->Enabled());
        EXPECT_EQ(sorting->Layer(), flights);
        EXPECT_EQ(sorting->Order(), 3);
    }
}

// A gift claimed while no screen shows the lent counter (or none was lent)
// is not sent flying to nowhere: it is credited at once.
TEST_F(CoinFlight, AGiftWithNoCounterOnScreenIsCreditedAtOnce) {
    for (const bool lent : {true, false}) {
        SCOPED_TRACE(lent ? "counter on a hidden screen" : "no counter lent");
        // The second round leaves this parent hidden as well, but there the null counter is the
        // case under test.
        counter->Parent()->SetActive(false);
        manager->CoinsIcon = lent ? counter : nullptr;
        const int before = CurrencyController::getCoins();
        engine::Object& tile = driver.Root().CreateChild("Tile");
        manager->PlayCoinsAni_Pos(&tile, {-4, 9, 0}, 0.8f, 50, 5);
        driver.Step();
        for (const engine::Object* icon : manager->CoinsTF) {
            EXPECT_FALSE(icon->ActiveSelf());
        }
        // One frame after the call the gift must already be in CoinsAdd or the wallet, with no
        // icon activated; the count-up then still takes its time.
        EXPECT_EQ(manager->CoinsAdd + CurrencyController::getCoins() - before, 50);
        driver.StepSeconds(2.0);
        EXPECT_EQ(CurrencyController::getCoins(), before + 50);
    }
}

TEST_F(CoinFlight, ExtraWordsCreditWhenTheLastIconLands) {
    AdsConfigure config;
    config.coinsConfig.coinsEachExtraWord = 5;
    JsonManager::Instance().adsConfigure = config;
    engine::Object& collector = driver.Root().CreateChild("Collector");
    manager->PlayExtraWordAni(&collector, {0, 0, 0}, 0.5f, 2);
    // One icon needs 0.5 s, yet at 0.55 s nothing is credited because the second is still flying.
    // It lands by 0.65 s, and two words at 5 coins pay 10.
    driver.StepSeconds(0.55);
    EXPECT_EQ(manager->CoinsAdd, 0);
    driver.StepSeconds(0.1);
    EXPECT_EQ(manager->CoinsAdd + CurrencyController::getCoins() - 200, 10);
}

TEST_F(CoinFlight, ExtraWordsThatCannotFlyAreStillPaid) {
    struct Case {
        const char* name;
        bool icons;
        bool counter;
    };
    for (const Case& c : {Case{"no icons", false, true}, Case{"no counter", true, false}}) {
        SCOPED_TRACE(c.name);
        const int before = CurrencyController::getCoins();
        // The first case empties the pool, so the icon pointers are kept here and put back at the
        // end of the round for the case that needs icons without a counter.
        std::vector<engine::Object*> icons = manager->CoinsTF;
        if (!c.icons) {
            manager->CoinsTF.clear();
        }
        manager->CoinsIcon = c.counter ? counter : nullptr;
        engine::Object& collector = driver.Root().CreateChild("Collector");
        manager->PlayExtraWordAni(&collector, {0, 0, 0}, 0.5f, 7);
        driver.StepSeconds(2.0);
        EXPECT_EQ(CurrencyController::getCoins(), before + 7);
        manager->CoinsTF = icons;
    }
}

// Pooled icons are reused flight after flight from cells of a scaled board.
// Each must leave at the cell's size: one that kept the scale its last flight
// left it with grew by the board's scale every time, until a single coin
// covered several screens.
TEST_F(CoinFlight, PooledIconsLeaveAtTheCellsSizeOnEveryFlight) {
    engine::Object& board = driver.Root().CreateChild("Board");
    board.SetLocalScale(1.3f);
    engine::Object& cell = board.CreateChild("Cell");
    manager->GoldFlowerIcon = &driver.Root().CreateChild("Counters").CreateChild("Flowers");
    for (int i = 0; i < CoinsAniManager::curvedItems; ++i) {
        engine::Object& coin = manager->GetObject().CreateChild("PathCoin");
        coin.SetActive(false);
        manager->CoinsAniitem.push_back(&coin.AddComponent<CoinsAniItem>());
        engine::Object& flower = manager->GetObject().CreateChild("PathFlower");
        flower.SetActive(false);
        manager->GoldFlowerItem.push_back(&flower.AddComponent<GoldFolwerAniItem>());
    }
    // Checks the active items alone, since a resting one may hold any scale. LossyScale includes
    // the parents' scale, so it can be compared with the cell's 1.3 wherever the icon hangs.
    auto expectCellSize = [](const auto& pool) {
        for (const auto* item : pool) {
            const engine::Object& icon = item->GetObject();
            if (icon.ActiveSelf()) {
                EXPECT_NEAR(icon.LossyScale().x, 1.3f, 1e-3f) << icon.Name();
            }
        }
    };
    // Each flight uses one icon, so three times the pool size makes the pool come round again. A
    // scale carried over would show on reuse as 1.3 * 1.3 = 1.69 and then 2.197.
    for (int flight = 0; flight < 3 * CoinsAniManager::curvedItems; ++flight) {
        SCOPED_TRACE(flight);
        manager->PlayCoinsAni_Path(&cell, {0, 0, 0}, 0.8f, 1, 1);
        manager->PlayGoldFlowerAni(&cell, {0, 0, 0}, 0.8f, 1, 1);
        manager->PlayCoinsAni_Pos(&cell, {0, 0, 0}, 0.8f, 1, 1);
        driver.Step();
        expectCellSize(manager->CoinsAniitem);
        expectCellSize(manager->GoldFlowerItem);
        for (const engine::Object* icon : manager->CoinsTF) {
            if (icon->ActiveSelf()) {
                EXPECT_NEAR(icon->LossyScale().x, 1.3f, 1e-3f);
            }
        }
        // The flight of 0.8 s must end before the next one starts, so that the icon is back in the
        // pool.
        driver.StepSeconds(1.5);
    }
}

TEST_F(CoinFlight, ThePoolIndexCyclesOneToFive) {
    std::vector<int> indexes;
    for (int i = 0; i < 8; ++i) {
        indexes.push_back(manager->NextPoolIndex(1));
    }
    // Index 0 comes up on the first call alone; after 5 the count goes back to 1, so the sixth
    // icon is followed by the second.
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 4, 5, 1, 2}));
}

}  // namespace
