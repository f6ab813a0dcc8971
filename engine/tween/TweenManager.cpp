/*
 * Keeps the list of running tweens and advances each on scaled or real frame time. Add stamps a
 * tween with the current frame, and Update skips it until a later one. Ended tweens are first
 * marked, then erased once the loop is over.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

TweenManager::TweenManager(const Time& time) : m_time(time) {}

void TweenManager::Add(const std::shared_ptr<detail::TweenCore>& core) {
    core->createdFrame = m_time.FrameCount();
    m_tweens.push_back(core);
}

void TweenManager::Update() {
    const std::int64_t frame = m_time.FrameCount();
    const double scaled = m_time.DeltaTime();
    const double real = m_time.UnscaledDeltaTime();
    // Tweens made by a callback wait for the next frame, so none runs ahead of its clock.
    m_updating = true;
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count && i < m_tweens.size(); ++i) {
        // A copy, because a callback may add a tween and so move the vector's storage while this
        // core is running.
        const std::shared_ptr<detail::TweenCore> core = m_tweens[i];
        if (core->Done() || core->inSequence || core->paused || core->createdFrame >= frame) {
            continue;
        }
        core->Advance(core->unscaled ? real : scaled);
    }
    m_updating = false;
    std::erase_if(m_tweens, [](const auto& core) { return core->Done() || core->inSequence; });
}

int TweenManager::Kill(const Object& target, bool complete) {
    int killed = 0;
    for (const auto& core : m_tweens) {
        if (core->target == &target && !core->Done() && !core->inSequence) {
            if (complete) {
                // Must come before the mark, since Complete does nothing on a killed core.
                core->Complete();
            }
            core->killed = true;
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll() {
    for (const auto& core : m_tweens) {
        core->killed = true;
    }
    // During Update the cores are only marked; the erase at its end drops them.
    if (!m_updating) {
        m_tweens.clear();
    }
}

std::size_t TweenManager::Count() const {
    // A tween that lost its target stays listed until GoTo marks it, so it is left out here.
    return static_cast<std::size_t>(std::count_if(
        m_tweens.begin(), m_tweens.end(),
        [](const auto& c) { return !c->Done() && !c->inSequence && !c->TargetGone(); }));
}

}  // namespace engine
