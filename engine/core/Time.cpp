/*
 * Keeps game, real and fixed time in step. BeginFrame adds the frame's time once, then
 * NextFixedStep is called until it returns false, using up the accumulator; meanwhile GameTime and
 * DeltaTime answer with fixed values.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

double Time::GameTime() const {
    return m_inFixedStep ? m_fixedTime : m_gameTime;
}

float Time::DeltaTime() const {
    return static_cast<float>(m_inFixedStep ? m_fixedDelta : m_gameDelta);
}

void Time::SetFixedDeltaTime(double seconds) {
    // A step of zero would never drain the accumulator, and the fixed loop would not end.
    if (seconds > 0) {
        m_fixedDelta = seconds;
    }
}

void Time::SetTimeScale(double scale) {
    m_timeScale = std::max(0.0, scale);
}

void Time::SetMaximumDeltaTime(double seconds) {
    if (seconds > 0) {
        m_maximumDelta = seconds;
    }
}

void Time::SetTargetFrameRate(int fps) {
    if (fps > 0) {
        m_targetFrameRate = fps;
    }
}

void Time::BeginFrame(double realDelta) {
    m_realDelta = std::max(0.0, realDelta);
    m_realTime += m_realDelta;
    m_gameDelta = m_realDelta * m_timeScale;
    m_gameTime += m_gameDelta;
    // Only the fixed steps are capped: after a stall they do not replay in a burst.
    m_fixedAccumulator += std::min(m_gameDelta, m_maximumDelta);
    ++m_frameCount;
}

bool Time::NextFixedStep() {
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over to the next frame.
    if (m_fixedAccumulator + kEpsilon < m_fixedDelta) {
        m_inFixedStep = false;
        return false;
    }
    m_fixedAccumulator -= m_fixedDelta;
    m_fixedTime += m_fixedDelta;
    m_inFixedStep = true;
    return true;
}

}  // namespace engine
