// The ad policy on the simulated networks: plan B's weights, the plan
// override, the level-list rule of the result ad, the spacing of full-screen
// ads, the banner's start level and networks that do not fill or answer.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/BannerAdsManager.h"
#include "ads/InterstitialAdsManager.h"
#include "engine/io/Prefs.h"
#include "engine/platform/AdOverlay.h"
#include "engine/platform/Analytics.h"
#include "tests/ads/AdsFixture.h"

namespace {

// GoogleTest builds a new object for each test, so the host's fields start from their defaults
// every time. The base is constructed before the ads member, so the fake host is already
// registered when Instance is called.
class AdsPolicy : public ::testing::Test, public AdsFixtureBase {
protected:
    AdsManager& ads = AdsManager::Instance();
};

TEST_F(AdsPolicy, PlanBWeightsChooseTheNetworkInProportion) {
    struct Case {
        int first, second;
        double low, high;  // share of draws for the first network
    };
    // Set directly rather than through Init, so no stored override can change the plan under test.
    ads.mPlanType = EnumPlanType::enumPlanB;
    // 4000 draws: five standard deviations of a 3:1 share are about 0.034.
    for (const Case c : {Case{10, 0, 1.0, 1.0}, Case{0, 10, 0.0, 0.0}, Case{3, 1, 0.716, 0.784}}) {
        host.weightFirst = c.first;
        host.weightSecond = c.second;
        int first = 0;
        constexpr int kDraws = 4000;
        for (int i = 0; i < kDraws; ++i) {
            first += ads.DrawSecondNetwork() ? 0 : 1;
        }
        const double share = static_cast<double>(first) / kDraws;
        // Weights 3 and 1 expect a share of 0.75, hence 0.716 to 0.784. A weight of 0 must never
        // be drawn, so those two cases have equal bounds and demand exactly 1 or 0.
        EXPECT_GE(share, c.low) << c.first << ":" << c.second;
        EXPECT_LE(share, c.high) << c.first << ":" << c.second;
    }
    ads.mPlanType = EnumPlanType::enumPlanA;
    // The first weight is still 3 from the last case, so plan B would draw the second network
    // about 10 times in 13.
    host.weightSecond = 10;
    EXPECT_FALSE(ads.DrawSecondNetwork()) << "plan A always asks the first network";
}

// With nothing stored, Init takes the plan it is given. A stored 1 means plan B and a stored 0
// means plan A, whatever the argument. The two calls without an override must come first, because
// the key stays set once written.
TEST_F(AdsPolicy, TheStoredDivideTypeOverridesThePlan) {
    ads.Init(EnumPlanType::enumPlanA);
    EXPECT_EQ(ads.mPlanType, EnumPlanType::enumPlanA);
    ads.Init(EnumPlanType::enumPlanB);
    EXPECT_EQ(ads.mPlanType, EnumPlanType::enumPlanB);
    engine::Prefs().SetInt(AdsManager::PrefKey_DivideType, 1);
    ads.Init(EnumPlanType::enumPlanA);
    EXPECT_EQ(ads.mPlanType, EnumPlanType::enumPlanB);
    engine::Prefs().SetInt(AdsManager::PrefKey_DivideType, 0);
    ads.Init(EnumPlanType::enumPlanB);
    EXPECT_EQ(ads.mPlanType, EnumPlanType::enumPlanA);
}

TEST_F(AdsPolicy, TheLevelListAllowsResultAdsEveryIntervalInsideItsRanges) {
    // Each entry is a start level and an interval, and a range ends where the next entry starts.
    // From 5 in steps of 3 the allowed levels are 5, 8, 11 and so on up to 99998, since 99998 - 5
    // = 3 × 33331. The last entry only closes the range before it: 100000 and 100003 are refused
    // although its interval is 1.
    host.config->gameResult.cdLevelList = {{5, 3}, {100000, 1}};
    struct Case {
        int level, highest, lastAd;
        bool allowed;
    };
    // Below the highest level only the step rule counts. At the highest level the last result ad
    // must also lie a full interval back: for level 8, 8 - 5 = 3 is enough and 8 - 6 = 2 is not.
    const Case cases[] = {
        {4, 20, -1, false},        {5, 20, -1, true},           {6, 20, -1, false},
        {8, 20, -1, true},         {11, 20, -1, true},          {99998, 99999, -1, true},
        {99999, 99999, -1, false}, {100000, 100001, -1, false}, {100003, 100004, -1, false},
        {8, 20, 8, true},  // a replay below the frontier
        {8, 8, 5, true},   // at the frontier, the last result ad an interval back
        {8, 8, 6, false},
    };
    for (const Case& c : cases) {
        host.curLevel = c.level;
        host.maxLevel = c.highest;
        // The key's suffix equals the fake host's language index, 22; with another language set
        // there, this key would have to change too.
        engine::Prefs().SetInt("GameResultAdsLevel_22", c.lastAd);
        EXPECT_EQ(ads.checkResultAdsLevelAllow(), c.allowed)
            << "level " << c.level << " of " << c.highest << ", last ad at " << c.lastAd;
    }
    // Level 5 starts the range and would pass with any other interval. The highest level is still
    // 8 from the last case, so this is a replay and the last-ad rule cannot be what refuses it.
    host.config->gameResult.cdLevelList = {{5, 0}, {100, 1}};
    host.curLevel = 5;
    EXPECT_FALSE(ads.checkResultAdsLevelAllow()) << "an interval of 0 allows nothing";
}

TEST_F(AdsPolicy, FullScreenAdsKeepSixtySecondsApartExceptTheResultAd) {
    Configure("sim:load=1");
    host.config->gameResult.useCD = 1;
    // A full-screen ad was just shown.
    ads.updateLastAdsShowTime(AdsType::GAME_RESULT);
    for (AdsType slot : {AdsType::GAME_START, AdsType::GAME_EXIT, AdsType::GAME_RESULT}) {
        ads.LoadAds(slot);
    }
    Advance(2.0);
    // The interstitial manager reports the bare load state, while ads.isLoaded also applies the
    // policy. Asserting the load first shows that the refusals below come from the spacing.
    ASSERT_TRUE(InterstitialAdsManager::Instance().IsLoaded(AdsType::GAME_START));
    ASSERT_TRUE(InterstitialAdsManager::Instance().IsLoaded(AdsType::GAME_EXIT));
    EXPECT_EQ(engine::platform::AdOverlay::ShowingNetwork(), nullptr)
        << "the loaded start ad may not go up yet";
    EXPECT_FALSE(ads.isLoaded(AdsType::GAME_START));
    EXPECT_FALSE(ads.isLoaded(AdsType::GAME_EXIT));
    EXPECT_TRUE(ads.isLoaded(AdsType::GAME_RESULT));
    // The clock moves without stepping frames: 2 s of frames plus 57 s make 59, and two more
    // seconds make 61, past the limit of 60.
    driver.Clock().Advance(std::chrono::seconds(57));  // 59 s since the show
    EXPECT_FALSE(ads.isLoaded(AdsType::GAME_EXIT));
    driver.Clock().Advance(std::chrono::seconds(2));
    EXPECT_TRUE(ads.isLoaded(AdsType::GAME_EXIT));
    // The sixty seconds are over and the exit ad was ready a moment ago, so only the waiting gift
    // can refuse it now.
    host.dailyWaiting = true;
    EXPECT_FALSE(ads.isLoaded(AdsType::GAME_EXIT)) << "not over a daily gift waiting";
}

TEST_F(AdsPolicy, ALevelStartAdGoesUpWhenLoadedAndItsCloseAsksForTheNext) {
    Configure("sim:load=1");
    ads.LoadAds(AdsType::GAME_START);
    // Past the one-second load. There is no ShowAd call, because a start ad shows itself when its
    // load completes.
    Advance(1.5);
    const engine::platform::AdNetwork* up = engine::platform::AdOverlay::ShowingNetwork();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->Showing()->format, engine::platform::AdFormat::Interstitial);
    // Read before the close, so that the difference counts only what the close sets off.
    const int requests = First().Requests();
    engine::platform::AdOverlay::Close();
    // Lets the close be delivered and its follow-up request go out, yet stays below the one-second
    // load.
    Advance(0.2);
    EXPECT_EQ(engine::platform::AdOverlay::ShowingNetwork(), nullptr);
    EXPECT_EQ(First().Requests(), requests + 1);
    EXPECT_FALSE(ads.isLoaded(AdsType::GAME_START)) << "its own cool-down now runs";
}

