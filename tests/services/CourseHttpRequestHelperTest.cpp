/*
 * Runs the client's request helper against a local HTTP server and checks what each answer
 * changes: the user id, the prefs, the callbacks, the analytics events and the requests that
 * follow. A test sets the answers, starts a request by its type, lets the worker threads finish,
 * runs the actions they queued and then looks at the lists the fixture filled. The prize draw also
 * depends on frames, so its tests step the scene as well. Since the helper is a single shared
 * instance, the fixture attaches it to its own queue before each test and detaches it afterwards.
 */
#include "services/CourseHttpRequestHelper.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Object.h"
#include "engine/io/ActionQueue.h"
#include "engine/io/Prefs.h"
#include "engine/io/Threads.h"
#include "engine/platform/Analytics.h"
#include "services/ServerUrl.h"
#include "services/SocialAppEvents.h"
#include "tests/services/AnswerServer.h"
#include "tests/support/SceneDriver.h"

namespace {

using services_test::AnswerServer;
namespace platform = engine::platform;
using namespace std::chrono_literals;
using Helper = CourseHttpRequestHelper;

class CourseHttpRequestHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ServerUrl::Set(server.Base()));
        Client().Attach(host, queue);
        SocialAppEvents::Instance().Init({});
        Client().onAdsPlan.Add([this](bool planA) { plans.push_back(planA); });
        Client().onLevelSet.Add(
            [this](const std::string& text, const std::string& language, bool daily) {
                sets.push_back({text, language, daily});
            });
        // Both outcomes of a draw go into one list, the prize id or -1 for a failure, so a test
        // can check their number and their order together.
        Client().onPrizeDrawResult.Add([this](int32_t won) { draws.push_back(won); });
        Client().onPrizeDrawFailed.Add([this] { draws.push_back(-1); });
    }
    void TearDown() override {
        // Cancelling comes first so that the wait does not have to sit out a request that hangs.
        // The queue is detached last, once no worker can add to it, and before it is destroyed.
        engine::CancelHttpRequests();
        engine::WaitForWorkerThreads();
        Client().Detach(queue);
        ::unsetenv(ServerUrl::kSetting);
    }

    static Helper& Client() { return Helper::Instance(); }

    // Every request finished and every answer it queued handled.
    void Settle() {
        // Handling an answer can start new requests, as the user id does, so waiting once and
        // emptying the queue once would not do. Each turn runs one action, and the loop ends only
        // when there was none to run, no worker is left and nothing was queued in the meantime.
        for (;;) {
            engine::WaitForWorkerThreads();
            if (queue.RunOne() == engine::ActionQueue::RunResult::Empty &&
                engine::RunningWorkerThreads() == 0 && queue.Size() == 0) {
                return;
            }
        }
    }

    // Runs what the answers queued, without waiting for requests in flight.
    void Drain() {
        // For tests that hold a request open: Settle would wait for its worker and never return.
        while (queue.RunOne() != engine::ActionQueue::RunResult::Empty) {
        }
    }
    // The draw's routine starts its request on its first frame; the answer is
    // then read a frame after the request ended.
    void RunDraw() {
        driver.Step();
        engine::WaitForWorkerThreads();
        driver.Step(2);
        Settle();
    }

    void GiveUserId(const std::string& id = "u1") { Client().uid.user_id = id; }

    static std::vector<std::string> CustomEvents() {
        std::vector<std::string> values;
        for (const auto& e : platform::Analytics(platform::kCustomEvents).Recent()) {
            // An event without this attribute gives an empty text, so the list keeps one entry for
            // each event and positions counted from the end stay right.
            values.push_back(e.attributes.value("EVENT_PRIZEDRAW", std::string()));
        }
        return values;
    }
    static bool HasAppEvent(const std::string& name) {
        for (const auto& e : SocialAppEvents::Instance().Events()) {
            if (e.name == name) {
                return true;
            }
        }
        return false;
    }

    struct LevelSet {
        std::string text;
        std::string language;
        bool daily;
    };

    // The server is declared first, so it outlives the scene and the queue; the host refers into
    // the driver's scene and has to follow it.
    AnswerServer server;
    engine::test::SceneDriver driver;
    engine::Object& host = driver.Root().CreateChild("ServerHost");
    engine::ActionQueue queue;
    std::vector<bool> plans;
    std::vector<LevelSet> sets;
    std::vector<int32_t> draws;
};

