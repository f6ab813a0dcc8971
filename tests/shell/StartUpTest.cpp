// The start-up screen through the real game: the progress bar, the minimum
// time, the route to the first screen.
#include <gtest/gtest.h>

#include <httplib.h>
#include <stdlib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <thread>

#include "engine/io/Prefs.h"
#include "engine/io/Threads.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "screens/UIManager.h"
#include "services/CountryLookup.h"
#include "shell/Luancher.h"
#include "shell/ScriptRunner.h"
#include "tests/puzzle/LogCapture.h"
#include "tests/support/GameDriver.h"

namespace {

// Checks start-up from its parts to the whole: the progress bar by itself, the parsing of a
// country answer, the lookup against a local server, and the route to the first screen. The parts
// run without a game; the others boot a GameDriver after preparing prefs or the service address,
// because start-up reads them. The lookup finishes on worker threads, so its test waits for those
// and then steps the game before it looks at the stored country and the captured log.
TEST(StartUpProgress, NeverMovesBackAndEndsAtExactlyOne) {
    Luancher bar;
    float last = 0.0f;
    int framesInThirdPhase = 0;
    for (int loaded = 0; loaded <= Luancher::kLoadCount; ++loaded) {
        // Setting the count by hand stands in for loading screens. The last fill is carried over
        // from one count to the next, so a step back at a change of phase would show as well.
        bar.loadedCount = loaded;
        for (int frame = 0; frame < 30; ++frame) {
            const float fill = bar.NextProgress();
            ASSERT_GE(fill, last) << "loaded " << loaded << " frame " << frame;
            ASSERT_LE(fill, 1.0f);
            last = fill;
            // Counts the frames still below 1: the 21st reaches 1 and is left out, which gives the
            // 20 expected below.
            if (loaded >= 5 && loaded <= 15 && fill < 1.0f) {
                ++framesInThirdPhase;
            }
        }
        if (loaded > 15) {
            EXPECT_EQ(last, 1.0f);
        }
    }
    // The third phase saturates after 21 of its frames (factor 9, capped at 1).
    EXPECT_EQ(framesInThirdPhase, 20);
    EXPECT_FLOAT_EQ(Luancher::Step(0.5f, 1), 0.5f);
    EXPECT_NEAR(Luancher::Step(2.0f, 1), 0.01f, 1e-6f);
}

// The JSON library escapes control characters, so an odd name still makes a well-formed body and
// any refusal is due to the name itself.
std::string GeoAnswer(const std::string& name) {
    return nlohmann::json{{"countryName", name}, {"ip", "1.2.3.4"}}.dump();
}

TEST(StartUpGeo, OnlyAShortPrintableCountryNameOfAnObjectCounts) {
    struct Case {
        std::string body;
        bool accepted;
    };
    // The limit goes by characters: this name passes with 66 bytes, and one more letter makes 65
    // characters and is refused.
    const std::string sixtyFour = "Å" + std::string(62, 'a') + "é";  // 64 characters, 66 bytes
    for (const Case& c : {
             Case{GeoAnswer("Denmark"), true},
             Case{GeoAnswer("Côte d'Ivoire"), true},
             Case{GeoAnswer("Korea, Republic of"), true},
             Case{GeoAnswer("Bosnia & Herzegovina"), true},
             Case{GeoAnswer("Россия"), true},
             Case{GeoAnswer("भारत"), true},
             Case{GeoAnswer("中国"), true},
             Case{GeoAnswer(sixtyFour), true},
             Case{GeoAnswer(sixtyFour + "a"), false},
             Case{GeoAnswer(""), false},
             Case{GeoAnswer(std::string("Den\0mark", 8)), false},
             Case{GeoAnswer("Den\nmark"), false},
             Case{GeoAnswer("\u202EkramneD"), false},
             Case{GeoAnswer("Denmark\u200F"), false},
             Case{GeoAnswer(" Denmark"), false},
             Case{GeoAnswer("Denmark "), false},
             Case{GeoAnswer("Den  mark"), false},
             Case{GeoAnswer("Area 51"), false},
             Case{GeoAnswer("<b>Denmark</b>"), false},
             Case{GeoAnswer(std::string(1 << 20, 'a')), false},
             Case{R"({"countryName":42})", false},
             Case{R"(["countryName","Denmark"])", false},
             Case{R"({"country":"DK"})", false},
             Case{"<html>busy</html>", false},
             Case{"", false},
         }) {
        const auto country = CountryLookup::ParseCountry(c.body);
        // Cuts the failure text to 80 bytes, since one of the bodies is over a megabyte long.
        EXPECT_EQ(country.has_value(), c.accepted) << c.body.substr(0, 80);
        if (country) {
            // Building the answer again from the parsed name must give the same body, which proves
            // the name came through unchanged.
            EXPECT_EQ(GeoAnswer(*country), c.body);
        }
    }
}

// The real start-up against a geo service on 127.0.0.1 that answers `body`.
class GeoService {
public:
    // The port is bound before the thread starts, so its number is known here. The constructor
    // returns only when the server is running and the address is set, so a game booted afterwards
    // can reach it.
    explicit GeoService(std::string body) : m_body(std::move(body)) {
        m_server.Get("/json", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(m_body, "application/json");
        });
        const int port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::yield();
        }
        ::setenv(Luancher::GeoUrlSetting,
                 ("http://127.0.0.1:" + std::to_string(port) + "/json").c_str(), 1);
    }
    ~GeoService() {
        ::unsetenv(Luancher::GeoUrlSetting);
        // Stopping makes listen_after_bind return; joining first would wait forever, and
        // destroying an unjoined thread would end the program.
        m_server.stop();
        m_thread.join();
    }
    // The request handler and the thread hold this, so the object must stay where it was built.
    GeoService(const GeoService&) = delete;
    GeoService& operator=(const GeoService&) = delete;

