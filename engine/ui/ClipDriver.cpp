/*
 * Runs the current clip and, during a cross-fade, the one before it. StartClip binds the new clip
 * and writes its first pose at once; Update then advances the playheads, writes the blended pose
 * and only afterwards notifies observers, who may start another clip from there.
 */
#include "engine/ui/ClipDriver.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

namespace engine {

void ClipDriver::SetSpeed(float speed) {
    m_speed = speed;
    m_current.SetSpeed(speed);
}

void ClipDriver::Stop() {
    m_current.Retract();
    m_current = ClipPlayback{};
    m_previous = ClipPlayback{};
}

bool ClipDriver::StartClip(std::string_view name, bool loop, float fade) {
    const Clip* clip = ClipLibrary::Instance().Find(name);
    if (!clip) {
        spdlog::warn("clip player {}: no clip \"{}\"", GetObject().Path(), name);
        return false;
    }
    m_current.Retract();
    if (fade > 0.0f && m_current.Valid()) {
        // Retract has already taken back the old offsets, so this copy serves only as a source of
        // values to blend from; m_current does the writing.
        m_previous = m_current;
        m_fade = fade;
        m_fadeElapsed = 0.0f;
    } else {
        m_previous = ClipPlayback{};
        m_fade = 0.0f;
    }
    m_current = ClipPlayback(GetObject(), *clip, loop, m_speed);
    m_current.Apply(m_previous.Valid() ? &m_previous : nullptr, 0.0f);
    return true;
}

void ClipDriver::Update(float deltaTime) {
    if (!m_current.Valid() || m_current.Finished()) {
        return;
    }
    std::vector<std::string> events;
    m_current.Advance(deltaTime, events);
    float weight = 1.0f;
    if (m_previous.Valid()) {
        std::vector<std::string> ignored;
        m_previous.Advance(deltaTime, ignored);
        m_fadeElapsed += deltaTime;
        // StartClip sets m_fade above zero whenever it keeps a previous clip. With a fade of 0.2
        // s, 0.05 s elapsed gives a weight of 0.25.
        weight = std::min(1.0f, m_fadeElapsed / m_fade);
        if (weight >= 1.0f) {
            m_previous = ClipPlayback{};
        }
    }
    m_current.Apply(m_previous.Valid() ? &m_previous : nullptr, weight);
    // Both are read before the notifications, since an observer may replace m_current.
    std::string name = m_current.Name();
    bool finished = m_current.Finished();
    for (const std::string& e : events) {
        if (e.empty()) {
            m_onComplete.Notify(name);
        } else {
            m_onEvent.Notify(e);
        }
    }
    // An observer may have started another clip already.
    if (finished && m_current.Name() == name && m_current.Finished()) {
        OnClipFinished(name);
    }
}

}  // namespace engine
