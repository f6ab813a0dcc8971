// The server's parts in process: decoding, publish checks, the draw's
// weights over many draws, and the wait between draws on a clock the test
// moves.
#include <gtest/gtest.h>
#include <httplib.h>

#include <boost/asio/thread_pool.hpp>
#include <nlohmann/json.hpp>

#include "server/BuiltinRecords.h"
#include "server/Commands.h"
#include "server/ContentCache.h"
#include "server/FormCodec.h"
#include "server/GameApi.h"
#include "server/HttpServer.h"
#include "server/PrizeTable.h"
#include "server/Records.h"
#include "server/ReportCommitter.h"
#include "tests/server/ServerHarness.h"

namespace server_test {
namespace {

using json = nlohmann::json;

// The decoder gives either the whole text or nothing, so no caller ever works on a half-decoded
// value. Empty input is a value of its own, not a failure.
TEST(FormCodecTest, DecodesStrictlyOrNotAtAll) {
    struct Case {
        std::string text;
        std::optional<std::string> decoded;
    };
    // A percent sign needs two hex digits after it, and the resulting bytes must be valid UTF-8:
    // "%C3" is a complete escape but only the first byte of a two-byte character, so it is
    // refused.
    const std::vector<Case> cases = {
        {"a+b%20c", "a b c"},
        {"%C3%86BLE", "ÆBLE"},
        {"%7B%22a%22%3A1%7D", "{\"a\":1}"},
        {"%", std::nullopt},
        {"%4", std::nullopt},
        {"%G0", std::nullopt},
        {"%C3", std::nullopt},
        {"%ED%A0%80", std::nullopt} /* a lone surrogate */,
        {"%C0%AF", std::nullopt} /* overlong */,
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormCodec::Decode(c.text), c.decoded) << c.text;
    }
    // A name with nothing after "=" and a name without "=" both read as an empty value.
    const auto fields = FormCodec::Parse("row=%7B%7D&empty=&flag");
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->at("row"), "{}");
    EXPECT_EQ(fields->at("empty"), "");
    EXPECT_EQ(fields->at("flag"), "");
    // A repeated or empty name refuses the whole form, not just that field.
    EXPECT_FALSE(FormCodec::Parse("a=1&a=2"));
    EXPECT_FALSE(FormCodec::Parse("=1"));
    EXPECT_EQ(FormCodec::Decode(FormCodec::Encode("ÆØÅ & = + % ?")), "ÆØÅ & = + % ?");
    // Characters are counted, not bytes: the text takes five bytes because Æ needs two.
    EXPECT_EQ(FormCodec::CharCount("ÆBLE"), 4u);
}

TEST(RecordsTest, BuiltInRecordsPassTheirOwnChecks) {
    EXPECT_EQ(Records::CheckConfig("ads", BuiltinRecords::AdsConfigure()).error, "");
    EXPECT_EQ(Records::CheckConfig("adsid", BuiltinRecords::AdUnits()).error, "");
    EXPECT_EQ(Records::CheckConfig("wheel", BuiltinRecords::Wheel()).error, "");
    EXPECT_EQ(Records::PrizeDrawWaitSeconds(BuiltinRecords::AdsConfigure()), 28800);
    // A duration of 0 falls back to the default wait instead of allowing draws without a pause; 60
    // is taken as it stands.
    EXPECT_EQ(Records::PrizeDrawWaitSeconds(R"({"prizeDrawDuration":0})"), 28800);
    EXPECT_EQ(Records::PrizeDrawWaitSeconds(R"({"prizeDrawDuration":60})"), 60);
}

TEST(RecordsTest, WheelValuesThatTheClientsCleaningWouldBreakAreRefused) {
    // A lone brace in a name would upset the client, which counts every brace to find the end of
    // the data. The weights -1 and 3 still add up to 2, so a check of the sum alone would miss
    // them, and 4294967296 is 2^32, one more than 32 bits can hold.
    for (const char* text :
         {R"({"data":[{"id":1,"type":901,"weight":1,"name":"{x"}]})",
          R"({"data":[{"id":1,"type":901,"weight":1,"name":"x}"}]})",
          R"({"data":[{"id":1,"type":901,"weight":-1},{"id":2,"type":901,"weight":3}]})",
          R"({"data":[{"id":4294967296,"type":901,"weight":1}]})"}) {
        EXPECT_NE(Records::CheckConfig("wheel", text).error, "") << text;
    }
}

