// A timeline of tweens and callbacks played as one tween. Steps are placed
// one after another (Append), beside the last appended one (Join) or at a
// given time (Insert). The sequence keeps one clock, so the time a step
// overshoots in a frame is already spent inside the next step.
//
//     engine::Sequence s = engine::tween::NewSequence(owner);
//     s.Append(engine::tween::MoveLocal(a, {0, 100, 0},
//     0.3f)).AppendInterval(0.2f).AppendCallback(Done);
//
// The sequence owns its steps; they leave the manager's own list. Loops of a
// sequence restart it (yoyo is for single tweens); its timeline is linear
// (each step has its own easing). Build it in the frame it is made. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

namespace detail {

struct SequenceCore : TweenCore {
    struct Step {
        double at = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
    };

    double Length() const override;
    void GoTo(double position) override;
    void Rewind() override;

    void Place(double at, Step step);
    void RenderCycle(double t);
    void RewindSteps();

    std::vector<Step> steps;
    double span = 0;
    double lastAppendAt = 0;
    long long cycle = 0;
};

}  // namespace detail

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

    Sequence& Append(const Tween& tween);
    // Starts with the step appended last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    detail::SequenceCore* Core() const;
};

}  // namespace engine
