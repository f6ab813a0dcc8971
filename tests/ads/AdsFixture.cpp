/*
 * Drives the ad layer in tests without the game. Configure parses a settings text into the
 * simulated networks, hands the ad unit table to AdIDItemManager and puts an overlay into the
 * scene, and Advance then steps the scene frame by frame. After each frame it runs the actions
 * queued on the fake host.
 */
#include "tests/ads/AdsFixture.h"

#include <vector>

#include "ads/AdIDItemManager.h"
#include "engine/core/Object.h"
#include "engine/platform/AdOverlay.h"
#include "services/AdsIdItemConfigure.h"

namespace {

// Gives 2 plans × 6 purposes × 2 networks = 24 rows, with ids such as "first-a-banner" and
// "second-b-hint_icon".
std::vector<AdsIdItemConfigure> FullTable() {
    std::vector<AdsIdItemConfigure> table;
    for (int plan : {0, 1}) {
        const std::string p = plan == 0 ? "a" : "b";
        for (const char* purpose :
             {"banner", "game_start", "game_result", "game_exit", "hint_shop", "hint_icon"}) {
            table.push_back({"first-" + p + "-" + purpose, plan, 1, "admob", purpose});
            table.push_back({"second-" + p + "-" + purpose, plan, 1, "facebook", purpose});
        }
    }
    return table;
}

}  // namespace

AdsFixtureBase::AdsFixtureBase() {
    host.routineHost = &driver.Root();
}

void AdsFixtureBase::Configure(const std::string& settings) {
    engine::platform::AdNetworks::Configure(
        engine::platform::AdNetworkSettings::Parse(settings).value());
    AdIDItemManager::Instance().init(FullTable());
    driver.Root().CreateChild("AdOverlay").AddComponent<engine::platform::AdOverlay>();
}

void AdsFixtureBase::Advance(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame; the loop below still steps once when this
    // gives 0.
    const int frames = static_cast<int>(seconds / engine::test::SceneDriver::kFrameSeconds + 0.5);
    for (int i = 0; i < std::max(frames, 1); ++i) {
        driver.Step();
        // Drained inside the frame loop, so an action runs at the simulated time of the frame that
        // queued it.
        while (host.queue.RunOne() != engine::ActionQueue::RunResult::Empty) {
        }
    }
}
