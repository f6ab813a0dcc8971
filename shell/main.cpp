// wordgame: the game. The window, input and drawing come from the engine's
// desktop front end; with no --scene the game starts as a player meets it
// (start-up screen, then the play screen or the main screen). Headless runs
// can follow a script of player actions or let a bot play levels.
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "board/input/SwipeScene.h"
#include "engine/core/Clock.h"
#include "engine/io/Files.h"
#include "engine/io/Threads.h"
#include "engine/sdl/Gallery.h"
#include "engine/sdl/SdlApp.h"
#include "services/ServerUrl.h"
#include "shell/AutoPlayer.h"
#include "shell/GameScene.h"
#include "shell/ScriptRunner.h"

namespace {

// Command-line values that the engine's own AppOptions does not cover. dataDir repeats the option
// as given, so Restart can tell whether the folder was named on the command line.
struct RunSettings {
    std::string dataDir;
    std::string clock;
    std::string script;
    std::size_t scriptLine = 0;
    int autoplay = 0;
    std::string screenshotDir;
};

// Filled by the driver's callbacks during the run and read by main after the app is gone. A set
// restartAt takes precedence over the exit code.
struct RunOutcome {
    int exitCode = 0;
    std::optional<std::size_t> restartAt;
};

// "2026-12-22T09:15:00" as a local time (the simulated clock's zone is UTC).
std::optional<engine::WallTime> ParseClock(const std::string& text) {
    static const std::regex form(R"((\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2}))");
    std::smatch m;
    if (!std::regex_match(text, m, form)) {
        return std::nullopt;
    }
    auto n = [&m](int i) { return std::stoi(m[i]); };
    // The pattern fixes the digit counts, so stoi cannot fail, but it lets numbers out of range
    // through: "2026-12-22T24:00:00" matches and is turned down here for its hour.
    if (n(2) < 1 || n(2) > 12 || n(3) < 1 || n(3) > 31 || n(4) > 23 || n(5) > 59 || n(6) > 59) {
        return std::nullopt;
    }
    return engine::SimulatedClock::At(n(1), n(2), n(3), n(4), n(5), n(6));
}

// Writes the form ParseClock reads, because Restart passes this text on as --clock. Fractions of a
// second are lost.
std::string ClockText(const engine::Clock& clock) {
    const engine::CalendarTime t = clock.Local();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

// A script wins over autoplay when both are given; with neither, the driver object stays without a
// component and the game runs for the player. The callbacks hold references to app and outcome, so
// both must outlive the scene.
void AddDriver(engine::SdlApp& app, engine::Object& canvas, const RunSettings& settings,
               const std::vector<std::string>& script, RunOutcome& outcome) {
    engine::Object& driver = canvas.CreateChild("Driver");
    auto finish = [&app, &outcome](int code) {
        outcome.exitCode = code;
        app.GetScene().RequestQuit();
    };
    // The flush at each line matters before a restart: execv replaces the process without flushing
    // its output buffers.
    auto print = [](const std::string& line) { std::cout << line << std::endl; };
    if (!script.empty()) {
        ScriptRunner::Host host{
            finish,
            [&app, &outcome](std::size_t next) {
                // Only notes the line and asks the scene to quit. The new process starts from
                // main, after the app has closed and the worker threads have finished.
                outcome.restartAt = next;
                app.GetScene().RequestQuit();
            },
            [&app](const std::string& file) { return app.SaveScreenshot(file); }, print};
        driver.AddComponent<ScriptRunner>(host).Run(script, settings.scriptLine);
    } else if (settings.autoplay > 0) {
        AutoPlayer::Host host{print,
                              [&app, dir = settings.screenshotDir](int level) {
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
        // The old values are dropped in both spellings, "--clock X" and "--clock=X", so the pair
        // appended below is the only one. The extra step skips the separate value, which would
        // otherwise stay behind as a stray argument.
        if ((arg == "--script-line" || arg == "--clock") && a[1] != nullptr) {
            ++a;
            continue;
        }
        if (arg.rfind("--script-line=", 0) != 0 && arg.rfind("--clock=", 0) != 0) {
            args.push_back(arg);
        }
    }
    args.insert(args.end(), {"--script-line", std::to_string(line), "--clock", clock});
    // Names the folder this run used, so that the new process goes on with the same saved data.
    if (settings.dataDir.empty()) {
        args.insert(args.end(), {"--data-dir", engine::DataFolder().string()});
    }
    std::vector<char*> raw;
    // The pointers lead into the strings of args, so args must not change from here on. execv
    // expects the list to end with a null pointer.
    for (std::string& a : args) {
        raw.push_back(a.data());
    }
    raw.push_back(nullptr);
    // This Linux path leads to the running program whatever argv[0] or the search path says. execv
    // returns only on failure, so the lines after it need no check.
    execv("/proc/self/exe", raw.data());
    std::perror("restart");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"wordgame: a word puzzle on a board of hexagonal cells"};
    engine::AppOptions options;
    options.scene = GameScene::kSceneName;
    RunSettings settings;
    app.add_flag("--headless", options.headless,
                 "run without a window or display (software rendering)");
    app.add_option("--scene", options.scene, "scene to start")->capture_default_str();
    app.add_option("--screenshot", options.screenshot,
                   "write a PNG of the canvas after --frames frames");
    app.add_option("--frames", options.frames, "frames to run before exiting (0 = until quit)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--width", options.width, "window or canvas width in pixels");
    app.add_option("--height", options.height, "window or canvas height in pixels");
    app.add_option("--data-dir", options.dataDir,
                   "persistent data folder (the log file goes there)");
    app.add_option("--clock", settings.clock,
                   "local wall clock at start, e.g. 2026-12-22T09:15:00; it then moves with "
                   "the frames");
    app.add_option("--script", settings.script, "file of player actions to play")
        ->check(CLI::ExistingFile);
    app.add_option("--autoplay", settings.autoplay, "let a bot solve this many levels")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot-dir", settings.screenshotDir,
                   "folder for a screenshot after each autoplayed level");
    BoardScene::Options board;
    app.add_option("--level", board.level, "level shown by --scene board or --scene swipe")
        ->capture_default_str();
    app.add_option("--solve", board.solve, "words --scene board reveals, 1.6 s apart")
        ->delimiter(',');
    // The empty group hides the option from the help text; it is meant for Restart.
    app.add_option("--script-line", settings.scriptLine, "script line to start at")->group("");
    std::string serverUrl;
    app.add_option(
        "--server-url", serverUrl,
        "game server base URL (default: the setting WORDGAME_SERVER_URL; none: offline)");
    // The macro returns from main on a parse error and also after --help, so the code below sees
    // only options that passed their checks.
    CLI11_PARSE(app, argc, argv);
    if (!serverUrl.empty() && !ServerUrl::Set(serverUrl)) {
        std::cerr << "--server-url wants an http:// or https:// address\n";
        return 2;
    }
    // Zero frames means running until quit, so a screenshot asked for without a count gets a
    // single frame.
    if (!options.screenshot.empty() && options.frames == 0) {
        options.frames = 1;
    }
    std::optional<engine::WallTime> start;
    // The assignment inside the condition is intended: without --clock, start stays empty and that
    // later selects the clock; a text that does not parse ends the program with 2.
    if (!settings.clock.empty() && !(start = ParseClock(settings.clock))) {
        std::cerr << "--clock wants a local time like 2026-12-22T09:15:00\n";
        return 2;
    }
    std::vector<std::string> script;
    if (!settings.script.empty()) {
        const auto text = engine::ReadTextFile(settings.script);
        if (!text) {
            std::cerr << "cannot read the script " << settings.script << "\n";
            return 2;
        }
        script = ScriptRunner::Split(*text);
    }
    settings.dataDir = options.dataDir;
    // Set before the app and its scene exist, so whatever they read or write while starting
    // already uses this folder.
    if (!settings.dataDir.empty()) {
        engine::SetDataFolder(settings.dataDir);
    }
    if (!settings.screenshotDir.empty()) {
        std::filesystem::create_directories(settings.screenshotDir);
    }

    // Declared outside the app's block because the scene and its frame hook refer to it until they
    // are destroyed. The noon default only gives the object a value; without --clock the scene
    // never receives it.
    engine::SimulatedClock clock(start.value_or(engine::SimulatedClock::At(2026, 1, 1, 12, 0, 0)));
    RunOutcome outcome;
    engine::RegisterGalleryScene();
    BoardScene::Register(board);
    SwipeScene::Register({board.level});
    // The builder captures main's locals by reference, which holds because they all outlive the
    // app. The driver is added after the game's own objects are built.
    engine::SdlApp::RegisterScene(GameScene::kSceneName,
                                  [&](engine::SdlApp& sdl, engine::Object& canvas) {
                                      GameScene::Build(canvas);
                                      AddDriver(sdl, canvas, settings, script, outcome);
                                  });
    int code = 0;
    {
        engine::SdlApp sdl(options);
        if (start || options.headless) {
            engine::Scene& scene = sdl.GetScene();
            // The cast gives both branches the type const Clock&, so the scene gets the clock
            // object itself and sees the hook's advances. A headless run without --clock takes the
            // system clock; a windowed one keeps what the app set up.
            scene.SetClock(start ? static_cast<const engine::Clock&>(clock)
                                 : engine::SystemClock::Shared());
            if (start) {
                // Unscaled time keeps the wall clock moving when the game slows or stops its own
                // time. Sixty frames of 1/60 s move it by one second.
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
    }
    // With --clock, the new process goes on from the simulated time reached. Without it, the
    // current system time is passed instead, so from the restart on the clock is simulated as
    // well.
    if (outcome.restartAt) {
        return Restart(argv, settings, *outcome.restartAt,
                       start ? ClockText(clock) : ClockText(engine::SystemClock::Shared()));
    }
    // A failure of the app itself outranks the code the script or the bot reported.
    return code != 0 ? code : outcome.exitCode;
}
