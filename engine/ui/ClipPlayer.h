// ClipPlayer: plays named animation clips on its object ("Scale",
// "HintLight", "WordInfo", "Cell_Breath", "GoldFlowerShow", ...), one at a
// time, with cross-fades, optionally starting one when enabled.
//
//   player.Play("WordInfo");
//   player.CrossFade("Scale", 0.2f);
//
// The object owns it. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/ClipDriver.h"

namespace engine {

class ClipPlayer : public ClipDriver {
public:
    // Played from the start each time the component is enabled; "" = none.
    void SetPlayOnEnable(std::string clip) { m_playOnEnable = std::move(clip); }
    void SetLoop(bool loop) { m_loop = loop; }

    // Restarts the clip; false when there is no such clip.
    bool Play(std::string_view clip) { return StartClip(clip, m_loop, 0.0f); }
    bool CrossFade(std::string_view clip, float seconds = 0.25f) {
        return StartClip(clip, m_loop, seconds);
    }

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<ClipPlayer>(*this);
    }

protected:
    void OnEnable() override;
    // Covers a clip set after the component was enabled (screen files do so).
    void Start() override;

private:
    std::string m_playOnEnable;
    bool m_loop = false;
};

// SkeletonPlayer: named animations of a multi-part figure ("tong_idle",
// "leaf_bg_appear_up", "open", ...): each is a clip whose tracks move the
// figure's parts. Switching mixes from the old pose over `MixDuration`;
// queued animations follow when the current one completes.
//
//   skeleton.SetAnimation("tong_appear_02", true);
//   skeleton.AddAnimation("tong_idle", true);
class SkeletonPlayer : public ClipDriver {
public:
    float MixDuration() const { return m_mix; }
    void SetMixDuration(float seconds) { m_mix = seconds; }
    // Clear the current animation whenever the component is disabled.
    void SetClearOnDisable(bool on) { m_clearOnDisable = on; }

    bool SetAnimation(std::string_view name, bool loop);
    // Plays after the current pass completes (after the queue before it).
    void AddAnimation(std::string name, bool loop);
    void ClearTracks();
    // Stops looping at the end of the current pass.
    void SetLooping(bool loop);
    bool Looping() const { return m_looping; }

    // The settings; no queued animations.
    std::unique_ptr<Component> Clone() const override;

protected:
    void OnDisable() override;
    void OnClipFinished(const std::string& clip) override;

private:
    struct Queued {
        std::string name;
        bool loop;
    };

    std::vector<Queued> m_queue;
    float m_mix = 0.15f;
    bool m_clearOnDisable = false;
    bool m_looping = false;
};

}  // namespace engine