constexpr const char* kUserPath = "/wordgame/insertrow";

// The tag goes in as text and not as an object, so JSON inside it is escaped once more in the
// answer and the helper has to parse it separately.
std::string UserAnswer(const std::string& id, int utype, const std::string& tag) {
    engine::Json data = {{"user_id", id}, {"utype", utype}, {"tag", tag}};
    return engine::json::Dump(engine::Json{{"ret", 0}, {"msg", "ok"}, {"data", data}});
}

TEST_F(CourseHttpRequestHelperTest, TheUserIdAnswerIsStoredAndStartsTheExchangeInOrder) {
    server.Answer(kUserPath, UserAnswer("abc", 3, R"({"utype":"3","os":2})"));
    Client().AsyncGetWithWebRequest(HttpRequestType::USER_ID);
    Settle();
    EXPECT_EQ(Client().uid.user_id, "abc");
    EXPECT_EQ(engine::Prefs().GetString("user_id"), "abc");
    EXPECT_EQ(engine::Prefs().GetInt("usertype"), 3);
    // User type 3 selects plan A, reported once.
    EXPECT_EQ(plans, std::vector<bool>{true});
    // The first request is the only one the test starts; the other five follow from its answer.
    const std::vector<std::string> expected = {kUserPath,
                                               "/wordgame/getconfig",
                                               "/wordgame/querytable",
                                               "/wordgame/getquestion",
                                               "/wordgame/lottery/list",
                                               "/wordgame/lottery/time"};
    // Requests run side by side: the order they were sent in is the order of
    // the app events and of their creation, not necessarily of their arrival.
    auto paths = server.Paths();
    ASSERT_EQ(paths.size(), expected.size());
    // Only the first place is certain, because the others cannot start before this answer is
    // handled. Their order of arrival is open, so the rest is compared after sorting.
    EXPECT_EQ(paths.front(), kUserPath);
    std::sort(paths.begin(), paths.end());
    auto sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(paths, sorted);
    const auto first = server.Requests().front().params;
    EXPECT_EQ(first.find("os")->second, "2");
    EXPECT_FALSE(first.find("device_id")->second.empty());
    const auto properties = platform::Analytics(platform::kGeneral).Recent();
    ASSERT_EQ(properties.size(), 2U);
    // Each field of the tag becomes an event of its own, in the order of the tag's text and not of
    // the alphabet, and the number 2 is sent as the text "2".
    EXPECT_EQ(properties[0].attributes.dump(), R"({"utype":"3"})");
    EXPECT_EQ(properties[1].attributes.dump(), R"({"os":"2"})");
}

TEST_F(CourseHttpRequestHelperTest, UserTypeDecidesStorageAndPlan) {
    struct Case {
        int utype;
        const char* tag;
        bool stored;
        bool planA;
        bool tagFails;
    };
    // Type 0 is neither stored nor given plan A, type 3 gets both, and type 4 is stored without
    // plan A. An empty tag is no error. A tag that cannot be read is logged, but the id and the
    // plan from the same answer still count.
    for (const Case c : {Case{0, "", false, false, false}, Case{3, "", true, true, false},
                         Case{4, "not json", true, false, true}}) {
        // A user_id stored by the case before would make HasKey true for this one.
        engine::Prefs().DeleteAll();
        plans.clear();
        server.Answer(kUserPath, UserAnswer("id" + std::to_string(c.utype), c.utype, c.tag));
        // The crash log is not emptied between the cases, so only the lines added by this case are
        // counted.
        const std::size_t crashLines = platform::Analytics(platform::kCrashLog).Recent().size();
        Client().AsyncGetWithWebRequest(HttpRequestType::USER_ID);
        Settle();
        // The id is held in memory for every type, also for the one that is not written to the
        // prefs.
        EXPECT_EQ(Client().uid.user_id, "id" + std::to_string(c.utype)) << c.utype;
        EXPECT_EQ(engine::Prefs().HasKey("user_id"), c.stored) << c.utype;
        EXPECT_EQ(plans, std::vector<bool>{c.planA}) << c.utype;
        const auto crash = platform::Analytics(platform::kCrashLog).Recent();
        EXPECT_EQ(crash.size() - crashLines, c.tagFails ? 1U : 0U) << c.utype;
        if (c.tagFails) {
            EXPECT_EQ(crash.back().name, "tag deserialize faild!");
        }
    }
}

