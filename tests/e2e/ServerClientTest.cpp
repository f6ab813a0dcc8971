// The game against the real wordserver on 127.0.0.1: the install's user id,
// level reports with their counters, fresh level sets, the prize draw, and
// the China rule.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Http.h"
#include "engine/io/Json.h"
#include "engine/io/Prefs.h"
#include "engine/io/Threads.h"
#include "engine/io/Utf8.h"
#include "engine/platform/Analytics.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/DictionaryManager.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/PrizeDrawController.h"
#include "screens/UIManager.h"
#include "services/CourseHttpRequestHelper.h"
#include "services/ServerUrl.h"
#include "shell/Luancher.h"
#include "shell/TurnableUI.h"
#include "tests/e2e/Process.h"
#include "tests/support/GameDriver.h"

// Runs the game in this process against a wordserver child on the loopback address and checks both
// ends: what the game keeps in prefs, cache files and analytics, and the rows an operator command
// exports from the server's database. WordServer owns the process and its folder, and the
// ServerClient fixture points the game at it before booting. Tests write the prefs that describe
// the player first, then call Start. Exchange is the link between real network time and simulated
// frames, so it comes before a check on anything that was sent or answered. WheelAgainstTheServer
// builds a full spin on top of that.
extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace platform = engine::platform;

const std::string kServer = std::string(WORDGAME_BIN_DIR) + "/wordserver";

