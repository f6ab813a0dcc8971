// The play reports as the server receives them: the form field, the key
// order, the China rule, replays, "firstquit" and the answer check.
#include "puzzle/Blog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/ActionQueue.h"
#include "engine/io/Prefs.h"
#include "engine/io/Threads.h"
#include "engine/platform/Analytics.h"
#include "puzzle/GameLevelController.h"
#include "services/CountryLookup.h"
#include "services/CourseHttpRequestHelper.h"
#include "services/ServerUrl.h"
#include "services/SocialAppEvents.h"
#include "tests/services/AnswerServer.h"
#include "tests/support/SceneDriver.h"

namespace {

using services_test::AnswerServer;
namespace platform = engine::platform;

// Connects the report code to a local server and puts a known level in place, so the tests can
// compare whole rows. Reports go out on worker threads, so a test calls Settle before it looks at
// the server or the events.
class BlogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ServerUrl::Set(server.Base()));
        CourseHttpRequestHelper::Instance().Attach(host, queue);
        SocialAppEvents::Instance().Init({});
        GameLevel level;
        level.level = 12;
        level.stage = 2;
        level.levelInStage = 4;
        // Only the sizes matter: they come back in the row as word_count 3 and connection_2 2.
        level.words.resize(3);
        level.connection2.resize(2);
        GameLevelController::Instance().curGameLevel = level;
        // The highest level reached equals the level being played, so its report counts as new
        // progress and not as a replay.
        engine::Prefs().SetInt("CurrLevel22", 12);
        engine::Prefs().SetInt("MaxLevel22", 12);
    }
    // The workers end before the queue is detached, because the queue belongs to the fixture and
    // is destroyed with it.
    void TearDown() override {
        engine::WaitForWorkerThreads();
        CourseHttpRequestHelper::Instance().Detach(queue);
        ::unsetenv(ServerUrl::kSetting);
    }

    // Waits for the requests, then runs the actions they queued. A request started by one of those
    // actions is not waited for.
    void Settle() {
        engine::WaitForWorkerThreads();
        while (queue.RunOne() != engine::ActionQueue::RunResult::Empty) {
        }
    }

    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& seen : server.Requests()) {
            const auto row = seen.params.find("row");
            rows.push_back(row != seen.params.end() ? row->second : "");
        }
        return rows;
    }

    // Uses the ordered parser because the order of the keys is what the tests compare. Text that
    // is not a JSON object gives an empty list.
    static std::vector<std::string> Keys(const std::string& row) {
        std::vector<std::string> keys;
        const auto parsed = engine::json::ParseOrdered(row);
        if (parsed && parsed->is_object()) {
            for (const auto& item : parsed->items()) {
                keys.push_back(item.key());
            }
        }
        return keys;
    }

    // Counts over all recorded events, so a test that wants the effect of one step takes the
    // difference between two calls.
    static int AppEventCount(const std::string& name) {
        int count = 0;
        for (const auto& e : SocialAppEvents::Instance().Events()) {
            count += e.name == name ? 1 : 0;
        }
        return count;
    }

    // The server is declared first and so destroyed last. The host is a reference into the
    // driver's scene and must come after the driver.
    AnswerServer server;
    engine::test::SceneDriver driver;
    engine::Object& host = driver.Root().CreateChild("ServerHost");
    engine::ActionQueue queue;
};

