// Drives a headless scene for tests: a simulated wall clock that advances
// with every simulated frame, a temporary data folder (made the process's
// data folder, with a fresh SQLite preference store in it or a copy of a
// saved folder's, both removed afterwards), the shared random generator
// seeded, frame stepping at 1/45 s and injected pointer and Back key events.
//
//     engine::test::SceneDriver driver;
//     driver.Tap({0, -300});  driver.StepSeconds(0.5);
//
// Owns its scene, clock, folder and store. Main (test) thread only; one
// driver at a time, since the data folder and the store are process-wide.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"

namespace engine::test {

class SceneDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 45.0;

    struct Options {
        WallTime start = SimulatedClock::At(2026, 3, 10, 12, 0, 0);
        int utcOffsetSeconds = 0;
        // A SQLite store in the data folder, as the game has; else one in memory.
        bool sqlitePrefs = true;
        std::uint32_t randomSeed = 1;
        // A saved data folder whose files are copied in before the store opens.
        std::filesystem::path dataFrom = {};
    };

    SceneDriver() : SceneDriver(Options{}) {}
    explicit SceneDriver(WallTime start) : SceneDriver(Options{start}) {}
    explicit SceneDriver(const Options& options);
    SceneDriver(const SceneDriver&) = delete;
    SceneDriver& operator=(const SceneDriver&) = delete;
    ~SceneDriver();

    Scene& GetScene() { return m_scene; }
    Object& Root() { return m_scene.Root(); }
    SimulatedClock& Clock() { return m_clock; }
    const std::filesystem::path& DataDir() const { return m_folder.path; }

    // Each frame first moves the wall clock, then ticks the scene.
    void Step(int frames = 1);
    // Enough whole frames to cover `seconds` (at least one).
    void StepSeconds(double seconds);
    // Steps until `done` holds or `maxSeconds` pass; true if it held.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds);
    void SetFrameSeconds(double seconds) { m_frameSeconds = seconds; }
    double FrameSeconds() const { return m_frameSeconds; }

    // Pointer events at world (canvas) positions; they take effect next frame.
    void PointerDown(Vec2 world);
    void PointerMove(Vec2 world);
    void PointerUp(Vec2 world);
    // Down, one frame, up, one frame.
    void Tap(Vec2 world);
    // Down at the first point, a frame per point, up at the last, one frame after.
    void Drag(const std::vector<Vec2>& world);
    // Back key, then one frame.
    void PressBack();

private:
    // Made first and removed last, after the store in it is closed.
    struct TempFolder {
        TempFolder();
        ~TempFolder();
        std::filesystem::path path;
    };

    Vec2 ToScreen(Vec2 world) { return m_scene.GetInput().WorldToScreen(world); }

    TempFolder m_folder;
    ScopedPrefStore m_prefs;
    SimulatedClock m_clock;
    Scene m_scene;
    double m_frameSeconds = kFrameSeconds;
};

}  // namespace engine::test
