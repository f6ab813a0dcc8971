// Tweens: a value of a target object driven from where it is to where it
// should be over a duration, shaped by an easing, with an optional delay,
// loops (restart or yoyo, a count or forever) and a completion callback.
// Build one with the functions of engine/tween/Tweens.h and configure it
// through this handle in the same frame:
//
//     engine::tween::Scale(panel, 1.0f, 0.5f).SetEase(engine::Ease::OutBack)
//         .OnComplete([this] { OnShowFinish(); });
//
// The scene's TweenManager owns running tweens; a Tween handle only names
// one. A tween starts in the frame after it is made, takes its start value
// when its delay is over, and stops quietly, without its callback, once its
// target is destroyed. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class TweenManager;

enum class LoopType { Restart, Yoyo };

namespace detail {

struct TweenCore {
    virtual ~TweenCore() = default;

    // Time from the start of the delay to the end of the last loop; infinite
    // for endless loops.
    virtual double Length() const;
    // Renders the tween at `position` seconds after its creation (delay
    // included) and completes it when that is past its end.
    virtual void GoTo(double position);
    // Back to the start of its first loop, for a sequence that loops.
    virtual void Rewind();

    void Advance(double dt) { GoTo(position + dt); }
    void Complete();
    bool TargetGone() const {
        return (hasTarget && targetLife.expired()) || (hasLink && linkLife.expired());
    }
    bool Done() const { return completed || killed; }

    Object* target = nullptr;
    std::weak_ptr<const void> targetLife;
    bool hasTarget = false;
    std::weak_ptr<const void> linkLife;
    bool hasLink = false;
    std::int64_t createdFrame = 0;

    float delay = 0;
    float duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Default;
    bool unscaled = false;
    bool paused = false;

    // Takes the start value; called when the delay is over.
    std::function<void()> capture;
    // Applies eased progress (0 start value, 1 end value).
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    double position = 0;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool inSequence = false;

protected:
    void Render(float fraction);
    // Marks it complete and runs its completion callback.
    void Finish();
    void Updated();
};

}  // namespace detail

class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : m_core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count = kForever loops without end; yoyo plays every second loop backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    // Called after every frame the tween changed its value.
    Tween& OnUpdate(std::function<void()> callback);
    // Runs on real time, whatever the time scale.
    Tween& SetUnscaled(bool unscaled = true);
    // Also stops, quietly, when this goes: pass the lifetime of the component
    // whose `this` the callbacks use.
    Tween& SetLink(const Lifetime& life);

    // Stops the tween where it is; with complete, jumps to its end first.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    bool IsActive() const;
    bool IsComplete() const;
    float Elapsed() const;
    float Duration() const;

    const std::shared_ptr<detail::TweenCore>& Core() const { return m_core; }

protected:
    std::shared_ptr<detail::TweenCore> m_core;
};

}  // namespace engine