TEST_F(BlogTest, EachReportIsOneUrlEncodedRowInItsKeyOrder) {
    Blog& blog = Blog::Instance();
    // Values other than zero, so that they can be recognised in the row and their reset seen at
    // the end of the test.
    blog.attempt = 6;
    blog.hint = 2;
    blog.flower_begin = 10;
    blog.flower_end = 13;
    // Each word breaks a row that is not encoded properly: Æ is more than one byte, "&" would end
    // the field, and "+" would be read as a space.
    GameLevelController::Instance().wordOrder = {"ÆBLE", "A&B", "C+D"};
    blog.uploadGameLevelBlog(false);
    // A new record comes with its common fields filled in, among them level 12 from SetUp; the
    // test adds only what belongs to the gift.
    DailyRewardStruct gift = Blog::NewDailyRewardRecord();
    EXPECT_EQ(gift.device_id.size(), 32U);
    EXPECT_EQ(gift.ads_plan, -1);
    EXPECT_EQ(gift.level, 12);
    gift.reward_day = 3;
    Blog::Instance().uploadDailyReward(gift);
    PrizeDrawBlogStruct draw = Blog::NewPrizeDrawRecord();
    draw.gift_id = 5;
    Blog::Instance().uploadPrizeDraw(draw);
    Settle();

    std::vector<std::string> paths = server.Paths();
    // The three reports are sent side by side and may arrive in any order.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/wordgame/dailyreward", "/wordgame/gamelog",
                                               "/wordgame/lotterylog"}));
    for (const auto& seen : server.Requests()) {
        const std::string row = seen.params.find("row")->second;
        const std::vector<std::string> keys = Keys(row);
        // An empty list must stop the test here, since the next step takes the first seven
        // entries.
        ASSERT_FALSE(keys.empty()) << row;
        // All three kinds of report open with the same seven keys; what follows from the eighth on
        // depends on the path.
        EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 7),
                  (std::vector<std::string>{"device_id", "classify", "country", "platform",
                                            "version_code", "model_type", "appsflyer_id"}));
        if (seen.path == "/wordgame/gamelog") {
            EXPECT_EQ(std::vector<std::string>(keys.begin() + 7, keys.end()),
                      (std::vector<std::string>{"daily_puzzle_id",
                                                "is_daily_puzzle",
                                                "language",
                                                "qid",
                                                "level",
                                                "small_level",
                                                "stage",
                                                "hard_level",
                                                "connection_2",
                                                "connection_3",
                                                "max_connection_2",
                                                "max_connection_3",
                                                "word_count",
                                                "bonus_word_length",
                                                "try",
                                                "not_enough_hint",
                                                "hint",
                                                "finger",
                                                "shuffle",
                                                "time",
                                                "play_time",
                                                "coin_left_begin",
                                                "coin_left_end",
                                                "buy",
                                                "buy_finger",
                                                "extra_word",
                                                "show_reward",
                                                "click_reward",
                                                "show_inter",
                                                "click_inter",
                                                "collect_connection_2",
                                                "collect_connection_3",
                                                "earn_coin",
                                                "flower_begin",
                                                "flower_end",
                                                "level_type",
                                                "hint_sale_off",
                                                "finger_sale_off",
                                                "order",
                                                "wrong_words",
                                                "word_order",
                                                "cell_disappear"}));
            // The counter called attempt in the code is sent as "try", and this other name must
            // not appear anywhere in the row.
            EXPECT_EQ(row.find("tryTimes"), std::string::npos);
            const auto parsed = engine::json::Parse(row);
            EXPECT_EQ((*parsed)["try"], 6);
            EXPECT_EQ((*parsed)["hint"], 2);
            EXPECT_EQ((*parsed)["level"], 12);
            EXPECT_EQ((*parsed)["small_level"], 4);
            EXPECT_EQ((*parsed)["connection_2"], 2);
            EXPECT_EQ((*parsed)["word_count"], 3);
            EXPECT_EQ((*parsed)["flower_end"], 13);
            EXPECT_EQ((*parsed)["word_order"], "ÆBLE,A&B,C+D");
            // The row is the only field, so the body needs no separator. A bare "&" could only
            // come from the word "A&B" left unencoded.
            EXPECT_EQ(seen.body.find('&'), std::string::npos) << "the row value is encoded";
        } else if (seen.path == "/wordgame/dailyreward") {
            EXPECT_EQ(std::vector<std::string>(keys.begin() + 7, keys.end()),
                      (std::vector<std::string>{"ads_plan", "language", "qid", "level",
                                                "reward_date", "reward_day", "gift_id", "gift_type",
                                                "gift_num", "gift_time", "claim"}));
        } else {
            // For the draw report only the last key and the total are checked: seven shared keys
            // and thirteen of its own.
            EXPECT_EQ(keys.back(), "duration_msec");
            EXPECT_EQ(keys.size(), 20U);
        }
    }
    EXPECT_EQ(blog.attempt, 0) << "the counters start again after a report";
}

