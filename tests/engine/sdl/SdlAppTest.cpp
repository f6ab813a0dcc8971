// The desktop front end's quit: requests still waiting on a peer that never
// answers are cancelled, so quitting never waits on the network.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "engine/io/Http.h"
#include "engine/io/Threads.h"
#include "engine/sdl/SdlApp.h"
#include "tests/support/StallingPeer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(SdlAppQuit, CancelsRequestsInFlight) {
    test::StallingPeer peer;
    std::promise<HttpResponse> done;
    auto answer = done.get_future();
    bool connected = false;
    SdlApp::RegisterScene("stalled-lookup", [&](SdlApp& app, Object&) {
        HttpSettings settings;
        settings.connectTimeout = settings.totalTimeout = 10min;
        HttpClient(settings).Get(peer.Url("/json"),
                                 [&done](HttpResponse r) { done.set_value(std::move(r)); });
        connected = peer.AwaitConnection();
        app.GetScene().RequestQuit();
    });
    AppOptions options;
    options.headless = true;
    options.scene = "stalled-lookup";
    EXPECT_EQ(SdlApp(options).Run(), 0);
    ASSERT_TRUE(connected);
    ASSERT_EQ(answer.wait_for(20s), std::future_status::ready) << "the lookup outlived the quit";
    EXPECT_TRUE(answer.get().cancelled);
    EXPECT_TRUE(WaitForWorkerThreadsFor(20s));
}

}  // namespace
}  // namespace engine
