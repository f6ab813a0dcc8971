// Boots the real game headless for tests: the game's first scene on a canvas
// of 720 x 1280 (or a given size), a simulated clock, a temporary data folder
// with its own preference store; then steps frames, swipes words across the
// real wheel with injected pointer events, taps objects by name path, runs
// scripts and reads state the way the headless program prints it.
//
//     GameDriver game;   game.Boot();   game.StepUntilStarted();
//     game.Swipe("LATE");   EXPECT_EQ(game.Value("items.coins"), "200");
//
// Owns its SceneDriver (scene, clock, folder, store). One driver at a time.
// Main (test) thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "tests/support/SceneDriver.h"

class GameDriver {
public:
    struct Options {
        engine::WallTime start = engine::SimulatedClock::At(2026, 12, 22, 9, 15, 0);
        int width = 720;
        int height = 1280;
        // A saved data folder to start from (copied; the original is untouched).
        std::filesystem::path dataFrom = {};
    };

    GameDriver() : GameDriver(Options{}) {}
    explicit GameDriver(const Options& options);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    engine::test::SceneDriver& Driver() { return *m_driver; }
    engine::Scene& Scene() { return m_driver->GetScene(); }
    engine::Object& Canvas() { return *m_canvas; }

    // Builds the game's first scene (the start-up screen starts loading).
    void Boot();
    // The game as after a quit and a new start on the same data and clock.
    void Restart();
    // Marks every tutorial step finished, as for a player past the tutorial,
    // so that its overlay and its locked words stay out of the way. Call it
    // before Boot.
    static void SkipTutorial();
    // The day's login gift claimed (the driver's today is 2026-12-22) and the
    // main screen's daily guide seen, so that nothing covers the main screen
    // or the board. Call it before Boot.
    static void ClaimTodaysGift();
    // Steps until the start-up screen has routed and gone; false on time-out.
    // Screens parse on worker threads in real time while frames are
    // simulated, so this may take many simulated seconds.
    bool StepUntilStarted(double maxSeconds = 300.0);
    void StepSeconds(double seconds) { m_driver->StepSeconds(seconds); }
    // On the main screen: past its entrance (the stones come after 1 s), with
    // the daily gift, when it came, closed unclaimed. False when it stays up.
    bool StepPastMainEntrance();

    // A swipe of word across the wheel; false when the wheel cannot spell it.
    bool Swipe(const std::string& word);
    // A click on the object at the name path; false when there is none.
    bool Tap(const std::string& path);
    // A click on the centre of an object found otherwise (a cell of the board).
    void Tap(const engine::Object& target);

    // What `print WHAT` writes, and the value `expect` compares.
    std::vector<std::string> Print(const std::string& what) const;
    // The answers of the level on the board, in line order.
    std::vector<std::string> BoardAnswers() const;
    std::string Value(const std::string& what) const;

    // Runs a script to its end (or maxSeconds of game time); the exit status
    // it asked for, and every line it wrote in Output(). After a `restart`
    // the script goes on once the start-up screen has routed again.
    int RunScript(const std::string& text, double maxSeconds = 120.0);
    const std::vector<std::string>& Output() const { return m_output; }

private:
    void Tear();

    Options m_options;
    std::unique_ptr<engine::test::SceneDriver> m_driver;
    engine::Object* m_canvas = nullptr;
    std::vector<std::string> m_output;
    std::optional<int> m_exit;
    std::optional<std::size_t> m_restartAt;
};