TEST_F(BlogTest, NothingIsPostedForAPlayerInChina) {
    // The rule has to catch the short and the long name, and the code in either case.
    for (const char* country : {"China", "CN", "cn", "People's Republic of China"}) {
        engine::Prefs().SetString("country", country);
        Blog::Instance().uploadGameLevelBlog(false);
        // Default records are enough, since the test asks whether anything is sent and not what
        // the row holds.
        Blog::Instance().uploadDailyReward({});
        Blog::Instance().uploadPrizeDraw({});
    }
    // Without this wait, a report still on its way would pass for one that was never sent.
    Settle();
    EXPECT_TRUE(server.Paths().empty());
    // The counter-check: the same call from another country sends one request, so the silence
    // before it came from the country and not from a broken setup.
    engine::Prefs().SetString("country", "Canada");
    Blog::Instance().uploadPrizeDraw({});
    Settle();
    EXPECT_EQ(server.Paths().size(), 1U);
}

TEST_F(BlogTest, ReplaysAreNotReportedAndFirstQuitIsLoggedOnce) {
    // The level is 12 and the highest level is now 15, so this counts as a replay and sends
    // nothing.
    engine::Prefs().SetInt("MaxLevel22", 15);
    Blog::Instance().uploadGameLevelBlog(false);
    Settle();
    EXPECT_TRUE(server.Paths().empty());
    // A daily level is reported even while the highest level is still 15; the replay rule covers
    // main levels only.
    Blog::Instance().uploadGameLevelBlog(true);
    // With the highest level back at 12 the main level is the newest again, which makes the second
    // request.
    engine::Prefs().SetInt("MaxLevel22", 12);
    Blog::Instance().uploadGameLevelBlog(false);
    Settle();
    EXPECT_EQ(server.Paths().size(), 2U) << "a daily level and the newest main level";
    int firstQuits = 0;
    // The event name carries the level number. Three calls were made at level 12, yet one event is
    // expected.
    for (const auto& e : platform::Analytics(platform::kGeneral).Recent()) {
        firstQuits += e.name == "firstquit:12" ? 1 : 0;
    }
    EXPECT_EQ(firstQuits, 1);
    EXPECT_EQ(engine::Prefs().GetInt("firstquit"), 1);
}

TEST_F(BlogTest, AnAnswerWithoutOkAndZeroCountsAsAFailedReport) {
    struct Case {
        const char* body;
        int status;
        bool failed;
    };
    // A good status is not enough: the plain text "ok" with status 200 still counts as a failure,
    // as do a ret of 1 and an empty body.
    for (const Case c : {Case{R"({"ret":0,"msg":"ok"})", 200, false},
                         Case{R"({"ret":1,"msg":"bad row"})", 400, true}, Case{"ok", 200, true},
                         Case{"", 503, true}}) {
        server.Answer("/wordgame/gamelog", c.body, c.status);
        // The events pile up over the cases, so each case looks only at what it added.
        const int before = AppEventCount("logfail");
        Blog::Instance().uploadGameLevelBlog(false);
        Settle();
        EXPECT_EQ(AppEventCount("logfail") - before, c.failed ? 1 : 0) << c.body;
    }
    // "log" is recorded once for each of the four reports, whether it failed or not.
    EXPECT_EQ(AppEventCount("log"), 4);
    ::setenv(ServerUrl::kSetting, "http://127.0.0.1:1/", 1);
    // Nothing is expected to listen on this port. The count stays at the three failures from the
    // cases above, because "logfail" stands for a bad answer and not for a missing one.
    Blog::Instance().uploadGameLevelBlog(false);
    Settle();
    EXPECT_EQ(AppEventCount("logfail"), 3) << "a report that reached no server is silent";
}

TEST_F(BlogTest, ALevelStartWithoutACountryLooksItUpOnce) {
    // The country lookup is pointed at the test server through its setting, so no outside service
    // is asked.
    server.Answer("/json", R"({"countryName":"Denmark"})");
    ::setenv(CountryLookup::kSetting, (server.Base() + "json").c_str(), 1);
    // The second call follows without a Settle between, when the first lookup may still be
    // running; it must not start another one.
    Blog::Instance().init();
    Blog::Instance().init();
    Settle();
    ::unsetenv(CountryLookup::kSetting);
    EXPECT_EQ(engine::Prefs().GetString("country"), "Denmark");
    EXPECT_EQ(server.Paths(), std::vector<std::string>{"/json"});
    Blog::Instance().init();
    Settle();
    EXPECT_EQ(server.Paths().size(), 1U);
}

}  // namespace
