// SIGKILL during a burst of report posts: every report the server answered
// as accepted is in the database afterwards.
#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "tests/server/ServerFixture.h"

namespace server_test {
namespace {

using json = nlohmann::json;

class ReportDurabilityTest : public ServerFixture {};

TEST_P(ReportDurabilityTest, KillDuringABurstLosesNoAnsweredReport) {
    Start({"--report-burst", "1000000"});
    constexpr int kSenders = 8;
    constexpr int kAnsweredBeforeKill = 400;
    std::mutex mutex;
    std::set<std::string> answered;
    std::atomic<int> answeredCount{0};
    std::vector<std::thread> senders;
    const uint16_t port = m_server->Port();
    for (int s = 0; s < kSenders; ++s) {
        senders.emplace_back([&, s] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(30, 0);
            for (int i = 0;; ++i) {
                const std::string id = std::to_string(s) + "-" + std::to_string(i);
                const std::string row =
                    json({{"device_id", "burst-" + std::to_string(i % 50)}, {"id", id}}).dump();
                auto r = client.Post("/wordgame/gamelog", "row=" + FormCodec::Encode(row),
                                     "application/x-www-form-urlencoded");
                if (!r) {
                    return;  // the server is gone
                }
                if (r->status == 200 && r->body.find("ok") != std::string::npos) {
                    std::lock_guard lock(mutex);
                    answered.insert(id);
                    ++answeredCount;
                }
            }
        });
    }
    while (answeredCount.load() < kAnsweredBeforeKill) {
        std::this_thread::yield();
    }
    m_server->Kill(SIGKILL);
    for (auto& t : senders) {
        t.join();
    }
    std::set<std::string> stored;
    for (const auto& line : Exported()) {
        stored.insert(json::parse(line)["id"].get<std::string>());
    }
    std::vector<std::string> lost;
    for (const auto& id : answered) {
        if (!stored.count(id)) {
            lost.push_back(id);
        }
    }
    EXPECT_GE(answered.size(), static_cast<std::size_t>(kAnsweredBeforeKill));
    EXPECT_TRUE(lost.empty()) << lost.size() << " answered reports lost, first " << lost.front();
    // The database is still usable: a new server on it starts and stores.
    Start();
    EXPECT_EQ(PostRow("/wordgame/gamelog", R"({"device_id":"after"})")->status, 200);
}

SERVER_SUITE(ReportDurabilityTest);

}  // namespace
}  // namespace server_test
