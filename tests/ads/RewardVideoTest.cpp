// Rewarded videos on the simulated networks: the wait for the second network,
// its preference, the daily cap and its reset a day after the cycle's first
// show, and paying only for a video that ran to its end.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "ads/AdsManager.h"
#include "ads/RewardVideoManager.h"
#include "engine/core/Context.h"
#include "engine/io/Prefs.h"
#include "engine/platform/AdOverlay.h"
#include "services/SocialAppEvents.h"
#include "tests/ads/AdsFixture.h"

namespace {

using engine::platform::AdNetwork;
using engine::platform::AdNetworks;
using engine::platform::AdOverlay;

class RewardVideo : public ::testing::Test, public AdsFixtureBase {
protected:
    void SetUp() override {
        // A video is ready one second after its request and runs for five, so 2 s on screen is an
        // early close and 5.5 s a complete view.
        Configure("sim:load=1,video=5");
        SocialAppEvents::Instance().Init([] {});
    }

    // The second network stops answering: only first-network videos load.
    void SilenceSecondNetwork() {
        // Replaces the network object in the current context and destroys the old one. Call it
        // before any load, and do not keep a reference from Second() across it.
        engine::platform::AdNetworkSettings silent;
        silent.simulated = true;
        silent.answers = false;
        engine::Context::Current().Get<AdNetworks>().second =
            std::make_unique<AdNetwork>(AdNetworks::kSecondName, silent);
    }

    // Comparing floats exactly is fine here, as the tests only ask for 0 and 1, which a float
    // holds exactly.
    int RewardEvents(float value) const {
        int n = 0;
        for (const auto& e : SocialAppEvents::Instance().Events()) {
            n += e.name == "reward_ad" && e.value == value ? 1 : 0;
        }
        return n;
    }

    // Starts the icon slot's video and closes it after `seconds` on screen.
    void WatchFor(double seconds) {
        // The slot must already be ready. A failing ASSERT leaves only this helper, not the
        // calling test, which then runs on without a video.
        ads.ShowAd(AdsType::FREE_HINT_ICON);
        ASSERT_NE(AdOverlay::ShowingNetwork(), nullptr);
        Advance(seconds);
        AdOverlay::Close();
        Advance(0.2);
    }

    AdsManager& ads = AdsManager::Instance();
    RewardVideoManager& videos = RewardVideoManager::Instance();
};

// The first network's video counts as ready only when the second's has loaded too or three seconds
// have passed. It loads at 1 s, so it is still refused at 3 s and accepted at 4.1 s. An answering
// second network would end the wait early.
TEST_F(RewardVideo, AFirstNetworkVideoWaitsThreeSecondsForTheSecond) {
    SilenceSecondNetwork();
    videos.load(AdsType::FREE_HINT_ICON);
    Advance(1.0);  // loaded now
    Advance(2.0);
    EXPECT_FALSE(videos.isLoaded(AdsType::FREE_HINT_ICON)) << "2 s after loading";
    Advance(1.1);
    EXPECT_TRUE(videos.isLoaded(AdsType::FREE_HINT_ICON)) << "3.1 s after loading";
}

TEST_F(RewardVideo, TheSecondNetworksVideoIsPreferredWhenBothAreReady) {
    // Goes to the video manager directly, so the slot's own start level and cool-down play no
    // part.
    videos.load(AdsType::FREE_HINT_ICON);
    Advance(5.0);
    ASSERT_TRUE(videos.isAllLoaded(AdsType::FREE_HINT_ICON));
    videos.showAd(AdsType::FREE_HINT_ICON);
    EXPECT_NE(Second().Showing(), nullptr);
    EXPECT_EQ(First().Showing(), nullptr);
}

TEST_F(RewardVideo, OnlyAVideoThatRanToItsEndPays) {
    videos.load(AdsType::FREE_HINT_ICON);
    Advance(5.0);
    // Two of five seconds: the close brings no reward and leaves one event of value 1. The event
    // of value 0 appears only after the full run below.
    WatchFor(2.0);
    EXPECT_EQ(host.rewardsPaid, 0) << "closed early";
    EXPECT_EQ(RewardEvents(1.0f), 1);
    EXPECT_EQ(RewardEvents(0.0f), 0);
    EXPECT_FALSE(videos.isVideoShowing);

    // Five seconds cover the one-second load and a possible three-second wait for the second
    // network.
    Advance(5.0);  // the close asked for the next video
    WatchFor(5.5);
    EXPECT_EQ(host.rewardsPaid, 1);
    EXPECT_EQ(RewardEvents(0.0f), 1);
    EXPECT_EQ(videos.videosCompleted, 1);
    EXPECT_EQ(videos.videosPaid, 1);
    // show_reward counts just the completed video, while click_reward counts both starts.
    EXPECT_EQ(host.counted[AdsHost::ReportCounter::show_reward], 1);
    EXPECT_EQ(host.counted[AdsHost::ReportCounter::click_reward], 2);
}

TEST_F(RewardVideo, TheDailyCapResetsADayAfterTheCyclesFirstShow) {
    host.config->freeHintIcon.cap = 3;
    engine::WallTime firstShow{};
    for (int i = 0; i < 3; ++i) {
        ads.LoadAds(AdsType::FREE_HINT_ICON);
        Advance(5.0);
        if (i == 0) {
            // Taken right before the first video goes up, as the day is measured from that show.
            firstShow = driver.Clock().Now();
        }
        WatchFor(0.5);
        // Three rounds cover about six hours, so all the shows fall within one day.
        driver.Clock().Advance(std::chrono::hours(2));
    }
    EXPECT_EQ(engine::Prefs().GetInt(RewardVideoManager::PrefKey_IconFreeTimes), 3);
    const int requests = First().Requests() + Second().Requests();
    ads.LoadAds(AdsType::FREE_HINT_ICON);
    EXPECT_EQ(First().Requests() + Second().Requests(), requests) << "capped within the day";

    // The third show came about four hours after the first. A day measured from the latest show
    // would still be running here, so the new request proves that the first one counts.
    driver.Clock().Set(firstShow + std::chrono::hours(24) + std::chrono::seconds(1));
    ads.LoadAds(AdsType::FREE_HINT_ICON);
    EXPECT_GT(First().Requests() + Second().Requests(), requests);
    Advance(5.0);
    WatchFor(0.5);
    // The new cycle starts counting again at 1 instead of going on from 3.
    EXPECT_EQ(engine::Prefs().GetInt(RewardVideoManager::PrefKey_IconFreeTimes), 1);
}

TEST_F(RewardVideo, TheIconSlotWaitsForItsStartLevelAndCoolDown) {
    host.config->freeHintIcon.startLevel = 5;
    host.config->freeHintIcon.cd = 180;
    host.maxLevel = 4;
    ads.LoadAds(AdsType::FREE_HINT_ICON);
    EXPECT_EQ(First().Requests() + Second().Requests(), 0);
    host.maxLevel = 5;
    ads.LoadAds(AdsType::FREE_HINT_ICON);
    Advance(5.0);
    EXPECT_TRUE(ads.isLoaded(AdsType::FREE_HINT_ICON));
    WatchFor(0.5);
    // Gives the next video time to load, so the refusal below comes from the cool-down: about 5.7
    // s have passed of 180.
    Advance(5.0);
    EXPECT_FALSE(ads.isLoaded(AdsType::FREE_HINT_ICON)) << "shown less than 180 s ago";
    driver.Clock().Advance(std::chrono::seconds(181));
    EXPECT_TRUE(ads.isLoaded(AdsType::FREE_HINT_ICON));
}

}  // namespace
