// wordgame: the game. The window, input and drawing come from the engine's
// desktop front end; with no --scene the game starts as a player meets it
// (start-up screen, then the play screen or the main screen). Headless runs
// can follow a script of player actions or let a bot play levels.
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/Gallery.h"
#include "app/Scenes.h"
#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "board/BoardScene.h"
#include "board/input/SwipeScene.h"
#include "engine/core/Clock.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Memory.h"
#include "engine/io/Threads.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/UrlOpener.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/SoundCatalog.h"
#include "engine/ui/SpriteCatalog.h"
#include "services/ServerUrl.h"
#include "shell/AutoPlayer.h"
#include "shell/GameScene.h"
#include "shell/ScriptRunner.h"

namespace {

// Command-line values that the front end's own AppOptions has no place for; AddDriver and Restart
// read them.
struct RunSettings {
    std::string dataDir;
    std::string clock;
    std::string script;
    std::size_t scriptLine = 0;
    int autoplay = 0;
    std::string screenshotDir;
};

// Written by the driver's callbacks while the app runs and read by main after Run returns. A set
// restartAt takes precedence over any exit code.
struct RunOutcome {
    int exitCode = 0;
    std::optional<std::size_t> restartAt;
};

// "2026-12-22T09:15:00" as a local time (the simulated clock's zone is UTC).
std::optional<engine::WallTime> ParseClock(const std::string& text) {
    static const std::regex form(R"((\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2}))");
    std::smatch m;
    // The whole text must match, so a missing seconds part or a trailing zone letter is refused.
    if (!std::regex_match(text, m, form)) {
        return std::nullopt;
    }
    auto n = [&m](int i) { return std::stoi(m[i]); };
    // The pattern admits only digits, so hours, minutes and seconds need just an upper bound,
    // while month and day must also not be 0.
    if (n(2) < 1 || n(2) > 12 || n(3) < 1 || n(3) > 31 || n(4) > 23 || n(5) > 59 || n(6) > 59) {
        return std::nullopt;
    }
    return engine::SimulatedClock::At(n(1), n(2), n(3), n(4), n(5), n(6));
}

// Counts and sizes as the game can use them (CLI11's own number checks take
// any double, and say so in a very long line).
constexpr int kMaxScreenSide = 8192;
const CLI::Range kCount(0, std::numeric_limits<int>::max(), "NONNEGATIVE");
const CLI::Range kLevelNumber(1, std::numeric_limits<int>::max(), "POSITIVE");
const CLI::Range kScreenSide(1, kMaxScreenSide, "PIXELS");

const CLI::Validator kClockText(
    [](const std::string& text) {
        // CLI11 takes an empty string as accepted and anything else as the error text.
        return ParseClock(text) ? std::string{}
                                : std::string("wants a local time like 2026-12-22T09:15:00");
    },
    "TIME");

// A refused argument is one line; --help tells the rest.
std::string OneLineFailure(const CLI::App*, const CLI::Error& e) {
    return std::string("wordgame: ") + e.what() + " (see --help)\n";
}

// Options that only some scenes read are refused with any other scene
// rather than silently ignored.
void RefuseOptionsOfOtherScenes(const CLI::App& app, const std::string& scene) {
    // Run after parsing, when the scene name is final. A new option that only some scenes read
    // belongs in this table.
    struct SceneOption {
        const char* name;
        std::vector<std::string> scenes;
    };
    const std::vector<SceneOption> table = {
        {"--level", {BoardScene::kSceneName, SwipeScene::kSceneName}},
        {"--solve", {BoardScene::kSceneName}},
        {"--script", {GameScene::kSceneName}},
        {"--autoplay", {GameScene::kSceneName}},
    };
    for (const SceneOption& option : table) {
        // Counts what was typed, not the value held, so an option left at its default never trips
        // the check.
        if (app.count(option.name) > 0 &&
            std::find(option.scenes.begin(), option.scenes.end(), scene) == option.scenes.end()) {
            std::string names;
            for (const std::string& name : option.scenes) {
                // The prefix goes before the first name only, so two scenes read as "--scene board
                // or swipe".
                names += (names.empty() ? "--scene " : " or ") + name;
            }
            // ValidationError is a CLI::ParseError, so the catch in main reports it like any other
            // bad argument.
            throw CLI::ValidationError(option.name, "only " + names + " reads it");
        }
    }
}

// Writes the form ParseClock reads, since Restart hands this text to the new process as --clock.
std::string ClockText(const engine::Clock& clock) {
    const engine::CalendarTime t = clock.Local();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

// Adds the object that plays for the user: a script if there is one, otherwise the bot. With
// neither, the Driver object stays without a component. The callbacks hold app and outcome by
// reference, so both must last as long as the scene runs.
void AddDriver(engine::SdlApp& app, engine::Object& canvas, const RunSettings& settings,
               const std::vector<std::string>& script, RunOutcome& outcome) {
    engine::Object& driver = canvas.CreateChild("Driver");
    // Only records the code and asks the scene to quit; main picks the code up once Run has
    // returned.
    auto finish = [&app, &outcome](int code) {
        outcome.exitCode = code;
        app.GetScene().RequestQuit();
    };
    // std::endl flushes each line, so a program reading the output sees it at once and nothing is
    // left in a buffer that execv would throw away.
    auto print = [](const std::string& line) { std::cout << line << std::endl; };
    if (!script.empty()) {
        ScriptRunner::Host host{
            finish,
            [&app, &outcome](std::size_t next) {
                // Leaves the next line for main, which restarts the program only after the app has
                // been torn down.
                outcome.restartAt = next;
                app.GetScene().RequestQuit();
            },
            [&app](const std::string& file) { return app.SaveScreenshot(file); }, print};
        driver.AddComponent<ScriptRunner>(host).Run(script, settings.scriptLine);
    } else if (settings.autoplay > 0) {
        AutoPlayer::Host host{print,
                              [&app, dir = settings.screenshotDir](int level) {
                                  // Without --screenshot-dir the bot still reports each level
                                  // here, but no picture is written.
                                  if (dir.empty()) {
                                      return;
                                  }
                                  const auto file = std::filesystem::path(dir) /
                                                    ("level_" + std::to_string(level) + ".png");
                                  if (app.SaveScreenshot(file.string())) {
                                      std::cout << "screenshot " << file.string() << std::endl;
                                  }
                              },
                              finish};
        driver.AddComponent<AutoPlayer>(host).Play(settings.autoplay);
    }
}

// Starts the same program again (no shell involved) to go on after `restart`.
int Restart(char** argv, const RunSettings& settings, std::size_t line, const std::string& clock) {
    std::vector<std::string> args;
    for (char** a = argv; *a != nullptr; ++a) {
        const std::string arg = *a;
        if ((arg == "--script-line" || arg == "--clock") && a[1] != nullptr) {
            ++a;
            continue;
        }
        if (arg.rfind("--script-line=", 0) != 0 && arg.rfind("--clock=", 0) != 0) {
            args.push_back(arg);
        }
    }
    args.insert(args.end(), {"--script-line", std::to_string(line), "--clock", clock});
    // Names the folder in use explicitly, so the new process goes on with the same saved data; a
    // --data-dir that was given is already among the copied arguments.
    if (settings.dataDir.empty()) {
        args.insert(args.end(), {"--data-dir", engine::DataFolder().string()});
    }
    // These pointers lead into the strings of args, so args must not change from here on. execv
    // wants the list to end with a null pointer.
    std::vector<char*> raw;
    for (std::string& a : args) {
        raw.push_back(a.data());
    }
    raw.push_back(nullptr);
    // On Linux this link names the running binary, whatever argv[0] or the working folder is.
    // execv returns only when it fails, so the lines after it are the error path.
    execv("/proc/self/exe", raw.data());
    std::perror("restart");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    engine::LimitRetainedMemory();
    CLI::App app{"wordgame: a word puzzle on a board of hexagonal cells"};
    app.failure_message(OneLineFailure);
    engine::AppOptions options;
    options.title = "Word Garden";
    // Set before --scene is added, because capture_default_str takes the value held at that moment
    // for the help text.
    options.scene = GameScene::kSceneName;
    RunSettings settings;
    bool verbose = false;
    app.add_flag("--headless", options.headless,
                 "run without a window or display (software rendering)");
    app.add_option("--scene", options.scene, "scene to start")
        ->capture_default_str()
        ->check(
            CLI::IsMember(std::vector<std::string>{GameScene::kSceneName, BoardScene::kSceneName,
                                                   SwipeScene::kSceneName, Gallery::kSceneName}));
    app.add_option("--screenshot", options.screenshot,
                   "write a PNG of the canvas after --frames frames");
    app.add_option("--frames", options.frames, "frames to run before exiting (0 = until quit)")
        ->check(kCount);
    app.add_option("--width", options.width, "window or canvas width in pixels")
        ->check(kScreenSide);
    app.add_option("--height", options.height, "window or canvas height in pixels")
        ->check(kScreenSide);
    app.add_option("--data-dir", settings.dataDir,
                   "persistent data folder (the log file goes there)");
    app.add_flag("--verbose", verbose, "print the debug log to the terminal too");
    app.add_option("--clock", settings.clock,
                   "local wall clock at start, e.g. 2026-12-22T09:15:00; it then moves with "
                   "the frames")
        ->check(kClockText);
    // The option pointers are kept so that later options can refer to them: --autoplay excludes
    // --script, and --screenshot-dir needs --autoplay.
    auto* scriptOption =
        app.add_option("--script", settings.script, "file of player actions to play")
            ->check(CLI::ExistingFile);
    auto* autoplayOption =
        app.add_option("--autoplay", settings.autoplay, "let a bot solve this many levels")
            ->check(kCount)
            ->excludes(scriptOption);
    app.add_option("--screenshot-dir", settings.screenshotDir,
                   "folder for a screenshot after each autoplayed level")
        ->needs(autoplayOption);
    BoardScene::Options board;
    app.add_option("--level", board.level, "level shown by --scene board or --scene swipe")
        ->capture_default_str()
        ->check(kLevelNumber);
    app.add_option("--solve", board.solve, "words --scene board reveals, 1.6 s apart")
        ->delimiter(',');
    // The empty group hides the option from --help; Restart is what passes it.
    app.add_option("--script-line", settings.scriptLine, "script line to start at")->group("");
    std::string serverUrl;
    app.add_option(
        "--server-url", serverUrl,
        "game server base URL (default: the setting WORDGAME_SERVER_URL; none: offline)");
    std::string ads;
    app.add_option("--ads", ads,
                   "ad networks: none (the default; nothing shown), sim, or sim:KEY=VALUE,... "
                   "with fill (0..1, default 1), load (seconds, default 1), fail (error code of "
                   "an unfilled request, default 3), answer=never, video (seconds, default 5), "
                   "seed; default: the setting WORDGAME_ADS")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return engine::platform::AdNetworkSettings::Parse(text)
                           ? std::string{}
                           : std::string("wants none, sim or sim:fill=0.5,load=2,...");
            },
            "ADS"));
    try {
        app.parse(argc, argv);
        RefuseOptionsOfOtherScenes(app, options.scene);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!settings.dataDir.empty()) {
        // Must come before the log is opened, because the log is given whatever DataFolder()
        // returns at that moment.
        engine::SetDataFolder(settings.dataDir);
    }
    engine::log::Init(engine::DataFolder(), verbose ? spdlog::level::debug : spdlog::level::warn);
    if (!serverUrl.empty() && !ServerUrl::Set(serverUrl)) {
        std::cerr << "--server-url wants an http:// or https:// address\n";
        return 2;
    }
    // The text has passed the validator above and now replaces any value already in the
    // environment; without --ads that value stays in force.
    if (!ads.empty()) {
        ::setenv(engine::platform::AdNetworkSettings::kSetting, ads.c_str(), 1);
    }
    // Zero frames means running until quit, and the picture is taken after the last frame, so a
    // screenshot alone implies one frame.
    if (!options.screenshot.empty() && options.frames == 0) {
        options.frames = 1;
    }
    // This is only a notice; the run goes on.
    if (options.headless && options.frames == 0 && settings.script.empty() &&
        settings.autoplay == 0) {
        std::cerr << "Headless with no --frames, --script or --autoplay: runs until stopped "
                     "(Ctrl+C).\n";
    }
    // The validator has already accepted the text, so start is empty only when --clock was not
    // given, and later code uses it to tell a simulated run from a real one.
    const std::optional<engine::WallTime> start =
        settings.clock.empty() ? std::nullopt : ParseClock(settings.clock);
    std::vector<std::string> script;
    if (!settings.script.empty()) {
        const auto text = engine::ReadTextFile(settings.script);
        if (!text) {
            std::cerr << "cannot read the script " << settings.script << "\n";
            return 2;
        }
        script = ScriptRunner::Split(*text);
    }
    if (!settings.screenshotDir.empty()) {
        std::filesystem::create_directories(settings.screenshotDir);
    }

    // Built in every run, but the scene gets it only when --clock was given, so the date here is
    // just a filler. It is declared outside the block below so that it outlives the app whose
    // frame hook refers to it.
    engine::SimulatedClock clock(start.value_or(engine::SimulatedClock::At(2026, 1, 1, 12, 0, 0)));
    RunOutcome outcome;
    GameArt::Register(engine::SpriteCatalog::Instance());
    GameSounds::Register(engine::SoundCatalog::Instance());
    RegisterScenes(board);
    engine::SdlApp::RegisterScene(GameScene::kSceneName,
                                  [&](engine::SdlApp& sdl, engine::Object& canvas) {
                                      GameScene::Build(canvas);
                                      AddDriver(sdl, canvas, settings, script, outcome);
                                  });
    int code = 0;
    {
        // The block makes sure the app is destroyed before Restart replaces the process.
        engine::SdlApp sdl(options);
        // With a window, addresses open in the desktop's browser; headless
        // runs only log them.
        engine::platform::DesktopUrlOpener desktopOpener;
        if (!options.headless) {
            engine::platform::UrlOpener::Set(&desktopOpener);
        }
        // With --clock the scene follows the simulated clock, and a headless run without it gets
        // the system clock. A windowed run without it keeps the clock the scene already has.
        if (start || options.headless) {
            engine::Scene& scene = sdl.GetScene();
            scene.SetClock(start ? static_cast<const engine::Clock&>(clock)
                                 : engine::SystemClock::Shared());
            if (start) {
                // The simulated time moves only here, by each frame's unscaled length: 60 frames
                // of 1/60 s take 09:15:00 to 09:15:01 however long they really took.
                scene.PostFrameHooks().Add([&scene, &clock] {
                    clock.Advance(
                        std::chrono::duration<double>(scene.GetTime().UnscaledDeltaTime()));
                });
            }
        }
        code = sdl.Run();
        // Level-set parses and cache writes publish into the game's tables:
        // none may outlive them.
        engine::WaitForWorkerThreads();
        // The opener lives in this block, so the global pointer is cleared before it is destroyed.
        engine::platform::UrlOpener::Set(nullptr);
    }
    if (outcome.restartAt) {
        // Passes on the time the simulated clock has reached, or the current system time. Either
        // way the new process gets --clock and so runs on simulated time.
        return Restart(argv, settings, *outcome.restartAt,
                       start ? ClockText(clock) : ClockText(engine::SystemClock::Shared()));
    }
    // A failure reported by the app itself outranks the script's or the bot's result.
    return code != 0 ? code : outcome.exitCode;
}
