// Named easing curves as pure functions of normalised time: Evaluate(ease, t)
// maps t in [0, 1] to progress, 0 at the start and 1 at the end (out-back
// overshoots in between). The two-peak bounce goes out and back twice and
// ends where it started: a hop of a pointing arrow.
//
//     float p = engine::Evaluate(engine::Ease::OutQuad, 0.5f);   // 0.75
//     std::optional<engine::Ease> e = engine::EaseFromName("InOutBounce");
//
// Stateless; any thread.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // Two hops to 1 and back to 0, falling like a ball: 0 at both ends.
    TwoPeakBounce,
    // What a tween uses unless told otherwise: out-quad.
    Default,
};

float Evaluate(Ease ease, float t);
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
