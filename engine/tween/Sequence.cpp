/*
 * Plays tweens and callbacks along a shared timeline that can be delayed and looped. The Sequence
 * methods turn append, join and insert calls into steps through Place, which keeps them sorted and
 * widens the span, the length of one loop. GoTo then converts an absolute position into a loop and
 * a local time, and RenderCycle hands that time to the steps.
 */
#include "engine/tween/Sequence.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Time.h"

namespace engine {
namespace detail {

// The delay counts once, not per loop: delay 0.5, span 2 and 3 loops make 6.5. Zero loops count as
// one.
double SequenceCore::Length() const {
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return delay + span * std::max(1, loops);
}

void SequenceCore::Place(double at, Step step) {
    step.at = std::max(0.0, at);
    if (step.tween) {
        step.tween->inSequence = true;
        const double length = step.tween->Length();
        if (std::isinf(length)) {
            spdlog::warn("an endless tween in a sequence plays its first loop only");
            step.tween->loops = 1;
        }
        // The length is read again because the loop count may just have changed from endless to 1.
        span = std::max(span, step.at + step.tween->Length());
    } else {
        span = std::max(span, step.at);
    }
    // Steps stay ordered by start time, equal times in the order placed.
    const auto it = std::upper_bound(steps.begin(), steps.end(), step.at,
                                     [](double t, const Step& s) { return t < s.at; });
    steps.insert(it, std::move(step));
}

void SequenceCore::GoTo(double to) {
    if (Done()) {
        return;
    }
    position = to;
    if (TargetGone()) {
        killed = true;
        return;
    }
    const double local = to - delay;
    // Still in the delay: the position is kept, but no step is touched.
    if (local < 0) {
        return;
    }
    started = true;
    const long long count = std::max(1, loops);
    // Without length there is no loop to divide by, so the steps run once and the sequence
    // finishes, even if set to loop endlessly.
    if (span <= 0) {
        RenderCycle(0);
        Finish();
        return;
    }
    const bool end = loops >= 0 && local + Time::kEpsilon >= span * static_cast<double>(count);
    const long long lastCycle = end ? count - 1 : static_cast<long long>(std::floor(local / span));
    // A big jump plays each skipped loop to its end, so its callbacks fire and its tweens finish
    // before the rewind. With span 2, 3 loops and no delay, a first jump to 4.5 renders two full
    // loops, then the third at 0.5.
    while (cycle < lastCycle) {
        RenderCycle(span);
        RewindSteps();
        ++cycle;
    }
    // The final loop is rendered at exactly span, so rounding can't leave the last steps short.
    RenderCycle(end ? span : local - static_cast<double>(lastCycle) * span);
    if (end) {
        Finish();
    } else {
        Updated();
    }
}

void SequenceCore::RenderCycle(double t) {
    // Index loop: a callback may not add steps, but it may kill this sequence.
    for (std::size_t i = 0; i < steps.size() && !killed; ++i) {
        Step& step = steps[i];
        const bool reached = t + Time::kEpsilon >= step.at;
        if (step.callback) {
            if (reached && !step.fired) {
                // Set before the call, so a callback that throws isn't repeated in this loop.
                step.fired = true;
                try {
                    step.callback();
                } catch (const std::exception& e) {
                    spdlog::error("sequence callback threw: {}", e.what());
                }
            }
        } else if (reached || step.tween->started) {
            // A tween that has started keeps getting updates even when t lies before its start;
            // the clamp then holds it at 0, or at its length once t is past its end.
            step.tween->GoTo(std::clamp(t - step.at, 0.0, step.tween->Length()));
        }
    }
}

void SequenceCore::RewindSteps() {
    // Goes backwards, so that where tweens overlap on one target the earliest is rewound last.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        it->fired = false;
        if (it->tween) {
            it->tween->Rewind();
        }
    }
}

void SequenceCore::Rewind() {
    completed = false;
    position = 0;
    cycle = 0;
    RewindSteps();
}

}  // namespace detail

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

detail::SequenceCore* Sequence::Core() const {
    return static_cast<detail::SequenceCore*>(m_core.get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (Core() && tween.Core()) {
        // Must be noted before Place widens the span. After appending 1 s and then 2 s it is 1, so
        // a following Join starts at 1 beside the second tween.
        Core()->lastAppendAt = Core()->span;
        Core()->Place(Core()->span, {0, tween.Core(), nullptr, false});
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (Core() && tween.Core()) {
        // Leaves lastAppendAt alone, so several joins in a row start together.
        Core()->Place(Core()->lastAppendAt, {0, tween.Core(), nullptr, false});
    }
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (Core() && tween.Core()) {
        Core()->Place(at, {0, tween.Core(), nullptr, false});
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Core()) {
        // Adds no step, only time: the next append starts later, and a trailing interval becomes a
        // pause at the end of each loop.
        Core()->span += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Core() && callback) {
        // Takes no time itself: what is appended next starts at the same moment, but runs after
        // it.
        Core()->Place(Core()->span, {0, nullptr, std::move(callback), false});
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (Core() && callback) {
        Core()->Place(at, {0, nullptr, std::move(callback), false});
    }
    return *this;
}

}  // namespace engine
