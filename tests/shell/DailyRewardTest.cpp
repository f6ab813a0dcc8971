// The daily reward popup in the running game: today's tile opens, earlier
// days show as received, and the claim pays the configured gift of the day.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/DailyLoginController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "puzzle/PrizeDrawController.h"
#include "shell/Luancher.h"
#include "shell/ScriptRunner.h"
#include "tests/support/GameDriver.h"

namespace {

// Each test boots through the helpers below rather than a SetUp(), because the day claimed last
// differs from case to case and has to be saved before the boot.
class DailyReward : public ::testing::Test {
protected:
    // A returning player on level 8 who claimed day `lastIndex` + 1 of the
    // cycle yesterday (the driver's today is 2026-12-22), on the play screen
    // with today's gift offered by a resume.
    void OfferTheDayAfter(int lastIndex) {
        BootClaimedYesterday(lastIndex);
        PlayAndResume();
        ASSERT_EQ(game->Value("screens"), "PlayUI PopUpDailyRewardUI");
    }
    // Separate from the boot, so a test can change the loaded gift list in between. The pause and
    // resume after entering the play screen are what bring up the offer.
    void PlayAndResume() {
        ASSERT_TRUE(game->StepPastMainEntrance());
        ASSERT_EQ(
            game->RunScript("press MainUI.OnPressPlayHanlder\nwait 1\npause\nresume\nwait 3.5\n"),
            0);
    }
    void BootClaimedYesterday(int lastIndex) {
        // The old driver is destroyed before the new one is built; a plain assignment would
        // construct the second while the first still exists. This matters because tests call the
        // helper several times in a loop.
        game.reset();
        game = std::make_unique<GameDriver>();
        GameDriver::SkipTutorial();
        GameLevelController::saveCurLevel(false, 8);
        GameLevelController::saveMaxLevel(8);
        engine::Prefs().SetInt(Luancher::PrefName_LaunchAlready, 1);
        engine::Prefs().SetString(DailyLoginController::PrefKey_FirstLoginDate,
                                  "2026-12-01 00:00:00");
        engine::Prefs().SetString(DailyLoginController::PrefKey_LastPopupDate,
                                  "2026-12-21 00:00:00");
        // The saved index counts from 0 while tiles count from 1, so an index of 1 means day 2 was
        // claimed and day 3 is next.
        engine::Prefs().SetInt(DailyLoginController::PrefKey_LastPopupIndex, lastIndex);
        game->Boot();
        ASSERT_TRUE(game->StepUntilStarted());
    }

    // Days count from 1. The popup has to be in the scene already, since the path result is
    // dereferenced without a check.
    engine::Object& Tile(int day) const {
        return *ScriptRunner::FindPath(game->Scene(),
                                       "PopUpDailyRewardUI/Panel/Days/Day" + std::to_string(day));
    }
    std::string NumText(int day) const {
        return Tile(day).Find("NumText")->GetComponent<engine::Text>()->GetText();
    }
    // The cover is on and not faded out by its opening clip.
    bool Covered(int day) const {
        const engine::Object& cover = *Tile(day).Find("Cover");
        return cover.ActiveSelf() && cover.GetComponent<engine::CanvasGroup>()->Alpha() > 0.0f;
    }

    std::unique_ptr<GameDriver> game;
};

}  // namespace