private:
    std::string m_body;
    httplib::Server m_server;
    std::thread m_thread;
};

TEST(StartUpGeo, AHostileAnswerIsNeitherStoredNorLogged) {
    struct Case {
        std::string body;
        std::string stored;
    };
    for (const Case& c : {
             Case{GeoAnswer("Denmark"), "Denmark"},
             Case{GeoAnswer("EVIL\u202E\nfake log line"), ""},
             Case{GeoAnswer(std::string("EVIL\0", 5)), ""},
             Case{GeoAnswer("EVIL" + std::string(100, 'a')), ""},
             Case{GeoAnswer("EVIL" + std::string(200 * 1024, 'a')), ""},
         }) {
        // Declared before the game, so the address is set by Boot and the server is still there
        // while the game is destroyed.
        GeoService service(c.body);
        GameDriver::SkipTutorial();
        GameDriver game;
        LogCapture log;
        game.Boot();
        ASSERT_TRUE(game.StepUntilStarted());
        // Lets the lookup finish first; otherwise an empty country could just mean that the answer
        // had not arrived.
        engine::WaitForWorkerThreads();
        game.StepSeconds(0.5);
        EXPECT_EQ(engine::Prefs().GetString(Luancher::PrefKey_Country), c.stored);
        // A refused answer must still leave a geo line, which shows that the lookup took place at
        // all.
        EXPECT_TRUE(log.Contains(c.stored.empty() ? "geo " : "geo answer: country Denmark"));
        for (const std::string& line : log.Lines()) {
            EXPECT_EQ(line.find("EVIL"), std::string::npos) << line.substr(0, 200);
        }
    }
}

TEST(StartUpGeo, AStoredCountryIsNotLookedUpAgain) {
    // An empty stored country counts as none and is looked up; a name is kept without asking.
    for (const char* stored : {"", "Denmark"}) {
        SCOPED_TRACE(stored);
        GameDriver game;
        engine::Prefs().SetString(Luancher::PrefKey_Country, stored);
        LogCapture log;
        game.Boot();
        game.StepSeconds(0.1);
        // No service address is set in tests: a lookup only says so.
        EXPECT_EQ(log.Contains("no geo service address set"), std::string(stored).empty());
    }
}

std::string ActiveScreens() {
    return ScriptRunner::ValueOf("screens").value_or("");
}

// Text for a failed start: loaded is -1 when the start-up screen is no longer in the scene.
std::string DebugState(GameDriver& game) {
    auto* l = game.Scene().Find("Canvas/Luancher");
    return "inited=" + std::to_string(JsonManager::Instance().mInited) +
           " loaded=" + std::to_string(l ? l->GetComponent<Luancher>()->loadedCount : -1);
}

TEST(StartUpRoute, FirstLaunchAndLevelOneGoToPlayLevelTwoToTheMainScreen) {
    struct Case {
        const char* name;
        int launchedBefore;  // -1: never
        int maxLevel;
        const char* screen;
    };
    for (const Case& c :
         {Case{"first launch", -1, 1, "PlayUI"}, Case{"returning, highest level 1", 1, 1, "PlayUI"},
          Case{"returning, highest level 2", 1, 2, "MainUI"}}) {
        SCOPED_TRACE(c.name);
        GameDriver game;
        // For -1 the key stays unset, which is what makes it a first launch.
        if (c.launchedBefore >= 0) {
            engine::Prefs().SetInt(Luancher::PrefName_LaunchAlready, c.launchedBefore);
        }
        GameLevelController::saveMaxLevel(c.maxLevel);
        game.Boot();
        ASSERT_TRUE(game.StepUntilStarted()) << DebugState(game);
        EXPECT_EQ(ActiveScreens(), c.screen);
        // Start-up leaves the mark on each route, so the next launch counts as a return.
        EXPECT_EQ(engine::Prefs().GetInt(Luancher::PrefName_LaunchAlready), 1);
    }
}

TEST(StartUpRoute, StaysAtLeastTheMinimumTime) {
    GameDriver game;
    game.Boot();
    // Just short of the minimum: the screen is still there at 1.1 s, and the game time must have
    // passed 1.2 s once it is gone.
    game.StepSeconds(1.1);
    EXPECT_NE(game.Scene().Find("Canvas/Luancher"), nullptr);
    ASSERT_TRUE(game.StepUntilStarted());
    EXPECT_GT(game.Scene().GetTime().GameTime(), 1.2);
    ASSERT_NE(UIManager::instance, nullptr);
    // By the time start-up ends, each screen on the load list must be registered under its name
    // with an object behind it.
    for (const char* name : Luancher::kLoadList) {
        EXPECT_TRUE(UIManager::instance->DicUI.at(name)) << name;
    }
}

}  // namespace
