// Every route of the game against the real server: the answers the client
// reads, the qid rule, publishing while serving, and refusals.
#include <fstream>
#include <set>
#include <sstream>

#include "puzzle/LevelText.h"
#include "tests/server/ServerFixture.h"

namespace server_test {
namespace {

using json = nlohmann::json;

// Runs the real server process and talks to it over HTTP as the game would, while operator
// commands publish levels and configuration or export reports. Data published before Start is
// there from the first request; data published while serving is polled for, because the server
// takes it up in its own time. The helpers at the top build the usual queries and unpack answers
// the way the client does, so a comparison covers the whole path from published file to what the
// game reads. A missing resource file reads as empty text, which then fails to parse.
std::string Resource(const std::string& name) {
    std::ifstream in(std::string(WORDGAME_SOURCE_DIR) + "/resources/Json/" + name,
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the game takes from a `content` answer: the data object read as JSON,
// its content with every backslash removed.
std::string ClientContent(const std::string& answer) {
    // Missing data is recorded as a failure but does not end the test; the empty string returned
    // then matches no expected content.
    const auto data = ClientData(answer);
    EXPECT_TRUE(data) << answer;
    // Parsing the data object undoes one level of escaping and leaves content as a string that
    // itself holds JSON. The backslashes still in it are then dropped, so a text that needs one
    // cannot arrive whole, which is why publishing refuses it.
    return data ? RemoveBackslashes(json::parse(*data)["content"].get<std::string>()) : "";
}

using Query = std::vector<std::pair<std::string, std::string>>;

// The qid names the set the client already holds, with "0" for none. The level number is fixed
// because these tests depend on the language and qid alone.
Query LevelQuery(const std::string& language, const std::string& qid) {
    return {
        {"uid", "u1"}, {"device_id", "d1"}, {"level", "7"}, {"language", language}, {"qid", qid}};
}

// Type 1 with ctype 2 asks for the ads configuration; the ad ids are asked for with 0 and 6. An
// empty uid is accepted here.
Query AdsQuery(const std::string& country, const std::string& language) {
    return {{"os", "android"}, {"uid", ""},    {"device_id", "d1"},  {"version", "1.0"},
            {"type", "1"},     {"ctype", "2"}, {"country", country}, {"language", language}};
}

// Adds nothing to ServerFixture, but gives the tests below and SERVER_SUITE at the end a suite
// name of their own.
class EndpointTest : public ServerFixture {};

TEST_P(EndpointTest, InsertRowGivesOneUnguessableUserPerDeviceAndBothPlans) {
    Start();
    std::set<std::string> ids;
    std::set<int> parities;
    for (int i = 0; i < 40; ++i) {
        auto r =
            Get("/wordgame/insertrow",
                {{"os", "2"}, {"device_id", "device-" + std::to_string(i)}, {"version", "1.0"}});
        ASSERT_EQ(r->status, 200);
        const auto user = json::parse(*ClientData(r->body));
        const auto id = user["user_id"].get<std::string>();
        // An id is 32 lower-case hexadecimal digits; the find_first_not_of check fails on any
        // other character.
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_NE(user["utype"].get<int>(), 0);
        // Whether utype is odd or even decides the ad plan, so the set must end up holding both 0
        // and 1. Forty devices make it very unlikely that one plan is missed by chance.
        parities.insert(user["utype"].get<int>() % 2);
        // The tag is a string that holds JSON text, so it has to be parsed a second time.
        EXPECT_TRUE(json::parse(user["tag"].get<std::string>()).is_object());
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 40u);
    EXPECT_EQ(parities.size(), 2u) << "both ad plans get players";
    // Asking again for a known device must return its existing user and not create another.
    EXPECT_EQ(NewUser("device-3"), NewUser("device-3"));
}

TEST_P(EndpointTest, ConfigurationFallsBackToBuiltInAndPrefersTheMostSpecificRecord) {
    Start();
    const auto builtin = json::parse(Resource("AdsNewConfigure.json"));
    // Nothing has been published yet, so the answer is the configuration the server comes with.
    EXPECT_EQ(
        json::parse(ClientContent(Get("/wordgame/getconfig", AdsQuery("de", "german"))->body)),
        builtin);
    auto units = Get("/wordgame/getconfig", {{"os", "android"},
                                             {"uid", "u"},
                                             {"device_id", "d"},
                                             {"version", "1"},
                                             {"type", "0"},
                                             {"ctype", "6"}});
    EXPECT_EQ(json::parse(ClientContent(units->body)),
              json::parse(Resource("AdsIdConfigure.json")));

    // The two records differ from each other and from the built-in one in this number, so the
    // answer shows which of them was chosen.
    auto general = builtin;
    general["defaultHintsNum"] = 7;
    auto german = builtin;
    german["defaultHintsNum"] = 9;
    ASSERT_EQ(
        Operator("publish-config", {"--kind", "ads", WriteFile("a.json", general.dump())}).exitCode,
        0);
    // The country is published in capitals but asked for as "de", so the match must not depend on
    // case.
    ASSERT_EQ(Operator("publish-config",
                       {"--kind", "ads", "--country", "DE", WriteFile("b.json", german.dump())})
                  .exitCode,
              0);
    ::kill(m_server->Pid(), SIGHUP);
    // The reload happens on the server's own thread; the answer changes once it has.
    EXPECT_TRUE(Eventually([&] {
        // Compares the text itself and not its parsed form: the record has to come back exactly as
        // it was published.
        return ClientContent(Get("/wordgame/getconfig", AdsQuery("de", "german"))->body) ==
               german.dump();
    }));
    EXPECT_EQ(
        json::parse(ClientContent(Get("/wordgame/getconfig", AdsQuery("de", "german"))->body)),
        german);
    // France has no record of its own and gets the one published without a country. It needs no
    // polling, because both records were stored before the one signal and the German one has
    // already been seen.
    EXPECT_EQ(
        json::parse(ClientContent(Get("/wordgame/getconfig", AdsQuery("fr", "french"))->body)),
        general);
}

TEST_P(EndpointTest, LevelSetIsDeliveredOnceAndThenAnsweredWithoutData) {
    // Published before Start, so the server has the set from its first answer on.
    ASSERT_EQ(
        Operator("publish-levels", {"--language", "55", "--kind", "main",
                                    WriteFile("dk.json", Resource("Dictionary_Danmark.json"))})
            .exitCode,
        0);
    Start();
    auto first = Get("/wordgame/querytable", LevelQuery("55", "0"));
    ASSERT_EQ(first->status, 200);
    const auto data = json::parse(*ClientData(first->body));
    // The first set published for a language and kind gets qid 1.
    EXPECT_EQ(data["qid"], "1");
    EXPECT_EQ(data["language"], 55);
    const auto delivered = LevelText::Parse(ClientContent(first->body));
    ASSERT_TRUE(delivered);
    // Both sides are parsed and written again in the same way, so differences in layout do not
    // count, while any change to a level does.
    EXPECT_EQ(LevelText::Write(*delivered),
              LevelText::Write(*LevelText::Parse(Resource("Dictionary_Danmark.json"))));

    auto again = Get("/wordgame/querytable", LevelQuery("55", "1"));
    EXPECT_EQ(again->status, 200);
    // A client that is up to date gets a plain "ok"; the word "data" must not appear anywhere in
    // the body.
    EXPECT_EQ(again->body.find("data"), std::string::npos) << again->body;
    EXPECT_NE(again->body.find("ok"), std::string::npos);
    // Nothing published for German, and the daily set is its own.
    EXPECT_EQ(Get("/wordgame/querytable", LevelQuery("33", "0"))->body.find("data"),
              std::string::npos);
    // The daily route has to stay empty although a main set exists for the same language.
    EXPECT_EQ(Get("/wordgame/getquestion", LevelQuery("55", "0"))->body.find("data"),
              std::string::npos);

    // A publish while serving bumps the qid; the old one gets the new set.
    ASSERT_EQ(Operator("publish-levels", {"--language", "55", "--kind", "main",
                                          WriteFile("dk2.json", Resource("Dictionary.json"))})
                  .exitCode,
              0);
    // This test sends no signal after publishing, so the server must notice the new levels by
    // itself.
    EXPECT_TRUE(Eventually([&] {
        const auto newer = ClientData(Get("/wordgame/querytable", LevelQuery("55", "1"))->body);
        // Until the new set is seen, qid 1 is still current and the answer has no data; the check
        // on newer keeps the empty result from being read.
        return newer && json::parse(*newer)["qid"] == "2";
    }));
    ASSERT_EQ(Operator("publish-levels", {"--language", "55", "--kind", "daily",
                                          WriteFile("d.json", Resource("DailyDictionary.json"))})
                  .exitCode,
              0);
    EXPECT_TRUE(Eventually(
        [&] { return ClientData(Get("/wordgame/getquestion", LevelQuery("55", "0"))->body); }));
    EXPECT_EQ(
        json::parse(*ClientData(Get("/wordgame/getquestion", LevelQuery("55", "0"))->body))["qid"],
        "1");
}

TEST_P(EndpointTest, PublishRefusesWhatTheGameWouldRejectAndStoresNothing) {
    // The first entry of args is the command and the rest are its options; text becomes the input
    // file, and reason must appear in the error output.
    struct Case {
        std::vector<std::string> args;
        std::string text;
        std::string reason;
    };
    // Beside unreadable or empty levels, these hold texts the game could not take back out of an
    // answer, such as letters with a backslash. A wheel needs at least one positive weight, or
    // nothing could be drawn, and separate ids, because a draw is answered with an id alone.
    const std::vector<Case> cases = {
        {{"publish-levels", "--language", "33", "--kind", "main"},
         "[{\"level\":\"one\"}]",
         "reader"},
        {{"publish-levels", "--language", "33", "--kind", "main"}, "not json", "reader"},
        {{"publish-levels", "--language", "33", "--kind", "main"}, "[]", "no level"},
        {{"publish-levels", "--language", "33", "--kind", "main"},
         R"([{"width":3,"height":1,"letters":"AB\"C","words":[{"word":"abc","x":0,"y":0,"direction":0}]}])",
         "backslash"},
        {{"publish-levels", "--language", "33", "--kind", "main"},
         R"([{"width":3,"height":1,"letters":"{AB","words":[{"word":"abc","x":0,"y":0,"direction":0}]}])",
         "braces"},
        {{"publish-config", "--kind", "wheel"},
         R"({"data":[{"id":1,"type":901,"weight":0}]})",
         "positive weight"},
        {{"publish-config", "--kind", "wheel"},
         R"({"data":[{"id":1,"type":901,"weight":1},{"id":1,"type":901,"weight":2}]})",
         "share"},
        {{"publish-config", "--kind", "adsid"}, R"({"adsId":"x"})", "array"},
        {{"publish-config", "--kind", "ads"}, "[1,2]", "object"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args(c.args.begin() + 1, c.args.end());
        args.push_back(WriteFile("bad.json", c.text));
        const auto result = Operator(c.args[0], args);
        // Exit code 1 means the content was refused. Wrong usage, such as the unknown language 12
        // below, gives 2.
        EXPECT_EQ(result.exitCode, 1) << c.text;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << c.text << ": " << result.err;
    }
    EXPECT_EQ(Operator("publish-levels", {"--language", "12", "--kind", "main", "x"}).exitCode, 2);
    // Started after all the refusals, so anything stored by mistake would be loaded and show up in
    // the answers.
    Start();
    EXPECT_EQ(Get("/wordgame/querytable", LevelQuery("33", "0"))->body.find("data"),
              std::string::npos);
    // The wheel must still be the built-in one, despite two attempts to replace it.
    EXPECT_EQ(json::parse(CleanWheelAnswer(Get("/wordgame/lottery/list")->body))["data"],
              json::parse(Resource("TurnableConfig.json"))["data"]);
}

TEST_P(EndpointTest, WheelTableReadsAsTheGameCleansIt) {
    Start();
    const auto table = json::parse(CleanWheelAnswer(Get("/wordgame/lottery/list")->body));
    const auto builtin = json::parse(Resource("TurnableConfig.json"));
    // Ends the test if the sizes differ, because the checks below index into the table.
    ASSERT_EQ(table["data"].size(), builtin["data"].size());
    // A value nested one level deeper is compared too, since the cleaning works on the text of the
    // whole answer and could damage an inner object.
    EXPECT_EQ(table["data"][3]["attribute"]["duration"],
              builtin["data"][3]["attribute"]["duration"]);
    EXPECT_EQ(table["data"][7]["weight"], builtin["data"][7]["weight"]);
}

TEST_P(EndpointTest, DrawNeedsAKnownUserAndThenTheWait) {
    Start();
    const auto user = NewUser("drawer");
    auto time = json::parse(
        Get("/wordgame/lottery/time", {{"user_id", user}, {"device_id", "drawer"}})->body);
    EXPECT_EQ(time["ret"], 0);
    // A wait of 0 with ret 0 means the user may draw at once.
    EXPECT_EQ(time["data"], 0);

    auto draw = json::parse(
        Get("/wordgame/lottery/order_get", {{"user_id", user}, {"device_id", "drawer"}})->body);
    ASSERT_EQ(draw["ret"], 0);
    // The answer is the id of the prize drawn, from 1 to 8 for the built-in wheel.
    EXPECT_GE(draw["data"].get<int>(), 1);
    EXPECT_LE(draw["data"].get<int>(), 8);

    auto wait = json::parse(
        Get("/wordgame/lottery/order_get", {{"user_id", user}, {"device_id", "drawer"}})->body);
    EXPECT_NE(wait["ret"], 0);
    // A refused draw has a ret other than 0 and no data field at all, so it cannot be taken for a
    // prize.
    EXPECT_EQ(wait.find("data"), wait.end());
    time = json::parse(
        Get("/wordgame/lottery/time", {{"user_id", user}, {"device_id", "drawer"}})->body);
    EXPECT_EQ(time["ret"], 0);
    EXPECT_LE(time["data"].get<int>(), 28800);
    // A draw starts a wait of 28800 s, or eight hours. The lower bound allows ten minutes to have
    // passed in the test itself.
    EXPECT_GT(time["data"].get<int>(), 28800 - 600);

    for (const char* route : {"/wordgame/lottery/order_get", "/wordgame/lottery/time"}) {
        // The id has the right form but belongs to no registered user, so the refusal comes from
        // the lookup and not from a format check.
        auto unknown = json::parse(
            Get(route, {{"user_id", "0123456789abcdef0123456789abcdef"}, {"device_id", "x"}})
                ->body);
        EXPECT_NE(unknown["ret"], 0) << route;
    }
}

TEST_P(EndpointTest, DrawFollowsTheWeightsWithinAChiSquareBound) {
    // The weights add up to 100, so they read as percentages. The entry with weight 0 is allowed
    // because others are positive.
    const json wheel = {{"data",
                         {{{"id", 1}, {"type", 901}, {"count", 5}, {"weight", 10}},
                          {{"id", 2}, {"type", 901}, {"count", 6}, {"weight", 30}},
                          {{"id", 3}, {"type", 902}, {"count", 1}, {"weight", 60}},
                          {{"id", 4}, {"type", 902}, {"count", 2}, {"weight", 0}}}}};
    ASSERT_EQ(
        Operator("publish-config", {"--kind", "wheel", WriteFile("w.json", wheel.dump())}).exitCode,
        0);
    Start();
    constexpr int kDraws = 600;
    std::map<int, int> counts;
    auto client = Client();
    for (int i = 0; i < kDraws; ++i) {
        // Every draw needs a new device and user, since a second draw by the same user would have
        // to wait.
        const std::string device = "weights-" + std::to_string(i);
        auto user = client->Get("/wordgame/insertrow?os=2&version=1&device_id=" + device);
        const auto id = json::parse(*ClientData(user->body))["user_id"].get<std::string>();
        auto draw = json::parse(
            client->Get("/wordgame/lottery/order_get?user_id=" + id + "&device_id=" + device)
                ->body);
        ASSERT_EQ(draw["ret"], 0);
        ++counts[draw["data"].get<int>()];
    }
    // Has to come before the loop below, where counts[id] adds an entry for any id it does not
    // find.
    EXPECT_EQ(counts.count(4), 0u) << "a prize of weight 0 is never drawn";
    double chi = 0;
    for (const auto& [id, share] : std::map<int, double>{{1, 0.1}, {2, 0.3}, {3, 0.6}}) {
        const double expected = kDraws * share;
        // The 600 draws should split into 60, 180 and 360. Counts of 70, 170 and 360, for example,
        // give 100/60 + 100/180 + 0, about 2.2, well within the bound.
        chi += (counts[id] - expected) * (counts[id] - expected) / expected;
    }
    // Two degrees of freedom: exceeded by chance once in a million runs.
    EXPECT_LT(chi, 27.6) << counts[1] << " " << counts[2] << " " << counts[3];
}

TEST_P(EndpointTest, ReportsAreAcceptedOnceStoredAndExportedAsSent) {
    Start();
    // The letters outside ASCII and the order of the fields must come through unchanged, as the
    // export is compared as text.
    const std::string game =
        R"({"device_id":"dev-1","classify":3,"country":"dk","try":4,"word_order":"ÆBLE,ØL"})";
    const std::string daily = R"({"device_id":"dev-1","reward_day":2,"claim":1})";
    const std::string lottery = R"({"device_id":"dev-2","gift_id":3,"duration_msec":812})";
    for (const auto& [path, row] :
         std::vector<std::pair<std::string, std::string>>{{"/wordgame/gamelog", game},
                                                          {"/wordgame/dailyreward", daily},
                                                          {"/wordgame/lotterylog", lottery}}) {
        auto r = PostRow(path, row);
        ASSERT_EQ(r->status, 200) << path;
        EXPECT_NE(r->body.find("ok"), std::string::npos);
        EXPECT_NE(r->body.find("0"), std::string::npos);
    }
    // Without options the export holds all kinds in the order they were sent. Each row equals the
    // sent text exactly, not a rewritten form of it.
    EXPECT_EQ(Exported(), (std::vector<std::string>{game, daily, lottery}));
    // The kind is the last part of the path a report was posted to.
    EXPECT_EQ(Exported({"--kind", "lotterylog"}), std::vector<std::string>{lottery});
    // A start time far ahead leaves nothing; a date without a time, as in the next check, is
    // accepted too.
    EXPECT_TRUE(Exported({"--since", "2999-01-01T00:00:00Z"}).empty());
    EXPECT_EQ(Exported({"--since", "2000-01-01"}).size(), 3u);
    EXPECT_EQ(Operator("export-reports", {"--kind", "nope"}).exitCode, 2);
}

// Every route refuses what it cannot use with a short JSON error that the
// game cannot mistake for success: no "ok", and no word "data".
TEST_P(EndpointTest, BadParametersAreRefusedWithAShortError) {
    Start();
    const Query goodLevel = LevelQuery("33", "0");
    struct Case {
        std::string target;
        int status;
    };
    // The device ids cover missing, empty, too long at 129 characters, a control character, a
    // broken escape, bytes that are not UTF-8 (C3 must be followed by a continuation byte and 28
    // is none) and a repeated parameter. Others pair type and ctype wrongly or give a level that
    // is negative or, at twenty digits, too large for 64 bits.
    const std::vector<Case> gets = {
        {"/wordgame/insertrow?os=2&version=1", 400},
        {"/wordgame/insertrow?os=2&version=1&device_id=", 400},
        {"/wordgame/insertrow?os=2&version=1&device_id=" + std::string(129, 'x'), 400},
        {"/wordgame/insertrow?os=2&version=1&device_id=a%01b", 400},
        {"/wordgame/insertrow?os=2&version=1&device_id=a%ZZ", 400},
        {"/wordgame/insertrow?os=2&version=1&device_id=%C3%28", 400},
        {"/wordgame/insertrow?os=2&version=1&device_id=a&device_id=b", 400},
        {"/wordgame/getconfig?os=a&device_id=d&version=1&type=2&ctype=2", 400},
        {"/wordgame/getconfig?os=a&device_id=d&version=1&type=0&ctype=2", 400},
        {"/wordgame/getconfig?os=a&device_id=d&version=1&type=1&ctype=two", 400},
        {"/wordgame/querytable?uid=u&device_id=d&level=1&language=12&qid=0", 400},
        {"/wordgame/querytable?uid=u&device_id=d&level=-1&language=33&qid=0", 400},
        {"/wordgame/querytable?uid=u&device_id=d&level=99999999999999999999&language=33&qid=0",
         400},
        {"/wordgame/querytable?device_id=d&level=1&language=33&qid=0", 400},
        {"/wordgame/getquestion?uid=u&device_id=d&level=1&language=33", 400},
        {"/wordgame/lottery/order_get?device_id=d", 400},
        {"/wordgame/lottery/time?user_id=u", 400},
        {"/wordgame/nothing", 404},
    };
    auto client = Client();
    for (const auto& c : gets) {
        auto r = client->Get(c.target);
        // Tells a connection that failed from an answer that is wrong; without a response the
        // lines below would have nothing to read.
        ASSERT_TRUE(r) << c.target;
        EXPECT_EQ(r->status, c.status) << c.target;
        EXPECT_EQ(r->body.find("ok"), std::string::npos) << c.target << " " << r->body;
        EXPECT_EQ(r->body.find("data"), std::string::npos) << c.target;
        // Parsing with exceptions turned off gives a discarded value for bad JSON, so a body that
        // is not JSON fails this check instead of throwing.
        EXPECT_TRUE(json::parse(r->body, nullptr, false).is_object()) << r->body;
    }
    struct Post {
        std::string body;
        std::string type;
        int status;
    };
    // The rows are, in turn: not JSON, not an object, without a device_id, with a device_id that
    // is a number, too large, nested a hundred levels deep, cut off inside an escape, and missing
    // altogether. The last one is a good row under the wrong content type, which gives 415 and not
    // 400.
    const std::vector<Post> posts = {
        {"row=" + FormCodec::Encode("not json"), "application/x-www-form-urlencoded", 400},
        {"row=" + FormCodec::Encode("[1,2]"), "application/x-www-form-urlencoded", 400},
        {"row=" + FormCodec::Encode(R"({"classify":1})"), "application/x-www-form-urlencoded", 400},
        {"row=" + FormCodec::Encode(R"({"device_id":7})"), "application/x-www-form-urlencoded",
         400},
        {"row=" + FormCodec::Encode(R"({"device_id":"d","x":")" + std::string(20000, 'y') + "\"}"),
         "application/x-www-form-urlencoded", 400},
        {"row=" + FormCodec::Encode(R"({"device_id":"d","x":)" + std::string(100, '[') +
                                    std::string(100, ']') + "}"),
         "application/x-www-form-urlencoded", 400},
        {"row=%7B%22device_id%22%3A%22d%22%7", "application/x-www-form-urlencoded", 400},
        {"other=1", "application/x-www-form-urlencoded", 400},
        {"row=" + FormCodec::Encode(R"({"device_id":"d"})"), "application/json", 415},
    };
    for (const auto& p : posts) {
        auto r = client->Post("/wordgame/gamelog", p.body, p.type);
        // Shows only the start of the body, as one of them is more than 20000 characters long.
        ASSERT_TRUE(r) << p.body.substr(0, 60);
        EXPECT_EQ(r->status, p.status) << p.body.substr(0, 60);
        EXPECT_EQ(r->body.find("ok"), std::string::npos) << r->body;
    }
    // None of the refused rows may have been stored, and the server must still be answering after
    // all of them.
    EXPECT_TRUE(Exported().empty());
    EXPECT_EQ(Get("/healthz")->status, 200);
}

TEST_P(EndpointTest, RateLimitsHoldPerDevice) {
    // At 0.001 reports a second, a used-up allowance takes 1000 s to gain one more, so the burst
    // of 3 is all a device gets during the test.
    Start({"--report-rate", "0.001", "--report-burst", "3"});
    auto client = Client();
    std::vector<int> statuses;
    for (int i = 0; i < 5; ++i) {
        statuses.push_back(client
                               ->Post("/wordgame/gamelog",
                                      "row=" + FormCodec::Encode(R"({"device_id":"busy"})"),
                                      "application/x-www-form-urlencoded")
                               ->status);
    }
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 429, 429}));
    // Another device still has its full allowance while the first is being refused.
    EXPECT_EQ(client
                  ->Post("/wordgame/gamelog", "row=" + FormCodec::Encode(R"({"device_id":"calm"})"),
                         "application/x-www-form-urlencoded")
                  ->status,
              200);
    // Three accepted rows from the first device and one from the second; those answered with 429
    // are not stored.
    EXPECT_EQ(Exported().size(), 4u);
}

SERVER_SUITE(EndpointTest);

}  // namespace
}  // namespace server_test
