// Drives a headless scene for tests: a simulated wall clock that advances
// with every simulated frame, a temporary data folder removed afterwards,
// frame stepping at 1/45 s and injected pointer and Back key events.
//
//     engine::test::SceneDriver driver;
//     driver.Tap({0, -300});  driver.StepSeconds(0.5);
//
// Owns its scene, clock and folder. Main (test) thread only.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine::test {

class SceneDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 45.0;

    explicit SceneDriver(WallTime start = SimulatedClock::At(2026, 3, 10, 12, 0, 0));
    SceneDriver(const SceneDriver&) = delete;
    SceneDriver& operator=(const SceneDriver&) = delete;
    ~SceneDriver();

    Scene& GetScene() { return m_scene; }
    Object& Root() { return m_scene.Root(); }
    SimulatedClock& Clock() { return m_clock; }
    const std::filesystem::path& DataDir() const { return m_dataDir; }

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
    Vec2 ToScreen(Vec2 world) { return m_scene.GetInput().WorldToScreen(world); }

    SimulatedClock m_clock;
    Scene m_scene;
    std::filesystem::path m_dataDir;
    double m_frameSeconds = kFrameSeconds;
};

}  // namespace engine::test