// The shipped cycle: 50, 80 coins, 1 finger, 120 coins, 50 % off hints for
// an hour, 2 fingers, 300 coins.
TEST_F(DailyReward, TodaysTileOpensAndItsGiftIsPaidOnce) {
    struct Case {
        int lastIndex;
        const char* text;
        const char* icon;
        const char* items;
    };
    // The player starts with 200 coins and 1 finger, so a gift of 50 coins ends at 250, 300 coins
    // at 500, 1 finger at 2 and 2 fingers at 3. The case with index 6 has the cycle wrap round to
    // day 1.
    for (const Case& c : {Case{6, "50", "coin", "items coins=250 flowers=0 fingers=1"},
                          Case{1, "1", "golden_finger", "items coins=200 flowers=0 fingers=2"},
                          Case{4, "2", "golden_finger", "items coins=200 flowers=0 fingers=3"},
                          Case{5, "300", "coin", "items coins=500 flowers=0 fingers=1"}}) {
        SCOPED_TRACE(c.lastIndex);
        OfferTheDayAfter(c.lastIndex);
        // The next index modulo the cycle, turned back into a day counted from 1. With seven days,
        // index 6 gives 7 % 7 + 1 = day 1, and index 1 gives 2 % 7 + 1 = day 3.
        const int today = (c.lastIndex + 1) % DailyLoginController::DAILY_LOGIN_MAX_DAY + 1;
        EXPECT_EQ(NumText(today), c.text);
        EXPECT_EQ(Tile(today).Find("Icon")->GetComponent<engine::Image>()->SpriteName(), c.icon);
        for (int day = 1; day <= DailyLoginController::DAILY_LOGIN_MAX_DAY; ++day) {
            // Only the days still to come are covered. When today is day 1, tiles 2 to 7 are
            // covered; when it is day 7, none is.
            EXPECT_EQ(Covered(day), day > today) << "day " << day;
        }
        EXPECT_TRUE(Tile(today).Find("ReceiveBtn")->ActiveSelf());
        // Both the receive handler and a tap on the claim button are sent before the wallet is
        // read. A gift paid twice would leave 300 coins instead of 250 in the first case.
        ASSERT_EQ(game->RunScript("press PopUpDailyRewardUI.OnPressReceiveRewardHandler\n"
                                  "tap PopUpDailyRewardUI/Panel/ClaimBtn\nwait 3\n"
                                  "expect screens == PlayUI\n"),
                  0)
            << ::testing::PrintToString(game->Output());
        EXPECT_EQ(game->Print("items").front(), c.items);
        // The claimed day goes back to an index counted from 0, so day 1 is saved as 0. The next
        // day's offer is worked out from it.
        EXPECT_EQ(engine::Prefs().GetInt(DailyLoginController::PrefKey_LastPopupIndex), today - 1);
        EXPECT_FALSE(DailyLoginController::isDailyLoginAvailable());
    }
}

TEST_F(DailyReward, TheDiscountGiftHalvesTheHintPriceForAnHour) {
    // Index 3 is day 4, so today is day 5, the discount.
    OfferTheDayAfter(3);
    const int price = CurrencyController::getCoinsPerHint();
    // A price of 1 would halve to (1 + 1) / 2 = 1, and the checks below could not tell the
    // discount from the full price.
    ASSERT_GT(price, 1);
    EXPECT_EQ(NumText(5), "50%");
    EXPECT_EQ(Tile(5).Find("Icon")->GetComponent<engine::Image>()->SpriteName(), "icon_hint");
    ASSERT_EQ(game->RunScript("press PopUpDailyRewardUI.OnPressClaimHandler\nwait 2\n"), 0);
    // Half the price is rounded up: 25 would become 13, and 24 would become 12.
    EXPECT_EQ(CurrencyController::getCoinsPerHint(), (price + 1) / 2);
    // The clock moves 59 minutes and then 2 more, to either side of the hour. No frame is stepped
    // in between, so the price has to follow the clock at the moment it is asked for.
    game->Driver().Clock().Advance(std::chrono::minutes(59));
    EXPECT_EQ(CurrencyController::getCoinsPerHint(), (price + 1) / 2);
    game->Driver().Clock().Advance(std::chrono::minutes(2));
    EXPECT_EQ(CurrencyController::getCoinsPerHint(), price);
}

// A list shorter than the cycle shows its own days only, and a day past its
// end is not offered.
TEST_F(DailyReward, AShortGiftListShowsItsDaysAndOffersNothingPastItsEnd) {
    // With three gifts left in the list, index 1 leads to day 3, the last one there; index 2 leads
    // to day 4, which has no gift.
    for (const int lastIndex : {1, 2}) {
        SCOPED_TRACE(lastIndex);
        BootClaimedYesterday(lastIndex);
        // Cut after the boot and before the resume that makes the offer, so the popup is built
        // from the short list.
        JsonManager::Instance().adsConfigure->dailyLoginConfig.resize(3);
        PlayAndResume();
        if (lastIndex == 2) {
            EXPECT_EQ(game->Value("screens"), "PlayUI");
            continue;
        }
        ASSERT_EQ(game->Value("screens"), "PlayUI PopUpDailyRewardUI");
        for (int day = 1; day <= DailyLoginController::DAILY_LOGIN_MAX_DAY; ++day) {
            EXPECT_EQ(Tile(day).ActiveSelf(), day <= 3) << "day " << day;
        }
        ASSERT_EQ(game->RunScript("press PopUpDailyRewardUI.OnPressClaimHandler\nwait 2\n"), 0);
        // The starting finger plus the one that day 3 gives.
        EXPECT_EQ(game->Value("items.fingers"), "2");
    }
}