TEST(PrizeTableTest, DrawsFollowTheWeights) {
    // The weights add up to 10, so ids 9, 3 and 7 should come up in 10, 30 and 60 percent of the
    // draws. The ids are out of order, so a position returned in place of an id would show.
    const auto table = PrizeTable::FromContent(
        R"({"data":[{"id":9,"weight":1},{"id":5,"weight":0},{"id":3,"weight":3},{"id":7,"weight":6}]})");
    ASSERT_TRUE(table);
    // The fixed seed gives the same random sequence on every run.
    std::mt19937_64 rng(12345);
    std::map<int, int> counts;
    constexpr int kDraws = 100'000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[table->Draw(rng)];
    }
    EXPECT_EQ(counts.count(5), 0u);
    double chi = 0;
    // Chi-square sum over the three ids, with 10000, 30000 and 60000 draws expected. Counts of
    // 10100, 29900 and 60000 would give 1 + 0.33 + 0 = 1.33.
    for (const auto& [id, share] : std::map<int, double>{{9, 0.1}, {3, 0.3}, {7, 0.6}}) {
        const double expected = kDraws * share;
        chi += (counts[id] - expected) * (counts[id] - expected) / expected;
    }
    // With two degrees of freedom, correct weights exceed this limit for about one seed in a
    // million.
    EXPECT_LT(chi, 27.6);
    // With a total weight of 0 nothing could be drawn, so there is no table at all.
    EXPECT_FALSE(PrizeTable::FromContent(R"({"data":[{"id":1,"weight":0}]})"));
}

TEST(ParseTimeTest, ReadsUnixSecondsAndUtcDates) {
    // Times are in microseconds. The date alone means midnight UTC; 06:13:20 adds 22400 seconds to
    // 1717977600, which gives 1718000000.
    EXPECT_EQ(ParseTime("1718000000"), int64_t{1718000000} * 1'000'000);
    EXPECT_EQ(ParseTime("2024-06-10T06:13:20Z"), int64_t{1718000000} * 1'000'000);
    EXPECT_EQ(ParseTime("2024-06-10"), int64_t{1717977600} * 1'000'000);
    EXPECT_FALSE(ParseTime("yesterday"));
    EXPECT_FALSE(ParseTime("2024-06-10T06:13:20+02:00"));
}

// The whole server in this process with a clock the test sets.
class InProcessServer {
public:
    // Members are built in the order they are declared, so the clock and the pool exist before the
    // api that uses them. Port 0 lets the system choose a free port, which Get reads back.
    explicit InProcessServer(const std::string& db)
        : storage(OpenStorage(db)),
          cache(*storage),
          committer(*storage, 1000),
          api(*storage, cache, committer, pool, ApiLimits{}, [this] { return now.load(); }),
          http(api, "127.0.0.1", 0, 1, HttpLimits{}) {
        http.Start();
    }
    // The server stops first, so no new request comes in while join waits for the pool. Both
    // happen before the members go, so work still running can use the storage and the cache.
    ~InProcessServer() {
        http.Stop();
        pool.join();
    }

    json Get(const std::string& target) {
        httplib::Client client("127.0.0.1", http.Port());
        return json::parse(client.Get(target)->body);
    }

    std::atomic<int64_t> now{int64_t{1'700'000'000} * 1'000'000};
    boost::asio::thread_pool pool{2};
    std::unique_ptr<Storage> storage;
    ContentCache cache;
    ReportCommitter committer;
    GameApi api;
    HttpServer http;
};

TEST(DrawWaitTest, TheNextDrawOpensWhenTheWaitHasRunOut) {
    TempDir dir;
    InProcessServer server((dir.path() / "db").string());
    // The answer is turned back into text because ClientData searches raw text, as the client
    // does.
    const auto user = json::parse(*ClientData(
        server.Get("/wordgame/insertrow?os=2&version=1&device_id=d").dump()))["user_id"]
                          .get<std::string>();
    const std::string query = "?user_id=" + user + "&device_id=d";
    ASSERT_EQ(server.Get("/wordgame/lottery/order_get" + query)["ret"], 0);
    // One second short of the wait: the time left is 1 and a draw is refused. That refusal must
    // not restart the wait, or the next second would not open the draw.
    server.now += int64_t{28800 - 1} * 1'000'000;
    EXPECT_EQ(server.Get("/wordgame/lottery/time" + query)["data"], 1);
    EXPECT_NE(server.Get("/wordgame/lottery/order_get" + query)["ret"], 0);
    server.now += 1'000'000;
    EXPECT_EQ(server.Get("/wordgame/lottery/time" + query)["data"], 0);
    EXPECT_EQ(server.Get("/wordgame/lottery/order_get" + query)["ret"], 0);
    // The draw that succeeded starts the full wait again.
    EXPECT_EQ(server.Get("/wordgame/lottery/time" + query)["data"], 28800);
}

}  // namespace
}  // namespace server_test