// A file that cannot be opened gives an empty string, not an error, so callers have to judge the
// content.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The wordserver on a free port of 127.0.0.1, its database and log in a
// folder of its own; killed at the end.
class WordServer {
public:
    // Does not throw when the pipe or the spawn fails: m_port then stays 0, and SetUp stops the
    // test through Running().
    WordServer() {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/wordserver-e2e-XXXXXX";
        m_dir = ::mkdtemp(pattern);
        // Port 0 lets the system pick a free one, so parallel runs do not collide; the real number
        // comes back on stdout. Db() needs m_dir, which is why the folder is made first. The
        // strings must stay alive until the spawn, because args only points into them.
        const std::vector<std::string> argv = {kServer, "--host",       "127.0.0.1", "--port",
                                               "0",     "--db",         Db(),        "--threads",
                                               "2",     "--refresh-ms", "50"};
        int out[2];
        // Close-on-exec keeps the child from holding both raw pipe ends. The copy that dup2 puts
        // on its stdout does not inherit the flag and stays open.
        if (::pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, (m_dir / "server.log").c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        if (posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
            m_pid = -1;
        }
        // The parent's write end is closed straight after this, before reading. Were it still
        // open, a server that died without printing would never produce end-of-file, and the loop
        // below would sit out its whole poll.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // The first line on stdout is the port.
        std::string line;
        // One read may bring only part of the line, so the pieces are joined until the newline:
        // "45" and then "123\n" make port 45123.
        while (m_pid > 0 && line.find('\n') == std::string::npos) {
            pollfd p{out[0], POLLIN, 0};
            char buffer[64];
            // The 60 seconds apply to each wait for data, not to the whole start.
            if (::poll(&p, 1, 60000) <= 0) {
                break;
            }
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            line.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
        // Without the newline the digits may be cut short, and a wrong port would look valid, so
        // an incomplete line leaves m_port at 0.
        if (line.find('\n') != std::string::npos) {
            m_port = std::stoi(line);
        }
    }
    ~WordServer() {
        // The guard matters because m_pid is -1 after a failed spawn, and kill with -1 signals
        // every process the user may signal. Waiting afterwards reaps the child and makes sure it
        // has let go of the database before the folder is removed.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    // Tells that the port was read at the start; it does not look at the process again.
    bool Running() const { return m_port > 0; }
    // Ends with a slash, so callers append paths without a leading one.
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    std::string Db() const { return (m_dir / "wordserver.db").string(); }
    const fs::path& Dir() const { return m_dir; }

    // An operator command on the database; its stdout.
    std::string Operator(std::vector<std::string> args) const {
        // Child passes the first argument to posix_spawn, which does not search PATH, so it has to
        // be the full path of the server binary.
        args.insert(args.begin(), {kServer});
        const std::string outFile = (m_dir / "operator.out").string();
        // If the command could not be started, an earlier command's output would otherwise be read
        // as this one's.
        fs::remove(outFile);
        e2e::Child child(args, {}, outFile);
        const auto code = child.Wait(e2e::kHangDeadline);
        // An EXPECT, since the fatal ASSERT macros only work in functions that return void. The
        // file holds stderr too, so the message shows why the command failed.
        EXPECT_EQ(code, 0) << ReadAll(outFile);
        return ReadAll(outFile);
    }

    // The stored report rows of one kind, oldest first.
    std::vector<engine::Json> Reports(const std::string& kind) const {
        std::vector<engine::Json> rows;
        // Reads the database through a second process while the server is still running, so the
        // rows are what was really stored and not what the game believes it sent.
        std::istringstream lines(Operator({"export-reports", "--db", Db(), "--kind", kind}));
        for (std::string line; std::getline(lines, line);) {
            // Lines that are not JSON objects are skipped, such as a message on stderr, which
            // shares the output file.
            if (auto row = engine::json::Parse(line); row && row->is_object()) {
                rows.push_back(*row);
            }
        }
        return rows;
    }

private:
    fs::path m_dir;
    pid_t m_pid = -1;
    int m_port = 0;
};

// GoogleTest builds a new fixture for each test, so each one gets its own server, port and empty
// folder.
class ServerClient : public ::testing::Test {
protected:
    void SetUp() override {
        // The address has to be set before Start boots the game. A server that did not come up
        // ends the test here.
        ASSERT_TRUE(server.Running());
        ASSERT_TRUE(ServerUrl::Set(server.Base()));
        GameDriver::SkipTutorial();
    }
    void TearDown() override {
        // Runs before the members are destroyed, so requests are cancelled while the server still
        // exists. The setting is removed from the environment to keep it from reaching the next
        // test.
        engine::CancelHttpRequests();
        ::unsetenv(ServerUrl::kSetting);
    }

    // Prefs that should shape the boot have to be written before this call. On return the requests
    // made at the start have been answered and handled.
    void Start() {
        game.Boot();
        ASSERT_TRUE(game.StepUntilStarted());
        Exchange();
    }

    // Requests end in real time while frames are simulated: let every worker
    // finish, then run what its answer queued, until nothing is left.
    void Exchange() {
        // A fixed number of rounds, not a check for idleness. Each round can finish one request
        // and let its answer start the next, so a chain of user id first and then a request that
        // needs it fits well within eight. A call costs 4 seconds of simulated time.
        for (int round = 0; round < 8; ++round) {
            engine::WaitForWorkerThreads();
            game.StepSeconds(0.5);
        }
    }

    struct Played {
        std::vector<std::string> swiped;
        bool extra = false;
    };

    // Swipes every answer of the level on screen (after an extra word when
    // there is one), so the report's word order is known.
    Played SolveLevel(bool withHint = false) {
        // A copy, so that the loop below does not depend on the controller's current level while
        // frames are being stepped.
        const GameLevel level = *GameLevelController::Instance().curGameLevel;
        Played played;
        std::vector<std::string>& swiped = played.swiped;
        // The emptiness test comes first because front() on an empty list is undefined. The word
        // counts as extra only if the game took the swipe.
        if (!level.extraWords.empty() && game.Swipe(level.extraWords.front())) {
            swiped.push_back(level.extraWords.front());
            played.extra = true;
            game.StepSeconds(1.0);
        }
        if (withHint) {
            EXPECT_EQ(game.RunScript("press PlayUI.HintClick\nwait 1.5\n"), 0);
        }
        for (const WordStruct& word : level.words) {
            EXPECT_TRUE(game.Swipe(word.word)) << word.word;
            swiped.push_back(word.word);
            game.StepSeconds(1.5);
        }
        // Leaves time for the end of the level, so that the report is on its way when Exchange
        // waits for it.
        game.StepSeconds(4.0);
        Exchange();
        return played;
    }

    static int Flowers() {
        return BackpackManager::Instance().GetItemNum(BackpackManager::ItemType::GoldFlower);
    }

    // Declared before the game on purpose: members are destroyed in reverse order, so the game
    // goes first and never outlives its server.
    WordServer server;
    GameDriver game;
};

// Plays level 1 with a hint and, where there is one, an extra word, then level 2 with neither
// hint, so that the counters are seen both raised and reset.
TEST_F(ServerClient, ANewInstallGetsAUserIdAndReportsItsLevelWithTheRightCounters) {
    Start();
    const std::string user = engine::Prefs().GetString("user_id");
    EXPECT_EQ(user.size(), 32U);
    const int utype = engine::Prefs().GetInt("usertype");
    EXPECT_TRUE(utype == 3 || utype == 4) << utype;

    const int flowersBefore = Flowers();
    const Played played = SolveLevel(true);
    const std::vector<std::string>& swiped = played.swiped;
    const auto reports = server.Reports("gamelog");
    ASSERT_EQ(reports.size(), 1U);
    const engine::Json& row = reports[0];
    // Where a field is compared with a known number, the fallback is a value that number cannot
    // be, so a missing field fails: 0 for a level that must be 1, -1 for counts where 0 is
    // possible.
    EXPECT_EQ(row.value("level", 0), 1);
    EXPECT_EQ(row.value("classify", 0), utype);
    EXPECT_EQ(row.value("level_type", 0), 1);
    // Every submitted word counts; a line its crossings already revealed
    // may take no swipe of its own.
    EXPECT_GE(row.value("try", -1), static_cast<int>(row.value("word_count", 0))) << row.dump();
    // With the check above this gives a range: a word_count of 3 and four swipes allow 3 or 4
    // tries.
    EXPECT_LE(row.value("try", -1), static_cast<int>(swiped.size())) << row.dump();
    EXPECT_EQ(row.value("coin_left_begin", -1), 200);
    EXPECT_FALSE(row.contains("tryTimes"));
    EXPECT_EQ(row.value("hint", -1), 1);
    EXPECT_EQ(row.value("extra_word", -1), played.extra ? 1 : 0);
    std::string order;
    for (const std::string& word : swiped) {
        order += (order.empty() ? "" : ",") + engine::utf8::ToUpper(word);
    }
    const std::string stored = row.value("word_order", std::string());
    // rfind from position 0 is a starts-with test. Only the first word's place is pinned; the loop
    // below looks for the others anywhere in the text.
    EXPECT_EQ(engine::utf8::ToUpper(stored).rfind(order.substr(0, order.find(',')), 0), 0U)
        << stored;
    for (const std::string& word : swiped) {
        EXPECT_NE(engine::utf8::ToUpper(stored).find(engine::utf8::ToUpper(word)),
                  std::string::npos)
            << stored;
    }
    EXPECT_EQ(row.value("flower_begin", -1), flowersBefore);
    EXPECT_EQ(row.value("flower_end", -1) - row.value("flower_begin", 0),
              row.value("collect_connection_3", -1));
    EXPECT_EQ(row.value("device_id", std::string()).size(), 32U);
    EXPECT_EQ(engine::Prefs().GetInt("firstquit"), 1);

    // The next level's report starts from the flowers the first one ended with.
    GameLevelController::Instance().InitLevel();
    game.StepSeconds(1.0);
    SolveLevel();
    const auto both = server.Reports("gamelog");
    ASSERT_EQ(both.size(), 2U);
    EXPECT_EQ(both[1].value("level", 0), 2);
    // The two fallbacks differ, so two missing fields do not pass as equal.
    EXPECT_EQ(both[1].value("flower_begin", -1), both[0].value("flower_end", -2));
    EXPECT_EQ(both[1].value("hint", -1), 0);

    const auto general = platform::Analytics(platform::kGeneral).Recent();
    std::vector<std::string> names;
    for (const auto& e : general) {
        names.push_back(e.name);
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "game_start"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "level_1_complete"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "firstquit:1"), names.end());
}

TEST_F(ServerClient, ANewerSetAskedForAtLevelSixIsCachedAndPlayedAfterARestart) {
    engine::Prefs().SetInt("CurrLevel22", 6);
    engine::Prefs().SetInt("MaxLevel22", 6);
    engine::Prefs().SetInt("PrefName_LaunchAlready", 1);
    Start();
    // The fallback "none" tells a key that was never written from one holding an empty string.
    EXPECT_EQ(engine::Prefs().GetString("qidlang22", "none"), "none") << "nothing published yet";

    // The shipped set with level 8's board as level 7.
    auto levels =
        engine::json::Parse(ReadAll(fs::path(WORDGAME_CONTENT_DIR) / "Json" / "Dictionary.json"));
    ASSERT_TRUE(levels && levels->size() > 8);
    // Index 7 is level 8. The copy takes over level 7's number and stage position, so the set
    // stays in order and only the board differs. That difference is what later shows which set is
    // being played.
    engine::Json seventh = (*levels)[7];
    seventh["level"] = 7;
    seventh["levelInStage"] = (*levels)[6]["levelInStage"];
    seventh["stage"] = (*levels)[6]["stage"];
    (*levels)[6] = seventh;
    const std::string file = (server.Dir() / "levels.json").string();
    // The temporary stream is flushed and closed at the end of this statement, so the operator
    // command reads a complete file.
    std::ofstream(file) << engine::json::Dump(*levels);
    const std::string published = server.Operator(
        {"publish-levels", "--db", server.Db(), "--language", "22", "--kind", "main", file});
    ASSERT_NE(published.find("as qid"), std::string::npos) << published;
    // The server takes the publication up within its refresh time.
    const auto answered = [this] {
        // Asks the server directly, past the game, so waiting for the publication leaves the
        // game's own prefs and cache alone.
        const engine::HttpResponse r = engine::HttpClient().GetNow(
            server.Base() + "wordgame/querytable?uid=x&device_id=y&level=1&language=22&qid=0");
        return r.body.find("\"data\"") != std::string::npos;
    };
    // At most 200 tries. If the set never shows up, the checks on the stored qid further down
    // fail.
    for (int i = 0; i < 200 && !answered(); ++i) {
        engine::WaitForWorkerThreadsFor(std::chrono::milliseconds(50));
    }

    ASSERT_TRUE(game.StepPastMainEntrance());
    ASSERT_EQ(game.RunScript("press MainUI.OnPressPlayHanlder\nwait 2\n"), 0);
    ASSERT_EQ(GameLevelController::Instance().curGameLevel->level, 6);
    SolveLevel();
    const std::string qid = engine::Prefs().GetString("qidlang22");
    EXPECT_FALSE(qid.empty());
    EXPECT_TRUE(fs::exists(DictionaryManager::CacheFilePath("English")));

    // The set fetched during level 6 has been cached by now; the restart makes the game load its
    // levels anew.
    game.Restart();
    ASSERT_TRUE(game.StepUntilStarted());
    Exchange();
    ASSERT_TRUE(game.StepPastMainEntrance());
    ASSERT_EQ(game.RunScript("press MainUI.OnPressPlayHanlder\nwait 2\n"), 0);
    const auto& playing = GameLevelController::Instance().curGameLevel;
    ASSERT_TRUE(playing.has_value());
    EXPECT_EQ(playing->level, 7);
    // The level number is 7 in both sets, so only the letters prove that the published one is in
    // use.
    EXPECT_EQ(playing->letters, seventh.value("letters", std::string()));
    EXPECT_EQ(engine::Prefs().GetString("qidlang22"), qid) << "the same set is not sent again";
}

// The language popup asks for the new language's sets once the player has
// a user id, and what the server sends for German is what German plays.
TEST_F(ServerClient, SwitchingToGermanAsksForTheGermanSetsAndPlaysThem) {
    auto levels = engine::json::Parse(
        ReadAll(fs::path(WORDGAME_CONTENT_DIR) / "Json" / "Dictionary_Germany.json"));
    ASSERT_TRUE(levels && levels->size() > 8);
    // Level 8's board stands in as level 1, so a single LoadData(1) tells the server's set from
    // the shipped one.
    engine::Json first = (*levels)[7];
    first["level"] = 1;
    first["levelInStage"] = (*levels)[0]["levelInStage"];
    first["stage"] = (*levels)[0]["stage"];
    (*levels)[0] = first;
    const std::string file = (server.Dir() / "german.json").string();
    std::ofstream(file) << engine::json::Dump(*levels);
    const std::string published = server.Operator(
        {"publish-levels", "--db", server.Db(), "--language", "33", "--kind", "main", file});
    ASSERT_NE(published.find("as qid"), std::string::npos) << published;
    const auto answered = [this] {
        const engine::HttpResponse r = engine::HttpClient().GetNow(
            server.Base() + "wordgame/querytable?uid=x&device_id=y&level=1&language=33&qid=0");
        return r.body.find("\"data\"") != std::string::npos;
    };
    for (int i = 0; i < 200 && !answered(); ++i) {
        engine::WaitForWorkerThreadsFor(std::chrono::milliseconds(50));
    }
    engine::Prefs().SetInt("PrefName_LaunchAlready", 1);
    engine::Prefs().SetInt("MaxLevel22", 2);
    Start();
    ASSERT_FALSE(engine::Prefs().GetString("user_id").empty());
    // The German set is already published here, so this shows that starting in another language
    // does not fetch it. Without it, the check after the switch would prove nothing.
    EXPECT_EQ(engine::Prefs().GetString("qidlang33", "none"), "none");

    UIManager::instance->Show(UIManager::PopupMainLanguageUIName);
    game.StepSeconds(1.0);
    ASSERT_EQ(game.RunScript("press PopUpMainLanguageUI.OnPressSetGermanyLanguageHandler\n"
                             "wait 1\n"),
              0)
        << game.Output().back();
    Exchange();
    EXPECT_NE(engine::Prefs().GetString("qidlang33", "none"), "none") << "no German set asked for";
    EXPECT_TRUE(fs::exists(DictionaryManager::CacheFilePath("German")));
    const auto level = DictionaryManager::Instance().LoadData(1);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->letters, first.value("letters", std::string()));
}

TEST_F(ServerClient, APrizeDrawIsAnswered) {
    Start();
    std::vector<int32_t> won;
    int failed = 0;
    CourseHttpRequestHelper& client = CourseHttpRequestHelper::Instance();
    client.onPrizeDrawResult.Add([&won](int32_t id) { won.push_back(id); });
    client.onPrizeDrawFailed.Add([&failed] { ++failed; });
    client.AsyncGetWithWebRequest(HttpRequestType::DO_PRIZE_DRAW);
    game.StepSeconds(0.1);
    Exchange();
    EXPECT_EQ(failed, 0);
    ASSERT_EQ(won.size(), 1U);
    EXPECT_GT(won[0], 0);
    const auto custom = platform::Analytics(platform::kCustomEvents).Recent();
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(custom.empty());
    EXPECT_EQ(custom.back().attributes.value("EVENT_PRIZEDRAW", std::string()),
              "PRIZE_DRAW_SUCCESS");
}

TEST_F(ServerClient, APlayerInChinaSendsNoReport) {
    engine::Prefs().SetString("country", "China");
    Start();
    SolveLevel();
    // Leaving and returning to the app is a further occasion on which something might be sent.
    game.RunScript("pause\nresume\n");
    Exchange();
    // Operator also expects exit code 0, so an empty result comes from an export that worked and
    // not from a failed command.
    EXPECT_TRUE(server.Reports("gamelog").empty());
    EXPECT_TRUE(platform::Analytics(platform::kCustomEvents).Recent().empty());
}

}  // namespace