TEST_F(CourseHttpRequestHelperTest, AnAnswerWithoutUsableDataChangesNothing) {
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    // The cases fail at different stages. The first has a perfect body but a bad status, the next
    // two have nothing that starts with a brace after "data", and the unterminated one never finds
    // its closing brace. In "data not JSON" the braces do match, so it gets as far as the parser
    // and fails there.
    const std::vector<Case> cases = {
        {"error status", UserAnswer("x", 3, ""), 500},
        {"no data", R"({"ret":0,"msg":"ok"})", 200},
        {"data without a brace", R"({"ret":0,"data":"none"})", 200},
        {"unterminated braces", R"({"ret":0,"data":{"user_id":"x","utype":3)", 200},
        {"data not JSON", R"({"data":{user_id: x}})", 200},
        {"empty body", "", 200},
    };
    for (const Case& c : cases) {
        server.Answer(kUserPath, c.body, c.status);
        Client().AsyncGetWithWebRequest(HttpRequestType::USER_ID);
        Settle();
        EXPECT_TRUE(Client().uid.user_id.empty()) << c.name;
        EXPECT_TRUE(plans.empty()) << c.name;
    }
    // One request for each case; an answer wrongly accepted would show here as extra requests.
    EXPECT_EQ(server.Paths().size(), cases.size()) << "no follow-up request";
}

TEST_F(CourseHttpRequestHelperTest, NoNetworkAndNoAddressAreSilent) {
    ::setenv(ServerUrl::kSetting, "http://127.0.0.1:1/", 1);
    Client().AsyncGetWithWebRequest(HttpRequestType::USER_ID);
    Settle();
    ::unsetenv(ServerUrl::kSetting);
    // First there was an address with no server expected behind it, now there is no address at
    // all. Both must end without a user id.
    Client().AsyncGetWithWebRequest(HttpRequestType::USER_ID);
    Settle();
    EXPECT_TRUE(Client().uid.user_id.empty());
    EXPECT_TRUE(server.Paths().empty());
}

std::string LevelSetAnswer(int language, const std::string& qid, const std::string& content) {
    engine::Json data = {{"qtype", 1}, {"content", content}, {"language", language}, {"qid", qid}};
    return engine::json::Dump(engine::Json{{"ret", 0}, {"msg", "ok"}, {"data", data}});
}

TEST_F(CourseHttpRequestHelperTest, ALevelSetIsHandedOnAndItsQidSentBack) {
    engine::Prefs().SetString("Languages", "German");
    // The helper asks the game for the language and the level through these two functions; 33 and
    // 7 come back in the query below.
    Client().getLanguageIndex = [] { return 33; };
    Client().getMaxLevel = [] { return 7; };
    GiveUserId();
    // The content is already escaped once, and building the answer escapes it again, so on the
    // wire each quote has three backslashes before it. The text handed on must have none.
    const std::string escaped = R"([{\"letters\":\"ABC\"}])";
    server.Answer("/wordgame/querytable", LevelSetAnswer(33, "q7", escaped));
    Client().AsyncGetWithWebRequest(HttpRequestType::GET_PROBLEMS);
    Settle();
    ASSERT_EQ(sets.size(), 1U);
    EXPECT_EQ(sets[0].text, R"([{"letters":"ABC"}])");
    EXPECT_EQ(sets[0].language, "German");
    EXPECT_FALSE(sets[0].daily);
    // The qid is stored under a key that ends in the language number, so each language keeps its
    // own.
    EXPECT_EQ(engine::Prefs().GetString("qidlang33"), "q7");
    EXPECT_TRUE(HasAppEvent("getproblem"));
    EXPECT_TRUE(HasAppEvent("getproblem_success"));

    // The second request shows what the stored qid is for: the first sent "0" because none was
    // known, this one sends "q7".
    Client().AsyncGetWithWebRequest(HttpRequestType::GET_PROBLEMS);
    Settle();
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[0].params.find("qid")->second, "0");
    EXPECT_EQ(seen[1].params.find("qid")->second, "q7");
    EXPECT_EQ(seen[1].params.find("language")->second, "33");
    EXPECT_EQ(seen[1].params.find("level")->second, "7");
    EXPECT_EQ(seen[1].params.find("uid")->second, "u1");
}