TEST_F(AdsPolicy, ResultAndExitAdsReportTheirRequestsAndShows) {
    Configure("sim:load=1");
    host.config->gameResult.useCD = 1;
    ads.LoadAds(AdsType::GAME_RESULT);
    Advance(1.5);
    ads.ShowAd(AdsType::GAME_RESULT);
    // Weights of 0 and 1 under plan B force the second network, so the exit request is reported
    // under the FB names while the result ad keeps the ADMOB ones.
    ads.mPlanType = EnumPlanType::enumPlanB;
    host.weightFirst = 0;
    host.weightSecond = 1;
    ads.LoadAds(AdsType::GAME_EXIT);
    std::vector<std::string> seen;
    for (const auto& e : engine::platform::Analytics(engine::platform::kCustomEvents).Recent()) {
        if (e.name == "EVENT_AD_INTER") {
            // Only the first attribute of each event is compared, joined as key=value; get throws
            // if the value is not a string.
            seen.push_back(e.attributes.begin().key() + "=" +
                           e.attributes.begin().value().get<std::string>());
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"ADMOB_INTER_RESULT=ADMOB_INTER_RESULT_REQUEST",
                                              "ADMOB_INTER_RESULT=ADMOB_INTER_RESULT_SHOW",
                                              "FB_INTER_EXIT=FB_INTER_EXIT_REQUEST"}));
    // The exit ad was requested but not shown, so a single show is counted.
    EXPECT_EQ(host.counted[AdsHost::ReportCounter::show_inter], 1);
    // Showing the result ad stores the current level, 10 here, under the key that the level-list
    // rule reads back as the last ad.
    EXPECT_EQ(engine::Prefs().GetInt("GameResultAdsLevel_22"), host.curLevel);
}

