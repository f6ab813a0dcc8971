// Advances the scene's tweens once per frame, after routines and delayed
// calls, and drops those that completed, were killed or lost their target.
//
//     scene.Tweens().Kill(panel);          // every tween targeting panel
//     std::size_t running = scene.Tweens().Count();
//
// Owned by the Scene; tweens are made through engine/tween/Tweens.h. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Time;

class TweenManager {
public:
    explicit TweenManager(const Time& time);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Add(const std::shared_ptr<detail::TweenCore>& core);
    void Update();
    // Kills every tween and sequence whose target is `target`; returns how many.
    int Kill(const Object& target, bool complete = false);
    void KillAll();
    std::size_t Count() const;
    const Time& GetTime() const { return m_time; }

private:
    const Time& m_time;
    std::vector<std::shared_ptr<detail::TweenCore>> m_tweens;
    bool m_updating = false;
};

}  // namespace engine
