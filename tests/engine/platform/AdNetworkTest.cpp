// The simulated ad networks: their settings text, load times, fill rate and
// failure code, requests never answered, callbacks off the main thread, and
// a rewarded video that earns its reward only by running to its end.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AdNetwork.h"

namespace {

using engine::platform::AdFormat;
using engine::platform::AdListener;
using engine::platform::AdNetwork;
using engine::platform::AdNetworkSettings;

TEST(AdNetworkSettings, ReadsTheFormsOfTheSettingAndRefusesTheRest) {
    const auto none = AdNetworkSettings::Parse("none");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->simulated);
    EXPECT_FALSE(AdNetworkSettings::Parse("")->simulated);
    const auto plain = AdNetworkSettings::Parse("sim");
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->simulated);
    EXPECT_EQ(plain->fill, 1.0);
    const auto full = AdNetworkSettings::Parse("sim:fill=0.5,load=2,fail=7,video=3,seed=9");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->fill, 0.5);
    EXPECT_EQ(full->loadSeconds, 2.0);
    EXPECT_EQ(full->failCode, 7);
    EXPECT_EQ(full->videoSeconds, 3.0);
    EXPECT_EQ(full->seed, 9u);
    EXPECT_FALSE(AdNetworkSettings::Parse("sim:answer=never")->answers);
    // Refused outright, with no fallback to defaults: a fill outside 0 to 1, a key without a
    // value, an unknown key, a load that is not a number, a fractional fail code and an answer
    // other than never.
    for (const char* bad :
         {"simx", "sim:", "sim:fill=2", "sim:fill=-1", "sim:load=x", "sim:colour=red", "sim:fill",
          "sim:fail=1.5", "real", "sim:answer=no"}) {
        EXPECT_FALSE(AdNetworkSettings::Parse(bad)) << bad;
    }
}

// Atomic because the callbacks run on the network's thread while the test reads the counts on its
// own.
struct Outcome {
    std::atomic<int> loaded{0};
    std::atomic<int> failed{0};
    std::atomic<int> lastCode{0};
    std::atomic<int> onMainThread{0};
};

// Takes the calling thread as the main one, so it has to be called from the test's thread. The
// callbacks hold outcome by reference, and it must live until the last of them has run.
AdListener Counting(Outcome& outcome) {
    const std::thread::id main = std::this_thread::get_id();
    AdListener listener;
    listener.onLoaded = [&outcome, main] {
        outcome.onMainThread += std::this_thread::get_id() == main ? 1 : 0;
        ++outcome.loaded;
    };
    listener.onFailed = [&outcome, main](int code) {
        outcome.onMainThread += std::this_thread::get_id() == main ? 1 : 0;
        outcome.lastCode = code;
        ++outcome.failed;
    };
    return listener;
}

TEST(AdNetwork, AnswersAfterTheLoadTimeOnItsOwnThread) {
    AdNetworkSettings settings = *AdNetworkSettings::Parse("sim:load=2");
    AdNetwork network("first", settings);
    Outcome outcome;
    const auto id = network.Load(AdFormat::Interstitial, "unit", Counting(outcome));
    network.Pump(1.9);
    EXPECT_EQ(outcome.loaded, 0);
    EXPECT_EQ(network.StateOf(id), AdNetwork::State::Loading);
    // The count is read straight after this call, so Pump must not return before the callback on
    // the other thread has finished.
    network.Pump(2.0);
    EXPECT_EQ(outcome.loaded, 1);
    EXPECT_EQ(outcome.onMainThread, 0);
    EXPECT_EQ(network.StateOf(id), AdNetwork::State::Loaded);
}

TEST(AdNetwork, FillsAboutItsShareAndFailsTheRestWithItsCode) {
    AdNetwork network("first", *AdNetworkSettings::Parse("sim:fill=0.5,load=0,fail=2"));
    Outcome outcome;
    constexpr int kRequests = 2000;
    for (int i = 0; i < kRequests; ++i) {
        network.Load(AdFormat::Interstitial, "unit", Counting(outcome));
    }
    // With load=0 all 2000 requests are due at once, and this single call has to answer every one.
    // The share check then accepts 944 to 1056 loads.
    network.Pump(0.0);
    EXPECT_EQ(outcome.loaded + outcome.failed, kRequests);
    // Five standard deviations of half of 2000 draws are about 56.
    EXPECT_NEAR(outcome.loaded.load(), kRequests / 2, 56);
    EXPECT_EQ(outcome.lastCode, 2);
}

TEST(AdNetwork, ANetworkThatNeverAnswersNeverCallsBack) {
    AdNetwork network("first", *AdNetworkSettings::Parse("sim:answer=never"));
    Outcome outcome;
    const auto id = network.Load(AdFormat::RewardedVideo, "unit", Counting(outcome));
    // An hour passes with neither callback, so a caller that needs an answer must keep its own
    // time limit. The request never finishes loading, and Show refuses it.
    network.Pump(3600.0);
    EXPECT_EQ(outcome.loaded + outcome.failed, 0);
    EXPECT_FALSE(network.Show(id));
}

TEST(AdNetwork, AVideoRewardsOnlyOnceItHasRunItsLength) {
    AdNetwork network("second", *AdNetworkSettings::Parse("sim:load=0,video=5"));
    std::vector<std::string> events;
    AdListener listener;
    listener.onRewarded = [&events] { events.push_back("rewarded"); };
    listener.onClosed = [&events] { events.push_back("closed"); };
    // Both videos are loaded before either is shown. The one refused while the other is on screen
    // stays loaded and can be shown later.
    const auto early = network.Load(AdFormat::RewardedVideo, "unit", listener);
    const auto full = network.Load(AdFormat::RewardedVideo, "unit", listener);
    network.Pump(0.0);
    ASSERT_TRUE(network.Show(early));
    EXPECT_FALSE(network.Show(full)) << "one full-screen ad at a time";
    network.Pump(4.0);
    EXPECT_GT(network.VideoSecondsLeft(), 0.0);
    network.CloseShowing();
    // The first video was closed 4 seconds into its 5, so it earns nothing. One more Pump runs
    // before the events are read, giving the closed callback its chance to arrive.
    network.Pump(4.1);
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    ASSERT_TRUE(network.Show(full));
    // From 4.1 to 9.2 is 5.1 seconds, just past the video's length, so the reward is earned, and
    // it is reported before the close.
    network.Pump(9.2);
    network.CloseShowing();
    network.Pump(9.3);
    EXPECT_EQ(events, (std::vector<std::string>{"closed", "rewarded", "closed"}));
}

TEST(AdNetwork, ANativeAdBringsContentAndIsNeverShownFullScreen) {
    AdNetwork network("second", *AdNetworkSettings::Parse("sim:load=0"));
    const auto id = network.Load(AdFormat::Native, "placement", {});
    // Content is null until the load has been answered, so callers have to check it. The listener
    // is left empty here, and the test polls Content instead.
    EXPECT_EQ(network.Content(id), nullptr);
    network.Pump(0.0);
    const auto* content = network.Content(id);
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(content->title.empty());
    EXPECT_FALSE(content->coverImage.empty());
    // Refused even though it has loaded. The test then records the impression and the click
    // itself, and each call adds one to its own count.
    EXPECT_FALSE(network.Show(id));
    network.RecordImpression(id);
    network.RecordClick(id);
    EXPECT_EQ(network.Impressions(), 1);
    EXPECT_EQ(network.Clicks(), 1);
}

}  // namespace