// Below the start level the request itself is withheld, not just the display. From level 3 on, the
// banner is shown as soon as it loads, without a ShowAd call.
TEST_F(AdsPolicy, NoBannerBeforeLevelThree) {
    Configure("sim:load=1");
    host.maxLevel = 2;
    ads.LoadAds(AdsType::BANNER);
    EXPECT_EQ(First().Requests(), 0);
    host.maxLevel = 3;
    ads.LoadAds(AdsType::BANNER);
    EXPECT_EQ(First().Requests(), 1);
    Advance(1.5);
    EXPECT_TRUE(ads.isLoaded(AdsType::BANNER));
    EXPECT_TRUE(First().ShownBanner().has_value()) << "a loaded banner is shown";
}

TEST_F(AdsPolicy, NetworksThatDoNotFillOrNeverAnswerLeaveEverySlotUnready) {
    // The first setting answers every request with a failure after a second; the second never
    // calls back, so its requests stay open.
    for (const char* settings : {"sim:fill=0,load=1", "sim:answer=never"}) {
        SCOPED_TRACE(settings);
        Configure(settings);
        host.config->gameResult.useCD = 1;
        for (AdsType slot :
             {AdsType::GAME_START, AdsType::GAME_RESULT, AdsType::GAME_EXIT, AdsType::BANNER,
              AdsType::FREE_HINT_ICON, AdsType::CLOSE_SHOP_FREE_HINT}) {
            ads.LoadAds(slot);
        }
        Advance(30.0);
        // Shows that requests really went out; otherwise the slots would be unready merely because
        // the policy never asked.
        EXPECT_GT(First().Requests(), 0);
        for (AdsType slot :
             {AdsType::GAME_START, AdsType::GAME_RESULT, AdsType::GAME_EXIT, AdsType::BANNER,
              AdsType::FREE_HINT_ICON, AdsType::CLOSE_SHOP_FREE_HINT}) {
            EXPECT_FALSE(ads.isLoaded(slot)) << static_cast<int>(slot);
        }
        // Index 4 is the first character after "sim:", so 'f' picks the fill case. A failed load
        // leaves -1, and a load still waiting for its answer leaves 0.
        EXPECT_EQ(BannerAdsManager::Instance().bannerViewLoaded, settings[4] == 'f' ? -1 : 0);
        // The unanswered round would otherwise leave the manager with a banner that still counts
        // as loading.
        BannerAdsManager::Instance().bannerViewLoaded = -1;
    }
}

TEST_F(AdsPolicy, WithoutANetworkNothingIsRequestedOrReady) {
    Configure("none");
    ads.LoadAds(AdsType::GAME_RESULT);
    ads.LoadAds(AdsType::FREE_HINT_ICON);
    Advance(5.0);
    EXPECT_FALSE(ads.isLoaded(AdsType::GAME_RESULT));
    EXPECT_FALSE(ads.isLoaded(AdsType::FREE_HINT_ICON));
    // Checked through All because First dereferences a network pointer, and with "none" there is
    // no network to count requests on.
    EXPECT_TRUE(engine::platform::AdNetworks::All().empty());
}

}  // namespace
