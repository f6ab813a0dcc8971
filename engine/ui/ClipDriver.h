// ClipDriver: the shared engine of the three clip players (Animator,
// ClipPlayer, SkeletonPlayer): the playing clip, an optional cross-fade from
// the previous one, speed, and observers for clip events and completions.
// Disabling the component freezes the pose where it is.
//
//   player.OnComplete().Add([](const std::string& clip) { Next(clip); });
//
// Clips come from ClipLibrary; the object owns the driver. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ObserverList.h"
#include "engine/ui/ClipPlayback.h"

namespace engine {

class ClipDriver : public Component {
public:
    ObserverList<const std::string&>& OnEvent() { return m_onEvent; }
    // The clip's name, each time a pass of it completes (every loop, too).
    ObserverList<const std::string&>& OnComplete() { return m_onComplete; }

    float Speed() const { return m_speed; }
    void SetSpeed(float speed);
    const std::string& CurrentClip() const { return m_current.Name(); }
    bool IsPlaying() const { return m_current.Valid() && !m_current.Finished(); }
    bool IsPlaying(std::string_view clip) const { return IsPlaying() && m_current.Name() == clip; }
    // Stops where it is; the pose stays but position and rotation offsets are taken back.
    void Stop();

protected:
    ClipDriver() = default;
    // The speed, not the playing clip nor the observers.
    ClipDriver(const ClipDriver& other) : Component(other), m_speed(other.m_speed) {}

    // Starts a clip by name, cross-fading over `fade` seconds; false (logged)
    // when the library has no such clip.
    bool StartClip(std::string_view name, bool loop, float fade);
    void Update(float deltaTime) override;
    void SetCurrentLoop(bool loop) { m_current.SetLoop(loop); }
    // After the completion observers, for a clip that will not play on.
    virtual void OnClipFinished(const std::string&) {}

private:
    ObserverList<const std::string&> m_onEvent;
    ObserverList<const std::string&> m_onComplete;
    ClipPlayback m_current;
    ClipPlayback m_previous;
    float m_fade = 0.0f;
    float m_fadeElapsed = 0.0f;
    float m_speed = 1.0f;
};

}  // namespace engine
