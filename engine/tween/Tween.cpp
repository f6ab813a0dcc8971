/*
 * Moves a tween along its own clock and forwards the public handle's calls to the shared core.
 * Advance adds frame time to the position, and GoTo turns the total into a loop number, a fraction
 * and a call to apply. Once a core is completed or killed, GoTo ignores it. Without a core the
 * handle's setters do nothing and its queries return false or zero.
 */
#include "engine/tween/Tween.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Time.h"

namespace engine {
namespace detail {
namespace {

// A std::exception ends here as a log line, so it does not break off the update of the remaining
// tweens.
void RunCallback(const std::function<void()>& callback, const char* what) {
    if (!callback) {
        return;
    }
    try {
        callback();
    } catch (const std::exception& e) {
        spdlog::error("tween {} callback threw: {}", what, e.what());
    }
}

}  // namespace

double TweenCore::Length() const {
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5.
    return delay + static_cast<double>(duration) * std::max(1, loops);
}

void TweenCore::GoTo(double to) {
    if (Done()) {
        return;
    }
    position = to;
    if (TargetGone()) {
        killed = true;
        return;
    }
    const double local = to - delay;
    if (local < 0) {
        return;
    }
    // The start value is taken once. Rewind leaves this flag set, so a repeated run starts from
    // the same value.
    if (!started) {
        started = true;
        if (capture) {
            capture();
        }
    }
    const int count = std::max(1, loops);
    const bool yoyo = loopType == LoopType::Yoyo;
    // An even number of yoyo loops ends on the way back, at the start value.
    const float last = yoyo && count % 2 == 0 ? 0.0f : 1.0f;
    // A zero duration finishes here even with endless loops, before the division below.
    if (duration <= 0 || (loops >= 0 && local + Time::kEpsilon >= double(duration) * count)) {
        Render(last);
        Finish();
        return;
    }
    // With duration 0.5 and local 0.7, loop is 1 and fraction 0.4; yoyo turns that into 0.6.
    const double loop = std::floor(local / duration);
    float fraction = static_cast<float>((local - loop * duration) / duration);
    if (yoyo && static_cast<long long>(loop) % 2 == 1) {
        fraction = 1 - fraction;
    }
    Render(fraction);
    Updated();
}

void TweenCore::Rewind() {
    completed = false;
    position = 0;
    if (started) {
        Render(0);
    }
}

void TweenCore::Complete() {
    if (Done()) {
        return;
    }
    // An endless tween has no end to jump to, so it stops without its completion callback.
    if (loops < 0) {
        killed = true;
        return;
    }
    GoTo(Length());
}

void TweenCore::Render(float fraction) {
    if (apply) {
        apply(Evaluate(ease, fraction));
    }
}

void TweenCore::Updated() {
    RunCallback(onUpdate, "update");
}

void TweenCore::Finish() {
    // Set before the callback, so a Kill(true) made inside it cannot complete the tween again.
    completed = true;
    RunCallback(onComplete, "completion");
}

}  // namespace detail

Tween& Tween::SetEase(Ease ease) {
    if (m_core) {
        m_core->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (m_core) {
        m_core->delay = std::max(0.0f, seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (m_core) {
        m_core->loops = count < 0 ? kForever : std::max(1, count);
        m_core->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (m_core) {
        m_core->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (m_core) {
        m_core->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (m_core) {
        m_core->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::SetLink(const Lifetime& life) {
    if (m_core) {
        m_core->linkLife = life.Watch();
        // An empty weak_ptr also reads as expired; the flag tells "no link" from a lost one.
        m_core->hasLink = true;
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (!m_core) {
        return;
    }
    if (complete) {
        m_core->Complete();
    }
    m_core->killed = true;
}

void Tween::Pause() {
    if (m_core) {
        m_core->paused = true;
    }
}

void Tween::Play() {
    if (m_core) {
        m_core->paused = false;
    }
}

bool Tween::IsActive() const {
    return m_core && !m_core->Done() && !m_core->TargetGone();
}

bool Tween::IsComplete() const {
    return m_core && m_core->completed;
}

float Tween::Elapsed() const {
    return m_core ? static_cast<float>(m_core->position) : 0.0f;
}

float Tween::Duration() const {
    return m_core ? static_cast<float>(m_core->Length()) : 0.0f;
}

}  // namespace engine