namespace {

// The wheel against the real server: the draw is the server's, the wheel
// stops on it, the prize is paid and the draw is reported.
class WheelAgainstTheServer : public ServerClient {
protected:
    // Spins the wheel on screen and pays what the server drew; its entry.
    TurnableItemStruct SpinAndReceive() {
        auto* wheel = UIManager::instance->Get<TurnableUI>(UIManager::TurnableUIName);
        EXPECT_NE(wheel, nullptr);
        EXPECT_TRUE(wheel->GetObject().ActiveSelf());
        won.clear();
        CourseHttpRequestHelper::Instance().onPrizeDrawResult.Add(
            engine::ObserverKey::Of(this), [this](int32_t id) { won.push_back(id); });
        // Both balances are taken before the turn; ExpectPaidAndReported compares against them, so
        // it must follow this method.
        coins = CurrencyController::getCoins();
        fingers = BackpackManager::Instance().GetItemNum(BackpackManager::ItemType::Finger);
        wheel->OnButton("OnPressTurn");
        EXPECT_TRUE(wheel->isTurning);
        Exchange();
        // The answer arrived during Exchange; this gives the wheel up to 20 more simulated seconds
        // to come to rest.
        for (int i = 0; i < 200 && wheel->isTurning; ++i) {
            game.StepSeconds(0.1);
        }
        EXPECT_FALSE(wheel->isTurning);
        EXPECT_EQ(won.size(), 1U);
        const TurnableItemStruct entry =
            wheel->itemList.at(static_cast<std::size_t>(wheel->TargetIndex));
        // The wheel must stop on the entry the server drew. The check above does not end the
        // function, so an empty list is handled here instead of being indexed.
        EXPECT_EQ(entry.id, won.empty() ? -1 : won[0]);
        game.StepSeconds(0.6);
        EXPECT_EQ(game.RunScript("press PopUpTurnResultUI.OnPressReceive\nwait 2.5\n"), 0);
        // Delivers the report of the received prize, which the caller then looks up in the
        // database.
        Exchange();
        return entry;
    }