TEST_F(CourseHttpRequestHelperTest, DailySetsAndUnknownLanguages) {
    GiveUserId();
    server.Answer("/wordgame/getquestion", LevelSetAnswer(12, "d3", "[]"));
    Client().AsyncGetWithWebRequest(HttpRequestType::GET_DAILY_PROBLEMS);
    Settle();
    ASSERT_EQ(sets.size(), 1U);
    // This test sets no language pref, and the set is handed on as English.
    EXPECT_EQ(sets[0].language, "English");
    EXPECT_TRUE(sets[0].daily);
    // Daily sets keep their qid under a separate key, so they do not overwrite the one of the main
    // levels.
    EXPECT_EQ(engine::Prefs().GetString("PrefKey_DailyQID12"), "d3");
    EXPECT_TRUE(HasAppEvent("getdailyproblem_success"));
}

TEST_F(CourseHttpRequestHelperTest, WithoutAUserIdNoLevelSetIsAskedFor) {
    Client().AsyncGetWithWebRequest(HttpRequestType::GET_PROBLEMS);
    Client().AsyncGetWithWebRequest(HttpRequestType::GET_DAILY_PROBLEMS);
    Settle();
    EXPECT_TRUE(server.Paths().empty());
    // The missing id is noticed before the event is recorded, so no attempt is logged either.
    EXPECT_FALSE(HasAppEvent("getproblem"));
}

TEST_F(CourseHttpRequestHelperTest, EveryQueryValueIsEncoded) {
    engine::Prefs().SetString("country", "Bosnia & Herzegovina");
    engine::Prefs().SetString("Languages", "English");
    // Sent unencoded, this id would arrive as uid "a" and a second field "b" with the value "c d".
    GiveUserId("a&b=c d");
    Client().AsyncGetWithWebRequest(HttpRequestType::AD_NEW_CONFIGURE);
    Client().AsyncGetWithWebRequest(HttpRequestType::PRIZE_DRAW_TIME);
    Settle();
    for (const auto& seen : server.Requests()) {
        const auto& p = seen.params;
        if (seen.path == "/wordgame/getconfig") {
            // Country and language are sent in lower case, while the user id keeps its form.
            EXPECT_EQ(p.find("country")->second, "bosnia & herzegovina");
            EXPECT_EQ(p.count(" Herzegovina"), 0U);
            EXPECT_EQ(p.find("language")->second, "english");
            EXPECT_EQ(p.find("uid")->second, "a&b=c d");
            EXPECT_EQ(p.find("type")->second, "1");
            EXPECT_EQ(p.find("ctype")->second, "2");
            // The exact number of fields matters: a value split at "&" would add one, giving nine
            // here and three in the other request.
            EXPECT_EQ(p.size(), 8U);
        } else {
            EXPECT_EQ(p.find("user_id")->second, "a&b=c d");
            EXPECT_EQ(p.size(), 2U);
        }
    }
}

TEST_F(CourseHttpRequestHelperTest, AdConfigurationAndUnitTable) {
    std::vector<std::string> configs;
    std::vector<std::string> tables;
    int failed = 0;
    Client().onAdsConfig.Add([&](const std::string& text) { configs.push_back(text); });
    Client().onAdsConfigFailed.Add([&] { ++failed; });
    Client().onAdsIdTable.Add([&](const std::string& text) { tables.push_back(text); });
    // Both configurations are asked for on the same path and differ only in "type", so the answer
    // has to depend on the query.
    server.On("/wordgame/getconfig", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_param_value("type") == "1"
                            ? R"({"ret":0,"data":{"content":"{\"bannerTime\":30}"}})"
                            : R"({"ret":0,"data":"none"})",
                        "application/json");
    });
    Client().AsyncGetWithWebRequest(HttpRequestType::AD_NEW_CONFIGURE);
    Client().AsyncGetWithWebRequest(HttpRequestType::AD_ID_CONFIGURE);
    Settle();
    // The configuration arrives as a string inside the data and is handed on with its quotes
    // unescaped. The other answer has no braces in its data, so the unit table callback stays
    // silent.
    EXPECT_EQ(configs, std::vector<std::string>{R"({"bannerTime":30})"});
    EXPECT_TRUE(tables.empty());
    server.Answer("/wordgame/getconfig", R"({"ret":0,"msg":"ok"})");
    Client().AsyncGetWithWebRequest(HttpRequestType::AD_NEW_CONFIGURE);
    Settle();
    // Counts over the whole test: the unusable unit table did not report a failure here, only the
    // configuration without data did.
    EXPECT_EQ(failed, 1);
}

