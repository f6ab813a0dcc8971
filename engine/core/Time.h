// The scene's three clocks: game time (scaled by timeScale, stops at 0), real
// time (never scaled) and fixed time (advanced in fixed steps), with the frame
// count and the target frame rate the front end paces itself by.
//
//     scene.GetTime().SetFixedDeltaTime(0.05);   // 20 fixed steps a second
//     float dt = scene.GetTime().DeltaTime();
//
// Owned by the Scene, which advances it once per Tick. Main thread only.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr double kDefaultFixedDeltaTime = 0.02;
    static constexpr int kDefaultTargetFrameRate = 45;
    // After a long stall (debugger, suspended window) at most this much game
    // time is made up in fixed steps, so they never replay in a burst.
    static constexpr double kDefaultMaximumDeltaTime = 1.0 / 3.0;
    // Tolerance for comparing accumulated times, so 45 frames of 1/45 s make 1 s.
    static constexpr double kEpsilon = 1e-6;

    // Game time since the scene started; during a fixed step, the fixed time.
    // Fixed time trails game time by less than one fixed step, except after a stall.
    double GameTime() const;
    // Seconds of game time this frame; during a fixed step, the fixed step.
    float DeltaTime() const;
    double UnscaledTime() const { return m_realTime; }
    float UnscaledDeltaTime() const { return static_cast<float>(m_realDelta); }
    double FixedTime() const { return m_fixedTime; }
    float FixedDeltaTime() const { return static_cast<float>(m_fixedDelta); }
    void SetFixedDeltaTime(double seconds);
    float TimeScale() const { return static_cast<float>(m_timeScale); }
    void SetTimeScale(double scale);
    double MaximumDeltaTime() const { return m_maximumDelta; }
    void SetMaximumDeltaTime(double seconds);
    std::int64_t FrameCount() const { return m_frameCount; }
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps);
    bool InFixedStep() const { return m_inFixedStep; }

    // Scene internals: the frame and fixed-step bookkeeping.
    void BeginFrame(double realDelta);
    // True while another fixed step is due this frame; advances fixed time.
    bool NextFixedStep();
    void EndFixedSteps() { m_inFixedStep = false; }

private:
    double m_gameTime = 0;
    double m_gameDelta = 0;
    double m_realTime = 0;
    double m_realDelta = 0;
    double m_fixedTime = 0;
    double m_fixedDelta = kDefaultFixedDeltaTime;
    double m_fixedAccumulator = 0;
    double m_timeScale = 1;
    double m_maximumDelta = kDefaultMaximumDeltaTime;
    std::int64_t m_frameCount = 0;
    int m_targetFrameRate = kDefaultTargetFrameRate;
    bool m_inFixedStep = false;
};

}  // namespace engine
