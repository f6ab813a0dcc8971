// Wallet, backpack and score on a fresh store, with and without a configuration.
#include <gtest/gtest.h>

#include <vector>

#include "engine/io/Prefs.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/JsonManager.h"
#include "puzzle/PrizeDrawController.h"
#include "puzzle/ProtectedPrefs.h"
#include "puzzle/ScoreController.h"
#include "tests/puzzle/LogCapture.h"
#include "tests/support/SceneDriver.h"

namespace {

using Item = BackpackManager::ItemType;

// Members are set up in declaration order, so the driver's scene exists before
// BackpackManager::Instance() is first called here. The backpack is a reference to a singleton,
// not a copy.
class Wallet : public ::testing::Test {
protected:
    // Until a test calls this there is no configuration. Even a default-built AdsConfigure counts
    // as one, which the hint conversion relies on.
    static void Configure(AdsConfigure config) { JsonManager::Instance().adsConfigure = config; }

    engine::test::SceneDriver driver;
    BackpackManager& backpack = BackpackManager::Instance();
};

TEST_F(Wallet, FreshInstallDefaults) {
    EXPECT_EQ(CurrencyController::getCoins(), 200);
    EXPECT_EQ(backpack.GetItemNum(Item::Finger), 1);
    EXPECT_EQ(backpack.GetItemNum(Item::GoldFlower), 0);
    EXPECT_EQ(backpack.GetItemNum(Item::SilverKey), 0);

    AdsConfigure config;
    config.coinsConfig.defaultCoins = 0;  // not positive: the fallback stays
    config.fingerConfig.defaultFinger = 0;
    config.defaultFlower = 3;
    Configure(config);
    EXPECT_EQ(CurrencyController::getCoins(), 200);
    // Unlike coins, a configured 0 is taken for the finger. The reads above did not fix the counts
    // at 1 and 0: an item never changed follows the configuration's default.
    EXPECT_EQ(backpack.GetItemNum(Item::Finger), 0);
    EXPECT_EQ(backpack.GetItemNum(Item::GoldFlower), 3);
}

TEST_F(Wallet, OldHintCounterIsConvertedOnceTheConfigurationIsThere) {
    ProtectedPrefs::Instance().SetInt(CurrencyController::OldHintsKey, 3);
    EXPECT_EQ(CurrencyController::getCoins(), 200);  // no configuration yet
    Configure(AdsConfigure{});
    // The 3 old hints become 100 coins each on top of the default: 200 + 3 * 100 = 500. The second
    // read must not add them again. The old counter stays at 3, so it is the convert flag that
    // marks the work as done.
    EXPECT_EQ(CurrencyController::getCoins(), 500);
    EXPECT_EQ(CurrencyController::getCoins(), 500);
    EXPECT_EQ(ProtectedPrefs::Instance().GetInt(CurrencyController::HintAlreadyConvertKey), 1);
    EXPECT_EQ(ProtectedPrefs::Instance().GetInt(CurrencyController::OldHintsKey), 3);
}

TEST_F(Wallet, SpendingMoreThanHeldChangesNothing) {
    // Brings the default 200 down to 120 before the listener is added, so this change is not
    // recorded.
    backpack.AddItem(Item::Coins, -80);
    std::vector<int> told;
    backpack.OnCoinValueChanged.Add([&told](std::int32_t n) { told.push_back(n); });
    // The return value is the count held afterwards, not a success flag. Asking for 150 of 120 is
    // refused whole and tells no listener, while spending exactly 120 is allowed and reports the
    // new count, 0.
    EXPECT_EQ(backpack.ConsumeItem(Item::Coins, 150), 120);
    EXPECT_EQ(CurrencyController::getCoins(), 120);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(backpack.ConsumeItem(Item::Coins, 120), 0);
    EXPECT_EQ(told, std::vector<int>{0});
    EXPECT_FALSE(CurrencyController::consumeCoins());  // a hint costs 100
}

TEST_F(Wallet, AHintIsPaidAndTold) {
    int balance = 0;
    std::vector<int> increased;
    CurrencyController::onBalanceChanged().Add([&balance] { ++balance; });
    CurrencyController::onBallanceIncreased().Add(
        [&increased](std::int32_t n) { increased.push_back(n); });
    EXPECT_TRUE(CurrencyController::consumeCoins());
    EXPECT_EQ(CurrencyController::getCoins(), 100);
    CurrencyController::increaseCoins(25);
    EXPECT_EQ(CurrencyController::getCoins(), 125);
    // Paying (200 to 100) and gaining (100 to 125) each raise the balance event. The increase
    // event comes only with the gain and carries the amount added, 25, not the new total.
    EXPECT_EQ(balance, 2);
    EXPECT_EQ(increased, std::vector<int>{25});
}

TEST_F(Wallet, PricesRoundHalfUp) {
    EXPECT_EQ(CurrencyController::RoundPrice(100, 0.5f), 50);
    // 25 * 0.5 is 12.5, the half that must go up.
    EXPECT_EQ(CurrencyController::RoundPrice(25, 0.5f), 13);
    EXPECT_EQ(CurrencyController::RoundPrice(150, 0.7f), 105);
    EXPECT_EQ(CurrencyController::RoundPrice(100, 1.0f), 100);
    // A running discount halves the configured hint price.
    AdsConfigure config;
    config.coinsConfig.coinsPerHint = 25;
    Configure(config);
    // Stored as a float, the start is only known to 128 s.
    const auto start = static_cast<float>(driver.GetScene().GetClock().UnixSeconds() - 200);
    // Rounding to a float can shift the start by up to 64 s. Going back 200 s keeps it in the past
    // and well inside the 3600 s window either way.
    engine::Prefs().SetFloat(PrizeDrawController::PrefKey_HintDiscountTime, start);
    engine::Prefs().SetInt(PrizeDrawController::PrefKey_HintDiscountDuration, 3600);
    engine::Prefs().SetFloat(PrizeDrawController::PrefKey_HintDiscountRatio, 0.5f);
    EXPECT_EQ(CurrencyController::getCoinsPerHint(), 13);
}

TEST_F(Wallet, AnUnreadableCountReadsAsZeroAndIsKept) {
    engine::Prefs().SetString(BackpackManager::ItemKey(Item::Coins), "not enciphered");
    LogCapture log;
    // A stored but unreadable value gives 0, not the 200 of a missing one. The log names the key,
    // and the read leaves the stored string alone.
    EXPECT_EQ(backpack.GetItemNum(Item::Coins), 0);
    EXPECT_TRUE(log.Contains("BackpackManager.Item.Coins"));
    EXPECT_EQ(engine::Prefs().GetString(BackpackManager::ItemKey(Item::Coins)), "not enciphered");
}

TEST_F(Wallet, NegativeScoresAreIgnored) {
    ScoreController::setScore(12);
    ScoreController::setScore(-5);
    EXPECT_EQ(ScoreController::getTotoalScore(), 12);
}

}  // namespace