TEST_F(CourseHttpRequestHelperTest, TheWheelTableInItsEscapedStringForm) {
    std::vector<TurnableConfig> tables;
    std::vector<int32_t> waits;
    Client().onWheelTable.Add([&](const TurnableConfig& t) { tables.push_back(t); });
    Client().onPrizeDrawTime.Add([&](int32_t s) { waits.push_back(s); });
    // Each entry of the array is a string that holds JSON, not an object, so the text has to be
    // cleaned before it can be read as a table. The second entry leaves out count and weight and
    // brings an attribute, which the first does not have.
    server.Answer("/wordgame/lottery/list",
                  R"({"ret": 0, "msg": "ok", "data": ["{\"id\": 7, \"type\": 901, \"count\": 50,)"
                  R"( \"weight\": 3}", "{\"id\": 8, \"type\": 903, \"attribute\": {\"duration\":)"
                  R"( 600}}"]})");
    server.Answer("/wordgame/lottery/time", R"({"ret":0,"msg":"ok","data":42})");
    // The wheel table is asked for before any user id is set, so it does not depend on one.
    Client().AsyncGetWithWebRequest(HttpRequestType::PRIZE_DRAW_CONFIG);
    GiveUserId();
    Client().AsyncGetWithWebRequest(HttpRequestType::PRIZE_DRAW_TIME);
    Settle();
    ASSERT_EQ(tables.size(), 1U);
    ASSERT_EQ(tables[0].data.size(), 2U);
    EXPECT_EQ(tables[0].data[0].id, 7);
    EXPECT_EQ(tables[0].data[0].count, 50);
    ASSERT_TRUE(tables[0].data[1].attribute.has_value());
    EXPECT_EQ(tables[0].data[1].attribute->duration, 600);
    EXPECT_EQ(waits, std::vector<int32_t>{42});
}

constexpr const char* kDrawPath = "/wordgame/lottery/order_get";

TEST_F(CourseHttpRequestHelperTest, EachDrawAnswerEndsInAResultOrAFailureCode) {
    struct Case {
        std::string body;
        int status;
        int32_t result;
        const char* event;
    };
    // All failures give the same -1, and only the event tells them apart. The status is judged
    // before the body: the last case holds a valid prize but counts as no network because of the
    // 503. An empty body with status 200 is treated the same way, while text that is not JSON
    // counts as no data.
    const std::vector<Case> cases = {
        {R"({"ret":0,"msg":"ok","data":7})", 200, 7, "PRIZE_DRAW_SUCCESS"},
        {R"({"ret":1,"msg":"unknown user"})", 200, -1, "PRIZE_DRAW_FAILED_WRONG_RET"},
        {"draw later", 200, -1, "PRIZE_DRAW_FAILED_NO_DATA"},
        {"", 200, -1, "PRIZE_DRAW_FAILED_NO_NET"},
        {R"({"ret":0,"data":7})", 503, -1, "PRIZE_DRAW_FAILED_NO_NET"},
    };
    GiveUserId();
    for (const Case& c : cases) {
        draws.clear();
        server.Answer(kDrawPath, c.body, c.status);
        Client().AsyncGetWithWebRequest(HttpRequestType::DO_PRIZE_DRAW);
        // The flag is set by the call itself, before any frame has run or any request has been
        // sent.
        EXPECT_TRUE(Client().isWaitingDrawPrizeResult);
        RunDraw();
        EXPECT_FALSE(Client().isWaitingDrawPrizeResult) << c.body;
        EXPECT_EQ(draws, std::vector<int32_t>{c.result}) << c.body;
        const auto events = CustomEvents();
        // The next check reads the last entry but one, so there must be two.
        ASSERT_GE(events.size(), 2U);
        EXPECT_EQ(events[events.size() - 2], "PRIZE_DRAW_CLICK");
        EXPECT_EQ(events.back(), c.event) << c.body;
        // The time-out passes later without a second report.
        driver.StepSeconds(Helper::kDrawTimeoutSeconds);
        Settle();
        EXPECT_EQ(draws.size(), 1U);
    }
}