    // Finger prizes are checked by item count, the hint discount by its active state, and other
    // types as coins. It expects exactly one stored row, so a test can spin only once before
    // calling it.
    void ExpectPaidAndReported(const TurnableItemStruct& entry) {
        switch (static_cast<TurnableType>(entry.type)) {
            case TurnableType::Turnable_Finger:
                EXPECT_EQ(BackpackManager::Instance().GetItemNum(BackpackManager::ItemType::Finger),
                          fingers + entry.count);
                break;
            case TurnableType::Turnable_Hint_Discount:
                EXPECT_TRUE(PrizeDrawController::Instance().isHintInDiscount());
                break;
            default:
                EXPECT_EQ(CurrencyController::getCoins(), coins + entry.count);
        }
        const std::vector<engine::Json> rows = server.Reports("lotterylog");
        ASSERT_EQ(rows.size(), 1U);
        const engine::Json& row = rows[0];
        EXPECT_EQ(row.value("gift_id", 0), entry.id);
        EXPECT_EQ(row.value("gift_type", 0), entry.type);
        EXPECT_EQ(row.value("gift_num", 0), entry.count);
        // The report carries the flowers held before the spin was paid, while Flowers() is read
        // after it, so the price is added back: with 0 left, the field must equal the price
        // itself.
        EXPECT_EQ(row.value("flower", -1), Flowers() + PrizeDrawController::FLOWER_EACH_PRIZE_DRAW);
        EXPECT_EQ(row.value("claim", 0), 1);
    }