TEST_F(CourseHttpRequestHelperTest, ADrawAnsweredAfterItsTimeOutIsHandledOneFrameLater) {
    GiveUserId();
    server.Hold(kDrawPath, R"({"ret":0,"msg":"ok","data":9})");
    Client().AsyncGetWithWebRequest(HttpRequestType::DO_PRIZE_DRAW);
    // Goes just past the limit while the server still holds the answer.
    driver.StepSeconds(Helper::kDrawTimeoutSeconds + 0.1);
    // Settle would hang here, as the worker is still waiting for the held answer.
    Drain();
    EXPECT_FALSE(Client().isWaitingDrawPrizeResult);
    EXPECT_EQ(draws, std::vector<int32_t>{-1});
    EXPECT_EQ(CustomEvents().back(), "PRIZE_DRAW_FAILED_TIMEOUT");

    driver.StepSeconds(2.0);
    server.Release();
    // The request has ended, but its answer is picked up by frames: after the first one the queue
    // is still empty, after the second it can be drained.
    engine::WaitForWorkerThreads();
    driver.Step();
    EXPECT_EQ(queue.Size(), 0U) << "the late answer waits one more frame";
    driver.Step();
    Drain();
    // The late prize is still handed on, so a listener can get a failure and then a result for the
    // same draw.
    EXPECT_EQ(draws, (std::vector<int32_t>{-1, 9}));
    EXPECT_EQ(CustomEvents().back(), "PRIZE_DRAW_SUCCESS");
}

TEST_F(CourseHttpRequestHelperTest, HostileAnswersNeverCrashOrHoldAFrame) {
    // A short limit in real time, so that the held request at the end of the test does not slow it
    // down.
    Client().SetRequestTimeout(300ms);
    std::vector<TurnableConfig> tables;
    Client().onWheelTable.Add([&](const TurnableConfig& t) { tables.push_back(t); });
    // The braces after "data" match, so the whole nesting gets past the brace count and reaches
    // the parser, where one call per level could use up the stack.
    const std::string deep = "{\"data\":" + std::string(200000, '{') + std::string(200000, '}');
    struct Case {
        const char* name;
        std::string body;
    };
    // The first body carries an id of 10485760 characters. In the last one the closing braces all
    // come before "data" and the opening ones after it, so the count never returns to zero.
    const std::vector<Case> cases = {
        {"10 MB", R"({"ret":0,"data":{"user_id":")" + std::string(10u << 20, 'x') + "\"}}"},
        {"deep nesting", deep},
        {"wrong types", R"({"ret":"0","data":{"user_id":5,"utype":"3","tag":[1],"qid":{}}})"},
        {"data an array", R"({"data":[{"a":1},{"b":2}]})"},
        {"invalid UTF-8", "{\"data\":{\"user_id\":\"\xff\xfe\",\"utype\":3}}"},
        {"brace soup", std::string(100000, '}') + "data" + std::string(100000, '{')},
    };
    for (const Case& c : cases) {
        // Set again for each case, because the answer to the user request may have replaced it and
        // without an id no level set is asked for.
        GiveUserId();
        for (const char* path :
             {kUserPath, "/wordgame/querytable", "/wordgame/lottery/list", kDrawPath}) {
            server.Answer(path, c.body);
        }
        Client().AsyncGetWithWebRequest(HttpRequestType::USER_ID);
        Client().AsyncGetWithWebRequest(HttpRequestType::GET_PROBLEMS);
        Client().AsyncGetWithWebRequest(HttpRequestType::PRIZE_DRAW_CONFIG);
        Client().AsyncGetWithWebRequest(HttpRequestType::DO_PRIZE_DRAW);
        RunDraw();
        EXPECT_FALSE(Client().isWaitingDrawPrizeResult) << c.name;
        EXPECT_TRUE(sets.empty()) << c.name;
    }
    // A wrong-typed record reads as zeros and empty texts, as the reader promises.
    EXPECT_EQ(Client().uid.utype, 0);

    // A stall: frames go on while the request hangs; the time-out ends it.
    server.Hold(kUserPath, UserAnswer("late", 3, ""));
    // The cases above may have left an id behind, so the check compares with this value instead of
    // expecting an empty one.
    const std::string before = Client().uid.user_id;
    Client().AsyncGetWithWebRequest(HttpRequestType::USER_ID);
    // These 30 seconds are stepped frames, not real waiting. The worker then ends through the 300
    // ms limit, although the server has not answered yet.
    driver.StepSeconds(30.0);
    engine::WaitForWorkerThreads();
    Settle();
    EXPECT_EQ(Client().uid.user_id, before);
    server.Release();
}

}  // namespace