    std::vector<int32_t> won;
    int coins = 0;
    int fingers = 0;
};

}  // namespace

TEST_F(WheelAgainstTheServer, TheHomeScreenSpinPaysAndReportsTheServersDraw) {
    // A returning player past level 1 starts on the main screen.
    engine::Prefs().SetInt(Luancher::PrefName_LaunchAlready, 1);
    GameLevelController::saveMaxLevel(2);
    GameLevelController::saveCurLevel(false, 2);
    engine::Prefs().SetInt(TurnableUI::PrefKey_TurnableButtonClicked, 1);
    // Exactly the price of one spin, as the check for 0 flowers after it shows.
    BackpackManager::Instance().AddItem(BackpackManager::ItemType::GoldFlower, 10);
    Start();
    ASSERT_TRUE(game.StepPastMainEntrance());
    ASSERT_EQ(game.Value("screens"), "MainUI");
    ASSERT_EQ(game.RunScript("press MainUI.OnPressTurnableBtnEvent\nwait 1\n"), 0);
    const TurnableItemStruct entry = SpinAndReceive();
    EXPECT_EQ(Flowers(), 0);
    ExpectPaidAndReported(entry);
}

// A level that brings the flowers to a spin moves on to the wheel by itself.
TEST_F(WheelAgainstTheServer, TheLevelPassMovesOnToTheWheelWhoseDrawIsPaidAndReported) {
    // No saved level is set here, so the player begins with level 1 instead of the main screen.
    engine::Prefs().SetInt(TurnableUI::PrefKey_TurnableButtonClicked, 1);
    BackpackManager::Instance().AddItem(BackpackManager::ItemType::GoldFlower, 10);
    Start();
    SolveLevel();
    game.StepSeconds(3.0);
    // Nothing was pressed after the last word, so the wheel can only have come up by itself.
    ASSERT_EQ(game.Value("screens"), "TurnableUI");
    const TurnableItemStruct entry = SpinAndReceive();
    ExpectPaidAndReported(entry);
    // The server's wait is on: its popup leaves the wheel for the next level.
    ASSERT_EQ(game.RunScript("press PopUpTurnCountDownUI.OnPressClaim\nwait 1\n"), 0);
    EXPECT_EQ(game.Value("screens"), "PlayUI");
    EXPECT_EQ(game.Value("level.number"), "2");
}
